/*
 * Writes people and family data straight into the game's record, so that a test starts from a
 * known household instead of playing up to it. World builds the whole game first, and the
 * constructor body then overwrites the record as the Begin value asks. Ids returned on creation
 * serve as the links between partners, parents and children. A head is kept in two places, the
 * person's identity flag and treeData under the generation number, and both must agree.
 */
#include "support/clan.h"

#include <stdexcept>

#include "core/atomic_file.h"
#include "support/kin.h"

namespace qq::test {

void foundQuickly(GameData& gd, const std::string& surname) {
  gd._init_Game();
  gd.FamilyData.name = surname;
  gd.FamilyData.savename = surname + "氏家族";
  // The man has to come first: the lines below rely on him getting id 0 and his wife id 1.
  for (Sex sex : {Sex::Man, Sex::Woman}) {
    const int id = gd.create_npc(sex == Sex::Man ? surname : "李", sex, true);
    gd.NewName(id);
    Person& p = gd.npc(id);
    p.year = 1;
    p.age = 20;
    // Pairs the two ids with each other: 1 - 0 = 1 for the man, 1 - 1 = 0 for the woman.
    p.lover = 1 - id;
    p.look = 10;
    p.fitness_max = p.fitness = 40;
    p.identity = id == 0;
    p.bless = true;
    p.face = gd.CreateFace(Stage::Youth, Looks::Bad, sex);
  }
  gd.FamilyData.treeData.set("1", 0);
  gd.yindao = 1;
}

Clan::Clan(std::uint64_t seed, Begin begin, Files files, Tables tables)
    : World(seed, std::move(tables), files == Files::Kept) {
  FamilyRecord& f = gd.FamilyData;
  switch (begin) {
    case Begin::Unplayed:
      break;
    case Begin::Empty:
      f = FamilyRecord{};
      f.name = "王";
      f.year = -220;
      f.yearState = "";
      break;
    case Begin::Founded:
      foundQuickly(gd);
      gd.setName(0, "创");
      gd.setName(1, "婉");
      break;
    case Begin::Household: {
      f = FamilyRecord{};
      f.name = "王";
      f.savename = "王氏";
      f.year = -100;
      f.skill = {50, 50, 50, 50, 50, 50, 50};
      const int father = addMember(gd, Sex::Man, 40, "", 1);
      const int mother = addMember(gd, Sex::Woman, 38, "李", 1);
      const int son = addMember(gd, Sex::Man, 16, "", 1);
      marry(father, mother);
      npc(son).father = father;
      npc(son).mother = mother;
      head(father);
      f.person = 3;
      break;
    }
  }
}

int Clan::add(Sex sex, int age, const std::string& family) {
  // The last argument ends up in Person::year, which holds a generation number here, while
  // FamilyData.year is the calendar year.
  return addMember(gd, sex, age, family, gd.FamilyData.generations + 1);
}

int Clan::relative(const std::string& surname, const std::string& given, Sex sex, int father,
                   int mother, bool family) {
  const int id = gd.create_npc(surname, sex, family);
  gd.setName(id, given);
  Person& p = gd.npc(id);
  p.father = father;
  p.mother = mother;
  p.age = 20;
  p.fitness = p.fitness_max = 40;
  p.face = gd.CreateFace(Stage::Youth, Looks::Bad, sex);
  return id;
}

void Clan::marry(int a, int b) {
  // The qualifier is needed because the member function of the same name hides the free one.
  test::marry(gd.FamilyData, a, b);
}

// Leaves the flag of an earlier head standing; the overload with a generation clears them all
// first.
void Clan::head(int id) {
  npc(id).identity = true;
  gd.FamilyData.treeData.set(std::to_string(gd.FamilyData.generations), id);
}

void Clan::head(int id, int g) {
  for (Person& p : gd.FamilyData.NPCData.toChange()) p.identity = false;
  // Must be set before head(id), which uses the current generation as its treeData key.
  gd.FamilyData.generations = g;
  head(id);
}

// The file goes into the World's own directory, which the game was given as its data path only
// under Files::Kept.
void Clan::storeHallOfFame(const HallOfFame& list) {
  if (!writeFileAtomic(dir.path() / kHistoryFile, saves::encodeHistory(list)))
    throw std::runtime_error("the hall of fame could not be written");
}

}  // namespace qq::test

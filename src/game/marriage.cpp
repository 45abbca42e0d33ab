/*
 * Decides births and weddings within one member's turn and changes the clan's records to match.
 * lifeTurn asks checkBrith first and the two marriage checks after it; a check that passes hands
 * over to NewBrith or NewLover, and NewLover calls NPCAdd when the partner joins the household.
 * Random ranges leave out their upper end, so random(1, 4) gives 1, 2 or 3. References to persons
 * are held while new ones are created, which works only because persons never move as the clan
 * grows.
 */
#include "game/marriage.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "game/face_table.h"
#include "game/kinship.h"
#include "game/life_talent.h"
#include "game/limits.h"

namespace qq {

namespace {

// Paid at each wedding, times the rank multiplier: a 子爵, at 3, pays 1500.
constexpr int kWeddingBase = 500;

// The id is tested before npc() looks it up. A person split off from the household does not count
// here.
bool livingMember(const GameData& gd, int id) {
  if (!gd.exists(id)) return false;
  const Person& p = gd.npc(id);
  return p.is_family && !p.is_dead && !p.apart;
}

// Marriageable age, and the money a wedding needs before it is even thought of.
bool mayMarry(const GameData& gd, const Person& p, int id, Sex sex) {
  // Ages 16 to 40 pass; partners are counted only once the other tests hold.
  return p.sex == sex && p.age > kMarriageAgeLow && p.age <= kMarriageAgeHigh &&
         gd.FamilyData.money > 1000 && countPartners(gd.FamilyData, id) < kMaxPartners;
}

// A child of destiny follows the calling the family is best known for; a family known for nothing
// leaves it to chance.
int destinyCalling(GameData& gd) {
  const auto& r = gd.FamilyData.renown;
  // Equal renowns have no best one, and max_element alone would send every such family to calling
  // 0.
  if (std::all_of(r.begin(), r.end(), [&](std::int64_t v) { return v == r[0]; }))
    return gd.random(0, 4);
  // On a tie the first of the highest wins: renowns 5, 9, 9, 2 give calling 1.
  return static_cast<int>(std::max_element(r.begin(), r.end()) - r.begin());
}

}  // namespace

int rankMultiplier(std::string_view rank) {
  static constexpr std::array<std::pair<std::string_view, int>, 6> kTable = {
      {{"平民", 1}, {"男爵", 2}, {"子爵", 3}, {"伯爵", 6}, {"侯爵", 8}, {"国公", 10}}};
  for (const auto& [name, m] : kTable)
    if (name == rank) return m;
  return 1;
}

int coupleChildren(const GameData& gd, int mother, int partner) {
  // Five common children and no others make 5 + 5 = 10, which already stops checkBrith at
  // kMaxChildren.
  return countChildrenAs(gd.FamilyData, mother, Parent::Mother) +
         countChildrenAs(gd.FamilyData, partner, Parent::Father);
}

std::optional<LifeEvent> checkBrith(GameData& gd, int npcid) {
  const Person& w = gd.npc(npcid);
  if (w.sex != Sex::Woman || w.lover == kNobody || !livingMember(gd, w.lover)) return std::nullopt;
  // Ages 16 to 39 pass, so a woman who weds at 40 bears no child afterwards.
  if (w.age <= kMarriageAgeLow || w.age >= kMarriageAgeHigh) return std::nullopt;
  // In the founding year no draw is made and nothing is left to chance; later a birth gets past
  // here one time in four.
  if (gd.FamilyData.year != kFoundingYear && gd.random(1, 5) != 1) return std::nullopt;
  const int father = w.lover;
  if (coupleChildren(gd, npcid, father) >= kMaxChildren) return std::nullopt;
  const int child = NewBrith(gd, father, npcid);
  return LifeEvent{LifeEvent::Kind::Birth, npcid, child};
}

std::optional<LifeEvent> checkMarryMan(GameData& gd, int npcid) {
  // Drawn before any test, so each call uses up a random number, even for a woman. A 1 comes one
  // time in three.
  const int draw = gd.random(1, 4);
  const Person& m = gd.npc(npcid);
  // NPCAdd sets is_marry on a husband who marries in, which keeps him from taking wives here.
  if (!mayMarry(gd, m, npcid, Sex::Man) || draw != 1 || m.is_marry) return std::nullopt;
  return NewLover(gd, npcid, Sex::Woman);
}

std::optional<LifeEvent> checkMarryWoman(GameData& gd, int npcid) {
  const Person& w = gd.npc(npcid);
  if (!mayMarry(gd, w, npcid, Sex::Woman)) return std::nullopt;
  // Once she has had a partner, another wedding is rarer.
  const bool hit = w.lover != kNobody ? gd.random(0, 10) == 1 : gd.random(0, 4) == 1;
  if (!hit) return std::nullopt;
  return NewLover(gd, npcid, Sex::Man);
}

int NewBrith(GameData& gd, int father, int mother) {
  const Person& f = gd.npc(father);
  const Person& m = gd.npc(mother);
  const Sex sex = gd.random(1, 3) == 1 ? Sex::Man : Sex::Woman;
  const int id = gd.create_npc(gd.FamilyData.name, sex, true);
  // The father must be set before NewName, which reads his generation to choose the first
  // character of the name.
  gd.npc(id).father = father;
  gd.npc(id).mother = mother;
  reindexPerson(gd.FamilyData, id);
  gd.NewName(id);

  const int look = std::clamp((f.look + m.look) / 2 + gd.random(-5, 5), 0, 100);
  FaceParts face = gd.CreateFace(Stage::Child, Looks::Good, sex);
  face[9] = gd.random(0, 2) == 0 ? f.face[9] : m.face[9];
  // The average moves by -20 to 19. Parents at 15 and 20 give 17; a draw of -20 makes -3, held at
  // 0, the value at which lifeTurn lets a member die of frailty.
  const int fitness = std::clamp((f.fitness_max + m.fitness_max) / 2 + gd.random(-20, 20), 0, 100);

  // Only the souls of figures already born by this year can be drawn.
  const std::vector<SpNameEntry>& table = gd.tables().spName;
  const auto born = [year = gd.FamilyData.year](const SpNameEntry& e) {
    return e.availableIn(year);
  };
  const auto souls = static_cast<int>(std::count_if(table.begin(), table.end(), born));
  Talent talent;
  // One birth in fifteen, provided a soul is available; the draw is made even when none is.
  if (gd.random(0, 15) == 1 && souls > 0) {
    gd.FamilyData.spnpc += 1;
    const int calling = destinyCalling(gd);
    // The drawn one among the born, in table order.
    auto e = std::find_if(table.begin(), table.end(), born);
    // With 3 born, skip is 0 to 2 and lands on the first, second or third of them, so the search
    // cannot run past the end.
    for (int skip = gd.random(0, souls); skip > 0; --skip)
      e = std::find_if(e + 1, table.end(), born);
    talent = Talent{kDestiny, legendOf(*e, calling)};
  }

  Person& c = gd.npc(id);
  c.year = f.year + 1;
  c.look = look;
  c.face = face;
  c.fitness_max = fitness;
  c.fitness = fitness;
  c.talent = talent;
  return id;
}

LifeEvent NewLover(GameData& gd, int npcid, Sex npcsex) {
  const std::string surname = gd.FamilyNames.randFamily(gd.rng());
  const std::string given = gd.randName2(npcsex);
  const std::int64_t m = rankMultiplier(gd.FamilyData.rank);
  FamilyRecord& f = gd.FamilyData;
  const Person& p = gd.npc(npcid);
  LifeEvent e;
  e.person = npcid;
  e.name = surname + given;
  e.paid = kWeddingBase * m;

  if (p.sex == Sex::Woman && !p.identity) {
    // 500 to 1499 comes in against 500 paid, both times m, so the clan never loses money on a
    // woman who leaves.
    e.received = gd.random(500, 1500) * m;
    // A wife who came from outside leaves her husband's house; a daughter leaves her own.
    const bool wife = p.family != f.name;
    e.kind = wife ? LifeEvent::Kind::Remarried : LifeEvent::Kind::MarriedOut;
    Person& w = gd.npc(npcid);
    w.state = wife ? "和离改嫁" : "嫁出去离家";
    gd.create_record(lifeEventText(gd, e), LineKind::Marriage, {npcid});
    w.is_family = false;
    w.apart = true;
    f.money += e.received - e.paid;
    return e;
  }

  // 200 to 599 comes in against 500 paid: at a multiplier of 3 the clan ends between 900 poorer
  // and 297 richer.
  e.received = gd.random(200, 600) * m;
  f.money += e.received - e.paid;
  const bool husband = p.sex == Sex::Woman;
  e.kind = husband ? LifeEvent::Kind::HusbandMarriedIn : LifeEvent::Kind::WifeMarriedIn;
  // The partner's record has to exist before the chronicle line, which lists both ids.
  e.other = NPCAdd(gd, npcid, surname, given, husband ? Sex::Man : Sex::Woman);
  gd.create_record(lifeEventText(gd, e), LineKind::Marriage, {npcid, e.other});
  return e;
}

int NPCAdd(GameData& gd, int npcid, const std::string& Family, const std::string& name, Sex sex) {
  const bool husband = sex == Sex::Man;
  // A husband who marries in takes the clan's surname.
  const int id = gd.create_npc(husband ? gd.FamilyData.name : Family, sex, false);
  // The partner is not yet family, so this sets no name and only uses up two draws; setName below
  // gives the name.
  gd.NewName(id);
  const Person& member = gd.npc(npcid);
  Person& s = gd.npc(id);
  s.is_marry = husband;
  // Children count their generation from the father, who may be the one marrying in, so both
  // spouses need the same number.
  s.year = member.year;
  gd.setName(id, name);
  // For a member of 16 the partner is 15 to 18; for one of 40, 15 to 42.
  s.age = gd.random(kMarriageAgeLow, member.age + 3);
  // The member's link moves to the newest partner, while earlier partners keep theirs to the
  // member.
  gd.npc(npcid).lover = id;
  s.lover = npcid;
  s.is_family = true;
  reindexPerson(gd.FamilyData, npcid);
  reindexPerson(gd.FamilyData, id);
  s.talent = Talent{};
  // One partner in three gets an aptitude, from 1 to 4; kDestiny never comes this way.
  if (gd.random(1, 10) >= 7) s.talent.aptitude = gd.random(1, 5);
  s.identity = false;
  s.look = std::clamp(member.look + gd.random(-5, 5), 0, 100);
  s.fitness_max = gd.random(30, 60);
  s.fitness = s.fitness_max;
  s.face = gd.CreateFace(s.age >= kMiddleAge ? Stage::MiddleAge : Stage::Youth,
                         face::looksOf(member.look), sex);
  return id;
}

}  // namespace qq

#include "game/succession.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/kinship.h"
#include "game/marriage.h"

namespace qq {

namespace {

constexpr int kAdoptionCostPerSplit = 1000;
constexpr int kAdoptionSplitPenalty = 10;

// The new head takes the flag and a blessing; the outgoing one keeps his record but neither.
void install(GameData& gd, int chosen, int outgoing) {
  FamilyRecord& f = gd.FamilyData;
  gd.npc(chosen).identity = true;
  if (gd.exists(outgoing)) {
    Person& old = gd.npc(outgoing);
    old.identity = false;
    old.bless = false;
  }
  gd.npc(chosen).bless = true;
  f.generations += 1;
  f.treeData.set(std::to_string(f.generations), chosen);
  gd.requestSave();
}

// An heir from a branch family: a youth of fifteen, hung under the first person of the generation
// after the last named one who still has room for children.
int adopt(GameData& gd) {
  const int id = gd.create_npc(gd.FamilyData.name, Sex::Man, true);
  const int look = gd.random(20, 70);
  // Looks of exactly 50 draw from the plain set here, unlike the portrait widget's own threshold.
  FaceParts face = gd.CreateFace(Stage::Youth, look > 50 ? Looks::Good : Looks::Bad, Sex::Man);
  face[9] = gd.random(0, 6);
  {
    Person& p = gd.npc(id);
    p.look = look;
    p.age = 15;
    p.face = face;
    p.fitness_max = gd.random(10, 50);
    p.fitness = p.fitness_max;
    p.talent = Talent{0, "无"};
  }

  const FamilyRecord& f = gd.FamilyData;
  const int g = static_cast<int>(f.zi.size()) + 1;
  bool found = false;
  for (std::size_t i = 0; i < f.NPCData.size() && !found; ++i) {
    const Person& cand = f.NPCData[i];
    const int cid = static_cast<int>(i);
    if (cand.year != g) continue;
    const Parent side = sideOf(cand);
    if (countChildrenAs(f, cid, side, kMaxChildren) >= kMaxChildren) continue;
    Person& me = gd.npc(id);
    (side == Parent::Mother ? me.mother : me.father) = cid;
    reindexPerson(gd.FamilyData, id);
    me.year = g + 1;
    found = true;
  }
  gd.NewName(id);
  if (!found) {
    // Without a parent he stands outside the generations; his children take the last character.
    Person& me = gd.npc(id);
    me.father = kNobody;
    me.mother = kNobody;
    me.year = 0;
  }
  return id;
}

int pick(GameData& gd, const std::vector<int>& list) {
  return list[static_cast<std::size_t>(gd.random(0, static_cast<int>(list.size())))];
}

}  // namespace

std::int64_t adoptionCost(const FamilyRecord& f) {
  return std::int64_t{kAdoptionCostPerSplit} * f.apartTime;
}

bool needsNewHead(const GameData& gd) {
  const int head = gd.FamilyData.headId();
  if (!gd.exists(head)) return true;
  const Person& p = gd.npc(head);
  return p.is_dead || !p.is_family || !p.identity;
}

Succession succeed(GameData& gd) {
  FamilyRecord& f = gd.FamilyData;
  const int outgoing = f.headId();

  const std::vector<int> living = gd.choiceNPCList(1);
  std::vector<int> blessed, others;
  for (int id : living) {
    const Person& p = gd.npc(id);
    if (p.family != f.name || p.age > kMaxHeirAge) continue;
    (p.bless ? blessed : others).push_back(id);
  }

  Succession s;
  if (!blessed.empty() || !others.empty()) {
    const bool byBlessing = !blessed.empty();
    s.kind = byBlessing ? Succession::Kind::Blessed : Succession::Kind::Ablest;
    s.heir = pick(gd, byBlessing ? blessed : others);
  } else {
    s.cost = adoptionCost(f);
    // Nothing is saved without an heir: the end page that the code leads to keeps the record.
    if (f.honor < s.cost) {
      f.end = EndCode::NoHeir;
      s.living = static_cast<int>(living.size());
      s.honor = f.honor;
      return s;
    }
    f.apartTime += kAdoptionSplitPenalty;
    f.honor -= s.cost;
    s.kind = Succession::Kind::Adopted;
    s.heir = adopt(gd);
  }
  gd.create_record(successionText(gd, s), LineKind::Succession, {s.heir});
  gd.happened(Happening::Succession);
  install(gd, s.heir, outgoing);
  return s;
}

std::string successionText(const GameData& gd, const Succession& s) {
  const std::string& clan = gd.FamilyData.name;
  switch (s.kind) {
    case Succession::Kind::Blessed:
    case Succession::Kind::Ablest: {
      const Person& p = gd.npc(s.heir);
      return std::string("由于没有家主，家族内部开始争斗。") +
             (s.kind == Succession::Kind::Blessed
                  ? "经过一番内部争斗和权衡，最终由受到老祖宗眷顾的"
                  : "因为似乎家族不受老祖宗眷顾，因此家族中更为出色的") +
             p.family + p.name + "继承家主之位，家族的新一代历史拉开序幕";
    }
    case Succession::Kind::Adopted:
      return "由于没有家主，本家也没有继承人，因此从分家过继了名为" + clan + gd.npc(s.heir).name +
             "的人继承家主之位。因为过继，减少了家族" + std::to_string(s.cost) + "的香火值";
    case Succession::Kind::NoHeir:
      break;
  }
  return "因为香火不足" + std::to_string(s.cost) + "，家族已经没有任何人可以继承……………";
}

}  // namespace qq

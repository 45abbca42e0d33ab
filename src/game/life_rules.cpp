#include "game/life_rules.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/face_table.h"
#include "game/kinship.h"
#include "game/life_talent.h"
#include "game/limits.h"

namespace qq {

namespace {

// A birthday that begins a portrait stage draws the face anew; the hair keeps its colour.
void growOlder(GameData& gd, Person& p) {
  p.age += 1;
  const Stage stage = face::stageAt(p.age);
  if (stage == face::stageAt(p.age - 1)) return;
  FaceParts face = gd.CreateFace(stage, face::looksOf(p.look), p.sex);
  face[9] = p.face[9];
  p.face = face;
}

LifeEvent firstBirthday(GameData& gd, Person& p, int id) {
  if (p.talent.aptitude == kDestiny) return {LifeEvent::Kind::DestinyShown, id};
  if (gd.random(1, 10) >= 8) {
    p.talent.aptitude = gd.random(1, 5);
    return {LifeEvent::Kind::NewAptitude, id};
  }
  return {LifeEvent::Kind::FirstBirthday, id};
}

// Both coming-of-age ceremonies: a plain member may receive a gift, a child of destiny shows the
// legendary soul it was born with.
LifeEvent comingOfAge(GameData& gd, Person& p, int id) {
  if (p.talent.gift != "无") return {LifeEvent::Kind::LegendShown, id};
  if (gd.random(1, 10) >= 7) {
    p.talent.gift = kTalentNames[static_cast<std::size_t>(gd.random(6, 13))];
    return {LifeEvent::Kind::NewGift, id};
  }
  return {LifeEvent::Kind::ComingOfAge, id};
}

bool livingMember(const Person& p) {
  return p.is_family && !p.is_dead;
}

}  // namespace

void splitHousehold(GameData& gd, int head) {
  const FamilyRecord& f = gd.FamilyData;
  // Only the persons it changes are handed out, so a step's save compares only their blocks.
  for (std::size_t i = 0; i < f.NPCData.size(); ++i)
    if (!f.NPCData[i].apart) gd.FamilyData.NPCData[i].apart = true;
  auto keep = [&](int id) {
    if (!gd.exists(id)) return;
    gd.npc(id).apart = false;
    reindexPerson(gd.FamilyData, id);
  };
  auto keepLiving = [&](const std::vector<int>& ids) {
    for (int id : ids)
      if (livingMember(gd.npc(id))) keep(id);
  };
  keep(head);
  keep(gd.npc(head).father);
  keep(gd.npc(head).mother);
  keepLiving(partnersOf(f, head));
  std::vector<int> children = childrenOf(f, head);
  std::erase_if(children, [&](int id) { return !livingMember(gd.npc(id)); });
  keepLiving(children);
  for (int child : children) {
    keepLiving(partnersOf(f, child));
    keepLiving(childrenOf(f, child));
  }
}

std::optional<std::string> inventionFor(const GameData& gd, int npcid) {
  const Person& p = gd.npc(npcid);
  if (p.talent.aptitude != kDestiny || p.age < 10 || p.is_dead || !p.is_family || p.apart)
    return std::nullopt;
  const std::optional<int> calling = gd.legends().callingOf(p.talent.gift);
  if (!calling) return std::nullopt;
  const FamilyRecord& f = gd.FamilyData;
  for (const FamingEntry& e : gd.tables().faming) {
    if (!e.availableIn(f.year)) continue;
    if (e.type != *calling || e.vaule > f.renown[static_cast<std::size_t>(*calling)]) continue;
    if (std::find(f.faming.begin(), f.faming.end(), e.Txt) != f.faming.end()) continue;
    return e.Txt;
  }
  return std::nullopt;
}

std::optional<LifeEvent> lifeTurn(GameData& gd, int npcid) {
  // Persons never move while the clan grows, so a birth or a wedding below leaves `me` good.
  Person& me = gd.npc(npcid);
  if (me.fitness == 0) {
    const LifeEvent e{LifeEvent::Kind::FrailDeath, npcid};
    gd.create_record(lifeEventText(gd, e), LineKind::Death, {npcid});
    me.is_dead = true;
    me.state = "因体弱重病而亡";
    return e;
  }
  growOlder(gd, me);
  if (me.age == 1) return firstBirthday(gd, me, npcid);
  if ((me.age == kWomanComesOfAge && me.sex == Sex::Woman) ||
      (me.age == kManComesOfAge && me.sex == Sex::Man))
    return comingOfAge(gd, me, npcid);
  if (auto e = checkBrith(gd, npcid)) return e;
  if (auto e = checkMarryMan(gd, npcid)) return e;
  if (auto e = checkMarryWoman(gd, npcid)) return e;

  if (me.age > kOldAge && gd.random(1, 4) == 1) {
    const LifeEvent e{LifeEvent::Kind::OldAge, npcid};
    gd.create_record(lifeEventText(gd, e), LineKind::Death, {npcid});
    me.is_dead = true;
    me.state = "寿终正寝";
    return e;
  }
  if (me.age >= kOldAge && me.identity) {
    me.identity = false;
    return LifeEvent{LifeEvent::Kind::SteppedDown, npcid};
  }
  FamilyRecord& f = gd.FamilyData;
  // The stored count decides, not a fresh one: the household grows crowded in the records first.
  if (me.identity && f.person >= kSplitHousehold) {
    splitHousehold(gd, npcid);
    f.apartTime += 1;
    f.person = gd.memberCount();
    return LifeEvent{LifeEvent::Kind::HouseholdSplit, npcid};
  }
  if (auto invention = inventionFor(gd, npcid)) {
    f.faming.push_back(*invention);
    return LifeEvent{LifeEvent::Kind::Invention, npcid, kNobody, *invention};
  }
  return std::nullopt;
}

}  // namespace qq

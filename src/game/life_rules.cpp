#include "game/life_rules.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/face_widget.h"
#include "game/kinship.h"
#include "game/life_talent.h"

namespace qq {

namespace {

constexpr const char* kDeathPicture = "sprite/event/chuancheng.png";
constexpr const char* kFirstBirthdayPicture = "sprite/event/zhuazhou.png";
constexpr const char* kJijiPicture = "sprite/event/jizhen.png";
constexpr const char* kComingOfAgePicture = "sprite/event/chengnian.png";
constexpr const char* kHeadPicture = "sprite/event/zongjie.png";

// At 13, 35 and 50 the face grows into the next stage; the hair keeps its colour.
void growOlder(GameData& gd, int id) {
  Person& p = gd.npc(id);
  p.age += 1;
  const char* stage = p.age == 13   ? "youth"
                      : p.age == 35 ? "middleage"
                      : p.age == 50 ? "oldman"
                                    : nullptr;
  if (!stage) return;
  std::array<int, 10> face = gd.CreateFace(stage, Face::looksFor(p.look), p.sex);
  Person& q = gd.npc(id);
  face[9] = q.face[9];
  q.face = face;
}

LifeShow firstBirthday(GameData& gd, int id) {
  Person& p = gd.npc(id);
  if (p.talent.aptitude == kDestiny)
    return {p.name +
                "年满一岁，举办抓周。突然展示出了非凡的一面，众人皆称：此子以后必成大事！！("
                "真龙之运可以积累了)",
            kFirstBirthdayPicture, "BookOpen"};
  if (gd.random(1, 10) >= 8) {
    p.talent.aptitude = gd.random(1, 5);
    return {p.name + "年满一岁，举办抓周，获得新的天资：" +
                kTalentNames[static_cast<std::size_t>(p.talent.aptitude)],
            kFirstBirthdayPicture, ""};
  }
  return {p.name + "年满一岁，举办抓周，愿他健康成长", kFirstBirthdayPicture, ""};
}

// Both coming-of-age ceremonies: a plain member may receive a gift, a child of destiny shows the
// legendary soul it was born with.
LifeShow comingOfAge(GameData& gd, int id, bool woman) {
  Person& p = gd.npc(id);
  const char* picture = woman ? kJijiPicture : kComingOfAgePicture;
  const std::string head = woman ? "年满15岁，举办及笄礼" : "年满20岁，举行成人礼";
  if (p.talent.gift != "无")
    return {p.name + head + (woman ? "。她" : "。他") + "已经展示出自己灵魂中来自传奇名人" +
                p.talent.gift + "的才华，将带领族人走向辉煌。",
            picture, "BookOpen"};
  if (gd.random(1, 10) >= 7) {
    p.talent.gift = kTalentNames[static_cast<std::size_t>(gd.random(6, 13))];
    return {p.name + head + "，获得新的天赋：" + p.talent.gift, picture, ""};
  }
  return {p.name + head + (woman ? "，祝福她越来越美丽" : "，愿他成为家族的顶梁柱"), picture, ""};
}

bool livingMember(const Person& p) {
  return p.is_family && !p.is_dead;
}

}  // namespace

void splitHousehold(GameData& gd, int head) {
  const FamilyRecord& f = gd.FamilyData;
  for (Person& p : gd.FamilyData.NPCData) p.apart = true;
  auto keep = [&](int id) {
    if (gd.exists(id)) gd.npc(id).apart = false;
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
  const std::optional<int> calling = callingOf(gd.tables(), p.talent.gift);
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

std::optional<LifeShow> lifeTurn(GameData& gd, int npcid) {
  if (gd.npc(npcid).fitness == 0) {
    Person& p = gd.npc(npcid);
    LifeShow s{p.name + "因为身体羸弱，重病不治而亡。", kDeathPicture, "BookOpen"};
    gd.create_record(s.text, LineKind::Death, {npcid});
    p.is_dead = true;
    p.state = "因体弱重病而亡";
    return s;
  }
  growOlder(gd, npcid);
  const Person& p = gd.npc(npcid);
  if (p.age == 1) return firstBirthday(gd, npcid);
  if (p.age == 15 && p.sex == Sex::Woman) return comingOfAge(gd, npcid, true);
  if (p.age == 20 && p.sex == Sex::Man) return comingOfAge(gd, npcid, false);
  if (auto s = checkBrith(gd, npcid)) return s;
  if (auto s = checkMarryMan(gd, npcid)) return s;
  if (auto s = checkMarryWoman(gd, npcid)) return s;

  Person& me = gd.npc(npcid);
  if (me.age > 50 && gd.random(1, 4) == 1) {
    LifeShow s{me.name + "寿终正寝，享年" + std::to_string(me.age) + "岁", kDeathPicture,
               "effect1"};
    gd.create_record(s.text, LineKind::Death, {npcid});
    me.is_dead = true;
    me.state = "寿终正寝";
    return s;
  }
  if (me.age >= 50 && me.identity) {
    me.identity = false;
    return LifeShow{me.name + "由于年纪渐长，有心无力，决定将家主之位交出", kHeadPicture,
                    "BookOpen"};
  }
  FamilyRecord& f = gd.FamilyData;
  // The stored count decides, not a fresh one: the household grows crowded in the records first.
  if (me.identity && f.person >= kSplitHousehold) {
    const std::string name = me.name;
    splitHousehold(gd, npcid);
    f.apartTime += 1;
    f.person = static_cast<int>(gd.choiceNPCList(1).size());
    return LifeShow{"家主" + name + "认为家里人口过多，内部矛盾不断，生活负担太大，决定执行分家。",
                    kHeadPicture, ""};
  }
  if (auto invention = inventionFor(gd, npcid)) {
    f.faming.push_back(*invention);
    return LifeShow{gd.npc(npcid).name + "发挥了自己的专长，研究发明出了 " + *invention +
                        " 为家族增加了无限的荣耀！！",
                    kHeadPicture, "effect1"};
  }
  return std::nullopt;
}

}  // namespace qq

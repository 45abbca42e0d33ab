#include "game/keyword_turn.h"

namespace qq::keywords {

namespace {

bool gone(const Person& p) {
  return p.is_dead || !p.is_family;
}

}  // namespace

const TargetEntry& drawTarget(GameData& gd, const Person& member, int age) {
  const bool grown = age >= kGrownAge;
  const TargetTable& table = !grown                  ? gd.events.MYTargetData_child
                             : gd.FamilyData.royal() ? gd.events.MYTargetData_wang
                                                     : gd.events.MYTargetData;
  const bool head = member.identity;
  for (;;) {
    const TargetEntry& ev =
        table.at(static_cast<std::size_t>(gd.random(0, static_cast<int>(table.size()))));
    const int keep = gd.random(0, 10);
    // A head of exactly thirteen already meets grown targets but is not yet spared.
    const bool spared = keep != 0 && age > kGrownAge && head && (ev.die == 1 || ev.del == 1);
    if (!spared) return ev;
  }
}

Turn playTurn(GameData& gd, int member) {
  Turn t;
  t.member = member;
  int toCome = gd.random(2, 5);
  // Persons never move while the clan grows, and a turn adds none.
  Person& p = gd.npc(member);
  t.age = p.age;
  t.head = p.identity;
  t.work = workingSkill(gd.FamilyData.skill, p.talent);
  while (toCome > 0) {
    TargetResult& r = t.drawn.at(t.met++);
    r.target = &drawTarget(gd, p, t.age);
    r.good = targetSucceeds(*r.target, t.work.skill);
    const int times = gd.random(0, 4) == 0 ? 2 : 1;
    // The second outcome is applied even to a member the first one killed or drove out.
    for (int i = 0; i < times; ++i) {
      const int index = chooseOutcome(gd, p, t.age, r.good, *r.target);
      applyOutcome(gd, p, index, *r.target);
      r.applied[r.count++] = index;
    }
    --toCome;
    if (gone(p)) {
      t.fate = p.is_dead ? Fate::Died : Fate::Expelled;
      break;
    }
  }
  return t;
}

TurnLine turnLine(const GameData& gd, const Turn& t) {
  const Person& p = gd.npc(t.member);
  TurnLine line;
  const auto put = [&line](std::string_view part) { line.parts[line.count++] = part; };
  put(p.family);
  put(p.name);
  put("的年度关键词,");
  for (const TargetResult& r : t.targets())
    for (std::string_view part : targetTextParts(*r.target, t.age)) put(part);
  return line;
}

}  // namespace qq::keywords

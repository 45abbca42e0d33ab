// A clan grown without the rules, as large as a test or a benchmark needs: generations of
// members with partners who married in, children, daughters who married out, split-off
// households, heads along the eldest line. Same size and seed, same clan.
#pragma once

#include <algorithm>
#include <random>
#include <string>

#include "game/family.h"
#include "support/kin.h"

namespace qq::test {

inline FamilyRecord grownClan(int persons, unsigned seed) {
  static const char* const kFirst[] = {"德", "明", "文", "承", "嘉", "世", "光", "永", "守", "宗"};
  static const char* const kSecond[] = {"远", "安", "和", "平", "华", "成", "茂", "清", "仁", "山",
                                        "兰", "芳", "慧", "秀", "玉", "静", "梅", "婉", "月", "云"};
  std::mt19937 rng(seed);
  auto roll = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  FamilyRecord f;
  f.name = "赵";
  f.savename = "赵氏家族";
  auto add = [&](const std::string& family, bool man, int father, int mother, int year) {
    Person p = person(family, "", man ? Sex::Man : Sex::Woman, father, mother);
    p.year = year;
    p.age = 20 + roll(50);
    const int id = static_cast<int>(f.NPCData.size());
    p.name = std::string(kFirst[(year + id / 97) % 10]) + kSecond[roll(20)];
    return append(f, std::move(p));
  };
  // The founding couple, the wife first in the record and head of the first generation.
  const int wife = add("李", false, kNobody, kNobody, 1);
  marry(f, add("赵", true, kNobody, kNobody, 1), wife);
  f.treeData.set("1", 0);
  std::vector<int> couples{0};
  int generation = 1;
  int head = 0;
  while (static_cast<int>(f.NPCData.size()) < persons && !couples.empty()) {
    std::vector<int> next;
    f.zi.push_back(kFirst[generation % 10]);
    for (int member : couples) {
      if (static_cast<int>(f.NPCData.size()) >= persons) break;
      const Person parent = f.NPCData[static_cast<std::size_t>(member)];
      const bool man = parent.sex == Sex::Man;
      const int father = man ? member : parent.lover;
      const int mother = man ? parent.lover : member;
      const int children = 1 + roll(4);
      bool heirNamed = false;
      for (int k = 0; k < children && static_cast<int>(f.NPCData.size()) < persons; ++k) {
        const bool son = roll(3) != 0;
        const int c = add("赵", son, father, mother, generation + 1);
        Person& p = f.NPCData[static_cast<std::size_t>(c)];
        if (!son && roll(2) == 0) {
          p.is_family = false;
          p.apart = true;
          p.state = "嫁出去离家";
          continue;
        }
        if (roll(12) == 0) p.apart = true;  // a split-off household
        if (member == head && !heirNamed && son) {
          heirNamed = true;
          f.treeData.set(std::to_string(generation + 1), c);
          head = c;
        }
        const int spouse = add(son ? "王" : "赵", !son, kNobody, kNobody, generation + 1);
        f.NPCData[static_cast<std::size_t>(spouse)].is_marry = !son;
        marry(f, c, spouse);
        next.push_back(c);
      }
    }
    for (Person& p : f.NPCData.toChange())
      if (p.year <= generation - 1) p.is_dead = true;
    couples = std::move(next);
    ++generation;
  }
  f.generations = static_cast<int>(f.treeData.entries.size());
  for (Person& p : f.NPCData.toChange()) p.identity = false;
  f.NPCData[static_cast<std::size_t>(head)].identity = true;
  return f;
}

// A clan in the middle of a game with `persons` records, all of grownClan's persons dead but for
// the household of the last head: the same 46 members whatever the size (the head and his wife,
// eight sons with their wives and three children each, four daughters), so that only the past
// differs from one size to another. Ready to be saved and continued in the year 1000.
inline FamilyRecord clanInPlay(int persons, unsigned seed) {
  constexpr int kHousehold = 46;
  FamilyRecord f = grownClan(std::max(persons - kHousehold, 2), seed);
  for (Person& p : f.NPCData.toChange()) {
    p.is_dead = true;
    p.identity = false;
    p.state = "寿终正寝";
    p.fitness_max = 50;
    p.fitness = 50;
    p.look = 50;
  }
  const int generation = static_cast<int>(f.zi.size()) + 1;
  const int lastHead = f.headId();
  auto add = [&](const std::string& family, bool man, int father, int mother, int year, int age,
                 int n) {
    Person p = person(family, std::string(man ? "世" : "婉") + std::to_string(n),
                      man ? Sex::Man : Sex::Woman, father, mother);
    p.year = year;
    p.age = age;
    p.look = 40 + n % 30;
    p.fitness_max = 60 + n % 30;
    p.fitness = p.fitness_max;
    return append(f, std::move(p));
  };
  int n = 0;
  const int head = add("赵", true, lastHead, kNobody, generation, 48, ++n);
  const int wife = add("李", false, kNobody, kNobody, generation, 45, ++n);
  marry(f, head, wife);
  for (int son = 0; son < 8; ++son) {
    const int s = add("赵", true, head, wife, generation + 1, 28 - son, ++n);
    const int w = add("王", false, kNobody, kNobody, generation + 1, 25 - son, ++n);
    marry(f, s, w);
    for (int child = 0; child < 3; ++child)
      add("赵", child != 1, s, w, generation + 2, 6 - 2 * child, ++n);
  }
  for (int daughter = 0; daughter < 4; ++daughter)
    add("赵", false, head, wife, generation + 1, 17 - daughter, ++n);
  f.zi.push_back("承");
  f.zi.push_back("嘉");
  f.NPCData[static_cast<std::size_t>(head)].identity = true;
  f.treeData.set(std::to_string(f.treeData.entries.size() + 1), head);
  f.generations = static_cast<int>(f.treeData.entries.size());
  f.year = 1000;
  f.last = 1221;
  f.money = 20000;
  f.field = 20;
  f.person = kHousehold;
  f.skill = {40, 40, 40, 40, 40, 40, 40};
  f.identity = FamilyStanding::Humble;
  f.clanid = "00000000000000a1";
  return f;
}

}  // namespace qq::test

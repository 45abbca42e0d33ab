// Families written by hand straight into a record, without the game: for the tests and the
// benchmarks of what reads a record (kinship, the tree, the exports, the summary).
#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include "game/family.h"

namespace qq::test {

// A living member of the household with the sex and parents given; everything else as a fresh
// record has it.
inline Person person(const std::string& family, const std::string& name, Sex sex,
                     int father = kNobody, int mother = kNobody) {
  Person p;
  p.family = family;
  p.name = name;
  p.sex = sex;
  p.is_family = true;
  p.father = father;
  p.mother = mother;
  return p;
}

// Puts `p` last in the record; its id.
inline int append(FamilyRecord& f, Person p) {
  f.NPCData.push_back(std::move(p));
  return static_cast<int>(f.NPCData.size()) - 1;
}

inline void marry(FamilyRecord& f, int a, int b) {
  f.NPCData[static_cast<std::size_t>(a)].lover = b;
  f.NPCData[static_cast<std::size_t>(b)].lover = a;
}

}  // namespace qq::test

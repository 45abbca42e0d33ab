// Who is kin to whom. The record keeps each tie on one side only: a person names a father, a
// mother and a partner, and nobody names their children or the partners who name them. Walks the
// other way go over every person ever recorded, and they are all here, so an index that makes them
// cheaper has a single place to go.
#pragma once

#include <limits>
#include <vector>

#include "game/family.h"

namespace qq {

enum class Parent { Father, Mother };

inline bool isChildOf(const Person& p, int id) {
  return p.father == id || p.mother == id;
}
inline bool isPartnerOf(const Person& p, int id) {
  return p.lover == id;
}
// The parent a child names on the side of `parent`'s sex: a mother for a woman, else a father.
inline Parent sideOf(const Person& parent) {
  return parent.sex == "woman" ? Parent::Mother : Parent::Father;
}

// The persons who name `id` as father or mother, in id order.
std::vector<int> childrenOf(const FamilyRecord& f, int id);
// The persons who name `id` as their partner, in id order.
std::vector<int> partnersOf(const FamilyRecord& f, int id);
int countChildren(const FamilyRecord& f, int id);
int countPartners(const FamilyRecord& f, int id);
// The persons who name `id` as their parent on one side, counted up to `limit`.
int countChildrenAs(const FamilyRecord& f, int id, Parent side,
                    int limit = std::numeric_limits<int>::max());

}  // namespace qq

// Who is kin to whom. The record keeps each tie on one side only: a person names a father, a
// mother and a partner, and nobody names their children or the partners who name them. The walks
// the other way ask the record's PersonIndex, so they cost what the answer holds, not what the
// record holds.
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
  return parent.sex == Sex::Woman ? Parent::Mother : Parent::Father;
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

// Tells the record's index that person `id` has just made a tie (a parent or partner named) or
// come (back) into the household, so that the walks and the member lists find the person.
void reindexPerson(FamilyRecord& f, int id);

// Every walk above at once, for a page that asks them of everybody: parents, partners and
// children of every person from one pass over the record, checked once: a parent id that names
// nobody or the person itself counts as no parent, so a damaged record never sends a walk astray.
class KinGraph {
 public:
  explicit KinGraph(const FamilyRecord& f);

  int size() const { return static_cast<int>(persons_.size()); }
  bool valid(int id) const { return id >= 0 && id < size(); }
  const Person& person(int id) const { return persons_[static_cast<std::size_t>(id)]; }
  int father(int id) const { return father_[static_cast<std::size_t>(id)]; }
  int mother(int id) const { return mother_[static_cast<std::size_t>(id)]; }
  // In id order. Partners are both sides of "lover": a remarried man has every wife he took.
  const std::vector<int>& children(int id) const { return children_[static_cast<std::size_t>(id)]; }
  const std::vector<int>& partners(int id) const { return partners_[static_cast<std::size_t>(id)]; }
  bool isPartner(int a, int b) const;
  // Whether `a` was born before `b`: the living compare their ages, the rest their ids, which
  // follow the order of birth for everyone born into the clan.
  bool olderThan(int a, int b) const;

 private:
  const PersonStore& persons_;
  std::vector<int> father_, mother_;
  std::vector<std::vector<int>> children_, partners_;
};

}  // namespace qq

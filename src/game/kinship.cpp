#include "game/kinship.h"

#include <algorithm>

namespace qq {

namespace {

// A negative id (kNobody) names no person, so nobody is kin to it, even though every person
// without a parent or partner holds that same number.
template <class Match>
std::vector<int> idsWhere(const FamilyRecord& f, int id, Match&& match) {
  std::vector<int> out;
  if (id < 0) return out;
  for (std::size_t i = 0; i < f.NPCData.size(); ++i)
    if (match(f.NPCData[i])) out.push_back(static_cast<int>(i));
  return out;
}

template <class Match>
int countWhere(const FamilyRecord& f, int id, Match&& match, int limit) {
  int n = 0;
  if (id < 0) return n;
  for (const Person& p : f.NPCData)
    if (match(p) && ++n >= limit) break;
  return n;
}

constexpr int kNoLimit = std::numeric_limits<int>::max();

}  // namespace

std::vector<int> childrenOf(const FamilyRecord& f, int id) {
  return idsWhere(f, id, [id](const Person& p) { return isChildOf(p, id); });
}

std::vector<int> partnersOf(const FamilyRecord& f, int id) {
  return idsWhere(f, id, [id](const Person& p) { return isPartnerOf(p, id); });
}

int countChildren(const FamilyRecord& f, int id) {
  return countWhere(
      f, id, [id](const Person& p) { return isChildOf(p, id); }, kNoLimit);
}

int countPartners(const FamilyRecord& f, int id) {
  return countWhere(
      f, id, [id](const Person& p) { return isPartnerOf(p, id); }, kNoLimit);
}

int countChildrenAs(const FamilyRecord& f, int id, Parent side, int limit) {
  if (side == Parent::Mother)
    return countWhere(
        f, id, [id](const Person& p) { return p.mother == id; }, limit);
  return countWhere(
      f, id, [id](const Person& p) { return p.father == id; }, limit);
}

KinGraph::KinGraph(const FamilyRecord& f)
    : persons_(f.NPCData),
      father_(f.NPCData.size(), kNobody),
      mother_(f.NPCData.size(), kNobody),
      children_(f.NPCData.size()),
      partners_(f.NPCData.size()) {
  const int n = size();
  for (int id = 0; id < n; ++id) {
    const Person& p = person(id);
    const auto i = static_cast<std::size_t>(id);
    if (valid(p.father) && p.father != id) father_[i] = p.father;
    if (valid(p.mother) && p.mother != id && p.mother != father_[i]) mother_[i] = p.mother;
    for (int parent : {father_[i], mother_[i]})
      if (parent != kNobody) children_[static_cast<std::size_t>(parent)].push_back(id);
    if (valid(p.lover) && p.lover != id) {
      partners_[i].push_back(p.lover);
      partners_[static_cast<std::size_t>(p.lover)].push_back(id);
    }
  }
  for (auto& list : partners_) {
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
  }
}

bool KinGraph::isPartner(int a, int b) const {
  const auto& list = partners(a);
  return std::binary_search(list.begin(), list.end(), b);
}

bool KinGraph::olderThan(int a, int b) const {
  const Person& pa = person(a);
  const Person& pb = person(b);
  if (!pa.is_dead && !pb.is_dead && pa.age != pb.age) return pa.age > pb.age;
  return a < b;
}

}  // namespace qq

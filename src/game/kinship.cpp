#include "game/kinship.h"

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

}  // namespace qq

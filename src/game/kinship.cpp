/*
 * Answers who names a given person as parent or partner, and who lives in the household, from ties
 * that are stored on one side only. PersonIndex keeps lists that a query first brings up to date
 * with newly appended persons and then prunes of ids that no longer fit. Pruning happens on
 * reading, but a new tie of an already indexed person has to be reported through reindexPerson.
 * KinGraph instead works out parents, children and partners once, in its constructor, and its
 * lists don't follow later changes.
 */
#include "game/kinship.h"

#include <algorithm>

namespace qq {

namespace {

bool inHousehold(const Person& p) {
  return p.is_family && !p.apart && !p.is_dead;
}

void insertSorted(std::vector<int>& ids, int id) {
  // Persons are mostly taken in in id order, so most go at the end.
  if (ids.empty() || ids.back() < id) return ids.push_back(id);
  // The last id is at least `id` here, so the search can't end past the list and `*at` is safe to
  // read. In {2, 5, 9}, 7 goes in before 9, while 5 is left as it is.
  const auto at = std::lower_bound(ids.begin(), ids.end(), id);
  if (*at != id) ids.insert(at, id);
}

// Handed out by reference for a person without a list, so it has to outlive the call.
const std::vector<int> kNone;

// The ids of `list` that still name `named`, the rest dropped for good.
template <class Names>
const std::vector<int>& stillNaming(const PersonStore& s, std::vector<int>* list, Names&& names) {
  if (!list) return kNone;
  std::erase_if(*list, [&](int id) { return !names(s[static_cast<std::size_t>(id)]); });
  return *list;
}

}  // namespace

// A list for an id at or past the size of `within` waits in `beyond`, so a tie may name a person
// the store doesn't hold yet. `named` must not be negative; add checks this.
std::vector<int>& PersonIndex::ByNamed::of(int named) {
  if (static_cast<std::size_t>(named) < within.size())
    return within[static_cast<std::size_t>(named)];
  for (auto& [id, list] : beyond)
    if (id == named) return list;
  return beyond.emplace_back(named, std::vector<int>{}).second;
}

std::vector<int>* PersonIndex::ByNamed::find(int named) {
  // A negative id (kNobody) names no person, so nobody is kin to it, even though every person
  // without a parent or partner holds that same number.
  if (named < 0) return nullptr;
  if (static_cast<std::size_t>(named) < within.size())
    return &within[static_cast<std::size_t>(named)];
  for (auto& [id, list] : beyond)
    if (id == named) return &list;
  return nullptr;
}

// Lists that waited in `beyond` move to their own slot once the store reaches them: with 10 slots,
// a list for person 12 waits until the store holds at least 13. The slot is new and empty then, so
// the move overwrites nothing.
void PersonIndex::ByNamed::grow(std::size_t persons) {
  within.resize(persons);
  std::erase_if(beyond, [&](auto& entry) {
    if (static_cast<std::size_t>(entry.first) >= persons) return false;
    within[static_cast<std::size_t>(entry.first)] = std::move(entry.second);
    return true;
  });
}

// Adding a person twice changes nothing, because insertSorted skips an id already present; note
// relies on this.
void PersonIndex::add(const PersonStore& s, int id) const {
  const Person& p = s[static_cast<std::size_t>(id)];
  if (inHousehold(p)) insertSorted(members_, id);
  if (p.father >= 0) insertSorted(children_.of(p.father), id);
  if (p.mother >= 0 && p.mother != p.father) insertSorted(children_.of(p.mother), id);
  if (p.lover >= 0) insertSorted(partners_.of(p.lover), id);
}

std::size_t PersonIndex::takeIn(const PersonStore& s) const {
  if (s.size() < seen_) {
    // Persons are never removed from a record, so a shorter store is another one.
    seen_ = 0;
    members_.clear();
    children_ = {};
    partners_ = {};
  }
  // Ids below the returned value were indexed before this call. Growing comes before adding, so
  // ties between persons of the same batch go straight to their slots.
  const std::size_t first = seen_;
  children_.grow(s.size());
  partners_.grow(s.size());
  for (std::size_t id = seen_; id < s.size(); ++id) add(s, static_cast<int>(id));
  seen_ = s.size();
  return first;
}

const std::vector<int>& PersonIndex::members(const PersonStore& s) const {
  catchUp(s);
  // Someone who has left the household is dropped here and is listed again only after a call to
  // note.
  std::erase_if(members_, [&](int id) { return !inHousehold(s[static_cast<std::size_t>(id)]); });
  return members_;
}

const std::vector<int>& PersonIndex::children(const PersonStore& s, int id) const {
  catchUp(s);
  return stillNaming(s, children_.find(id), [id](const Person& p) { return isChildOf(p, id); });
}

const std::vector<int>& PersonIndex::partners(const PersonStore& s, int id) const {
  catchUp(s);
  return stillNaming(s, partners_.find(id), [id](const Person& p) { return isPartnerOf(p, id); });
}

// Only adds: if a partner changes from 3 to 8, the person joins the list of 8 here, and the list
// of 3 loses the id when it is next read.
void PersonIndex::note(const PersonStore& s, int id) {
  // A person the catching up has just taken in is already indexed as it stands, as a new-born
  // always is.
  if (id >= 0 && static_cast<std::size_t>(id) < catchUp(s)) add(s, id);
}

// Returns a copy, which stays as it is while later queries prune the index's own list.
std::vector<int> childrenOf(const FamilyRecord& f, int id) {
  return f.index.children(f.NPCData, id);
}

std::vector<int> partnersOf(const FamilyRecord& f, int id) {
  return f.index.partners(f.NPCData, id);
}

int countChildren(const FamilyRecord& f, int id) {
  return static_cast<int>(f.index.children(f.NPCData, id).size());
}

int countPartners(const FamilyRecord& f, int id) {
  return static_cast<int>(f.index.partners(f.NPCData, id).size());
}

int countChildrenAs(const FamilyRecord& f, int id, Parent side, int limit) {
  int n = 0;
  for (int c : f.index.children(f.NPCData, id)) {
    const Person& p = f.NPCData[static_cast<std::size_t>(c)];
    // A `limit` of 1 turns the count into a yes-or-no test that stops at the first match.
    if ((side == Parent::Mother ? p.mother : p.father) == id && ++n >= limit) break;
  }
  return n;
}

void reindexPerson(FamilyRecord& f, int id) {
  f.index.note(f.NPCData, id);
}

// Keeps a reference to the record's persons, so the record must outlive the graph.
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
    // A mother equal to the father is left out, or the child would be entered twice in that
    // parent's list.
    if (valid(p.mother) && p.mother != id && p.mother != father_[i]) mother_[i] = p.mother;
    for (int parent : {father_[i], mother_[i]})
      if (parent != kNobody) children_[static_cast<std::size_t>(parent)].push_back(id);
    // Both sides are entered, so a couple who name each other appear twice: if 4 and 7 do, the
    // list of 4 is {7, 7} until the duplicates go below. That sorting is also what isPartner's
    // binary search needs.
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
  // Living persons of equal age fall through to the id comparison as well.
  if (!pa.is_dead && !pb.is_dead && pa.age != pb.age) return pa.age > pb.age;
  return a < b;
}

}  // namespace qq

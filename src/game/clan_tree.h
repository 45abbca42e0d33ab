// The whole clan as one tree: a row per generation, each person placed once under the parent who
// carries the clan's line, partners who married in beside them, split-off households folded away
// until opened. Computed once per change of the record or of what is folded; drawing is the front
// end's business.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "game/family.h"
#include "game/kinship.h"

namespace qq {

inline constexpr float kTreeNodeW = 112;
inline constexpr float kTreeNodeH = 44;
inline constexpr float kTreeGap = 16;        // between neighbours in a row
inline constexpr float kTreeRowH = 132;      // from one generation's top to the next
inline constexpr float kTreeCaptionW = 132;  // the generation captions left of the tree

enum class Standing { Living, Dead, Departed };

struct TreeNode {
  int id = kNobody;
  float x = 0, y = 0;  // top left, in the tree's own coordinates
  int row = 0;         // 0 for the founders' generation
  Standing standing = Standing::Living;
  bool head = false;       // headed the clan at some time
  bool destiny = false;    // a child of destiny
  bool marriedIn = false;  // placed beside a partner rather than under parents
  bool foldable = false;   // the first of a split-off household
  bool folded = false;
  int hidden = 0;  // persons folded away beneath this one
  std::string label;
};

struct TreeLink {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  enum Kind { Descent, Marriage, OtherParent } kind = Descent;
};

struct TreeRow {
  int generation = 1;  // counted from the founders
  float y = 0;
  std::string zi;  // the generation character its members' names share, "" when none
};

struct ClanTree {
  std::vector<TreeNode> nodes;  // row by row, left to right
  std::vector<int> nodeOf;      // person id -> index in nodes, -1 when folded away
  std::vector<int> parentOf;    // person id -> the person it hangs under, kNobody at a root
  std::vector<bool> foldable;   // person id -> first of a split-off household
  std::vector<TreeLink> links;
  std::vector<TreeRow> rows;
  float width = 0, height = 0;

  const TreeNode* find(int id) const {
    if (id < 0 || id >= static_cast<int>(nodeOf.size())) return nullptr;
    const int i = nodeOf[static_cast<std::size_t>(id)];
    return i < 0 ? nullptr : &nodes[static_cast<std::size_t>(i)];
  }
};

// `opened`: the split-off households the player unfolded, by the id of their first person.
ClanTree layoutClanTree(const FamilyRecord& f, const KinGraph& g, const std::set<int>& opened);

// The split-off households above `id` that must open for it to show.
std::vector<int> foldsAbove(const ClanTree& t, const KinGraph& g, int id);

}  // namespace qq

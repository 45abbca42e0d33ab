// The whole-clan tree: everyone placed once, a row per generation, partners beside the members
// they married, split-off households folded, and damaged records laid out without a loop.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/clan_tree.h"
#include "support/grown_clan.h"
#include "support/kin.h"

namespace qq {
namespace {

using test::marry;
using test::person;

// With no `opened` given, each split-off household is laid out folded; an id in the set opens the
// household at that person.
ClanTree layout(const FamilyRecord& f, const std::set<int>& opened = {}) {
  return layoutClanTree(f, KinGraph(f), opened);
}

// Two brothers whose children married: their child has both grandfathers' line above it.
FamilyRecord cousinMarriage() {
  // Ids are positions in NPCData, and the last two arguments of `person` are father and mother. So
  // 2 and 3 are sons of 0 and 1, 6 is the son of 2 and 4, 7 the daughter of 3 and 5, and 8 the
  // child of the cousins 6 and 7. Inserting a person in the middle would shift the ids used below.
  FamilyRecord f;
  f.NPCData = {person("赵", "祖", Sex::Man),       person("赵", "祖母", Sex::Woman),
               person("赵", "伯", Sex::Man, 0, 1), person("赵", "叔", Sex::Man, 0, 1),
               person("赵", "伯母", Sex::Woman),   person("赵", "婶", Sex::Woman),
               person("赵", "夫", Sex::Man, 2, 4), person("赵", "妻", Sex::Woman, 3, 5),
               person("赵", "子", Sex::Man, 6, 7)};
  // A family name unlike the clan's is needed for the label check: 1 is shown as 李祖母, while 7, who
  // is a 赵, is shown by her name alone.
  f.NPCData[1].family = "李";
  marry(f, 0, 1);
  marry(f, 2, 4);
  marry(f, 3, 5);
  marry(f, 6, 7);
  f.treeData.set("1", 0);
  return f;
}

TEST(ClanTree, ASharedAncestorShowsEachPersonOnce) {
  const FamilyRecord f = cousinMarriage();
  const ClanTree t = layout(f);
  // A multiset keeps repeats, so a person placed twice, say once under each grandfather's line,
  // shows up in the count.
  std::multiset<int> ids;
  for (const TreeNode& n : t.nodes) ids.insert(n.id);
  EXPECT_EQ(ids.size(), f.NPCData.size());
  for (int id = 0; id < static_cast<int>(f.NPCData.size()); ++id) EXPECT_EQ(ids.count(id), 1u);
  // The child hangs under its father and is joined to its mother by a line of its own.
  EXPECT_EQ(t.parentOf[8], 6);
  EXPECT_EQ(t.find(8)->row, t.find(6)->row + 1);
  int second = 0, married = 0;
  for (const TreeLink& l : t.links) {
    second += l.kind == TreeLink::OtherParent;
    married += l.kind == TreeLink::Marriage;
  }
  EXPECT_EQ(second, 1);
  EXPECT_EQ(married, 4);  // three couples beside each other and the cousins across the row
  // Marrying in depends on descent, not on having a spouse: 1 has no parents in the record, while
  // 7 is a wife but also a daughter of 3.
  EXPECT_TRUE(t.find(1)->marriedIn);
  EXPECT_FALSE(t.find(7)->marriedIn);
  EXPECT_EQ(t.find(1)->label, "李祖母");
  EXPECT_EQ(t.find(7)->label, "妻");
}

TEST(ClanTree, PartnersStandBesideTheMemberAndAboveNoOne) {
  FamilyRecord f;
  f.NPCData = {person("赵", "祖", Sex::Man), person("赵", "祖母", Sex::Woman),
               person("赵", "子", Sex::Man, 0, 1)};
  marry(f, 0, 1);
  const ClanTree t = layout(f);
  const TreeNode& founder = *t.find(0);
  const TreeNode& wife = *t.find(1);
  EXPECT_EQ(wife.row, founder.row);
  EXPECT_FLOAT_EQ(wife.x, founder.x + kTreeNodeW + kTreeGap);
  // The son stands centred under the couple.
  EXPECT_FLOAT_EQ(t.find(2)->x + kTreeNodeW / 2, (founder.x + wife.x + kTreeNodeW) / 2);
  EXPECT_EQ(t.rows.size(), 2u);
}

TEST(ClanTree, ADamagedRecordIsLaidOutWithoutALoop) {
  FamilyRecord f;
  // Three kinds of damage: 0 and 1 are each other's father, 2 names a mother 77 who does not
  // exist, and 3 is her own father. Following parents upward without a guard would never end for
  // 0, 1 or 3.
  f.NPCData = {person("赵", "甲", Sex::Man, 1), person("赵", "乙", Sex::Man, 0),
               person("赵", "丙", Sex::Man, 1, 77), person("赵", "丁", Sex::Woman, 3)};
  const ClanTree t = layout(f);
  EXPECT_EQ(t.nodes.size(), 4u);
  EXPECT_EQ(t.find(2)->row, t.find(1)->row + 1);
  // Her link to herself is dropped, so she starts a line of her own in the top row.
  EXPECT_EQ(t.find(3)->row, 0);
}

TEST(ClanTree, ASplitOffHouseholdIsFoldedUntilOpened) {
  FamilyRecord f;
  f.NPCData = {person("赵", "祖", Sex::Man),       person("赵", "长", Sex::Man, 0),
               person("赵", "次", Sex::Man, 0),    person("赵", "次妻", Sex::Woman),
               person("赵", "孙", Sex::Man, 2, 3), person("赵", "曾孙", Sex::Man, 4)};
  marry(f, 2, 3);
  // The household is 2, his wife 3, his son 4 and grandson 5. The mark is set on each of them, yet
  // the fold belongs at 2, whose father is not apart.
  for (int id : {2, 3, 4, 5}) f.NPCData[static_cast<std::size_t>(id)].apart = true;
  const ClanTree folded = layout(f);
  ASSERT_TRUE(folded.find(2));
  EXPECT_TRUE(folded.find(2)->foldable);
  EXPECT_TRUE(folded.find(2)->folded);
  // The two hidden are 4 and 5; the wife stays in view and is not counted.
  EXPECT_EQ(folded.find(2)->hidden, 2);
  EXPECT_TRUE(folded.find(3));  // his wife still stands beside him
  EXPECT_FALSE(folded.find(4));
  EXPECT_FALSE(folded.find(5));
  // The answer names the folds to open before 5 can be seen: 2, the head of the household, and not
  // 4, who is hidden himself.
  EXPECT_EQ(foldsAbove(folded, KinGraph(f), 5), std::vector<int>{2});

  const ClanTree open = layout(f, {2});
  EXPECT_TRUE(open.find(5));
  EXPECT_FALSE(open.find(2)->folded);
  EXPECT_EQ(open.find(2)->hidden, 0);
  EXPECT_FALSE(open.find(4)->foldable);  // inside the household nothing folds again
}

TEST(ClanTree, ALargeClanHasOneRowPerGenerationAndNoOverlaps) {
  const FamilyRecord f = test::grownClan(3000, 7);
  // The first layout, with all folded, tells which people carry a fold; the second opens them all.
  // The size check after it fails if opening them still leaves someone hidden.
  std::set<int> opened;
  const KinGraph g(f);
  const ClanTree first = layoutClanTree(f, g, {});
  for (int id = 0; id < g.size(); ++id)
    if (first.foldable[static_cast<std::size_t>(id)]) opened.insert(id);
  const ClanTree t = layoutClanTree(f, g, opened);
  ASSERT_EQ(t.nodes.size(), f.NPCData.size());
  // Nodes are grouped in the order the layout lists them and not sorted, so the check below also
  // requires each row to be listed from left to right.
  std::map<int, std::vector<const TreeNode*>> rows;
  for (const TreeNode& n : t.nodes) rows[n.row].push_back(&n);
  for (const auto& [row, nodes] : rows) {
    for (std::size_t i = 1; i < nodes.size(); ++i)
      ASSERT_GE(nodes[i]->x, nodes[i - 1]->x + kTreeNodeW) << "row " << row;
    for (const TreeNode* n : nodes) EXPECT_FLOAT_EQ(n->y, nodes.front()->y);
  }
  for (const TreeNode& n : t.nodes) {
    // For someone married in, `parentOf` gives the partner, who stands in the same row; for a
    // child it gives a parent one row up. That is why the expected step is 0 or 1.
    const int up = t.parentOf[static_cast<std::size_t>(n.id)];
    if (up == kNobody) continue;
    EXPECT_EQ(n.row, t.find(up)->row + (n.marriedIn ? 0 : 1)) << n.id;
  }
  EXPECT_EQ(t.rows.size(), rows.size());
  // The generation names start one row below the founders: row 1 takes entry 0 of `zi`.
  EXPECT_EQ(t.rows[1].zi, f.zi[0]);
  for (const TreeNode& n : t.nodes) {
    EXPECT_LE(n.x + kTreeNodeW, t.width);
    EXPECT_LE(n.y + kTreeNodeH, t.height);
  }
}

}  // namespace
}  // namespace qq

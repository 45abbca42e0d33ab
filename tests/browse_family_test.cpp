// The family information page, the tips, the line of heads and the member list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/clan.h"
#include "ui/palette.h"

namespace qq {
namespace {

using test::Begin;
using test::Clan;
using test::World;

// ------------------------------------------------------------------ family information

TEST(FamilyInfo, ShowsTheRecordAsStored) {
  Clan c(5, Begin::Founded);
  // Binding a reference makes each assignment below land in the clan's own record, before visit
  // opens the page that prints it.
  FamilyRecord& f = c.gd.FamilyData;
  f.skill = {11, 22, 33, 44, 55, 66, 77};
  // A negative renown here and negative money below check that the sign is printed and the value
  // is not raised to zero.
  f.renown = {100, -5, 300, 4000};
  f.person = 9;  // stored, not counted: the clan has two persons
  f.money = -250;
  f.field = 12;
  f.shop = 3;
  f.honor = 480;
  f.rank = "男爵";
  f.rankLV = 2;
  f.luck = 0;
  c.visit(Slot::FamilyInfo);
  struct Shown {
    const char* control;
    int n;
    const char* text;
  };
  // The number picks one of several controls that share a name. Renown uses 0 to 3, in the order
  // of the array stored above, while each of the seven skills has a control name of its own.
  const Shown shown[] = {
      {"title", 0, "王氏信息"},
      {"tan0", 0, "11"},
      {"chen", 0, "22"},
      {"chi", 0, "33"},
      {"hen", 0, "44"},
      {"ai", 0, "55"},
      {"e", 0, "66"},
      {"yu", 0, "77"},
      {"renown", 0, "100"},
      {"renown", 1, "-5"},
      {"renown", 2, "300"},
      {"renown", 3, "4000"},
      {"person", 0, "9"},
      {"money", 0, "-250"},
      {"field", 0, "12"},
      {"shop", 0, "3"},
      {"value", 0, "480"},
      {"luck", 0, "0 / 100"},
      {"rank", 0, "男爵 等级 2"},
  };
  for (const Shown& s : shown) EXPECT_EQ(c.get(s.control, s.n).text, s.text) << s.control << s.n;
}

// The same 37 is stored for all four standings, but only 王族 prints it, as "37 / 100". The other
// three get a notice that the value cannot be seen for now.
TEST(FamilyInfo, StabilityOnlyForARoyalFamily) {
  for (auto [identity, shown] :
       {std::pair{"寒门", "暂时无法查看"}, std::pair{"世家", "暂时无法查看"},
        std::pair{"无", "暂时无法查看"}, std::pair{"王族", "37 / 100"}}) {
    Clan c(5, Begin::Founded);
    c.gd.FamilyData.identity = fromText<FamilyStanding>(identity).value();
    c.gd.FamilyData.stability = 37;
    c.visit(Slot::FamilyInfo);
    EXPECT_EQ(c.get("identity").text, identity);
    EXPECT_EQ(c.get("stability").text, shown) << identity;
  }
}

// Each way starts from a fresh clan, so neither the page nor the last sound left by one case can
// satisfy the checks of the next.
TEST(FamilyInfo, EveryButtonLeadsToItsPageAndEveryPageLeadsBack) {
  struct Way {
    const char* button;
    Slot slot;
    const char* click;
  };
  for (Way way :
       {Way{"familyMain", Slot::LineOfHeads, "zhi2"}, Way{"treeData", Slot::MemberList, "zhi"},
        Way{"chengyuanData", Slot::PersonRecord, "zhi2"}, Way{"showTips", Slot::Tips, "zhi2"}}) {
    Clan c(5, Begin::Founded);
    c.visit(Slot::FamilyInfo);
    ASSERT_TRUE(c.press(way.button));
    // advance(0) runs between each press that changes the page and the check of the slot. Presses
    // that only redraw the same page, such as those on the tips, are checked without it.
    c.shell.advance(0);
    EXPECT_EQ(c.shell.slot(), way.slot) << way.button;
    EXPECT_EQ(c.audio.lastUi, way.click) << way.button;
    ASSERT_TRUE(c.press("back"));
    c.shell.advance(0);
    EXPECT_EQ(c.shell.slot(), Slot::FamilyInfo) << "back from " << way.slot;
  }
  // The information page has a way back of its own, which ends at YearOpening and not at one of
  // the four pages reached from it.
  Clan c(5, Begin::Founded);
  c.visit(Slot::FamilyInfo);
  ASSERT_TRUE(c.press("back"));
  c.shell.advance(0);
  EXPECT_EQ(c.shell.slot(), Slot::YearOpening);
}

TEST(Tips, EveryHeadingShowsItsText) {
  Clan c(5, Begin::Founded);
  c.visit(Slot::Tips);
  const auto& tips = c.gd.tables().texts.tips;
  ASSERT_FALSE(tips.empty());
  EXPECT_EQ(c.get("head").text, tips[0].head);
  // Counts down because tips[0] is already shown when the page opens. Starting at 0 would begin
  // with a press that could do nothing and still pass.
  for (int i = static_cast<int>(tips.size()) - 1; i >= 0; --i) {
    ASSERT_TRUE(c.press("tip", i));
    EXPECT_EQ(c.get("head").text, tips[static_cast<std::size_t>(i)].head);
    EXPECT_EQ(c.get("body").text, tips[static_cast<std::size_t>(i)].body);
  }
  // The tips are numbered from 0 to size - 1, so the number equal to the size must find no
  // control.
  EXPECT_EQ(c.find("tip", static_cast<int>(tips.size())), nullptr);
}

// ------------------------------------------------------------------ line of heads

// 王创 + 李婉 have 王承 (second head), 王秀 (married out) and 王季. 王承 + 赵氏 have 王孙.
struct Lineage : Clan {
  Lineage() : Clan(5, Begin::Founded) {
    // The last two arguments are the father and the mother, and 0 and 1 are the founding couple.
    // relative returns the id of the new person, so 王承 and 赵娥 must be created before 王孙 can name
    // them as parents.
    cheng = relative("王", "承", Sex::Man, 0, 1);
    xiu = relative("王", "秀", Sex::Woman, 0, 1);
    ji = relative("王", "季", Sex::Man, 0, 1);
    zhao = relative("赵", "娥", Sex::Woman);
    sun = relative("王", "孙", Sex::Man, cheng, zhao);
    // Married out means both flags here: apart is set and is_family is cleared. The child tests
    // rely on her still being listed among her father's children.
    npc(xiu).apart = true;
    npc(xiu).is_family = false;
    head(cheng, 2);
  }
  int cheng, xiu, ji, zhao, sun;
};

// Reads the person ids behind the child buttons, which are numbered from 1, while the bare name
// "MainDataBT" is the person shown. An unused button holds kNobody, so the result has ten entries
// however few children there are.
std::vector<int> childIds(World& w) {
  std::vector<int> ids;
  for (int k = 1; k <= 10; ++k) ids.push_back(w.get("MainDataBT" + std::to_string(k)).field);
  return ids;
}

TEST(LineOfHeads, OpensOnTheHeadAndMarksTheFounder) {
  Lineage l;
  l.visit(Slot::LineOfHeads);
  World& w = l;
  EXPECT_EQ(w.get("MainDataBT").text, "(家主)承");
  EXPECT_EQ(w.get("generation").text, "第2代家主");
  EXPECT_EQ(w.get("status").text, "");
  EXPECT_TRUE(w.get("backMainData").visible);

  // Climbs from 王承 to his father. The button then disappears, because the founder has no parent to
  // climb to.
  ASSERT_TRUE(w.press("backMainData"));
  EXPECT_EQ(w.get("MainDataBT").text, "创") << "the founder is no longer head";
  EXPECT_EQ(w.get("status").text, "家族初代创始人");
  EXPECT_EQ(w.get("generation").text, "第1代家主");
  EXPECT_FALSE(w.get("backMainData").visible);
}

TEST(LineOfHeads, ChildrenInIdOrderWithRedHeadsAndTheirOwnCounts) {
  Lineage l;
  l.visit(Slot::LineOfHeads);
  World& w = l;
  ASSERT_TRUE(w.press("backMainData"));  // the founder
  // The three children of 王创 come in the order their ids were given, and seven slots stay empty.
  // 王孙 is a grandchild and must not appear.
  const std::vector<int> expected = {l.cheng, l.xiu,   l.ji,    kNobody, kNobody,
                                     kNobody, kNobody, kNobody, kNobody, kNobody};
  EXPECT_EQ(childIds(w), expected);
  EXPECT_EQ(w.get("MainDataBT1").text, "承");
  EXPECT_EQ(w.get("MainDataBT1").color, ui::palette::kSeal);
  EXPECT_TRUE(w.get("MainDataBT1").bold) << "a head stands out in bold red";
  EXPECT_EQ(w.get("MainDataBT2").color, ui::palette::kBlack);
  EXPECT_FALSE(w.get("MainDataBT2").bold);
  EXPECT_EQ(w.get("MainDataBT3").color, ui::palette::kBlack);
  EXPECT_EQ(w.get("MainDataBT").color, ui::palette::kSeal) << "the founder shown was head too";
  EXPECT_TRUE(w.get("num1").visible);
  // 王承 has one child, 王孙. Only the digit is looked for, so the words around it may change without
  // breaking the test.
  EXPECT_NE(w.get("num1").text.find('1'), std::string::npos);
  EXPECT_FALSE(w.get("num3").visible) << "王季 has no children";
  // Being invisible and being disabled are separate properties of a control, so an unused button
  // is checked for both.
  for (int k = 4; k <= 10; ++k) {
    const ui::Control& b = w.get("MainDataBT" + std::to_string(k));
    EXPECT_TRUE(b.disabled);
    EXPECT_FALSE(b.visible) << "no empty grey slot is drawn";
    EXPECT_EQ(b.text, "");
    EXPECT_FALSE(w.get("num" + std::to_string(k)).visible);
  }
  EXPECT_FALSE(w.press("MainDataBT4")) << "an empty child button takes no press";
}

TEST(LineOfHeads, RedMarkAlsoUnderAParentWhoWasNeverHead) {
  Lineage l;
  // The new head is a child of 王季, who never led the clan. The red mark must therefore depend on
  // the child himself and not on the parent shown above him.
  const int heir = l.relative("王", "嗣", Sex::Man, l.ji, kNobody);
  l.head(heir, 3);
  l.visit(Slot::LineOfHeads);
  // The page opens on the head of the third generation, so one step up shows 王季.
  ASSERT_TRUE(l.press("backMainData"));
  EXPECT_EQ(l.get("MainDataBT").text, "季");
  EXPECT_EQ(l.get("generation").text, "");
  EXPECT_EQ(l.get("MainDataBT").color, ui::palette::kBlack) << "季 never headed the clan";
  EXPECT_EQ(l.get("MainDataBT1").field, heir);
  EXPECT_EQ(l.get("MainDataBT1").color, ui::palette::kSeal);
  // Pressing the button of the person already shown must neither climb to a parent nor go down to
  // a child.
  ASSERT_TRUE(l.press("MainDataBT"));
  EXPECT_EQ(l.get("MainDataBT").text, "季") << "the shown person redrawn";
}

TEST(LineOfHeads, OnlyTheFirstTenChildrenAreListed) {
  Lineage l;
  std::vector<int> kids;
  for (int i = 0; i < 12; ++i)
    kids.push_back(
        l.relative("王", "子" + std::to_string(i), i % 2 ? Sex::Man : Sex::Woman, l.ji, kNobody));
  l.visit(Slot::LineOfHeads);
  ASSERT_TRUE(l.press("backMainData"));
  // The page opened on 王承 and one step up led to the founder, whose third child is 王季, hence num3.
  EXPECT_NE(l.get("num3").text.find("12"), std::string::npos) << "all twelve are counted";
  ASSERT_TRUE(l.press("MainDataBT3"));  // 王季
  EXPECT_EQ(l.get("MainDataBT").text, "季");
  // The ten lowest ids get the buttons. 子10 and 子11 are counted above but have no button.
  EXPECT_EQ(childIds(l), std::vector<int>(kids.begin(), kids.begin() + 10));
}

TEST(LineOfHeads, GoingUpFollowsTheClanParent) {
  struct Case {
    const char* what;
    bool fatherMarriedIn;
    const char* motherSurname;
    bool upToMother;
  };
  // The third case differs from the first only in the mother's surname, and that alone turns the
  // way up from the father to the mother. In the second case the father has also married in, and
  // the way again leads to the mother.
  for (Case k : {Case{"son of a son: the father", false, "赵", false},
                 Case{"child of a female head: the mother", true, "王", true},
                 Case{"both parents of the clan: the mother", false, "王", true}}) {
    Clan c(5, Begin::Founded);
    const int father = c.relative("王", "父", Sex::Man, 0, 1);
    const int mother = c.relative(k.motherSurname, "母", Sex::Woman);
    // Only this flag marks the father as married in. His surname stays 王 and his parents stay 0
    // and 1 in each case.
    c.npc(father).is_marry = k.fatherMarriedIn;
    const int child = c.relative("王", "儿", Sex::Man, father, mother);
    // The child is made head so that the page opens on him and a single press shows which parent
    // is chosen.
    c.head(child, 2);
    c.visit(Slot::LineOfHeads);
    ASSERT_TRUE(c.press("backMainData"));
    EXPECT_EQ(c.get("MainDataBT").field, k.upToMother ? mother : father) << k.what;
  }
}

TEST(LineOfHeads, AdoptedHeadWithoutParentsStaysAndAGoneHeadKeepsHisGeneration) {
  Clan c(5, Begin::Founded);
  // Without parent arguments there is nobody to climb to. The button still takes the press below,
  // but the person shown must not change.
  const int adopted = c.relative("王", "嗣", Sex::Man);
  c.head(adopted, 2);
  // Leaving the clan adds the status line but must not erase the generation he once headed.
  c.npc(adopted).apart = true;
  c.visit(Slot::LineOfHeads);
  ASSERT_TRUE(c.press("backMainData"));
  EXPECT_EQ(c.get("MainDataBT").field, adopted);
  EXPECT_EQ(c.get("status").text, "已离家，不再为本家传承");
  EXPECT_EQ(c.get("generation").text, "第2代家主");
}

// The drawn lines must meet: the stem reaches the bar, the bar spans the first to the last child
// and each branch ends on its child's left edge, all at mid-height, whoever is shown.
TEST(LineOfHeads, ConnectorLinesJoinTheButtonsOfTheLayout) {
  Lineage l;
  l.visit(Slot::LineOfHeads);
  World& w = l;
  // Collects the points of the link controls in screen order: index 0 is the stem, 1 the bar, and
  // 2 to 11 the branches to children 1 to 10.
  auto lines = [&w] {
    std::vector<std::vector<ui::Point>> out;
    for (const ui::Control& c : w.shell.NowNode()->screen.controls)
      if (c.kind == ui::Kind::Lines && c.name == "link") {
        // These are EXPECT checks because a gtest ASSERT returns without a value, which does not
        // compile in a lambda that returns a vector.
        EXPECT_EQ(c.color, ui::palette::kBlack);
        EXPECT_EQ(c.lineWidth, 2);
        out.push_back(c.points);
      }
    return out;
  };
  // The lambda returns copies of the points, so this result keeps the old positions when the page
  // is redrawn further down.
  const auto before = lines();
  ASSERT_EQ(before.size(), 12u);
  const ui::Control& shown = w.get("MainDataBT");
  // The height of the shown button also serves for the child buttons below, so the mid-height
  // checks rely on all of them being equally tall.
  const float h = shown.h;
  const auto& stem = before[0];
  EXPECT_FLOAT_EQ(stem[0].x, shown.x + shown.w);
  EXPECT_FLOAT_EQ(stem[0].y, shown.y + h / 2);
  // The stem runs 55 to the right and a branch adds 15, so the child buttons start 70 beyond the
  // right edge of the shown button.
  EXPECT_FLOAT_EQ(stem[1].x - stem[0].x, 55);
  EXPECT_FLOAT_EQ(stem[1].y, stem[0].y);
  const auto& bar = before[1];
  EXPECT_FLOAT_EQ(bar[0].x, stem[1].x) << "the stem ends on the bar";
  EXPECT_FLOAT_EQ(bar[0].x, bar[1].x);
  const ui::Control& first = w.get("MainDataBT1");
  const ui::Control& last = w.get("MainDataBT10");
  EXPECT_FLOAT_EQ(bar[0].y, first.y + h / 2);
  EXPECT_FLOAT_EQ(bar[1].y, last.y + h / 2);
  EXPECT_GT(stem[0].y, bar[0].y);
  EXPECT_LT(stem[0].y, bar[1].y) << "the stem meets the bar between its ends";
  for (int k = 1; k <= 10; ++k) {
    const ui::Control& b = w.get("MainDataBT" + std::to_string(k));
    // The stem and the bar come first, so the branch of child 1 is at index 2 and that of child 10
    // at index 11.
    const auto& branch = before[static_cast<std::size_t>(k + 1)];
    EXPECT_FLOAT_EQ(branch[0].x, bar[0].x);
    EXPECT_FLOAT_EQ(branch[1].x, b.x);
    EXPECT_FLOAT_EQ(branch[1].x - branch[0].x, 15);
    EXPECT_FLOAT_EQ(branch[0].y, b.y + h / 2);
  }
  ASSERT_TRUE(w.press("backMainData"));
  const auto after = lines();
  ASSERT_EQ(after.size(), before.size());
  // The founder has three children where 王承 has one, yet the lines must stay where they were. For
  // each line the x of its start and the y of its end are compared.
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_FLOAT_EQ(after[i][0].x, before[i][0].x);
    EXPECT_FLOAT_EQ(after[i][1].y, before[i][1].y);
  }
}

// ------------------------------------------------------------------ member list

// A clan of `n` living members: the founding couple and n - 2 children.
struct Members : Clan {
  explicit Members(int n) : Clan(5, Begin::Founded) {
    // Starts at 2 because the founding couple is already there, so the number in a name is also
    // the person's id: n = 7 adds 员2 to 员6. An n below 2 still leaves the couple.
    for (int i = 2; i < n; ++i)
      relative("王", "员" + std::to_string(i), i % 2 ? Sex::Man : Sex::Woman, 0, 1);
    // Clears the blessings so that the counts in the tests start from zero.
    for (Person& p : gd.FamilyData.NPCData.toChange()) p.bless = false;
  }
  // Counts the rows in use on the current page. A row is a name and its check button, which must
  // appear and vanish together, and each visible name adds 1.
  int visibleRows() {
    int rows = 0;
    for (int r = 0; r < 8; ++r) {
      EXPECT_EQ(get("member_name", r).visible, get("check", r).visible);
      rows += get("member_name", r).visible;
    }
    return rows;
  }
};

TEST(MemberList, OnePageMoreThanTheFullOnes) {
  struct Case {
    int members, pages, lastPageRows;
  };
  // The page count is members / 8 rounded down, plus one. So 13 members give 2 pages with 5 rows
  // on the last, while 8 give 2 and 16 give 3, each ending in an empty page.
  for (Case k : {Case{7, 1, 7}, Case{8, 2, 0}, Case{16, 3, 0}, Case{13, 2, 5}}) {
    Members m(k.members);
    m.visit(Slot::MemberList);
    Page& page = *m.shell.NowNode();
    ASSERT_TRUE(page.stepper);
    EXPECT_EQ(page.stepper->value, 1);
    EXPECT_EQ(page.stepper->max_value, k.pages) << k.members << " members";
    EXPECT_EQ(m.visibleRows(), std::min(8, k.members));
    // From page 1 it takes pages - 1 presses to reach the last. With a single page the loop does
    // not run and the first page is checked as the last.
    for (int p = 1; p < k.pages; ++p) ASSERT_TRUE(m.press("choice_next"));
    EXPECT_EQ(m.visibleRows(), k.lastPageRows) << k.members << " members, last page";
    ASSERT_TRUE(m.press("choice_next"));
    EXPECT_EQ(page.stepper->value, k.pages) << "the stepper stops at the last page";
  }
}

TEST(MemberList, RowsNameTheMemberAndShowTheBlessing) {
  Members m(3);
  // Aptitude 13 is what puts 天命之子 between the name and the age; the row of the head shows no such
  // mark.
  m.npc(2).talent.aptitude = 13;
  m.npc(2).age = 16;
  m.npc(2).bless = true;
  m.visit(Slot::MemberList);
  World& w = m;
  EXPECT_EQ(w.get("member_name", 0).text, "王创20岁");
  EXPECT_EQ(w.get("member_name", 0).color, ui::palette::kSeal) << "the head";
  EXPECT_EQ(w.get("member_name", 2).text, "王员2(天命之子)16岁");
  EXPECT_EQ(w.get("member_name", 2).color, ui::palette::kBlack);
  EXPECT_EQ(w.get("check", 0).text, "忽略");
  EXPECT_EQ(w.get("check", 2).text, "保佑");
  EXPECT_NE(w.get("check", 2).color, w.get("check", 0).color);
  EXPECT_EQ(w.get("blessCount").text, "1 人");

  // One press must change the person's record, the row and the count together, without a new
  // visit. The count goes from 1 to 2 here and back to 1 after the next press.
  ASSERT_TRUE(w.press("check", 0));
  EXPECT_TRUE(m.npc(0).bless);
  EXPECT_EQ(w.get("check", 0).text, "保佑");
  EXPECT_EQ(w.get("blessCount").text, "2 人");
  ASSERT_TRUE(w.press("check", 2));
  EXPECT_FALSE(m.npc(2).bless);
  EXPECT_EQ(w.get("check", 2).text, "忽略");
  EXPECT_EQ(w.get("blessCount").text, "1 人");

  ASSERT_TRUE(w.press("member_name", 1));
  ASSERT_EQ(w.shell.layers().overlays.size(), 1u);
  EXPECT_EQ(w.get("name").text, "李婉") << "the card of the row's person";
}

TEST(MemberList, CountCoversEveryPageButOnlyTheMembers) {
  Members m(12);
  // Ids 0 to 7 fill the first page, so these three are off screen when the count is first read.
  for (int id : {9, 10, 11}) m.npc(id).bless = true;  // on the second page
  const int dead = m.relative("王", "亡", Sex::Man, 0, 1);
  const int left = m.relative("王", "离", Sex::Woman, 0, 1);
  const int split = m.relative("王", "分", Sex::Man, 0, 1);
  m.npc(dead).is_dead = true;
  m.npc(left).is_family = false;
  m.npc(split).apart = true;
  // Each of the three is kept out by a different flag: is_dead, is_family or apart. They are
  // blessed as well, so counting any of them would push the number above 3.
  for (int id : {dead, left, split}) m.npc(id).bless = true;
  m.visit(Slot::MemberList);
  EXPECT_EQ(m.get("blessCount").text, "3 人");
  ASSERT_TRUE(m.press("choice_next"));
  EXPECT_EQ(m.visibleRows(), 4) << "only the twelve members are listed";
  for (int r = 0; r < 4; ++r) EXPECT_NE(m.get("member_name", r).field, dead);
}

TEST(MemberList, FiveBlessedMayLeaveSixMayNot) {
  Members m(7);
  m.visit(Slot::MemberList);
  World& w = m;
  // Members cleared the blessings, so each of the six presses switches one on, the head's
  // included. The limit is applied only when leaving the page.
  for (int r = 0; r < 6; ++r) ASSERT_TRUE(w.press("check", r));
  EXPECT_EQ(w.get("blessCount").text, "6 人") << "toggling is never refused";
  ASSERT_TRUE(w.press("back"));
  EXPECT_EQ(m.message(), "最多只能保佑5人");
  ASSERT_TRUE(w.press("msgBT"));
  // After the message is closed, advancing must not carry out the refused way back.
  w.shell.advance(0);
  EXPECT_EQ(w.shell.slot(), Slot::MemberList);

  // Six less one is five, the largest number that may leave.
  ASSERT_TRUE(w.press("check", 0));  // the head gives up his blessing
  EXPECT_FALSE(m.npc(0).bless);
  ASSERT_TRUE(w.press("back"));
  w.shell.advance(0);
  EXPECT_EQ(w.shell.slot(), Slot::FamilyInfo);
  EXPECT_EQ(m.message(), "");
}

}  // namespace
}  // namespace qq

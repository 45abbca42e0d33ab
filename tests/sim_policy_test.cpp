// The planning players' judgments: the chance of a rising, what the attributes are worth, and
// the way they see to the blessings.
#include <gtest/gtest.h>

#include "app/sim_policy_worship.h"
#include "game/limits.h"
#include "support/clan.h"

namespace qq::test {
namespace {

TEST(WinChance, CountsEveryDrawOfSupportAndArmy) {
  struct Case {
    int year;
    std::array<std::int64_t, 4> renown;
    double chance;
  };
  const std::vector<Case> cases = {
      {-210, {0, 0, 0, 0}, 1.0},            // the Qin army is 0 and a tie wins
      {-210, {15000, -5000, 0, 0}, 0.875},  // only officialdom ×1 against martial ×4 loses
      {1000, {0, 0, 0, 20000}, 1.0},        // the Song army never exceeds 19999
      {1000, {0, 0, 0, 2499}, 0.0},         // ×4 stays below the least Song army
      {1300, {100000, 0, 0, 0}, 0.0},       // the Yuan army is at least 400000
      // West Han, 70000..99999: only ×2 reaches, and then beats the army 1 time in 3.
      {0, {40000, 0, 0, 0}, 0.5 * (80000 - 70000 + 1) / 30000.0},
  };
  for (const Case& c : cases) {
    FamilyRecord f;
    f.year = c.year;
    f.renown = c.renown;
    EXPECT_NEAR(sim::winChance(f), c.chance, 1e-9) << "year " << c.year;
  }
}

// A clan without tables whose event targets a test writes.
struct Valued : ::testing::Test {
  Clan clan{1, Begin::Empty, Files::None, Tables{}};
  GameData& gd = clan.gd;
  void target(TargetTable& t, int type, int count, int value, int die, int del) {
    TargetEntry e;
    e.type = type;
    e.count = count;
    e.value = value;
    e.die = die;
    e.del = del;
    t.push_back(e);
  }
};

TEST_F(Valued, HarmlessSuccessCountsAndPerilousSuccessWeighsAgainst) {
  target(gd.events.MYTargetData, 2, 0, 40, 0, 0);  // 痴 ≥ 40 succeeds harmlessly
  target(gd.events.MYTargetData, 2, 0, 70, 1, 0);  // 痴 ≥ 70 succeeds deadly
  target(gd.events.MYTargetData, 2, 1, 20, 0, 1);  // 痴 < 20 succeeds expelling
  const sim::AttributeValue v(gd);
  EXPECT_LT(v.at(2, 10), 0) << "below 20 the expelling target succeeds";
  EXPECT_DOUBLE_EQ(v.at(2, 30), 0);
  EXPECT_GT(v.at(2, 50), 0);
  EXPECT_LT(v.at(2, 80), 0) << "from 70 the deadly target succeeds";
  EXPECT_DOUBLE_EQ(v.at(0, 50), 0) << "no target tests 贪";
  EXPECT_DOUBLE_EQ(v.at(2, 150), v.at(2, 100)) << "levels are clamped";

  std::array<int, 7> skill{};
  skill[2] = 30;
  EXPECT_GT(v.dreamGain(skill, 26), 0) << "痴 +10..29 lifts 30 toward the harmless success";
  EXPECT_LT(v.dreamGain(skill, 21), 0) << "痴 −11..30 lowers 30 toward the expulsion";
  EXPECT_DOUBLE_EQ(v.dreamGain(skill, 1), 0) << "贪 matters to no target";
  skill[2] = 55;
  EXPECT_LT(v.dreamGain(skill, 30), 0) << "a fixed +20 carries 55 past the deadly threshold";
}

TEST_F(Valued, RoyalFamiliesValueTheRoyalTable) {
  target(gd.events.MYTargetData, 4, 0, 50, 0, 0);
  target(gd.events.MYTargetData_wang, 4, 1, 50, 0, 0);
  gd.FamilyData.identity = FamilyStanding::Royal;
  const sim::AttributeValue v(gd);
  EXPECT_GT(v.at(4, 10), 0);
  EXPECT_DOUBLE_EQ(v.at(4, 90), 0);
}

TEST_F(Valued, ARoyalPerilDependsOnNoAttribute) {
  target(gd.events.MYTargetData_wang, 3, 0, 50, 1, 0);  // drawn, it kills whatever the result
  target(gd.events.MYTargetData_wang, 3, 0, 60, 0, 0);
  gd.FamilyData.identity = FamilyStanding::Royal;
  const sim::AttributeValue v(gd, 12);
  EXPECT_DOUBLE_EQ(v.at(3, 55), 0) << "the deadly target's success at 55 must not count";
  EXPECT_DOUBLE_EQ(v.at(3, 65), 1);
}

TEST_F(Valued, SuccessShareCountsTheHarmlessTargetsWon) {
  TargetTable& t = gd.events.MYTargetData_wang;
  target(t, 0, 0, 40, 0, 0);  // 贪 ≥ 40
  target(t, 0, 1, 40, 0, 0);  // 贪 < 40
  target(t, 1, 0, 20, 0, 0);  // 嗔 ≥ 20
  target(t, 1, 0, 10, 1, 0);  // perilous: not counted
  struct Case {
    int tan, chen;
    double share;
  };
  for (const Case& c : {Case{40, 20, 2 / 3.0}, Case{39, 20, 2 / 3.0}, Case{39, 19, 1 / 3.0}}) {
    std::array<int, 7> skill{};
    skill[0] = c.tan;
    skill[1] = c.chen;
    EXPECT_DOUBLE_EQ(sim::successShare(t, skill), c.share) << c.tan << " " << c.chen;
  }
  EXPECT_DOUBLE_EQ(sim::successShare({}, {}), 0) << "an empty table wins nothing";
}

// The planning players bless from the year's opening, through the family page and the member
// list, in one visit a year: they leave the list only with every blessing as they want it, so the
// year's opening they come back to finds nothing more to see to, and no more than five stay
// blessed for the year's turns.
TEST(Blessings, SeenToInOneVisitAYear) {
  static sim::Assets assets(QQ_RES_DIR);
  for (sim::Style style : {sim::Style::Active, sim::Style::Careful}) {
    SCOPED_TRACE(style == sim::Style::Active ? "active" : "careful");
    sim::Session s(assets, 1, {});
    sim::GameOptions opt;
    opt.style = style;
    int year = kFoundingYear, lists = 0, familyPages = 0, yearsBlessing = 0;
    opt.watch = [&](MainGame& shell, Slot slot) {
      const GameData& gd = shell.gd();
      if (gd.FamilyData.year != year) {
        year = gd.FamilyData.year;
        lists = familyPages = 0;
      }
      if (slot == Slot::MemberList && ++lists == 1) ++yearsBlessing;
      familyPages += slot == Slot::FamilyInfo;
      EXPECT_LE(lists, 1) << "year " << year;
      EXPECT_LE(familyPages, 2) << "year " << year;
      if (slot == Slot::YearlyKeywords) {
        int blessed = 0;
        for (int id : gd.FamilyData.index.members(gd.FamilyData.NPCData))
          blessed += gd.npc(id).bless;
        EXPECT_LE(blessed, kMostBlessed) << "year " << year;
      }
      return year < kFoundingYear + 300;
    };
    const sim::GameResult r = sim::playGame(s, 1, opt);
    ASSERT_TRUE(r.ok()) << r.problem;
    EXPECT_GT(yearsBlessing, 20) << "the player went to the member list in too few years to tell";
  }
}

}  // namespace
}  // namespace qq::test

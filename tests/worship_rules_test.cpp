// The rules of the worship page, the rising and the dreams, without a page: draws, clamps and the
// effect tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "game/dream.h"
#include "game/petition.h"
#include "game/royal.h"
#include "game/year.h"
#include "support/clan.h"

namespace qq::test {
namespace {

// The household, saving nothing, each of the three half as fit as they could be: room for the
// petitions to raise their fitness and to lower it.
struct HalfFit : Clan {
  explicit HalfFit(std::uint64_t seed = 3) : Clan(seed, Begin::Household) {
    for (Person& p : gd.FamilyData.NPCData.toChange()) {
      // Petition 2 moves fitness by 10 to 19, so a start of 25 lands within 6..44 and neither 0
      // nor the maximum of 50 cuts the change short.
      p.fitness_max = 50;
      p.fitness = 25;
    }
  }
};

TEST(Rising, IsOfferedFromTenThousandRenownAndNinetyLuckToClansNotRoyal) {
  struct Case {
    std::array<std::int64_t, 4> renown;
    int luck;
    FamilyStanding identity;
    bool offered;
  };
  // Renown counts as the sum over the four callings: 4 x 2500 = 10000 just reaches the bar and
  // 9999 misses it. The fourth row sums to 20000 - 10000 = 10000, so a negative calling is taken
  // off the others. The last row meets both bars and is refused for its standing alone.
  const Case cases[] = {
      {{2500, 2500, 2500, 2500}, 90, FamilyStanding::Gentry, true},
      {{2500, 2500, 2500, 2499}, 90, FamilyStanding::Gentry, false},
      {{2500, 2500, 2500, 2500}, 89, FamilyStanding::Gentry, false},
      {{20000, -10000, 0, 0}, 100, FamilyStanding::Humble, true},
      {{50000, 0, 0, 0}, 100, FamilyStanding::Royal, false},
  };
  for (const Case& c : cases) {
    FamilyRecord f;
    f.renown = c.renown;
    f.luck = c.luck;
    f.identity = c.identity;
    EXPECT_EQ(rebellionOffered(f), c.offered)
        << c.renown[3] << " luck " << c.luck << " " << toText(c.identity);
  }
}

TEST(Rising, FacesTheDynastyOfTheYear) {
  struct Case {
    int year;
    const char* dynasty;
    int lo, hi;
  };
  // The rows sit on both sides of the borders: a dynasty's closing year still belongs to it, so
  // -206 faces 秦朝 and -205 already 西楚.
  const Case cases[] = {{-221, "秦朝", 0, 0},           {-206, "秦朝", 0, 0},
                        {-205, "西楚", 20000, 40000},   {-202, "西楚", 20000, 40000},
                        {-201, "西汉", 70000, 100000},  {25, "西汉", 70000, 100000},
                        {26, "东汉", 50000, 70000},     {221, "三国争霸", 100000, 150000},
                        {317, "西晋", 100000, 130000},  {318, "东晋", 50000, 70000},
                        {581, "南北朝", 20000, 50000},  {618, "隋朝", 30000, 60000},
                        {907, "唐朝", 200000, 300000},  {960, "五代十国", 30000, 60000},
                        {1279, "宋朝", 10000, 20000},   {1368, "元朝", 400000, 500000},
                        {1369, "明朝", 200000, 300000}, {1600, "明朝", 200000, 300000}};
  for (const Case& c : cases) {
    const Dynasty& d = rulingDynasty(c.year);
    EXPECT_STREQ(d.name, c.dynasty) << c.year;
    EXPECT_EQ(d.armyLo, c.lo) << c.year;
    EXPECT_EQ(d.armyHi, c.hi) << c.year;
  }
}

TEST(Rising, DrawsArmyAndSupportsWithinTheirMultiples) {
  HalfFit c;
  c.gd.FamilyData.year = 600;  // 隋朝
  // With 1000 renown in each calling, a support divided by 1000 is the multiple that was drawn,
  // which lets the sets below be read as multiples.
  c.gd.FamilyData.renown = {1000, 1000, 1000, 1000};
  std::set<std::int64_t> official, martial;
  for (int i = 0; i < 400; ++i) {
    const Rebellion r = drawRebellion(c.gd);
    EXPECT_EQ(r.dynasty, "隋朝");
    EXPECT_GE(r.army, 30000);
    // The upper bound of a dynasty's army is exclusive: 隋朝 spans 30000 to 60000 and the draw stays
    // below 60000.
    EXPECT_LT(r.army, 60000);
    official.insert(r.support[0]);
    martial.insert(r.support[1]);
    EXPECT_TRUE(r.support[2] == 1000 || r.support[2] == 2000);
    EXPECT_GE(r.support[3], 1000);
    EXPECT_LE(r.support[3], 4000);
  }
  EXPECT_EQ(official, (std::set<std::int64_t>{1000, 2000}));
  // Comparing whole sets checks both ways: no value outside the multiples turns up, and each
  // multiple turns up at least once in the 400 draws.
  EXPECT_EQ(martial, (std::set<std::int64_t>{1000, 2000, 3000, 4000}));
}

TEST(Rising, AgainstNoArmyWinsUnlessTheSupportIsNegative) {
  HalfFit c;
  // In -206 the army's range is 0 to 0 and no renown gives no support, so this is 0 against 0,
  // which counts as a win whatever is drawn.
  c.gd.FamilyData.year = -206;
  c.gd.FamilyData.renown = {0, 0, 0, 0};
  EXPECT_TRUE(drawRebellion(c.gd).succeeds());

  Rebellion negative;
  negative.support = {15000, -20000, 0, 0};  // 15000 x 1 - 5000 x 4
  EXPECT_EQ(negative.totalSupport(), -5000);
  EXPECT_FALSE(negative.succeeds());

  Rebellion tie;
  tie.army = 42000;
  // The supports add up to 10000 + 20000 + 2000 + 10000 = 42000, equal to the army. Matching it is
  // enough, and one more soldier turns the result.
  tie.support = {10000, 20000, 2000, 10000};
  EXPECT_TRUE(tie.succeeds());
  tie.army += 1;
  EXPECT_FALSE(tie.succeeds());
}

TEST(Rising, FoundingTheDynastyMakesTheClanRoyal) {
  FamilyRecord f;
  // Starting in debt shows that founding replaces the money instead of adding to it: the end value
  // is exactly 99999999, not 50 less.
  f.money = -50;
  foundDynasty(f, "司马");
  EXPECT_TRUE(f.royal());
  EXPECT_EQ(f.rank, "王室");
  EXPECT_EQ(f.rankLV, 10);
  EXPECT_EQ(f.luck, 100);
  EXPECT_EQ(f.stability, 100);
  EXPECT_EQ(f.field, 10000);
  EXPECT_EQ(f.shop, 10000);
  EXPECT_EQ(f.money, 99999999);
  EXPECT_EQ(f.wangchao, (Wangchao{"司马氏王朝", 0}));
}

// Every opening of a ruling clan's year draws afresh; the unrest costs each attribute 10 but
// none falls below 0, and only a fallen or overthrown dynasty ends the game.
TEST(Dynasty, TheYearOpensSteadyFallenOverthrownOrInUnrest) {
  using Y = DynastyYear;
  struct Case {
    const char* what;
    std::int64_t money;
    int stability, luck;
    std::set<Y> outcomes;
  };
  // The gap is taken between stability and luck: 60 - 10 = 50 is still steady and 61 - 10 = 51 is
  // not. The first row has a stability of 5, which would shake the dynasty by itself, so it shows
  // that debt is decided first.
  const Case cases[] = {
      {"debt wins over unrest", -1, 5, 0, {Y::FallenToDebt}},
      {"no money is no debt", 0, 50, 50, {Y::Steady}},
      {"a gap of exactly 50 is steady", 100, 60, 10, {Y::Steady}},
      {"stability 10 is steady", 100, 10, 10, {Y::Steady}},
      {"stability 9 always shakes it", 100, 9, 100, {Y::Overthrown, Y::Unrest}},
      {"a gap above 50 shakes it", 100, 61, 10, {Y::Overthrown, Y::Unrest}},
  };
  const std::array<int, 7> skill = {6, 50, 50, 50, 50, 50, 100};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HalfFit clan;
    FamilyRecord& f = clan.gd.FamilyData;
    foundDynasty(f, "王");
    f.money = c.money;
    f.stability = c.stability;
    f.luck = c.luck;
    std::map<Y, int> seen;
    for (int i = 0; i < 60; ++i) {
      // dynastyYear changes both the end code and the attributes, so both are put back before each
      // draw. Otherwise one unrest would add to the next and an old end code would be taken for a
      // new one.
      f.end = EndCode::Playing;
      f.skill = skill;
      const Y y = dynastyYear(clan.gd);
      ++seen[y];
      EXPECT_EQ(f.end, y == Y::FallenToDebt ? EndCode::RoyalDebt
                       : y == Y::Overthrown ? EndCode::Overthrown
                                            : EndCode::Playing);
      // The first attribute shows the floor: 6 - 10 = -4 is held at 0, while 50 becomes 40 and 100
      // becomes 90. A year that ends the game leaves the attributes alone.
      const std::array<int, 7> shaken = {0, 40, 40, 40, 40, 40, 90};
      EXPECT_EQ(f.skill, y == Y::Unrest ? shaken : skill);
    }
    // The outcomes are collected before the coin check below, because reading seen with [] adds a
    // missing key with a count of 0.
    std::set<Y> outcomes;
    for (const auto& [y, n] : seen) outcomes.insert(y);
    EXPECT_EQ(outcomes, c.outcomes);
    if (c.outcomes.size() == 2) {
      // A coin decides between them: each about 30 of 60.
      EXPECT_GT(seen[Y::Overthrown], 15);
      EXPECT_GT(seen[Y::Unrest], 15);
    }
  }
}

TEST(Dynasty, AYearOpensOnTheRealmsHistoryOnlyForAClanThatDoesNotRule) {
  Tables t = realTables();
  // Two entries share the year -200 and the first in table order is the one read. The flag on the
  // entry of -199 is what turns the year's state to 战乱.
  t.History = {{"a", -200, "第一条", false}, {"b", -199, "七国之乱", true}, {"c", -200, "第二条"}};
  Clan clan(3, Begin::Empty, Files::None, t);
  FamilyRecord& f = clan.gd.FamilyData;
  struct Case {
    int year;
    bool royal;
    YearOpening::Kind kind;
    const char* story;  // the text of the history entry read, "" for none
    const char* state;
  };
  const Case cases[] = {
      {-200, false, YearOpening::Kind::History, "第一条", "正常"},
      {-199, false, YearOpening::Kind::History, "七国之乱", "战乱"},
      {-198, false, YearOpening::Kind::Quiet, "", "正常"},
      {-199, true, YearOpening::Kind::Dynasty, "", "正常"},
  };
  for (const Case& c : cases) {
    // Assigning a fresh record clears the clan in place, so f stays a valid reference and nothing
    // of the previous case, such as a founded dynasty, carries over.
    f = FamilyRecord{};
    if (c.royal) foundDynasty(f, "王");
    f.year = c.year;
    // Each case starts from a year of war, so a 正常 afterwards proves that opening the year resets
    // the state, also when no history is read.
    f.yearState = "战乱";
    const YearOpening o = openYear(clan.gd);
    EXPECT_EQ(o.kind, c.kind) << c.year;
    // The history pointer is null for a quiet year and for a ruling clan, so it is tested before
    // its text is read.
    EXPECT_EQ(o.history ? o.history->Txt : "", c.story) << c.year;
    EXPECT_EQ(f.yearState, c.state) << c.year;
  }
}

TEST(Petition, RoyalAndCommonClansHearDifferentPetitions) {
  HalfFit c;
  std::set<int> common, royal;
  for (int i = 0; i < 300; ++i) common.insert(drawPetition(c.gd));
  // Changing the standing alone is enough to switch the petitions, as nothing else in the clan
  // differs between the two loops.
  c.gd.FamilyData.identity = FamilyStanding::Royal;
  for (int i = 0; i < 300; ++i) royal.insert(drawPetition(c.gd));
  EXPECT_EQ(common, (std::set<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(royal, (std::set<int>{6, 7, 8}));
}

TEST(Petition, ChecksTestOneAttributeOfEachHalf) {
  HalfFit c;
  for (int i = 0; i < 300; ++i) {
    auto rows = drawChecks(c.gd);
    EXPECT_GE(rows[0].attr, 0);
    EXPECT_LE(rows[0].attr, 3);
    EXPECT_GE(rows[1].attr, 4);
    EXPECT_LE(rows[1].attr, 6);
    for (const PetitionCheck& r : rows) {
      EXPECT_GE(r.threshold, 30);
      EXPECT_LE(r.threshold, 79);
    }
    // The answer sets the sign of both adjustments, yes upwards and no downwards. Their size is 5
    // to 19, so an answer moves the checked value by at least 5.
    drawAdjustments(c.gd, rows, i % 2 == 0);
    for (const PetitionCheck& r : rows) {
      EXPECT_GE(std::abs(r.adjust), 5);
      EXPECT_LE(std::abs(r.adjust), 19);
      EXPECT_EQ(r.adjust > 0, i % 2 == 0);
    }
  }
}

TEST(Petition, ConditionsCompareTheAdjustedValue) {
  const std::array<int, 7> skill = {40, 0, 0, 0, 0, 0, 0};
  struct Case {
    bool below;
    int threshold, adjust;
    bool passes;
  };
  // The adjustment is added to the attribute, not to the threshold: 40 + 5 = 45 meets >= 45 and so
  // fails < 45, while 40 + 4 = 44 does the reverse. In the last two, 40 - 11 = 29 lies just under
  // 30.
  const Case cases[] = {
      {false, 45, 5, true}, {false, 45, 4, false}, {true, 45, 4, true},
      {true, 45, 5, false}, {true, 30, -11, true}, {false, 30, -11, false},
  };
  for (const Case& c : cases) {
    PetitionCheck r{0, c.threshold, c.below, c.adjust};
    EXPECT_EQ(r.passes(skill), c.passes)
        << (c.below ? "<" : ">=") << c.threshold << " adjust " << c.adjust;
  }
}

TEST(Petition, YesLowersTheChanceWhenBothConditionsAreBelow) {
  HalfFit c;
  const std::array<int, 7> skill = {50, 50, 50, 50, 50, 50, 50};
  int yesWins = 0, noWins = 0;
  for (int i = 0; i < 2000; ++i) {
    std::array<PetitionCheck, 2> rows{PetitionCheck{0, 55, true, 0}, PetitionCheck{4, 55, true, 0}};
    // The copy lets both answers start from the same unadjusted rows.
    auto yes = rows;
    drawAdjustments(c.gd, yes, true);
    drawAdjustments(c.gd, rows, false);
    yesWins += petitionSucceeds(c.gd, yes[0].passes(skill), yes[1].passes(skill));
    noWins += petitionSucceeds(c.gd, rows[0].passes(skill), rows[1].passes(skill));
  }
  // A yes lifts 50 to 55..69, which is never below 55, so both rows fail; a no lowers it to 31..45
  // and both pass. Rows that agree need no coin, so the margin does not hang on luck.
  EXPECT_LT(yesWins, noWins / 2);
}

TEST(Petition, OverallResultNeedsACoinOnlyWhenTheRowsDisagree) {
  HalfFit c;
  EXPECT_TRUE(petitionSucceeds(c.gd, true, true));
  EXPECT_FALSE(petitionSucceeds(c.gd, false, false));
  std::set<bool> mixed;
  // The passing row alternates between the first and the second, so the coin is tried with the
  // disagreement both ways round.
  for (int i = 0; i < 100; ++i) mixed.insert(petitionSucceeds(c.gd, i % 2 == 0, i % 2 != 0));
  EXPECT_EQ(mixed.size(), 2u);
}

TEST(Petition, LostRankIsClampedToOneToEleven) {
  for (int start : {14, 1}) {
    HalfFit c;
    bool rankSide = false;
    // A failure of petition 1 costs renown or one rank: run until the rank side is drawn.
    for (int i = 0; i < 50 && !rankSide; ++i) {
      // The level and the renown are reset on each pass, since the check below reads an untouched
      // renown as the sign that the rank was hit.
      c.gd.FamilyData.rankLV = start;
      c.gd.FamilyData.renown = {0, 0, 0, 0};
      rankSide = !petitionOutcome(c.gd, 1, false).renown;
      EXPECT_EQ(c.gd.FamilyData.renown[0] == 0, rankSide) << "either the renown or the rank";
    }
    // Without this stop, a start of 1 would pass the next check even if the rank had never been
    // touched.
    ASSERT_TRUE(rankSide);
    // From 14 the loss gives 13, which is pulled down to 11; from 1 it gives 0, which is raised
    // back to 1.
    EXPECT_EQ(c.gd.FamilyData.rankLV, start == 14 ? 11 : 1);
  }
}

TEST(Petition, CallingOutcomesMoveRenownOrTheirHoldings) {
  struct Case {
    int event;
    bool success;
  };
  const Case cases[] = {{2, true}, {2, false}, {3, true}, {3, false}, {4, true}, {4, false}};
  for (const Case& k : cases) {
    HalfFit c;
    std::set<bool> seen;
    for (int i = 0; i < 40; ++i) {
      FamilyRecord& f = c.gd.FamilyData;
      f.renown = {0, 0, 0, 0};
      f.shop = f.field = 5;
      for (int id = 0; id < 3; ++id) c.gd.npc(id).fitness = 25;
      const PetitionOutcome o = petitionOutcome(c.gd, k.event, k.success);
      // The outcome's own renown flag is put into the expected value, so this line checks only the
      // event and the success; the flag is held against the record below.
      EXPECT_EQ(o, (PetitionOutcome{k.event, k.success, o.renown}));
      seen.insert(o.renown);
      // Petitions 2, 3 and 4 belong to the callings at index 1, 2 and 3 of the renown.
      const auto calling = static_cast<std::size_t>(k.event - 1);
      EXPECT_EQ(o.renown, f.renown[calling] != 0) << "either the renown or what is beside it";
      if (o.renown) {
        const std::int64_t r = f.renown[calling];
        EXPECT_TRUE(k.success ? (r >= 100 && r <= 999) : (r <= -100 && r >= -999)) << r;
      } else if (k.event == 2) {
        for (int id = 0; id < 3; ++id) {
          const int d = c.gd.npc(id).fitness - 25;
          EXPECT_TRUE(k.success ? (d >= 10 && d <= 19) : (d <= -10 && d >= -19)) << d;
        }
      } else {
        const std::int64_t v = k.event == 3 ? f.shop : f.field;
        // From 5, a success adds 3 to 10 and gives 8 to 15. A failure leaves 0 to 2, as a holding
        // does not go negative.
        EXPECT_TRUE(k.success ? (v >= 8 && v <= 15) : (v >= 0 && v <= 2)) << v;
      }
    }
    EXPECT_EQ(seen, (std::set<bool>{false, true})) << k.event;
  }
}

TEST(Petition, HeadNeverDiesByGeomancyNorLeavesBySacrifice) {
  for (std::uint64_t seed = 1; seed <= 30; ++seed) {
    HalfFit c(seed);
    // The extra men give the failed petition others than the head to strike, so the head's
    // survival means something.
    for (int i = 0; i < 5; ++i) c.gd.create_npc("王", Sex::Man, true);
    EXPECT_EQ(petitionOutcome(c.gd, 5, false), (PetitionOutcome{5, false, false}));
    EXPECT_FALSE(c.gd.npc(0).is_dead);
    for (const Person& p : c.gd.FamilyData.NPCData)
      if (p.is_dead) {
        EXPECT_EQ(p.state, "因改动风水而亡");
      }
    // A second household from the same seed keeps deaths by petition 5 out of the check on
    // petition 8.
    HalfFit r(seed);
    for (int i = 0; i < 5; ++i) r.gd.create_npc("王", Sex::Man, true);
    petitionOutcome(r.gd, 8, false);
    EXPECT_TRUE(r.gd.npc(0).is_family);
    EXPECT_FALSE(r.gd.npc(0).is_dead);
  }
}

TEST(Petition, RoyalHoldingsNeverExceedNineHundredNinetyNine) {
  for (int event : {7, 8}) {
    for (bool success : {true, false}) {
      HalfFit c;
      FamilyRecord& f = c.gd.FamilyData;
      f.identity = FamilyStanding::Royal;
      // This is what founding a dynasty grants, far above the cap, so after these petitions even a
      // gain ends at 999 or less.
      f.shop = f.field = 10000;
      f.money = 1000000;
      petitionOutcome(c.gd, event, success);
      EXPECT_LE(f.shop, 999) << event << success;
      EXPECT_LE(f.field, 999) << event << success;
      if (event == 7 && !success) {
        EXPECT_LE(f.money, 1000000 - 100000);
        EXPECT_GT(f.money, 1000000 - 500000);
      }
    }
  }
}

TEST(Petition, RoyalTourRaisesLuckAndStabilityWithinOneHundred) {
  HalfFit c;
  FamilyRecord& f = c.gd.FamilyData;
  // Luck starts 5 below its cap and has to stop at 100, while stability starts low enough to show
  // its whole gain of 5 to 19.
  f.luck = 95;
  f.stability = 10;
  EXPECT_EQ(petitionOutcome(c.gd, 6, true), (PetitionOutcome{6, true, false}));
  EXPECT_EQ(f.luck, 100);
  EXPECT_GE(f.stability, 15);
  EXPECT_LE(f.stability, 29);
}

TEST(Petition, IncenseStaysWithinItsBounds) {
  // 99989 + 60 = 100049 is over the top and is cut to 99999.
  EXPECT_EQ(clampHonor(99989 + 60), 99999);
  EXPECT_EQ(clampHonor(-5), 0);
  EXPECT_EQ(clampHonor(1234), 1234);
}

TEST(Dream, ItemsMoveTheirBlocksAttribute) {
  HalfFit c;
  struct Case {
    int id, attr, lo, hi;  // change within lo..hi
  };
  // In these rows each ten ids share an attribute, (id - 1) / 10: 35 gives 3 and 46 gives 4. The
  // fifth of a ten takes exactly 20 and the tenth adds 20, except 70, which adds 50. Ids 72 and 99
  // change nothing and report attribute 0.
  const Case cases[] = {{1, 0, -30, -11},  {4, 0, -30, -11},  {5, 0, -20, -20},  {6, 0, 10, 29},
                        {9, 0, 10, 29},    {10, 0, 20, 20},   {11, 1, -30, -11}, {15, 1, -20, -20},
                        {20, 1, 20, 20},   {35, 3, -20, -20}, {46, 4, 10, 29},   {60, 5, 20, 20},
                        {65, 6, -20, -20}, {70, 6, 50, 50},   {72, 0, 0, 0},     {99, 0, 0, 0}};
  for (const Case& k : cases) {
    for (int i = 0; i < 30; ++i) {
      const DreamEffect e = dreamEffect(c.gd, k.id);
      EXPECT_EQ(e.attr, k.attr) << k.id;
      EXPECT_GE(e.change, k.lo) << k.id;
      EXPECT_LE(e.change, k.hi) << k.id;
    }
  }
  // Id 71 adds 50 to an attribute drawn anew each time, so 300 draws should meet the seven of
  // them; the free dream moves by one at most.
  std::set<int> attrs, changes;
  for (int i = 0; i < 300; ++i) {
    const DreamEffect great = dreamEffect(c.gd, 71);
    EXPECT_EQ(great.change, 50);
    attrs.insert(great.attr);
    changes.insert(dreamEffect(c.gd, kFreeDream).change);
  }
  EXPECT_EQ(attrs.size(), 7u);
  EXPECT_EQ(changes, (std::set<int>{-1, 0, 1}));
}

TEST(Dream, SendingUsesOneItemAndClampsTheAttribute) {
  HalfFit c;
  FamilyRecord& f = c.gd.FamilyData;
  f.item = {12, 5, 12};
  f.skill[Tan] = 15;
  const DreamEffect e = sendDream(c.gd, 5);
  EXPECT_EQ(f.item, (std::vector<int>{12, 12}));
  EXPECT_EQ(f.skill[Tan], 0);
  EXPECT_EQ(e.change, -20);
  // 15 - 20 is held at 0, so the attribute really lost 15, yet the recorded change stays -20. The
  // result page tells this asked-for value.
  EXPECT_EQ(c.gd.dream_value, (std::pair<int, int>{Tan, -20}));
  EXPECT_FALSE(f.makeDream);

  f.item = {70, 3};
  f.skill[Yu] = 80;
  // sendDream does not look at makeDream itself: this second dream goes through although the first
  // one cleared the flag. Here 80 + 50 is cut to 100 and 50 is still recorded.
  sendDream(c.gd, 70);
  EXPECT_EQ(f.skill[Yu], 100);
  EXPECT_EQ(c.gd.dream_value, (std::pair<int, int>{Yu, 50}));
  EXPECT_EQ(f.item, (std::vector<int>{3}));
}

TEST(Dream, FreeDreamTakesNoItemButSortsTheList) {
  HalfFit c;
  c.gd.FamilyData.item = {30, 2, 17};
  sendDream(c.gd, kFreeDream);
  EXPECT_EQ(c.gd.FamilyData.item, (std::vector<int>{2, 17, 30}));
  EXPECT_FALSE(c.gd.FamilyData.makeDream);
}

}  // namespace
}  // namespace qq::test

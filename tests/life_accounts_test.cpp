// The year's accounts: the renown bonus and the royal taxes, disasters, war, the rank ladder and
// the money account with its bankruptcy line.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "game/life_accounts.h"
#include "game/life_talent.h"
#include "support/clan.h"

namespace qq::test {
namespace {

TEST(RankLadder, OneRungAYearAtMost) {
  struct Case {
    const char* rank;
    std::int64_t renown;
    const char* after;
    int figure;  // 0: no promotion
  };
  // The rungs lie at 1000, 3000, 5000, 10000 and 30000 renown, each reached exactly at its figure.
  // A commoner with 40000 still becomes only 男爵, because one call climbs one rung, and 国公 has
  // nothing above it.
  const Case cases[] = {
      {"平民", 999, "平民", 0},    {"平民", 1000, "男爵", 5},    {"平民", 40000, "男爵", 5},
      {"男爵", 2999, "男爵", 0},   {"男爵", 3000, "子爵", 15},   {"子爵", 5000, "伯爵", 25},
      {"伯爵", 10000, "侯爵", 50}, {"侯爵", 30000, "国公", 100}, {"国公", 900000, "国公", 0},
  };
  for (const Case& k : cases) {
    Clan c;
    c.gd.FamilyData.rank = k.rank;
    // Starts away from 1 so that the reset on promotion shows, and so that a year without
    // promotion can be seen to leave the level alone.
    c.gd.FamilyData.rankLV = 4;
    c.gd.FamilyData.renown = {k.renown, 0, 0, 0};
    const auto up = promotion(c.gd);
    EXPECT_EQ(c.gd.FamilyData.rank, k.after) << k.rank << k.renown;
    if (!k.figure) {
      EXPECT_FALSE(up);
      EXPECT_EQ(c.gd.FamilyData.rankLV, 4);
      continue;
    }
    // Stops the test before the result is dereferenced, since promotion gives nothing when the
    // clan does not rise.
    ASSERT_TRUE(up);
    EXPECT_EQ(*up, (Promotion{k.after, k.figure}));
    EXPECT_EQ(c.gd.FamilyData.rankLV, 1);
    EXPECT_EQ(c.gd.FamilyData.record.back(),
              std::string("-220年，家族获得了") + k.after + "的称号，真是光宗耀祖啊。");
  }
}

TEST(RankLadder, RoyalsNeitherRiseNorFall) {
  Clan c;
  c.gd.FamilyData.identity = FamilyStanding::Royal;
  c.gd.FamilyData.rank = "王室";
  // The four figures are summed: 850000 would be enough for any rung, and the -50000 further down
  // would cost any other clan its title. Both calls must leave a royal clan as it is.
  c.gd.FamilyData.renown = {-50000, 0, 0, 900000};
  EXPECT_FALSE(promotion(c.gd));
  c.gd.FamilyData.renown = {-50000, 0, 0, 0};
  EXPECT_FALSE(rankLoss(c.gd));
  EXPECT_EQ(c.gd.FamilyData.rank, "王室");
}

TEST(RankLadder, ATitleIsLostBelowZeroRenown) {
  Clan c;
  // A single calling at -1 brings the total to -1, just under the line at which titles are lost.
  c.gd.FamilyData.renown = {0, -1, 0, 0};
  EXPECT_FALSE(rankLoss(c.gd));  // a commoner has nothing to lose

  c.gd.FamilyData.rank = "子爵";
  c.gd.FamilyData.identity = FamilyStanding::Gentry;
  c.gd.FamilyData.rankLV = 3;
  const auto lost = rankLoss(c.gd);
  ASSERT_TRUE(lost);
  // The result carries the title that was lost, since by then the record itself already says 平民.
  EXPECT_EQ(lost->rank, "子爵");
  EXPECT_EQ(c.gd.FamilyData.record.back(), "-220年，因为家族名望大幅下降，爵位被朝廷夺了…………");
  EXPECT_EQ(c.gd.FamilyData.rank, "平民");
  EXPECT_EQ(c.gd.FamilyData.rankLV, 1);
  EXPECT_EQ(c.gd.FamilyData.identity, FamilyStanding::Stripped);

  // Promoted again, the family keeps its lost standing: only a humble family becomes noble.
  c.gd.FamilyData.renown = {1000, 0, 0, 0};
  ASSERT_TRUE(promotion(c.gd));
  // The standing is settled in the yearly account and not in promotion, so the account has to run
  // before the standing can be checked.
  moneyAccount(c.gd);
  EXPECT_EQ(c.gd.FamilyData.identity, FamilyStanding::Stripped);
  Clan humble;
  humble.gd.FamilyData.rank = "男爵";
  moneyAccount(humble.gd);
  EXPECT_EQ(humble.gd.FamilyData.identity, FamilyStanding::Gentry);
}

TEST(MoneyAccount, WithoutShopsOrFieldsOnlyTheHouseholdCosts) {
  Clan c;
  c.gd.FamilyData.field = 0;
  c.gd.FamilyData.shop = 0;
  c.gd.FamilyData.person = 2;
  Account want;
  // Two heads at 5 each plus a fixed 5 make 15, and 1000 - 15 leaves 985.
  want.cost = 15;
  want.money = 985;
  EXPECT_EQ(moneyAccount(c.gd), want);
  EXPECT_EQ(c.gd.FamilyData.money, 985);
}

TEST(MoneyAccount, TheBankruptcyLineIsMinusTenThousand) {
  Clan c;
  c.gd.FamilyData.field = 0;
  c.gd.FamilyData.person = 2;
  // With a cost of 15 this lands exactly on -10000, which still counts as solvent; one less,
  // -9986, gives -10001 and ends the clan.
  c.gd.FamilyData.money = -9985;
  Account a = moneyAccount(c.gd);
  EXPECT_FALSE(a.bankrupt);
  EXPECT_EQ(a.money, -10000);
  EXPECT_EQ(c.gd.FamilyData.money, -10000);

  c.gd.FamilyData.money = -9986;
  a = moneyAccount(c.gd);
  EXPECT_TRUE(a.bankrupt);
  EXPECT_EQ(a.money, -10001);
  // The account reports the figure that broke the line, but the record keeps the money it had
  // before. Code that wants the final debt has to read it from the account.
  EXPECT_EQ(c.gd.FamilyData.money, -9986);
}

TEST(MoneyAccount, RankSetsStipendAndCostPerHead) {
  struct Case {
    const char* rank;
    int level;
    std::int64_t costPerHead, stipendLo, stipendHi;
  };
  // The cost per head grows with both title and level, while the stipend depends on the title and
  // is drawn from a range. For 男爵 at level 2 with ten people the cost is 10 x 10 + 5 = 105 against
  // a stipend of 50 to 99.
  const Case cases[] = {{"平民", 3, 15, 0, 0},     {"男爵", 2, 10, 50, 99},
                        {"子爵", 1, 15, 100, 149}, {"伯爵", 2, 50, 200, 299},
                        {"侯爵", 1, 50, 300, 399}, {"国公", 2, 200, 400, 499}};
  for (const Case& k : cases) {
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
      Clan c(seed);
      c.gd.FamilyData.field = 0;
      c.gd.FamilyData.rank = k.rank;
      c.gd.FamilyData.rankLV = k.level;
      c.gd.FamilyData.person = 10;
      // Starting from nothing makes the final money equal to stipend minus cost, so the two
      // reported figures can be checked against the record.
      c.gd.FamilyData.money = 0;
      const Account a = moneyAccount(c.gd);
      EXPECT_EQ(a.cost, 10 * k.costPerHead + 5) << k.rank;
      EXPECT_GE(a.stipend, k.stipendLo) << k.rank;
      EXPECT_LE(a.stipend, k.stipendHi) << k.rank;
      EXPECT_EQ(c.gd.FamilyData.money, a.stipend - a.cost);
    }
  }
}

TEST(MoneyAccount, ShopsAndFieldsEarnOneDrawEach) {
  for (std::uint64_t seed = 1; seed <= 30; ++seed) {
    Clan c(seed);
    c.gd.FamilyData.shop = 3;
    c.gd.FamilyData.field = 4;
    c.gd.FamilyData.person = 0;
    c.gd.FamilyData.money = 0;
    const Account a = moneyAccount(c.gd);
    // 3 x (-500..499) and 4 x (10..49)
    EXPECT_EQ(a.shops % 3, 0);
    EXPECT_GE(a.shops, -1500);
    EXPECT_LE(a.shops, 1497);
    EXPECT_EQ(a.rent % 4, 0);
    EXPECT_GE(a.rent, 40);
    EXPECT_LE(a.rent, 196);
    EXPECT_EQ(c.gd.FamilyData.money, a.shops + a.rent - 5);
  }
}

// Two children of destiny: one of officialdom, then one of the martial calling.
struct TwoOfDestiny : Clan {
  // The order of the two matters: the man of the martial calling is added last, and the bonus is
  // expected to follow him.
  TwoOfDestiny() {
    const SpNameEntry& e = realTables().spName[0];
    gd.npc(add(Sex::Man, 20)).talent = Talent{kDestiny, e.shi};
    gd.npc(add(Sex::Man, 18)).talent = Talent{kDestiny, e.wu};
  }
};

TEST(ChildrenOfDestiny, TheLastOneDecidesTheBonusButEveryCallingPays) {
  TwoOfDestiny c;
  const RenownBonus b = renownBonus(c.gd);
  EXPECT_EQ(b.calling, Wu);
  EXPECT_GE(b.renown, 10);
  EXPECT_LT(b.renown, 50);
  // The renown array is indexed by calling, and the whole bonus goes to the martial slot. The
  // first child's calling gets nothing.
  EXPECT_EQ(c.gd.FamilyData.renown, (std::array<std::int64_t, 4>{0, b.renown, 0, 0}));

  c.gd.FamilyData.field = 0;
  c.gd.FamilyData.person = 2;
  c.gd.FamilyData.money = 0;
  const Account a = moneyAccount(c.gd);
  // The flags follow the order of the callings: officialdom, martial, commerce, seclusion. Unlike
  // the bonus, the account looks at every child of destiny, so both payments are made.
  EXPECT_EQ(a.destiny, (std::array<bool, 4>{true, true, false, false}));
  for (const std::int64_t v : {a.official, a.martial}) {
    EXPECT_GE(v, 500);
    EXPECT_LT(v, 3000);
  }
  EXPECT_EQ(a.shops, 0);
  EXPECT_EQ(a.rent, 0);
  // The household costs the usual 15 for two people; with no shops or fields nothing else enters
  // the sum.
  EXPECT_EQ(c.gd.FamilyData.money, a.official + a.martial - 15);
}

TEST(ChildrenOfDestiny, CommerceAndSeclusionRedrawShopsAndFields) {
  Clan c;
  const SpNameEntry& e = realTables().spName[1];
  c.gd.npc(c.add(Sex::Man, 20)).talent = Talent{kDestiny, e.shang};
  c.gd.npc(c.add(Sex::Man, 20)).talent = Talent{kDestiny, e.yin};
  c.gd.FamilyData.shop = 2;
  c.gd.FamilyData.field = 1;
  c.gd.FamilyData.person = 0;
  c.gd.FamilyData.money = 0;
  const Account a = moneyAccount(c.gd);
  // These two callings pay nothing of their own. They change the range from which the existing
  // shops and fields draw, so the official and martial figures stay 0.
  EXPECT_EQ(a.destiny, (std::array<bool, 4>{false, false, true, true}));
  // 2 x (100..999) and 1 x (100..499) instead of the usual yields
  EXPECT_EQ(a.shops % 2, 0);
  EXPECT_GE(a.shops, 200);
  EXPECT_LE(a.shops, 1998);
  EXPECT_GE(a.rent, 100);
  EXPECT_LE(a.rent, 499);
  EXPECT_EQ(a.official + a.martial, 0);
  EXPECT_EQ(c.gd.FamilyData.money, a.shops + a.rent - 5);
}

// A legend the table names under two callings, in two entries, stands for both in the accounts;
// the renown goes to the calling of the first entry that names it.
TEST(ChildrenOfDestiny, ALegendOfTwoCallingsPaysForBoth) {
  Tables t = realTables();
  // The four names in each entry follow the order of the callings. 甲 stands first in one entry and
  // third in the other, hence officialdom and commerce.
  t.spName = {{{std::nullopt}, "a", "甲", "乙", "丙", "丁"},
              {{std::nullopt}, "b", "戊", "己", "甲", "庚"}};
  Clan c(7, Begin::Empty, Files::None, t);
  c.gd.npc(c.add(Sex::Man, 20)).talent = Talent{kDestiny, "甲"};
  c.gd.npc(c.add(Sex::Man, 20)).talent = Talent{kDestiny, "平平"};  // names no legend
  c.gd.FamilyData.person = 0;
  c.gd.FamilyData.money = 0;
  // Flags 0 and 2 come from the two places of 甲. The man with the unknown gift has the aptitude
  // but adds no flag.
  EXPECT_EQ(moneyAccount(c.gd).destiny, (std::array<bool, 4>{true, false, true, false}));
  EXPECT_EQ(renownBonus(c.gd).calling, Shi);
  EXPECT_EQ(c.gd.legends().callingOf("庚"), Yin);
  EXPECT_EQ(c.gd.legends().callingOf("平平"), std::nullopt);
}

TEST(RenownBonus, AnOrdinaryYear) {
  Clan c;
  c.add(Sex::Man, 20);
  // Without a child of destiny the result equals a default bonus and the clan's renown stays at 0.
  EXPECT_EQ(renownBonus(c.gd), RenownBonus{});
  EXPECT_EQ(totalRenown(c.gd.FamilyData), 0);
}

TEST(RoyalTaxes, MoveMoneyAndStabilityWithinTheirBounds) {
  for (std::uint64_t seed = 1; seed <= 30; ++seed) {
    Clan c(seed);
    FamilyRecord& f = c.gd.FamilyData;
    f.identity = FamilyStanding::Royal;
    f.field = 10000;
    f.shop = 10000;
    // Close to the ceiling of 99999999, so that any positive tax runs into it, while a negative
    // one is subtracted in full.
    f.money = 99999990;
    // Alternates between the two ends of the scale, so a change in either direction meets a bound
    // in some of the seeds.
    f.stability = seed % 2 ? 100 : 0;
    const RoyalTaxes t = royalTaxes(c.gd);
    EXPECT_GE(f.stability, 0);
    EXPECT_LE(f.stability, 100);
    // 10000 x (20..99) from the fields and 10000 x (-500..499) from the shops
    EXPECT_EQ(t.tax % 10000, 0);
    EXPECT_GE(t.tax, 10000 * (20 - 500));
    EXPECT_LE(t.tax, 10000 * (99 + 499));
    EXPECT_EQ(f.money, std::clamp<std::int64_t>(99999990 + t.tax, -999999, 99999999));
  }
}

TEST(Disasters, WearMembersDownButKillNobody) {
  Clan c;
  const int a = c.add(Sex::Man, 20), b = c.add(Sex::Woman, 20), spent = c.add(Sex::Man, 50);
  // With a single point left, a loss of up to 3 has to stop at 0 and not go below it.
  c.gd.npc(b).fitness = 1;
  c.gd.npc(spent).fitness = 0;
  EXPECT_FALSE(disasters(c.gd));  // weather 9 is a calm year
  EXPECT_EQ(c.gd.npc(a).fitness, 40);
  c.gd.FamilyData.weather = 3;
  const auto d = disasters(c.gd);
  ASSERT_TRUE(d);
  // The count covers those who actually lost fitness, not everyone the disaster reached.
  EXPECT_EQ(d->worn, 2);  // the one with nothing left loses nothing
  EXPECT_GE(c.gd.npc(a).fitness, 37);
  EXPECT_LE(c.gd.npc(a).fitness, 39);
  EXPECT_EQ(c.gd.npc(b).fitness, 0);
  // Reaching 0 does not kill here: the disaster lowers fitness and leaves is_dead untouched.
  EXPECT_FALSE(c.gd.npc(b).is_dead);
  EXPECT_EQ(c.gd.npc(spent).fitness, 0);
}

TEST(War, CostsMoneyAndMayBringRenown) {
  Clan c;
  EXPECT_FALSE(war(c.gd));
  // Counts how often each of the three outcomes comes up over 60 seeds; each has to appear more
  // than 8 times, so none can silently drop out of the draw.
  int kinds[3] = {};
  for (std::uint64_t seed = 1; seed <= 60; ++seed) {
    Clan c(seed);
    c.gd.FamilyData.yearState = "战乱";
    const auto w = war(c.gd);
    ASSERT_TRUE(w);
    ++kinds[static_cast<int>(w->kind)];
    EXPECT_EQ(c.gd.FamilyData.money, 1000 - w->loss);
    EXPECT_GE(w->loss, 100);
    EXPECT_LT(w->loss, 400);
    // Renown goes to the calling of the way the money went, and only then.
    std::array<std::int64_t, 4> renown{};
    if (w->kind == War::Kind::FundedTheFront) renown[Wu] = w->renown;
    if (w->kind == War::Kind::FedTheRefugees) renown[Yin] = w->renown;
    if (w->kind == War::Kind::Losses) {
      EXPECT_EQ(w->renown, 0);
    } else {
      EXPECT_GE(w->renown, 30);
      EXPECT_LT(w->renown, 80);
    }
    EXPECT_EQ(c.gd.FamilyData.renown, renown);
  }
  for (int k : kinds) EXPECT_GT(k, 8);
}

}  // namespace
}  // namespace qq::test

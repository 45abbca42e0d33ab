// The year's accounts: the renown bonus and the royal taxes, disasters, war, the rank ladder and
// the money account with its bankruptcy line.
#include <gtest/gtest.h>

#include <string>

#include "game/life_accounts.h"
#include "game/life_talent.h"
#include "life_world.h"

namespace qq::test {
namespace {

TEST(RankLadder, OneRungAYearAtMost) {
  struct Case {
    const char* rank;
    std::int64_t renown;
    const char* after;
    const char* figure;
  };
  const Case cases[] = {
      {"平民", 999, "平民", nullptr},    {"平民", 1000, "男爵", "5"},
      {"平民", 40000, "男爵", "5"},      {"男爵", 2999, "男爵", nullptr},
      {"男爵", 3000, "子爵", "15"},      {"子爵", 5000, "伯爵", "25"},
      {"伯爵", 10000, "侯爵", "50"},     {"侯爵", 30000, "国公", "100"},
      {"国公", 900000, "国公", nullptr},
  };
  for (const Case& k : cases) {
    Clan c;
    c.gd.FamilyData.rank = k.rank;
    c.gd.FamilyData.rankLV = 4;
    c.gd.FamilyData.renown = {k.renown, 0, 0, 0};
    const auto text = promotion(c.gd);
    EXPECT_EQ(c.gd.FamilyData.rank, k.after) << k.rank << k.renown;
    if (!k.figure) {
      EXPECT_FALSE(text);
      EXPECT_EQ(c.gd.FamilyData.rankLV, 4);
      continue;
    }
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, std::string("家族因为名望提升，获得了“") + k.after +
                         "”的封号，每年可获得额外的俸禄，但家族人均花费也会提升到" + k.figure +
                         "两");
    EXPECT_EQ(c.gd.FamilyData.rankLV, 1);
    EXPECT_EQ(c.gd.FamilyData.record.back(),
              std::string("-220年，家族获得了") + k.after + "的称号，真是光宗耀祖啊。");
  }
}

TEST(RankLadder, RoyalsNeitherRiseNorFall) {
  Clan c;
  c.gd.FamilyData.identity = FamilyStanding::Royal;
  c.gd.FamilyData.rank = "王室";
  c.gd.FamilyData.renown = {-50000, 0, 0, 900000};
  EXPECT_FALSE(promotion(c.gd));
  c.gd.FamilyData.renown = {-50000, 0, 0, 0};
  EXPECT_FALSE(rankLoss(c.gd));
  EXPECT_EQ(c.gd.FamilyData.rank, "王室");
}

TEST(RankLadder, ATitleIsLostBelowZeroRenown) {
  Clan c;
  c.gd.FamilyData.renown = {0, -1, 0, 0};
  EXPECT_FALSE(rankLoss(c.gd));  // a commoner has nothing to lose

  c.gd.FamilyData.rank = "子爵";
  c.gd.FamilyData.identity = FamilyStanding::Gentry;
  c.gd.FamilyData.rankLV = 3;
  const auto text = rankLoss(c.gd);
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, "因为家族名望大幅下降，爵位被朝廷夺了…………");
  EXPECT_EQ(c.gd.FamilyData.record.back(), "-220年，" + *text);
  EXPECT_EQ(c.gd.FamilyData.rank, "平民");
  EXPECT_EQ(c.gd.FamilyData.rankLV, 1);
  EXPECT_EQ(c.gd.FamilyData.identity, FamilyStanding::Stripped);

  // Promoted again, the family keeps its lost standing: only a humble family becomes noble.
  c.gd.FamilyData.renown = {1000, 0, 0, 0};
  ASSERT_TRUE(promotion(c.gd));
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
  const Account a = moneyAccount(c.gd);
  EXPECT_FALSE(a.bankrupt);
  EXPECT_EQ(a.text, "店铺盈亏0两田地收租0两 族人支出 15 两，目前资产985两");
  EXPECT_EQ(c.gd.FamilyData.money, 985);
}

TEST(MoneyAccount, TheBankruptcyLineIsMinusTenThousand) {
  const char* debt = "，现在只能靠借钱维持生活…再不找点靠谱的营生，一大家子人都会饿死的。";
  Clan c;
  c.gd.FamilyData.field = 0;
  c.gd.FamilyData.person = 2;
  c.gd.FamilyData.money = -9985;
  Account a = moneyAccount(c.gd);
  EXPECT_FALSE(a.bankrupt);
  EXPECT_EQ(c.gd.FamilyData.money, -10000);
  EXPECT_EQ(a.text, std::string("店铺盈亏0两田地收租0两 族人支出 15 两，目前资产-10000两") + debt);

  c.gd.FamilyData.money = -9986;
  a = moneyAccount(c.gd);
  EXPECT_TRUE(a.bankrupt);
  EXPECT_EQ(c.gd.FamilyData.money, -9986);
}

TEST(MoneyAccount, RankSetsStipendAndCostPerHead) {
  struct Case {
    const char* rank;
    int level;
    std::int64_t costPerHead, stipendLo, stipendHi;
  };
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
      c.gd.FamilyData.money = 0;
      const Account a = moneyAccount(c.gd);
      const std::int64_t cost = 10 * k.costPerHead + 5;
      EXPECT_NE(a.text.find(" 族人支出 " + std::to_string(cost) + " 两"), std::string::npos)
          << a.text;
      const std::int64_t stipend = c.gd.FamilyData.money + cost;
      EXPECT_GE(stipend, k.stipendLo) << k.rank;
      EXPECT_LE(stipend, k.stipendHi) << k.rank;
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
    moneyAccount(c.gd);
    const std::int64_t income = c.gd.FamilyData.money + 5;
    // 3 x (-500..499) + 4 x (10..49)
    EXPECT_GE(income, -1500 + 40);
    EXPECT_LE(income, 1497 + 196);
  }
}

// Two children of destiny: one of officialdom, then one of the martial calling.
struct TwoOfDestiny : Clan {
  TwoOfDestiny() {
    const SpNameEntry& e = realTables().spName[0];
    gd.npc(add(Sex::Man, 20)).talent = Talent{kDestiny, e.shi};
    gd.npc(add(Sex::Man, 18)).talent = Talent{kDestiny, e.wu};
  }
};

TEST(ChildrenOfDestiny, TheLastOneDecidesTheBonusButEveryCallingPays) {
  TwoOfDestiny c;
  const std::string text = renownBonus(c.gd);
  EXPECT_EQ(text, "因为家里有武道向的天命之子，今年又额外得到了武道方向人士的额外支持，声望大增");
  EXPECT_EQ(c.gd.FamilyData.renown[Shi], 0);
  EXPECT_GE(c.gd.FamilyData.renown[Wu], 10);
  EXPECT_LT(c.gd.FamilyData.renown[Wu], 50);

  c.gd.FamilyData.field = 0;
  c.gd.FamilyData.person = 2;
  c.gd.FamilyData.money = 0;
  const Account a = moneyAccount(c.gd);
  EXPECT_EQ(a.text.rfind("天命之子让家族在仕途上获得了", 0), 0u) << a.text;
  EXPECT_NE(a.text.find("两,天命之子让家族在武道上获得了"), std::string::npos);
  EXPECT_NE(a.text.find("两,店铺盈亏0两田地收租0两 族人支出 15 两"), std::string::npos);
  EXPECT_GE(c.gd.FamilyData.money, 1000 - 15);
  EXPECT_LT(c.gd.FamilyData.money, 6000 - 15);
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
  const std::int64_t income = c.gd.FamilyData.money + 5;
  EXPECT_GE(income, 200 + 100);
  EXPECT_LE(income, 1998 + 499);
  EXPECT_EQ(a.text.rfind("天命之子让家族在店铺上获得了", 0), 0u) << a.text;
  EXPECT_NE(a.text.find("两,天命之子让家族在田地上获得了"), std::string::npos);
  EXPECT_EQ(a.text.find("店铺盈亏"), std::string::npos);
}

TEST(RenownBonus, AnOrdinaryYear) {
  Clan c;
  c.add(Sex::Man, 20);
  EXPECT_EQ(renownBonus(c.gd), "今年的家族众人也在努力生活，为了能做出光宗耀祖的事业而努力");
  EXPECT_EQ(totalRenown(c.gd.FamilyData), 0);
}

TEST(RoyalTaxes, MoveMoneyAndStabilityWithinTheirBounds) {
  for (std::uint64_t seed = 1; seed <= 30; ++seed) {
    Clan c(seed);
    FamilyRecord& f = c.gd.FamilyData;
    f.identity = FamilyStanding::Royal;
    f.field = 10000;
    f.shop = 10000;
    f.money = 99999990;
    f.stability = seed % 2 ? 100 : 0;
    const std::string text = royalTaxes(c.gd);
    EXPECT_GE(f.stability, 0);
    EXPECT_LE(f.stability, 100);
    EXPECT_GE(f.money, -999999);
    EXPECT_LE(f.money, 99999999);
    EXPECT_EQ(text.rfind("今年的税收是…", 0), 0u);
    EXPECT_NE(text.find("社会稳定有所动荡…希望明年也是一个风调雨顺，百姓安康的好年。"),
              std::string::npos);
  }
}

TEST(Disasters, WearMembersDownButKillNobody) {
  Clan c;
  const int a = c.add(Sex::Man, 20), b = c.add(Sex::Woman, 20);
  c.gd.npc(b).fitness = 1;
  EXPECT_FALSE(disasters(c.gd));  // weather 9 is a calm year
  c.gd.FamilyData.weather = 3;
  const auto text = disasters(c.gd);
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, "由于今年灾害不断，家族众人的身体情况也受到了不小影响……希望他们健康吧。");
  EXPECT_GE(c.gd.npc(a).fitness, 37);
  EXPECT_LE(c.gd.npc(a).fitness, 39);
  EXPECT_EQ(c.gd.npc(b).fitness, 0);
  EXPECT_FALSE(c.gd.npc(b).is_dead);
}

TEST(War, CostsMoneyAndMayBringRenown) {
  Clan c;
  EXPECT_FALSE(war(c.gd));
  int outcomes[4] = {};
  for (std::uint64_t seed = 1; seed <= 60; ++seed) {
    Clan w(seed);
    w.gd.FamilyData.yearState = "战乱";
    const auto text = war(w.gd);
    ASSERT_TRUE(text);
    const std::int64_t loss = 1000 - w.gd.FamilyData.money;
    EXPECT_GE(loss, 100);
    EXPECT_LT(loss, 400);
    const auto& r = w.gd.FamilyData.renown;
    if (r[Wu] > 0) {
      ++outcomes[2];
      EXPECT_GE(r[Wu], 30);
      EXPECT_LT(r[Wu], 80);
      EXPECT_EQ(*text, "由于今年战乱不断，家族出钱资助前线战士，获得了不少武道声望");
    } else if (r[Yin] > 0) {
      ++outcomes[3];
      EXPECT_EQ(*text, "由于今年战乱不断，家族乐善好施，布施粥饭给难民，获得了不少隐者声望");
    } else {
      ++outcomes[1];
      EXPECT_EQ(*text, "由于今年战乱不断，家族的生意收到了不少影响…损失了" + std::to_string(loss) +
                           "两，生活不易啊");
    }
  }
  for (int o = 1; o <= 3; ++o) EXPECT_GT(outcomes[o], 8) << o;
}

}  // namespace
}  // namespace qq::test

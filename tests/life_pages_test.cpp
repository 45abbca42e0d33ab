// The life-events and year-close pages driven through the real shell, the way the chain and the
// player move them.
#include <gtest/gtest.h>

#include <string>

#include "game/life_talent.h"
#include "game/pages/year_close.h"
#include "support/clan.h"

namespace qq::test {
namespace {

// A head whose frailty kills him this year, and a grown son with nothing to happen to him (no money
// for a wedding, no ceremony due).
struct FrailHead : Clan {
  // The order of the adds matters: the story texts call a member 名 plus his id, so the father is
  // 名0 and the son 名1.
  FrailHead() {
    father = add(Sex::Man, 45);
    head(father);
    // Frailty is tried before ageing, so zero fitness ends the father's turn at once. That leaves
    // a known first event for each test built on this clan.
    gd.npc(father).fitness = 0;
    son = add(Sex::Man, 25);
    gd.FamilyData.money = 0;
  }
  int father = 0, son = 0;
};

TEST(LifePage, ASuccessionIsShownAfterTheLastMemberAndOnlyThenThePageMovesOn) {
  FrailHead g;
  g.open(Slot::LifeEvents);
  ASSERT_EQ(g.shell.slot(), Slot::LifeEvents);
  EXPECT_EQ(g.get("story").text, "名0因为身体羸弱，重病不治而亡。");
  EXPECT_EQ(g.get("bg_pic").picture, "sprite/event/chuancheng.png");
  // The card went up after the story's sound, so the last effect played must still be the story's
  // own.
  EXPECT_EQ(g.audio.lastFx, "BookOpen") << "the card of a death told here adds no sound";
  EXPECT_TRUE(g.get("next").visible);

  // The head's death has a card of its own, and says the clan needs a new head.
  EXPECT_EQ(g.text("fate"), "因体弱重病而亡");
  // He dies at 45, not 46, because the frailty death comes before the birthday of his turn.
  EXPECT_EQ(g.text("age"), "享年 45 岁");
  EXPECT_EQ(g.text("headNote"), "家主离世，族中须另立家主。");
  // The chronicle on the card spells the year out as 公元前 220 年, while the family record holds the
  // same year as -220年 (see life_rules_test.cpp).
  EXPECT_EQ(g.text("chronicle"), "公元前 220 年，名0因为身体羸弱，重病不治而亡。");
  EXPECT_FALSE(g.press("next")) << "the page waits under the card";
  ASSERT_TRUE(g.press("msgBT"));

  // Manual mode waits for the player however long it takes.
  g.advance(3);
  // Three seconds is longer than the 2.5 after which auto mode closes the card, so an unchanged
  // story shows that no timer runs here.
  EXPECT_EQ(g.get("story").text, "名0因为身体羸弱，重病不治而亡。");

  ASSERT_TRUE(g.press("next"));  // the son's quiet year, then the end of the walk
  // The son's turn puts nothing up, so the walk needs this short advance to run on to its end,
  // where the vacant headship is filled.
  g.advance(0.05);
  EXPECT_EQ(g.shell.slot(), Slot::LifeEvents);
  EXPECT_EQ(g.get("story").text,
            "由于没有家主，家族内部开始争斗。因为似乎家族不受老祖宗眷顾，因此家族中更为出色的王名1"
            "继承家主之位，"
            "家族的新一代历史拉开序幕");
  EXPECT_EQ(g.gd.FamilyData.headId(), g.son);
  // 25 became 26: a turn without an event still ages the member, and it ran before the succession.
  EXPECT_EQ(g.gd.npc(g.son).age, 26);

  ASSERT_TRUE(g.press("next"));
  EXPECT_EQ(g.shell.slot(), Slot::YearClose);
  // The dead father no longer counts; only the son does.
  EXPECT_EQ(g.gd.FamilyData.person, 1);
}

TEST(LifePage, ARetiringHeadIsReplacedOnThisPage) {
  Clan g;
  // He turns 50 during his own turn, the age at which a head steps down. At 48 he would only age.
  const int old = g.add(Sex::Man, 49);
  g.head(old);
  const int heir = g.add(Sex::Woman, 30);
  g.gd.FamilyData.money = 0;
  g.open(Slot::LifeEvents);
  EXPECT_EQ(g.get("story").text, "名0由于年纪渐长，有心无力，决定将家主之位交出");
  ASSERT_TRUE(g.press("next"));
  g.advance(0.05);
  EXPECT_EQ(g.gd.FamilyData.headId(), heir);
  // The old head lives on without the headship, so a vacancy can come from retirement as well as
  // from death.
  EXPECT_FALSE(g.gd.npc(old).identity);
  ASSERT_TRUE(g.press("next"));
  EXPECT_EQ(g.shell.slot(), Slot::YearClose);
}

TEST(LifePage, AnEndCodeEndsTheWalkAtTheNextStep) {
  FrailHead g;
  g.gd.FamilyData.end = EndCode::Overthrown;
  g.open(Slot::LifeEvents);
  // The end code is looked at when the walk moves on, not when the page opens.
  ASSERT_EQ(g.shell.slot(), Slot::LifeEvents);  // the first turn is still shown
  ASSERT_TRUE(g.press("msgBT"));                // the card of the head's death
  ASSERT_TRUE(g.press("next"));
  EXPECT_EQ(g.shell.slot(), Slot::GameEnd);
  // Still 25: the walk stopped before the son's turn, which would have made him 26.
  EXPECT_EQ(g.gd.npc(g.son).age, 25);
}

TEST(LifePage, AClanWithNobodyLeftEndsTheWalkAtOnce) {
  Clan g;
  const int last = g.add(Sex::Man, 30);
  g.head(last);
  g.gd.npc(last).is_dead = true;
  g.gd.FamilyData.honor = 0;
  // With two household splits on record the page asks 2000 honor to adopt an heir from a branch.
  // The clan has 0, so the adoption fails and the line ends.
  g.gd.FamilyData.apartTime = 2;
  g.open(Slot::LifeEvents);
  g.advance(0.05);
  EXPECT_EQ(g.get("story").text, "因为香火不足2000，家族已经没有任何人可以继承……………");
  EXPECT_EQ(g.gd.FamilyData.end, EndCode::NoHeir);
  // Why the clan ends, on the card of its last head.
  EXPECT_EQ(g.text("name"), "王名0");
  EXPECT_EQ(g.text("fate"), "后继无人");
  EXPECT_EQ(g.text("chronicle"),
            "族中已无一人在世；从分家过继需要香火 2000，家中只有 0。家族至此断绝。");
  // As with the card of a death, next is refused until the card is closed with msgBT.
  EXPECT_FALSE(g.press("next"));
  ASSERT_TRUE(g.press("msgBT"));
  ASSERT_TRUE(g.press("next"));
  EXPECT_EQ(g.shell.slot(), Slot::GameEnd);
}

TEST(LifePage, AutoModeRunsTheWalkAndTheYearCloseByItself) {
  FrailHead g;
  g.gd.is_jump = true;
  g.open(Slot::LifeEvents);
  EXPECT_FALSE(g.get("next").visible);
  // In auto mode this button's label offers the way back to manual.
  EXPECT_EQ(g.get("skip").text, "手动");
  g.advance(2.5);  // the card of the head's death closes itself
  g.advance(1.0);  // the death stays one second more
  // Past the son's quiet turn to the succession, as after the first press in manual mode.
  g.advance(0.05);
  EXPECT_EQ(g.gd.FamilyData.headId(), g.son);
  EXPECT_EQ(g.shell.slot(), Slot::LifeEvents);
  // The succession stays up for a second too before the year close opens.
  g.advance(1.0);
  EXPECT_EQ(g.shell.slot(), Slot::YearClose);
  EXPECT_FALSE(g.get("next").visible);
  // Read before the close has run its steps, since the last of them raises the year.
  const int year = g.gd.FamilyData.year;
  g.advance(2.0);                             // the bonus and the account, a second each
  EXPECT_EQ(g.gd.FamilyData.year, year + 1);  // the year moved on past the close
}

// A household of two at the year close, in a calm year of peace.
struct Close : Clan {
  Close() {
    head(add(Sex::Man, 30));
    add(Sex::Woman, 28, "李");
    // No fields means no rent, so the account's figures can be worked out by hand.
    gd.FamilyData.field = 0;
    gd.FamilyData.yearState = "";
  }
};

TEST(YearClosePage, TellsEachAccountInItsWordsAndPicture) {
  const std::string accounts = "sprite/event/zongjie.png", rank = "sprite/event/huofeng.png";
  // No destiny flag is set here, so the account names neither office nor martial income, only
  // shops and rent.
  Account plain;
  plain.shops = -300;
  plain.rent = 120;
  plain.cost = 15;
  plain.money = 805;
  Account blessed = plain;
  // Each flag swaps in its own sentence for one income. The four differ (600, 700, 800, 900), so a
  // mixed-up pair would show in the text.
  blessed.destiny = {true, true, true, true};
  blessed.official = 600;
  blessed.martial = 700;
  blessed.shops = 800;
  blessed.rent = 900;
  // Below zero, the account adds the warning about living on loans.
  blessed.money = -50;
  const struct {
    CloseShow got, want;
  } cases[] = {
      {closeShow(RenownBonus{}),
       {"今年的家族众人也在努力生活，为了能做出光宗耀祖的事业而努力", accounts}},
      {closeShow(RenownBonus{Shang, 20}),
       {"因为家里有商业向的天命之子，今年又额外得到了商道方向人士的额外支持，声望大增", accounts}},
      {closeShow(RenownBonus{Yin, 20}),
       {"因为家里有隐士向的天命之子，今年又额外得到了隐者方向人士的额外支持，声望大增", accounts}},
      {closeShow(RoyalTaxes{-1234}),
       {"今年的税收是…-1234社会稳定有所动荡…希望明年也是一个风调雨顺，百姓安康的好年。", accounts}},
      {closeShow(Disasters{2}),
       {"由于今年灾害不断，家族众人的身体情况也受到了不小影响……希望他们健康吧。", accounts}},
      {closeShow(War{War::Kind::Losses, 250, 0}),
       {"由于今年战乱不断，家族的生意收到了不少影响…损失了250两，生活不易啊", ""}},
      {closeShow(War{War::Kind::FundedTheFront, 250, 40}),
       {"由于今年战乱不断，家族出钱资助前线战士，获得了不少武道声望", ""}},
      {closeShow(War{War::Kind::FedTheRefugees, 250, 40}),
       {"由于今年战乱不断，家族乐善好施，布施粥饭给难民，获得了不少隐者声望", ""}},
      {closeShow(Promotion{"伯爵", 25}),
       {"家族因为名望提升，获得了“伯爵”的封号，每年可获得额外的俸禄，但家族人均花费也会提升到25两",
        rank}},
      {closeShow(RankLoss{"子爵"}), {"因为家族名望大幅下降，爵位被朝廷夺了…………", rank}},
      {closeShow(plain), {"店铺盈亏-300两田地收租120两 族人支出 15 两，目前资产805两", accounts}},
      {closeShow(blessed),
       {"天命之子让家族在仕途上获得了600两,天命之子让家族在武道上获得了700两,"
        "天命之子让家族在店铺上获得了800两,天命之子让家族在田地上获得了900两, 族人支出 15 "
        "两，目前资产-50两，现在只能靠借钱维持生活…再不找点靠谱的营生，一大家子人都会饿死的。",
        accounts}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.got.text, c.want.text);
    EXPECT_EQ(c.got.picture, c.want.picture) << c.want.text;
  }
}

TEST(YearClosePage, AQuietYearShowsTheBonusAndTheAccountThenMovesOn) {
  Close g;
  const int year = g.gd.FamilyData.year;
  g.open(Slot::YearClose);
  ASSERT_EQ(g.shell.slot(), Slot::YearClose);
  EXPECT_EQ(g.gd.FamilyData.person, 2);
  EXPECT_EQ(g.get("story").text, "今年的家族众人也在努力生活，为了能做出光宗耀祖的事业而努力");
  EXPECT_EQ(g.get("bg_pic").picture, "sprite/event/zongjie.png");
  EXPECT_EQ(g.get("value").text, "0");
  ASSERT_TRUE(g.press("next"));
  // The only cost is 15 for the household: 985 + 15 gives the 1000 it started with.
  EXPECT_EQ(g.get("story").text, "店铺盈亏0两田地收租0两 族人支出 15 两，目前资产985两");
  ASSERT_TRUE(g.press("next"));
  EXPECT_NE(g.shell.slot(), Slot::YearClose);
  EXPECT_EQ(g.gd.FamilyData.year, year + 1);
}

TEST(YearClosePage, EveryStepOfAHardYearIsShownInTurn) {
  Close g;
  // This weather brings the disasters step, yearState the war and the renown of 1000 the
  // promotion. With the bonus before them and the account after, that makes five screens and four
  // presses.
  g.gd.FamilyData.weather = 4;
  g.gd.FamilyData.yearState = "战乱";
  g.gd.FamilyData.renown = {1000, 0, 0, 0};
  g.open(Slot::YearClose);
  ASSERT_TRUE(g.press("next"));
  EXPECT_EQ(g.get("story").text,
            "由于今年灾害不断，家族众人的身体情况也受到了不小影响……希望他们健康吧。");
  ASSERT_TRUE(g.press("next"));
  // War has several outcomes with different endings, so only their shared opening is matched.
  EXPECT_NE(g.get("story").text.find("由于今年战乱不断"), std::string::npos);
  EXPECT_EQ(g.get("bg_pic").picture, "sprite/event/zongjie.png");  // war keeps the picture
  ASSERT_TRUE(g.press("next"));
  EXPECT_EQ(g.get("bg_pic").picture, "sprite/event/huofeng.png");
  EXPECT_EQ(g.gd.FamilyData.rank, "男爵");
  ASSERT_TRUE(g.press("next"));
  EXPECT_NE(g.get("story").text.find("目前资产"), std::string::npos);
  // The account must set its picture again, or the promotion's would stay up.
  EXPECT_EQ(g.get("bg_pic").picture, "sprite/event/zongjie.png");
  EXPECT_EQ(g.gd.FamilyData.identity, FamilyStanding::Gentry);
}

TEST(YearClosePage, TheFinalYearEndsTheGameBeforeAnyAccount) {
  Close g;
  g.gd.FamilyData.year = 1600;
  g.gd.FamilyData.money = 500;
  g.open(Slot::YearClose);
  EXPECT_EQ(g.shell.slot(), Slot::GameEnd);
  EXPECT_EQ(g.gd.FamilyData.end, EndCode::FinalYear);
  // Unchanged money shows that the end is decided before the account is charged.
  EXPECT_EQ(g.gd.FamilyData.money, 500);
}

TEST(YearClosePage, NobodyLeftOrAnEndCodeGoStraightToTheEnd) {
  Close empty;
  for (Person& p : empty.gd.FamilyData.NPCData.toChange()) p.is_dead = true;
  empty.open(Slot::YearClose);
  EXPECT_EQ(empty.shell.slot(), Slot::GameEnd);
  EXPECT_EQ(empty.gd.FamilyData.end, EndCode::NoHeir);
  EXPECT_EQ(empty.gd.FamilyData.person, 0);

  Close ended;
  ended.gd.FamilyData.end = EndCode::RebellionFailed;
  ended.open(Slot::YearClose);
  EXPECT_EQ(ended.shell.slot(), Slot::GameEnd);
  // A code already set survives the close; it is not replaced by another ending.
  EXPECT_EQ(ended.gd.FamilyData.end, EndCode::RebellionFailed);
}

TEST(YearClosePage, BankruptcyEndsTheGameWithoutStoringTheDebt) {
  Close g;
  // The household's cost of 15 takes -9986 to -10001, which ends the game. The sum is tested
  // before it is stored, so the money stays at -9986.
  g.gd.FamilyData.money = -9986;
  g.open(Slot::YearClose);
  ASSERT_TRUE(g.press("next"));
  EXPECT_EQ(g.shell.slot(), Slot::GameEnd);
  EXPECT_EQ(g.gd.FamilyData.end, EndCode::Bankrupt);
  EXPECT_EQ(g.gd.FamilyData.money, -9986);
}

TEST(YearClosePage, ARoyalFamilyPaysNoAccount) {
  Close g;
  // A reference, so the year and rank read after the press are the live ones.
  FamilyRecord& f = g.gd.FamilyData;
  f.identity = FamilyStanding::Royal;
  f.rank = "王室";
  f.money = 5000;
  // Renown this low would put a titled family at risk of losing its rank; the royal rank must
  // hold.
  f.renown = {-99999, 0, 0, 0};
  const int year = f.year;
  g.open(Slot::YearClose);
  // rfind from position 0 is a prefix test, so the amount of the tax is left open.
  EXPECT_EQ(g.get("story").text.rfind("今年的税收是…", 0), 0u);
  ASSERT_TRUE(g.press("next"));
  EXPECT_NE(g.shell.slot(), Slot::YearClose);
  EXPECT_EQ(f.year, year + 1);
  EXPECT_EQ(f.rank, "王室");
}

}  // namespace
}  // namespace qq::test

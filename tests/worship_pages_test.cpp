// The worship page driven through the real shell: the offering and its year advance, a petition
// with its timed checks, the split, the shops and the rising; and the page's words for a petition.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "game/pages/worship.h"
#include "support/clan.h"

namespace qq::test {
namespace {

// The reply to a petition the clan cannot pay for.
constexpr const char* kShort = "香火值不足，无法回应子孙的请愿";

TEST(WorshipOffering, AddsTwentyIncensePerMemberAndAdvancesTheYear) {
  struct Case {
    std::int64_t before, after;
  };
  // Three members bring 3 × 20 = 60. From 0 that gives 60; from 99989 it would give 100049, which
  // is cut to the cap of 99999; at the cap nothing is added.
  for (const Case& c : {Case{0, 60}, Case{99989, 99999}, Case{99999, 99999}}) {
    Clan h(11, Begin::Household);
    h.gd.FamilyData.honor = c.before;
    // Opening the page makes the offering at once, so the incense must be set before this call.
    h.open(Slot::Worship);
    EXPECT_EQ(h.gd.FamilyData.honor, c.after);
    EXPECT_EQ(h.text("value"), std::to_string(c.after));
    EXPECT_EQ(h.gd.FamilyData.year, -99);
    EXPECT_EQ(h.gd.FamilyData.last, 1);
    // The words name the full 60 in each case, even where the cap let only 10 or nothing through.
    EXPECT_EQ(h.text("txt"),
              "新元承舊歲,展敬至陵塋,祖考音容在,"
              "孫兒愧怍情。祖宗保佑，今年奉上香火60，请保佑子孙们阖家安康");
    EXPECT_TRUE(h.shown("listen"));
    EXPECT_EQ(h.text("listen"), "聆听子孙祈愿(花费200香火)");
    EXPECT_TRUE(h.shown("gonext"));
    // The buttons for going on, the shops and the split stay hidden until the petition has been
    // heard or passed over.
    for (const char* hidden :
         {"next", "buyItem", "apart", "yes", "no", "eventpage", "zaofan", "sp"})
      EXPECT_FALSE(h.shown(hidden)) << hidden;
    EXPECT_EQ(h.audio.lastBGM, "sp");
  }
}

// The first button only closes the petition and brings up the next choices; the second one leaves
// the page. The year is read again at the end to show that leaving does not advance it a second
// time.
TEST(WorshipOffering, PassingOverThePetitionKeepsTheAdvanceAndLeadsToTheYearOpening) {
  Clan h(11, Begin::Household);
  h.open(Slot::Worship);
  ASSERT_TRUE(h.press("gonext"));
  EXPECT_EQ(h.audio.lastUi, "zhi3");
  for (const char* s : {"next", "buyItem", "apart"}) EXPECT_TRUE(h.shown(s)) << s;
  EXPECT_FALSE(h.shown("listen"));
  ASSERT_TRUE(h.press("next"));
  EXPECT_EQ(h.audio.lastUi, "effect2");
  EXPECT_EQ(h.shell.slot(), Slot::YearOpening);
  EXPECT_EQ(h.gd.FamilyData.year, -99);
}

// With 139 of the 200 needed, nothing is taken and both buttons stay, so the player can still go
// on without a petition.
TEST(WorshipPetition, TooLittleIncenseOnlyTellsThePlayer) {
  Clan h(11, Begin::Household);
  h.gd.FamilyData.honor = 79;  // 139 after the offering
  h.open(Slot::Worship);
  ASSERT_TRUE(h.press("listen"));
  EXPECT_EQ(h.text("txt"), kShort);
  EXPECT_EQ(h.gd.FamilyData.honor, 139);
  EXPECT_TRUE(h.shown("listen"));
  EXPECT_TRUE(h.shown("gonext"));
  EXPECT_FALSE(h.shown("yes"));
}

// Starting from 140 makes the offering reach exactly 200, which fails if the cost is compared with
// "more than" instead of "at least". The rest follows one petition through its timed display,
// second by second.
TEST(WorshipPetition, ExactlyTheCostBuysAPetitionAndRunsTheChecksASecondApart) {
  Clan h(11, Begin::Household);
  h.gd.FamilyData.honor = 140;  // 200 after the offering
  h.open(Slot::Worship);
  ASSERT_TRUE(h.press("listen"));
  EXPECT_EQ(h.gd.FamilyData.honor, 0);
  EXPECT_EQ(h.text("value"), "0");
  EXPECT_EQ(h.audio.lastUi, "zhi3");
  EXPECT_TRUE(h.shown("sp"));
  EXPECT_EQ(h.text("name"), "王名0");
  // Which petition comes up is left to chance, so either of the two openings is accepted.
  EXPECT_TRUE(h.text("txt").starts_with("家主王名0决心带领族人") ||
              h.text("txt").starts_with("家主王名0在风水先生的指引下"))
      << h.text("txt");
  EXPECT_FALSE(h.shown("listen"));
  EXPECT_FALSE(h.shown("gonext"));

  ASSERT_TRUE(h.press("yes"));
  EXPECT_FALSE(h.shown("txt"));
  EXPECT_TRUE(h.shown("eventpage"));
  EXPECT_TRUE(h.text("txt2").starts_with("预见  家族"));
  // The value is the skill of 50 that Household gives; the adjustment beside it stays empty until
  // the first second has passed.
  EXPECT_EQ(h.text("event2_value"), "50");
  EXPECT_EQ(h.text("event2_adjust"), "");
  for (const char* hidden : {"yes", "no", "gonext", "gonext2", "endtxt", "next", "listen"})
    EXPECT_FALSE(h.shown(hidden)) << hidden;

  h.advance(1);
  // Reading index 0 of an empty string yields a null character, so a missing adjustment fails the
  // comparison without reading out of bounds.
  EXPECT_EQ(h.text("event2_adjust")[0], '+');
  EXPECT_EQ(h.text("event3_result"), "");
  h.advance(1);
  EXPECT_EQ(h.audio.lastUi, "effect2");
  const std::set<std::string> results = {"成功", "失败"};
  EXPECT_TRUE(results.contains(h.text("event2_result")));
  EXPECT_FALSE(h.shown("gonext2"));
  // This has to be a copy, since the game goes on changing its own record. Taken after two
  // seconds, it shows that the outcome is written during the third.
  const FamilyRecord before = h.gd.FamilyData;
  h.advance(1);
  EXPECT_TRUE(h.shown("gonext2"));
  EXPECT_EQ(h.audio.lastUi, "effect3");
  EXPECT_TRUE(results.contains(h.text("endtxt")));
  // The outcome is in the record (and saved) before the player continues.
  EXPECT_NE(h.gd.FamilyData, before);
  EXPECT_EQ(h.text("event2_value"), "50");  // the attributes themselves are not changed
  EXPECT_EQ(h.gd.FamilyData.skill, before.skill);

  // The text is read while its control is still hidden, then compared once the page shows it
  // again, so the outcome must have been put there before the player continues.
  const std::string outcome = h.text("txt");
  ASSERT_TRUE(h.press("gonext2"));
  EXPECT_FALSE(h.shown("eventpage"));
  EXPECT_FALSE(h.shown("sp"));
  EXPECT_TRUE(h.shown("txt"));
  EXPECT_EQ(h.text("txt"), outcome);
  for (const char* s : {"next", "buyItem", "apart", "story"}) EXPECT_TRUE(h.shown(s)) << s;
}

// The answer decides the sign of the adjustments: yes gives a plus in the test above, no gives a
// minus. Both checks have theirs after the first second.
TEST(WorshipPetition, AnsweringNoShowsNegativeAdjustments) {
  Clan h(11, Begin::Household);
  h.gd.FamilyData.honor = 500;
  h.open(Slot::Worship);
  ASSERT_TRUE(h.press("listen"));
  ASSERT_TRUE(h.press("no"));
  h.advance(1);
  EXPECT_EQ(h.text("event2_adjust")[0], '-');
  EXPECT_EQ(h.text("event3_adjust")[0], '-');
}

TEST(WorshipPetition, ARoyalClanHearsOnlyRoyalPetitions) {
  // The petition is drawn by chance, so a single seed could give a royal one by luck; twelve seeds
  // make a wrong draw likely to show.
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    Clan h(seed, Begin::Household);
    h.gd.FamilyData.identity = FamilyStanding::Royal;
    h.gd.FamilyData.wangchao = {"王氏王朝", 3};
    h.gd.FamilyData.honor = 1000;
    h.open(Slot::Worship);
    EXPECT_FALSE(h.shown("yes"));  // no rising for a royal clan
    ASSERT_TRUE(h.press("listen"));
    // The ending is shared by the three royal petitions, 6 to 8, and by none of the ordinary ones,
    // so it tells the two groups apart whichever petition was drawn.
    EXPECT_TRUE(h.text("txt").ends_with("我王朝存在！")) << h.text("txt");
  }
}

TEST(WorshipWords, EachPetitionIsAskedAndHeadedOnItsOwnMatter) {
  struct Case {
    int event;
    const char* matter;  // in the head's words and in the heading, and in no other heading
    bool royal;
  };
  // Petitions 1 to 5 belong to an ordinary clan and 6 to 8 to a royal one, which shows in how the
  // request ends.
  const Case cases[] = {{1, "仕途", false}, {2, "武道", false}, {3, "商业", false},
                        {4, "隐", false},   {5, "风水", false}, {6, "巡游", true},
                        {7, "兵", true},    {8, "祭天", true}};
  for (const Case& c : cases) {
    const std::string ask = petitionText(c.event).ask;
    const std::string heading = petitionText(c.event).heading;
    EXPECT_NE(ask.find(c.matter), std::string::npos) << c.event;
    EXPECT_TRUE(heading.starts_with("预见  ")) << heading;
    EXPECT_NE(heading.find(c.matter), std::string::npos) << c.event;
    EXPECT_TRUE(ask.ends_with(c.royal ? "我王朝存在！" : "家族大兴")) << ask;
    // Each matter is looked for in the other seven headings too, so two headings that were swapped
    // or repeated cannot pass.
    for (const Case& other : cases) {
      if (other.event == c.event) continue;
      EXPECT_EQ(std::string(petitionText(other.event).heading).find(c.matter), std::string::npos)
          << c.matter << " in the heading of " << other.event;
    }
  }
}

// The second field is the threshold and the third turns the check round: false asks for at least
// that value, true for less than it.
TEST(WorshipWords, AConditionShowsTheSignAndTheThresholdItIsJudgedBy) {
  EXPECT_EQ(conditionText({0, 45, false, 0}), ">=45");
  EXPECT_EQ(conditionText({0, 30, true, 0}), "<30");
  // Read as the player reads it, the condition judges every value as the check does.
  for (bool below : {false, true}) {
    for (int threshold : {30, 55, 79}) {
      const PetitionCheck check{2, threshold, below, 0};
      const std::string shown = conditionText(check);
      const bool less = shown.starts_with("<");
      ASSERT_TRUE(less || shown.starts_with(">=")) << shown;
      // Skips the sign before reading the number: one character in "<30", two in ">=45".
      const int n = std::stoi(shown.substr(less ? 1 : 2));
      // Values on both sides of the threshold catch an error of one. For 30 these are 28 to 32: at
      // 30 itself ">=30" passes and "<30" does not, while 29 gives the opposite.
      for (int v = threshold - 2; v <= threshold + 2; ++v) {
        std::array<int, 7> skill{};
        // Index 2 matches the first field of the check above; the other skills stay 0, so judging
        // by the wrong one would show.
        skill[2] = v;
        EXPECT_EQ(less ? v < n : v >= n, check.passes(skill)) << shown << " at " << v;
      }
    }
  }
}

TEST(WorshipWords, AStoryTellsWhatThePetitionDid) {
  struct Case {
    PetitionOutcome outcome;
    const char* story;
  };
  // Petitions 1 to 4 have four stories each, since the result may fall on renown instead of the
  // usual gain or loss. From 5 on only winning and losing are told apart.
  const Case cases[] = {
      {{1, false, false}, "家族当前爵位等级 下降1"},
      {{1, true, false}, "家族当前爵位等级提升1"},
      {{1, false, true}, "家族仕途声望大幅下降"},
      {{1, true, true}, "家族仕途声望大增"},
      {{2, false, false}, "全家族人体力大幅下降，要命啊……"},
      {{2, true, false}, "全家族人体力大幅提升"},
      {{2, false, true}, "家族武道声望大幅下降"},
      {{2, true, true}, "家族武道声望大增"},
      {{3, false, false}, "家族赔了不少商铺……真惨啊"},
      {{3, true, false}, "家族获得了大量商铺，富甲一方"},
      {{3, false, true}, "家族商道声望大幅下降"},
      {{3, true, true}, "家族商道声望大增"},
      {{4, false, false}, "家族损失了不少田地……真惨啊"},
      {{4, true, false}, "家族获得了大量田地，棒极了"},
      {{4, false, true}, "家族隐者声望大幅下降"},
      {{4, true, true}, "家族隐者声望大增"},
      {{5, false, false}, "因为风水改动问题，家里死了不少人………………"},
      {{5, true, false}, "家族获得了大量的财富，越来越像豪门"},
      {{6, false, false}, "巡游中途遭遇刺杀，王室损伤惨烈……"},
      {{6, true, false}, "王室巡游顺利完成，了解了民情，整顿了治安，展示了王族的气派。"},
      {{7, false, false}, "被敌国打个落花流水，不得不割地赔款………真乃王朝之屈辱。"},
      {{7, true, false}, "成功占领了邻国大量疆土，扩大了国家的范围，展示了我王族的气魄。"},
      {{8, false, false}, "在祭天过程中，引发了王室内斗，夺权争位，最终驱逐了一批成员。"},
      {{8, true, false}, "风调雨顺，国泰民安，真乃王族之大幸！百姓之大幸！"},
      // Any other petition is settled, and told, as the sacrifice to heaven.
      {{9, true, false}, "风调雨顺，国泰民安，真乃王族之大幸！百姓之大幸！"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(petitionStory(c.outcome), c.story)
        << c.outcome.event << (c.outcome.success ? " won" : " lost")
        << (c.outcome.renown ? " on renown" : "");
}

TEST(WorshipSplit, HalvesMoneyTowardZeroAndCountsTheSplit) {
  // Integer division drops the fraction, so 7 leaves 3 and -7 leaves -3. Rounding down would leave
  // -4, which is why a debt is tried as well.
  for (std::int64_t money : {7, -7}) {
    Clan h(11, Begin::Household);
    h.gd.FamilyData.money = money;
    const int cousin = h.add(Sex::Man, 30);  // outside the head's household
    // Without a father in the record he is no child of the head, so the split sends him off while
    // the son, id 2, stays.
    h.gd.npc(cousin).father = kNobody;
    h.open(Slot::Worship);
    ASSERT_TRUE(h.press("gonext"));
    ASSERT_TRUE(h.press("apart"));
    EXPECT_EQ(
        h.text("txt"),
        "家主王名0在带领族人祭祀祖先时，看到了烛火摇曳，难道老祖宗是暗示现在是分家的良机吗？");
    EXPECT_FALSE(h.shown("story"));
    EXPECT_TRUE(h.shown("sp"));
    ASSERT_TRUE(h.press("yes"));
    EXPECT_EQ(h.gd.FamilyData.money, money / 2);
    EXPECT_EQ(h.gd.FamilyData.apartTime, 1);
    EXPECT_TRUE(h.gd.npc(cousin).apart);
    EXPECT_FALSE(h.gd.npc(2).apart);
    // Those who remain are the head, his wife and their son.
    EXPECT_EQ(h.gd.FamilyData.person, 3);
    EXPECT_EQ(h.text("txt"),
              "家主王名0感悟了老祖宗的训诫……决定从今日起分家，所有家产分出一半，家族开启新的篇章");
    EXPECT_TRUE(h.shown("next"));
    EXPECT_TRUE(h.shown("buyItem"));
    EXPECT_FALSE(h.shown("apart"));
  }
}

// Saying no changes neither the money nor the count of splits, but it uses up the question: the
// button is gone afterwards.
TEST(WorshipSplit, DecliningKeepsTheHousehold) {
  Clan h(11, Begin::Household);
  h.gd.FamilyData.money = 100;
  h.open(Slot::Worship);
  ASSERT_TRUE(h.press("gonext"));
  ASSERT_TRUE(h.press("apart"));
  ASSERT_TRUE(h.press("no"));
  EXPECT_EQ(h.gd.FamilyData.money, 100);
  EXPECT_EQ(h.gd.FamilyData.apartTime, 0);
  EXPECT_EQ(h.text("txt"), "家主王名0感悟了老祖宗的训诫……决定暂时不分家。");
  EXPECT_FALSE(h.shown("apart"));
}

TEST(WorshipShops, TheShopChoiceEndsTheChanceOfASplit) {
  // Each shop gets a clan of its own, because entering one leaves the worship page.
  for (auto [button, slot] :
       {std::pair{"buyrenown", Slot::RenownShop}, std::pair{"buytuomeng", Slot::ItemShop}}) {
    Clan h(11, Begin::Household);
    h.open(Slot::Worship);
    ASSERT_TRUE(h.press("gonext"));
    ASSERT_TRUE(h.press("buyItem"));
    // The split is already gone once the shop choice is opened, before either shop is entered.
    EXPECT_FALSE(h.shown("apart"));
    EXPECT_FALSE(h.shown("buyItem"));
    EXPECT_TRUE(h.shown("next"));
    ASSERT_TRUE(h.press(button));
    EXPECT_EQ(h.shell.slot(), slot);
  }
}

// A clan that may rise: renown 10000 in all and dragon luck 90.
void mighty(Clan& h, int year, std::array<std::int64_t, 4> renown) {
  // Call this before the page is opened, as it decides on opening whether to ask about the rising.
  h.gd.FamilyData.year = year;
  h.gd.FamilyData.renown = renown;
  h.gd.FamilyData.luck = 90;
}

TEST(WorshipRising, IsAskedInsteadOfTheOffering) {
  Clan h(11, Begin::Household);
  // Renown is spread over the four kinds, 4000 + 3000 + 2000 + 1000 = 10000, to show that the sum
  // counts and not a single kind.
  mighty(h, -100, {4000, 3000, 2000, 1000});
  h.gd.FamilyData.honor = 10;
  h.open(Slot::Worship);
  EXPECT_EQ(h.text("txt"),
            "现在家族已成鼎盛之势，王权已经忌惮我们家族许久，是时候让王氏成为天下第一族了！请祖宗保"
            "佑我们大事得成！光宗耀祖！");
  EXPECT_TRUE(h.shown("yes"));
  EXPECT_FALSE(h.shown("gonext"));
  EXPECT_FALSE(h.shown("listen"));
  EXPECT_TRUE(h.shown("sp"));
  // An offering would have made this 70 and moved the year to -99; both stay as they were while
  // the question is open.
  EXPECT_EQ(h.gd.FamilyData.honor, 10);
  EXPECT_EQ(h.gd.FamilyData.year, -100);
}

TEST(WorshipRising, DecliningLeadsToTheOrdinaryOffering) {
  Clan h(11, Begin::Household);
  mighty(h, -100, {10000, 0, 0, 0});
  h.open(Slot::Worship);
  ASSERT_TRUE(h.press("no"));
  EXPECT_EQ(h.text("txt"), "家主王名0感悟了老祖宗的训诫……看来现在还不是时候，还是再忍耐下吧！");
  // After a refusal this button makes the offering that was held back, where on an ordinary visit
  // it passes over the petition. Hence the 60 incense and the new year only now.
  ASSERT_TRUE(h.press("gonext"));
  EXPECT_EQ(h.gd.FamilyData.honor, 60);
  EXPECT_EQ(h.gd.FamilyData.year, -99);
  EXPECT_TRUE(h.shown("listen"));
  EXPECT_FALSE(h.shown("sp"));
}

TEST(WorshipRising, AgainstTheFallingQinItSucceedsAndFoundsTheDynasty) {
  Clan h(11, Begin::Household);
  // In this year the Qin army comes to 0, as the count shown below confirms, so the rising wins.
  mighty(h, -210, {10000, 0, 0, 0});
  h.open(Slot::Worship);
  ASSERT_TRUE(h.press("yes"));
  EXPECT_TRUE(h.text("txt").ends_with(
      "现在就是我们的时代了！！！让我们召集所有的支持力量，为家族的大业而奋斗！"));
  ASSERT_TRUE(h.press("gonext"));
  EXPECT_TRUE(h.shown("zaofan"));
  EXPECT_EQ(h.get("bg").picture, "sprite/event/moufan.png");
  for (const char* hidden : {"txt", "sp", "gonext", "next", "buyItem", "apart", "zaofan_gonext2"})
    EXPECT_FALSE(h.shown(hidden)) << hidden;
  // The display runs for six seconds in all: the first event appears after one, the enemy's number
  // is there after five, and the button to continue comes with the sixth.
  h.advance(1);
  EXPECT_NE(h.text("zaofan_event3"), "");
  EXPECT_EQ(h.text("zaofan_event4"), "");
  h.advance(4);
  EXPECT_EQ(h.text("zaofan_txt2"), "秦朝大军数量：0");
  EXPECT_FALSE(h.shown("zaofan_gonext2"));
  h.advance(1);
  ASSERT_TRUE(h.press("zaofan_gonext2"));
  EXPECT_EQ(h.text("txt"),
            "家主王名0带领族人和支持者推翻了当朝王权，成立了新的王朝，史称王氏王朝！");
  // A reference, so the checks after the next press read the record as it is then.
  const FamilyRecord& f = h.gd.FamilyData;
  EXPECT_TRUE(f.royal());
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(f.wangchao, (Wangchao{"王氏王朝", 0}));
  EXPECT_EQ(f.money, 99999999);
  ASSERT_TRUE(h.press("gonext"));
  EXPECT_EQ(h.shell.slot(), Slot::YearOpening);
  EXPECT_EQ(f.year, -210);  // no offering on this visit: the same year opens again
  EXPECT_EQ(f.honor, 0);
}

TEST(WorshipRising, AgainstTheYuanArmyItFailsAndEndsTheGame) {
  Clan h(11, Begin::Household);
  mighty(h, 1300, {10000, 0, 0, 0});  // at most 20000 against 400000 and more
  h.open(Slot::Worship);
  ASSERT_TRUE(h.press("yes"));
  ASSERT_TRUE(h.press("gonext"));
  // Runs the whole six-second display in one go; the button pressed next is not shown before its
  // end.
  h.advance(6);
  ASSERT_TRUE(h.press("zaofan_gonext2"));
  // The end is recorded as soon as the result is shown, but the page stays until the player goes
  // on, and only then does the game-end page open.
  EXPECT_EQ(h.gd.FamilyData.end, EndCode::RebellionFailed);
  EXPECT_TRUE(h.shown("state"));
  EXPECT_EQ(h.get("state").picture, "sprite/event/bad.png");
  EXPECT_TRUE(h.text("txt").ends_with("最终全族被灭，可悲可叹……"));
  EXPECT_FALSE(h.gd.FamilyData.royal());
  ASSERT_TRUE(h.press("gonext"));
  EXPECT_EQ(h.shell.slot(), Slot::GameEnd);
}

}  // namespace
}  // namespace qq::test

// The year advance, the succession and year-advance page (slot 18) and the invariants checker.
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "game/invariants.h"
#include "game/year.h"
#include "shell_world.h"

namespace qq::test {
namespace {

class Year : public ShellWorld {
 protected:
  void SetUp() override { found(); }
  // A founding couple, as the founding pages leave it.
  void found() {
    gd()._init_Game();
    FamilyRecord& f = gd().FamilyData;
    f.name = "李";
    f.savename = "李氏";
    f.skill = {50, 50, 50, 50, 50, 50, 50};
    for (Sex sex : {Sex::Man, Sex::Woman}) {
      const int id = gd().create_npc("李", sex, true);
      gd().NewName(id);
      gd().npc(id).age = 20;
      gd().npc(id).year = 1;
      gd().npc(id).fitness_max = gd().npc(id).fitness = 50;
    }
    gd().npc(0).identity = true;
    gd().npc(0).lover = 1;
    gd().npc(1).lover = 0;
    f.treeData.set("1", 0);
  }
};

TEST_F(Year, AdvanceMovesTheCalendarThroughZero) {
  FamilyRecord& f = gd().FamilyData;
  f.year = -1;
  f.makeDream = false;
  yearAdvance(gd());
  EXPECT_EQ(f.year, 0);
  yearAdvance(gd());
  EXPECT_EQ(f.year, 1);
  EXPECT_EQ(f.last, 2);
  EXPECT_TRUE(f.makeDream);
  EXPECT_EQ(f.wangchao.years, 0) << "no dynasty, no dynasty years";
  f.wangchao.name = "李";
  yearAdvance(gd());
  EXPECT_EQ(f.wangchao.years, 1);
  EXPECT_EQ(f.last, 3);
}

TEST_F(Year, AboutOneYearInFourHasADisaster) {
  std::array<int, 10> seen{};
  constexpr int kYears = 40000;
  for (int i = 0; i < kYears; ++i) {
    yearAdvance(gd());
    const int w = gd().FamilyData.weather;
    ASSERT_GE(w, 1);
    ASSERT_LE(w, 9);
    ++seen[static_cast<std::size_t>(w)];
  }
  EXPECT_NEAR(seen[9] / double(kYears), 0.75, 0.015);
  for (int code = 1; code <= 8; ++code)
    EXPECT_NEAR(seen[static_cast<std::size_t>(code)] / double(kYears), 1.0 / 32, 0.005) << code;
}

TEST_F(Year, HeadInPlaceMovesTheYearAtOnce) {
  shell().TurnTO(Slot::YearAdvance);
  EXPECT_EQ(shell().slot(), Slot::YearOpening);
  EXPECT_EQ(gd().FamilyData.year, -220);
  EXPECT_EQ(gd().FamilyData.last, 1);
  EXPECT_EQ(gd().time, 1);
  EXPECT_EQ(gd().FamilyData.person, 2);
  EXPECT_EQ(world.audio.lastFx, "zhi2");
}

TEST_F(Year, EveryFourthPassOpensTheWorshipWithoutAnAdvance) {
  gd().time = 3;
  int yearAtWorship = 0, timeAtWorship = -1;
  std::string sound;
  shell().onPageChange = [&](Slot slot) {
    if (slot != Slot::Worship) return;
    yearAtWorship = gd().FamilyData.year;
    timeAtWorship = gd().time;
    sound = world.audio.lastFx;
  };
  shell().TurnTO(Slot::YearAdvance);
  EXPECT_EQ(shell().slot(), Slot::Worship);
  EXPECT_EQ(timeAtWorship, 0);
  EXPECT_EQ(yearAtWorship, -221) << "the worship page makes this advance itself";
  EXPECT_EQ(sound, "effect2");
}

TEST_F(Year, EndCodeLeadsToTheEndPage) {
  gd().FamilyData.end = EndCode::Overthrown;
  gd().time = 3;
  shell().TurnTO(Slot::YearAdvance);
  EXPECT_EQ(shell().slot(), Slot::GameEnd);
  EXPECT_EQ(gd().time, 3);
}

TEST_F(Year, GoneHeadIsSucceededAndTheResultShownBeforeTheYearMoves) {
  gd().npc(0).is_dead = true;
  const auto lines = gd().FamilyData.record.size();
  shell().TurnTO(Slot::YearAdvance);
  Page& p = *page();
  EXPECT_EQ(shell().slot(), Slot::YearAdvance);
  EXPECT_EQ(gd().FamilyData.generations, 2) << "a new head was found";
  EXPECT_GT(gd().FamilyData.record.size(), lines) << "succession writes the chronicle";
  EXPECT_FALSE(p.screen.get("story_bg").visible);
  run(0.01);
  EXPECT_TRUE(p.screen.get("story_bg").visible);
  EXPECT_EQ(p.screen.get("story_bg").picture, "sprite/event/chuancheng.png");
  EXPECT_FALSE(p.screen.get("story").text.empty());
  run(5);
  EXPECT_EQ(shell().slot(), Slot::YearAdvance) << "manual mode waits for the next button";
  press(p, "next");
  EXPECT_EQ(shell().slot(), Slot::YearOpening);
  EXPECT_EQ(gd().FamilyData.year, -220);
}

TEST_F(Year, RetiredHeadStillInTheHouseholdIsNoSuccession) {
  gd().npc(0).identity = false;  // retired during the year and already replaced
  gd().npc(1).identity = true;
  gd().FamilyData.generations = 2;
  gd().FamilyData.treeData.set("2", 1);
  shell().TurnTO(Slot::YearAdvance);
  EXPECT_EQ(shell().slot(), Slot::YearOpening);
  EXPECT_EQ(gd().FamilyData.generations, 2);
}

TEST_F(Year, AutoModeSuccessionMovesOnAfterItsSecond) {
  gd().is_jump = true;
  gd().npc(0).is_family = false;
  shell().TurnTO(Slot::YearAdvance);
  EXPECT_FALSE(page()->screen.get("next").visible);
  run(1.0);
  EXPECT_EQ(shell().slot(), Slot::YearAdvance);
  run(0.02);
  EXPECT_EQ(shell().slot(), Slot::YearOpening);
}

TEST_F(Year, SoundRecordKeepsEveryInvariant) {
  EXPECT_EQ(checkInvariants(gd()), std::vector<std::string>{});
  gd().create_record("立族", LineKind::Other, {});
  yearAdvance(gd());
  gd().create_record("丰年", LineKind::Other, {});
  EXPECT_EQ(checkInvariants(gd()), std::vector<std::string>{});
}

TEST_F(Year, EachBrokenRuleIsReported) {
  struct Case {
    const char* word;  // a piece of the expected report
    std::function<void(FamilyRecord&)> breakIt;
  };
  const Case cases[] = {
      {"names person 7",
       [](FamilyRecord& f) {
         f.generations = 2;
         f.treeData.set("2", 7);
       }},
      {"generations", [](FamilyRecord& f) { f.generations = 3; }},
      {"skill[3]", [](FamilyRecord& f) { f.skill[3] = 101; }},
      {"fitness 51", [](FamilyRecord& f) { f.NPCData[0].fitness = 51; }},
      {"fitness_max", [](FamilyRecord& f) { f.NPCData[1].fitness_max = 120; }},
      {"honor", [](FamilyRecord& f) { f.honor = 100000; }},
      {"chronicle line 0", [](FamilyRecord& f) { f.record.push_back("某年，无事"); }},
      {"after the year", [](FamilyRecord& f) { f.record.push_back("-200年，未来"); }},
      {"dynasty name", [](FamilyRecord& f) { f.identity = FamilyStanding::Royal; }},
      {"father 9", [](FamilyRecord& f) { f.NPCData[0].father = 9; }},
      {"lover -5", [](FamilyRecord& f) { f.NPCData[1].lover = -5; }},
      {"head flag", [](FamilyRecord& f) { f.NPCData[1].identity = true; }},
      {"item id 72", [](FamilyRecord& f) { f.item.push_back(72); }},
      {"end is 6", [](FamilyRecord& f) { f.end = static_cast<EndCode>(6); }},
      {"weather is 0", [](FamilyRecord& f) { f.weather = 0; }},
      {"weather is 10", [](FamilyRecord& f) { f.weather = 10; }},
  };
  const FamilyRecord sound = gd().FamilyData;
  for (const Case& c : cases) {
    gd().FamilyData = sound;
    c.breakIt(gd().FamilyData);
    const auto report = checkInvariants(gd());
    ASSERT_EQ(report.size(), 1u) << c.word << ": " << ::testing::PrintToString(report);
    EXPECT_NE(report[0].find(c.word), std::string::npos) << report[0];
  }
}

TEST_F(Year, TwoHeadFlagsAmongTheDeadAreNoFault) {
  gd().npc(1).identity = true;
  gd().npc(1).is_dead = true;
  EXPECT_EQ(checkInvariants(gd()), std::vector<std::string>{});
}

}  // namespace
}  // namespace qq::test

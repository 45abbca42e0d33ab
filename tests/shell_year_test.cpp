// The year advance, the succession and year-advance page (slot 18) and the invariants checker.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <random>

#include "game/invariants.h"
#include "game/kinship.h"
#include "game/year.h"
#include "shell_world.h"

namespace qq::test {
namespace {

// Founds a family of two before each test and takes it through yearAdvance, the YearAdvance page
// and the invariant checks. Person 0 is the head and person 1 the partner, and the tests rely on
// these ids. Page tests set the state first and then turn to Slot::YearAdvance, which either
// passes straight on to another page or stays to show a succession. Checker tests restore a sound
// FamilyRecord, break something and look at checkInvariants, which sees the record as it is, or at
// InvariantWatch, which compares with its earlier calls and is therefore built anew for each case.
class Year : public ShellWorld {
 protected:
  void SetUp() override { found(); }
  // A founding couple, as the founding pages leave it.
  void found() {
    // The reset comes first, so that the ids handed out in the loop start at 0; the lines after
    // the loop address the couple as 0 and 1.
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
      // Fitness may equal its most but not pass it: 50 of 50 is sound here, while 51 is one of the
      // broken rules further down.
      gd().npc(id).fitness_max = gd().npc(id).fitness = 50;
    }
    gd().npc(0).identity = true;
    gd().npc(0).lover = 1;
    gd().npc(1).lover = 0;
    // The key is the generation as text and the value the id of its head, so the first generation
    // points to person 0. The entry goes with the head flag set above.
    f.treeData.set("1", 0);
  }
  // A chronicle line changed where it stands, as no rule does.
  void setLine(std::size_t i, std::string text) {
    // The number of lines stays the same, so a check that looks only for appended lines sees
    // nothing new.
    gd().FamilyData.record.rewrite([&](auto& lines) { lines[i] = std::move(text); });
  }
};

TEST_F(Year, AdvanceMovesTheCalendarThroughZero) {
  FamilyRecord& f = gd().FamilyData;
  f.year = -1;
  f.makeDream = false;
  yearAdvance(gd());
  // The calendar has a year 0, so -1 leads to 0 and then to 1, while last simply counts the
  // advances and stands at 2 after two of them.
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
  // Indexed by the weather code itself, 1 to 9, so place 0 stays empty; the two range checks in
  // the loop come before the code is used as an index.
  std::array<int, 10> seen{};
  constexpr int kYears = 40000;
  for (int i = 0; i < kYears; ++i) {
    yearAdvance(gd());
    const int w = gd().FamilyData.weather;
    ASSERT_GE(w, 1);
    ASSERT_LE(w, 9);
    ++seen[static_cast<std::size_t>(w)];
  }
  // Code 9 is the year without a disaster. The eight others share the remaining quarter, 0.25 / 8
  // = 1/32, about 1250 of the 40000 years. The margins of 600 and 200 years are several times the
  // chance spread of about 87 and 35, so fair draws stay well within them.
  EXPECT_NEAR(seen[9] / double(kYears), 0.75, 0.015);
  for (int code = 1; code <= 8; ++code)
    EXPECT_NEAR(seen[static_cast<std::size_t>(code)] / double(kYears), 1.0 / 32, 0.005) << code;
}

TEST_F(Year, HeadInPlaceMovesTheYearAtOnce) {
  shell().TurnTO(Slot::YearAdvance);
  // No time is run in between: with a living head there is nothing to show, and the page has moved
  // on to the year's opening before TurnTO returns.
  EXPECT_EQ(shell().slot(), Slot::YearOpening);
  EXPECT_EQ(gd().FamilyData.year, -220);
  EXPECT_EQ(gd().FamilyData.last, 1);
  EXPECT_EQ(gd().time, 1);
  EXPECT_EQ(gd().FamilyData.person, 2);
  EXPECT_EQ(world.audio.lastFx, "zhi2");
}

TEST_F(Year, EveryFourthPassOpensTheWorshipWithoutAnAdvance) {
  // Three passes are already counted, so this one is the fourth and sets the count back to 0.
  gd().time = 3;
  int yearAtWorship = 0, timeAtWorship = -1;
  std::string sound;
  // The values are taken at the moment of the page change, because the worship page makes the
  // advance itself and they may have moved on by the time TurnTO returns. The starting values 0,
  // -1 and the empty string differ from the expected ones, so a callback that never runs fails the
  // test.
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
  // The same count that would open the worship; the end comes first, and the count is left at 3
  // instead of going back to 0.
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
  // The succession is already recorded when the page opens, but its picture and text appear a
  // moment later, so a little time has to pass before they can be checked.
  run(0.01);
  EXPECT_TRUE(p.screen.get("story_bg").visible);
  EXPECT_EQ(p.screen.get("story_bg").picture, "sprite/event/chuancheng.png");
  EXPECT_FALSE(p.screen.get("story").text.empty());
  run(5);
  EXPECT_EQ(shell().slot(), Slot::YearAdvance) << "manual mode waits for the next button";
  // This press frees the page, so p must not be used after it.
  press(p, "next");
  EXPECT_EQ(shell().slot(), Slot::YearOpening);
  EXPECT_EQ(gd().FamilyData.year, -220);
}

TEST_F(Year, RetiredHeadStillInTheHouseholdIsNoSuccession) {
  gd().npc(0).identity = false;  // retired during the year and already replaced
  gd().npc(1).identity = true;
  // Generation 2 and its entry for person 1 make the record name the new head. Person 0, alive and
  // still in the household, must not set off another succession, which would raise the generation
  // to 3.
  gd().FamilyData.generations = 2;
  gd().FamilyData.treeData.set("2", 1);
  shell().TurnTO(Slot::YearAdvance);
  EXPECT_EQ(shell().slot(), Slot::YearOpening);
  EXPECT_EQ(gd().FamilyData.generations, 2);
}

TEST_F(Year, AutoModeSuccessionMovesOnAfterItsSecond) {
  gd().is_jump = true;
  // Leaving the family ends a head's time just as death does in the test before.
  gd().npc(0).is_family = false;
  shell().TurnTO(Slot::YearAdvance);
  EXPECT_FALSE(page()->screen.get("next").visible);
  // The wait begins only once the result is shown, a moment after the page opens, so one second
  // from the turn is just too early and 1.02 is enough.
  run(1.0);
  EXPECT_EQ(shell().slot(), Slot::YearAdvance);
  run(0.02);
  EXPECT_EQ(shell().slot(), Slot::YearOpening);
}

TEST_F(Year, SoundRecordKeepsEveryInvariant) {
  EXPECT_EQ(checkInvariants(gd()), std::vector<std::string>{});
  gd().create_record("立族", LineKind::Other, {});
  // The advance stands between two entries, so the check that follows sees lines of two different
  // years.
  yearAdvance(gd());
  gd().create_record("丰年", LineKind::Other, {});
  EXPECT_EQ(checkInvariants(gd()), std::vector<std::string>{});
}

// Pairs a piece of the expected message with the change that provokes it. The change works on a
// bare FamilyRecord, so it can be applied to a fresh copy in any test.
struct BrokenRule {
  const char* word;  // a piece of the expected report
  std::function<void(FamilyRecord&)> breakIt;
};

// One change each to the founding couple, each breaking one rule.
const std::vector<BrokenRule>& brokenRules() {
  // Each row has to break one rule and no other, since a test below insists on a report of exactly
  // one line. The values sit close to the limits where they can: fitness 51 against a most of 50,
  // skill 101, and weather 0 and 10 on either side of the valid 1 to 9.
  static const std::vector<BrokenRule> cases = {
      {"names person 7",
       [](FamilyRecord& f) {
         // Raised together with the entry for "2", so the number of generations fits the tree and
         // the unknown person 7 is the only fault; the next row raises the number alone.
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
  return cases;
}

// Joins the rules on the record and those on its index, because the watch reports both and could
// not be compared with checkInvariants alone.
std::vector<std::string> wholeReport(const GameData& gd) {
  auto out = checkInvariants(gd);
  for (std::string& line : checkIndex(gd.FamilyData)) out.push_back(std::move(line));
  return out;
}

bool mentions(const std::vector<std::string>& report, const std::string& word) {
  for (const std::string& line : report)
    if (line.find(word) != std::string::npos) return true;
  return false;
}

TEST_F(Year, EachBrokenRuleIsReported) {
  // A copy by value, put back before each row so that the breaks do not add up.
  const FamilyRecord sound = gd().FamilyData;
  for (const BrokenRule& c : brokenRules()) {
    gd().FamilyData = sound;
    c.breakIt(gd().FamilyData);
    const auto report = checkInvariants(gd());
    // Fatal on purpose: the next line reads report[0], which exists only if the report has a line.
    ASSERT_EQ(report.size(), 1u) << c.word << ": " << ::testing::PrintToString(report);
    EXPECT_NE(report[0].find(c.word), std::string::npos) << report[0];
  }
}

// The watch's steps between its whole checks find every broken rule at the first step after the
// break, and as many faults as the whole check finds.
TEST_F(Year, TheWatchFindsEachBrokenRuleAtTheNextStep) {
  const FamilyRecord sound = gd().FamilyData;
  for (const BrokenRule& c : brokenRules()) {
    gd().FamilyData = sound;
    // Whole checks are 1000 steps apart, so of the three calls only the first is whole. The second
    // shows that a step over an unchanged record is quiet, and the third has to find the break as
    // a step.
    InvariantWatch watch(1000);
    ASSERT_EQ(watch.check(gd()), std::vector<std::string>{});
    ASSERT_EQ(watch.check(gd()), std::vector<std::string>{});
    c.breakIt(gd().FamilyData);
    const auto report = watch.check(gd());
    EXPECT_TRUE(mentions(report, c.word)) << c.word << ": " << ::testing::PrintToString(report);
    EXPECT_EQ(report.size(), wholeReport(gd()).size()) << ::testing::PrintToString(report);
  }
}

// Ties made or members taken back without telling the index: what the index check is for.
TEST_F(Year, TheWatchFindsAnIndexThatMissedAChange) {
  // Starts outside the family and without a tie to person 0, so that becoming a child, a partner
  // or a member is in each case a change the index has not been told of.
  const int child = gd().create_npc("李", Sex::Woman, false);
  gd().npc(child).fitness_max = gd().npc(child).fitness = 40;
  const FamilyRecord sound = gd().FamilyData;
  const BrokenRule cases[] = {
      {"children of 0", [&](FamilyRecord& f) { f.NPCData.back().father = 0; }},
      {"partners of 0", [&](FamilyRecord& f) { f.NPCData.back().lover = 0; }},
      {"members", [&](FamilyRecord& f) { f.NPCData.back().is_family = true; }},
  };
  for (const BrokenRule& c : cases) {
    gd().FamilyData = sound;
    InvariantWatch watch(1000);
    ASSERT_EQ(watch.check(gd()), std::vector<std::string>{});
    c.breakIt(gd().FamilyData);
    const auto report = watch.check(gd());
    EXPECT_TRUE(mentions(report, c.word)) << c.word << ": " << ::testing::PrintToString(report);
    // The whole check must see the fault too, so the watch is reporting a real mismatch and not
    // merely that something changed.
    EXPECT_TRUE(mentions(wholeReport(gd()), c.word));
    // Told, the same change is sound.
    gd().FamilyData = sound;
    InvariantWatch told(1000);
    ASSERT_EQ(told.check(gd()), std::vector<std::string>{});
    c.breakIt(gd().FamilyData);
    // The cases reach the child as the last person and this call by its id; both mean the same
    // one, so nobody may be created in between.
    reindexPerson(gd().FamilyData, child);
    EXPECT_EQ(told.check(gd()), std::vector<std::string>{}) << c.word;
  }
}

// Play only appends to the chronicle, so a step checks the new lines alone; a line changed in place
// all the same is found by the next whole check, and a changed last line, like a record replaced,
// makes the step a whole check at once.
TEST_F(Year, ALineChangedInPlaceIsFoundByTheWholeCheck) {
  gd().create_record("立族", LineKind::Other, {});
  gd().create_record("丰年", LineKind::Other, {});
  InvariantWatch watch(3);
  ASSERT_EQ(watch.check(gd()), std::vector<std::string>{});  // the first is whole
  setLine(0, "某年，无事");
  EXPECT_EQ(watch.check(gd()), std::vector<std::string>{});
  EXPECT_EQ(watch.check(gd()), std::vector<std::string>{});
  EXPECT_TRUE(mentions(watch.check(gd()), "chronicle line 0"));  // the third since the whole one

  // Restores the text as create_record wrote it, with the year in front. The explicit whole check
  // after it gives the watch a sound state to compare with, so the next call is a step again.
  setLine(0, "-221年，立族");
  ASSERT_EQ(watch.checkWhole(gd()), std::vector<std::string>{});
  setLine(1, "某年，无事");
  EXPECT_TRUE(mentions(watch.check(gd()), "chronicle line 1"));

  setLine(1, "-221年，丰年");
  ASSERT_EQ(watch.checkWhole(gd()), std::vector<std::string>{});
  FamilyRecord shorter = gd().FamilyData;
  // One line where two had been checked: a step that looked only past the second line would find
  // nothing to read.
  shorter.record = {"某年，无事"};
  gd().FamilyData = shorter;  // another record, with fewer lines than were checked
  EXPECT_TRUE(mentions(watch.check(gd()), "chronicle line 0"));
}

// Through random changes of the kinds play makes (births, deaths, daughters married away, ties made
// and told, members taken back, chronicle lines, years), with now and then one that breaks a rule
// (a tie the index is not told of, a fitness above its most, a line without a year), the watch's
// steps find a fault exactly when the whole checks do.
TEST_F(Year, TheWatchAgreesWithTheWholeCheckThroughRandomChanges) {
  const FamilyRecord founded = gd().FamilyData;
  int faults = 0;
  for (unsigned seed = 1; seed <= 40; ++seed) {
    gd().FamilyData = founded;
    FamilyRecord& f = gd().FamilyData;
    std::mt19937 rng(seed);
    // Takes the remainder of the generator's raw number, giving 0 to n - 1. The sequence of
    // mt19937 is fixed by the standard, so a seed named in a failure replays the same run
    // elsewhere, which the library's distributions do not promise.
    auto roll = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    // Nobody in a quarter of the draws, otherwise an id from the people present now; it can be the
    // person being changed, hence the comparisons with id below.
    auto anyone = [&] { return roll(4) == 0 ? kNobody : roll(static_cast<int>(f.NPCData.size())); };
    // Over a million steps against 500 in a run, so no scheduled whole check after the first can
    // cover for a step that misses something.
    InvariantWatch watch(1 << 20);
    for (int step = 0; step < 500; ++step) {
      const int id = roll(static_cast<int>(f.NPCData.size()));
      // A reference into the list of people, which create_npc may move when it grows; the branch
      // for births therefore leaves p alone and fetches the newborn by its id.
      Person& p = f.NPCData[static_cast<std::size_t>(id)];
      const int other = anyone();
      // Of the 80 values, 0 to 2 can break a rule, 3 to 43 make the changes of play and the 36
      // from 44 on only add a year of age. At 3 in 80 a rule breaks about every 27 steps, so
      // hardly any run should reach step 500 without a fault.
      const int move = roll(80);
      if (move == 0) {
        if (other != id) p.father = other;  // not told
      } else if (move == 1) {
        p.fitness = p.fitness_max + 1;
      } else if (move == 2) {
        f.record.push_back("某年，无事");
      } else if (move < 12) {
        const int born = gd().create_npc("李", roll(2) ? Sex::Man : Sex::Woman, roll(3) != 0);
        Person& b = gd().npc(born);
        b.father = anyone();
        b.mother = anyone();
        b.fitness_max = b.fitness = 30;
      } else if (move < 18) {
        p.is_dead = true;
      } else if (move < 22) {
        p.is_family = false;
        p.apart = true;
      } else if (move < 28) {
        // The conditional picks the member itself, so the id is written to either mother or lover,
        // and the index is told straight after.
        if (other != id) (roll(2) ? p.mother : p.lover) = other;
        reindexPerson(f, id);
      } else if (move < 32) {
        p.is_family = true;
        // Cleared along with the return to the family, so that nobody is left both a member and
        // dead or apart, and before the index is told of the person.
        p.apart = p.is_dead = false;
        reindexPerson(f, id);
      } else if (move < 40) {
        gd().create_record("丰年", LineKind::Other, {});
      } else if (move < 44) {
        ++f.year;
        ++f.last;
      } else {
        ++p.age;
      }
      const auto report = watch.check(gd());
      const auto whole = wholeReport(gd());
      // Compares only whether there is a fault, not the messages. It runs after every step, so the
      // watch may be neither late nor early by a single one.
      ASSERT_EQ(report.empty(), whole.empty())
          << "seed " << seed << " step " << step << ": " << ::testing::PrintToString(report)
          << " against " << ::testing::PrintToString(whole);
      if (!whole.empty()) {
        ++faults;
        // A run ends at its first fault, since a record that stays broken would make every later
        // step agree without proving anything; the next seed starts from the founded family again.
        break;
      }
    }
  }
  EXPECT_GE(faults, 20) << "most runs should meet a broken rule before their end";
}

TEST_F(Year, TwoHeadFlagsAmongTheDeadAreNoFault) {
  // On a living person 1 the same flag is the "head flag" fault of the table above; only her death
  // makes a second one acceptable.
  gd().npc(1).identity = true;
  gd().npc(1).is_dead = true;
  EXPECT_EQ(checkInvariants(gd()), std::vector<std::string>{});
}

}  // namespace
}  // namespace qq::test

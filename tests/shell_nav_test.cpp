// Page changes, input routing, waits that die with their page, the stepper and auto mode.
#include <gtest/gtest.h>

#include "shell_world.h"

namespace qq::test {
namespace {

// Puts logging pages into three test slots and the title's, then drives the shell with TurnTO,
// PageNext, presses and simulated time. Probe answers its buttons by appending to the shared
// Journal, which the ShellWorld fixture empties for each test, so a test can compare the whole
// list of events in order. The pages are registered by a constant's initialiser, since the shell
// builds pages by slot and needs them there before the first turn. Time stands still until a test
// calls run or advance, which is how fades and waits are stopped halfway.
ui::Control button(std::string name, std::string behaviour) {
  ui::Control c;
  c.name = std::move(name);
  c.kind = ui::Kind::Button;
  c.behaviour = std::move(behaviour);
  return c;
}

// A page of the stand-in layout that writes down what reaches it.
class Probe : public Page {
 public:
  explicit Probe(MainGame& g) : Page(g, "standin") {
    // These calls connect the standard behaviours of Page; the overrides of next, back and
    // choice_changeValue's counterpart below are where they arrive.
    answerNext();
    answerBack();
    answerAutoMode();
    answerStepper();
    answerBackTitle();
    // Each writes down the click that sounded before it ran.
    for (auto [behaviour, click] :
         {std::pair{"soft", Click::Soft}, std::pair{"firm", Click::Firm},
          std::pair{"reply", Click::Reply}, std::pair{"silent", Click::None}}) {
      // The init-capture copies the behaviour into a string of the answer's own, because the
      // loop's binding ends with its pass while the answer is kept for later presses. Reading
      // lastUi inside the answer proves the order: if the click came afterwards, the journal would
      // show the sound before it.
      answer(behaviour, click, [this, b = std::string(behaviour)](ui::Control& c) {
        Journal::get().events.push_back(b + " after '" + audio().lastUi + "' from " + c.name);
      });
    }
  }
  void open() override {
    screen.get("skip").visible = true;
    Page::open();
    // Written after the base class has finished, so "open" in the journal stands for a completed
    // opening.
    Journal::get().events.push_back("open");
  }
  void next() override { Journal::get().events.push_back("next"); }
  void back() override { Journal::get().events.push_back("back"); }
  void choiceBT_changeValue(int v) override { Journal::get().values.push_back(v); }

 private:
  // The cast is unchecked: it holds as long as the test world gives the shell a SilentAudio, whose
  // lastUi keeps the name of the last click.
  SilentAudio& audio() { return static_cast<SilentAudio&>(shell_.audio()); }
};

class StepperPage : public Probe {
 public:
  using Probe::Probe;
  void open() override {
    Probe::open();
    // The value starts at 2 and moves between 1 and 3. It is set after Probe::open, so opening the
    // page cannot replace it.
    stepper = Stepper{2, 1, 3};
    screen.add(button("last", "choice_last"));
    screen.add(button("more", "choice_next"));
  }
};

// A constant whose initialiser does the registering before the tests run; without it slots 900 to
// 902 would have no page to build.
const bool registered = [] {
  auto probe = [](MainGame& g) -> std::unique_ptr<Page> { return std::make_unique<Probe>(g); };
  SlotRegistry::page(kPageA, probe);
  SlotRegistry::page(kPageB, probe);
  // The title stands in for itself, so a way back to it is seen without the real title page.
  SlotRegistry::page(Slot::Title, probe, 100);
  SlotRegistry::page(kStepperPage, [](MainGame& g) -> std::unique_ptr<Page> {
    return std::make_unique<StepperPage>(g);
  });
  return true;
}();

using ShellNav = ShellWorld;

TEST_F(ShellNav, PageNextThenTurnToLeavesOnlyTheUpperPage) {
  shell().PageNext(kPageA);
  EXPECT_EQ(shell().NowNode(), nullptr) << "no page is current during the fade";
  EXPECT_TRUE(shell().fading());
  EXPECT_EQ(world.audio.lastFx, "effect3");
  // PageNext puts the page in place only when the fade is through; a second is enough, and the
  // page is then current in the lower layer.
  run(1);
  auto l = shell().layers();
  ASSERT_NE(l.lower, nullptr);
  EXPECT_EQ(l.upper, nullptr);
  EXPECT_FALSE(l.upperShown);
  EXPECT_FALSE(l.cover->visible);
  EXPECT_EQ(shell().NowNode(), l.lower);

  shell().TurnTO(kPageB);
  // The layers were copied into l, so they have to be fetched again after each change. No time has
  // passed since TurnTO, which shows that it swaps the pages at once and without a fade.
  l = shell().layers();
  EXPECT_EQ(l.lower, nullptr) << "the year opening is freed";
  ASSERT_NE(l.upper, nullptr);
  EXPECT_TRUE(l.upperShown);
  EXPECT_EQ(shell().NowNode(), l.upper);
  EXPECT_EQ(shell().slot(), kPageB);
}

TEST_F(ShellNav, TurnToThenPageNextPutsThePageBackBelow) {
  shell().TurnTO(kPageA);
  shell().PageNext(kPageB);
  auto l = shell().layers();
  EXPECT_EQ(l.upper, nullptr);
  EXPECT_EQ(l.lower, nullptr);
  EXPECT_TRUE(l.upperShown) << "the upper layer is shown, empty, during the fade";
  EXPECT_TRUE(l.cover->visible);
  run(1);
  l = shell().layers();
  EXPECT_EQ(l.upper, nullptr);
  EXPECT_FALSE(l.upperShown);
  ASSERT_NE(l.lower, nullptr);
  EXPECT_EQ(l.lower->slot, kPageB);
}

TEST_F(ShellNav, PressesDuringTheFadeDoNothing) {
  shell().TurnTO(kPageA);
  // Held as a raw pointer, so it may be used only until the frame ends at advance(0) below.
  Page* old = page();
  shell().PageNext(kPageB);
  // The old page lives on to the end of the frame, but its buttons no longer reach anything.
  ui::Control& next = old->screen.get("next");
  EXPECT_FALSE(shell().accepts(*old, next));
  shell().press(*old, next);
  // A box opened in the middle of the fade, to show that even the topmost overlay is refused while
  // the cover is up.
  shell().msg("提示");
  Overlay* box = shell().Msg();
  EXPECT_FALSE(shell().accepts(*box, box->screen.get("msgBT"))) << "the cover takes every touch";
  world.audio.lastUi.clear();
  shell().advance(0);
  run(1);
  // The two entries are the openings of page A and page B; an accepted press would have put a
  // "next" between them.
  EXPECT_EQ(events(), (std::vector<std::string>{"open", "open"}));
  EXPECT_EQ(world.audio.lastUi, "") << "a refused press makes no click";
}

TEST_F(ShellNav, APressSoundsTheClickItsScreenDeclaredThenRunsItsAnswer) {
  struct Case {
    const char* behaviour;
    std::vector<std::string> events;
    const char* click;  // the last click heard afterwards
  };
  const Case cases[] = {
      {"next", {"next"}, "zhi2"},
      {"back", {"back"}, "zhi2"},
      {"soft", {"soft after 'zhi2' from b_soft"}, "zhi2"},
      {"firm", {"firm after 'zhi' from b_firm"}, "zhi"},
      {"reply", {"reply after 'zhi3' from b_reply"}, "zhi3"},
      {"silent", {"silent after '' from b_silent"}, ""},
      {"nothing", {}, ""},  // a behaviour nobody answers: no click and no effect
  };
  shell().TurnTO(kPageA);
  for (const Case& c : cases) {
    events().clear();
    // Without this clearing the row "silent" would log the 'zhi3' left behind by "reply" instead
    // of an empty sound.
    world.audio.lastUi.clear();
    ui::Control& b = page()->screen.add(button(std::string("b_") + c.behaviour, c.behaviour));
    // Pressed on the shell directly, with no advance afterwards: the answer has to run within the
    // press itself for the checks below to hold.
    shell().press(*page(), b);
    EXPECT_EQ(events(), c.events) << c.behaviour;
    EXPECT_EQ(world.audio.lastUi, c.click) << c.behaviour;
  }
}

TEST_F(ShellNav, AButtonWithoutABehaviourIsAnsweredByItsName) {
  shell().TurnTO(kPageA);
  events().clear();
  ui::Control& b = page()->screen.add(button("firm", ""));
  shell().press(*page(), b);
  EXPECT_EQ(events(), std::vector<std::string>{"firm after 'zhi' from firm"});
}

TEST_F(ShellNav, BackToTitleFades) {
  shell().TurnTO(kPageA);
  shell().advance(0);
  ui::Control& b = page()->screen.add(button("b", "backTitle"));
  shell().press(*page(), b);
  EXPECT_TRUE(shell().fading());
  run(1);
  EXPECT_EQ(shell().slot(), Slot::Title);
}

TEST_F(ShellNav, FreedPageNeverResumesItsAutoWait) {
  gd().is_jump = true;
  shell().TurnTO(kPageA);
  page()->jump_check();
  run(0.5);
  press(*page(), "skip");  // back to manual: the pending second still runs
  shell().TurnTO(kPageB);  // ...unless the page is left first
  // Half a second of the wait is left when the page is turned, so three seconds would bring it
  // out; a surviving wait would add a "next" after the two openings.
  run(3);
  EXPECT_EQ(events(), (std::vector<std::string>{"open", "open"}));
}

TEST_F(ShellNav, AutoModeToggleLabelsHidesAndCountsEveryWait) {
  shell().TurnTO(kPageA);
  Page& p = *page();
  p.screen.add(button("tuomeng", "tuomeng"));
  p.screen.add(button("checkData", "checkData"));
  // The label names the mode a press would switch to, not the one in force: it reads 自动,
  // automatic, in manual mode and 手动, manual, while is_jump is true.
  EXPECT_EQ(p.screen.get("skip").text, "自动");
  press(p, "skip");
  EXPECT_TRUE(gd().is_jump);
  EXPECT_EQ(world.audio.lastUi, "zhi");
  EXPECT_EQ(p.screen.get("skip").text, "手动");
  for (const char* n : {"next", "tuomeng", "checkData"}) EXPECT_FALSE(p.screen.get(n).visible) << n;
  run(0.4);
  gd().FamilyData.makeDream = false;
  press(p, "skip");
  EXPECT_EQ(p.screen.get("skip").text, "自动");
  EXPECT_TRUE(p.screen.get("next").visible);
  EXPECT_TRUE(p.screen.get("checkData").visible);
  EXPECT_FALSE(p.screen.get("tuomeng").visible) << "the dream is sent already";
  // Each switch to automatic starts a second of its own and leaves the earlier one running. The
  // first wait began at 0 and the one started here at 0.4, so they fall due at 1.0 and 1.4; the
  // runs below stop at 1.1, with one "next", and at 1.6, with two.
  press(p, "skip");
  run(0.7);
  EXPECT_EQ(events(), (std::vector<std::string>{"open", "next"})) << "the first second is over";
  run(0.5);
  EXPECT_EQ(events(), (std::vector<std::string>{"open", "next", "next"}));
}

TEST_F(ShellNav, AutoModePageOpensWithItsButtonsHidden) {
  gd().is_jump = true;
  shell().TurnTO(kPageA);
  EXPECT_EQ(page()->screen.get("skip").text, "手动");
  EXPECT_FALSE(page()->screen.get("next").visible);
}

TEST_F(ShellNav, StepperClampsAndAlwaysReports) {
  shell().TurnTO(kStepperPage);
  Page& p = *page();
  for (const char* b : {"more", "more", "last", "last", "last"}) press(p, b);
  // From 2, two steps up give 3 and again 3, then three down give 2, 1 and again 1. The presses at
  // a bound report the unchanged value, hence five entries for five presses.
  EXPECT_EQ(Journal::get().values, (std::vector<int>{3, 3, 2, 1, 1}));
  EXPECT_EQ(world.audio.lastUi, "zhi2");
}

TEST_F(ShellNav, PausedPagesTakeNoInputAndTheirAnimationsStandStill) {
  shell().TurnTO(kPageA);
  Page& p = *page();
  double progress = 0;
  ui::Animation glow;
  glow.name = "glow";
  glow.duration = 2;
  // The callback gets the part of the animation that is done, from 0 to 1, not the seconds.
  glow.apply = [&](double t) { progress = t; };
  p.screen.play(std::move(glow));
  shell().msg("一");
  EXPECT_TRUE(shell().paused());
  EXPECT_FALSE(shell().accepts(p, p.screen.get("next")));
  run(1);
  EXPECT_EQ(progress, 0);
  press(*shell().Msg(), "msgBT");
  EXPECT_FALSE(shell().paused());
  EXPECT_EQ(shell().Msg(), nullptr);
  press(p, "next");
  EXPECT_EQ(events(), (std::vector<std::string>{"open", "next"}));
  run(1);
  // Only the second after the box closed counts: 1 of 2 seconds is 0.5. If the paused second had
  // been counted too, this would be 1.
  EXPECT_DOUBLE_EQ(progress, 0.5);
}

TEST_F(ShellNav, SecondMessageBoxKeepsThePauseUntilTheLastCloses) {
  shell().TurnTO(kPageA);
  shell().msg("一");
  Overlay* first = shell().Msg();
  shell().msg("二");
  Overlay* second = shell().Msg();
  ASSERT_NE(first, second);
  EXPECT_FALSE(shell().accepts(*first, first->screen.get("msgBT"))) << "only the top box listens";
  // Closing the top box hands the input to the one under it, which could not be pressed before,
  // while the pause stands for as long as a box is open.
  press(*second, "msgBT");
  EXPECT_TRUE(shell().paused());
  ASSERT_EQ(shell().layers().overlays.size(), 1u);
  EXPECT_EQ(shell().layers().overlays[0], first);
  press(*first, "msgBT");
  EXPECT_FALSE(shell().paused());
  EXPECT_TRUE(shell().layers().overlays.empty());
}

TEST_F(ShellNav, OverlaysSurvivePageChanges) {
  shell().TurnTO(kPageA);
  shell().msg("留下");
  shell().danmu("成就");
  shell().PageNext(kPageB);
  // Long enough for the fade and well inside the life of a notice, about four seconds, so a
  // missing notice could only be the fault of the page change. Both kinds of change are tried,
  // with a fade here and at once below.
  run(1);
  shell().TurnTO(kPageA);
  shell().advance(0);
  const auto l = shell().layers();
  ASSERT_EQ(l.overlays.size(), 2u);
  EXPECT_EQ(l.overlays[0]->screen.get("msgText").text, "留下");
  EXPECT_EQ(l.overlays[1]->screen.get("danmuText").text, "成就");
}

TEST_F(ShellNav, TalkWaitersOfAFreedPageAreDropped) {
  shell().TurnTO(kPageA);
  shell().showTalk("new05");
  page()->waitTalkEnd([] { Journal::get().events.push_back("talk over A"); });
  shell().TurnTO(kPageB);
  page()->waitTalkEnd([] { Journal::get().events.push_back("talk over B"); });
  shell().advance(0);
  // The talk is fetched anew for every press because the last one frees it. The bound of 1000 ends
  // the test with a failure instead of a hang if the talk never closes.
  for (int i = 0; i < 1000 && shell().Talk(); ++i) press(*shell().Talk(), "talkBT");
  EXPECT_EQ(events(), (std::vector<std::string>{"open", "open", "talk over B"}));
}

TEST_F(ShellNav, StartPlaysMusicAndShowsTheTitleWithoutAFade) {
  shell().start();
  EXPECT_EQ(world.audio.lastBGM, "bgm");
  EXPECT_FALSE(shell().fading());
  EXPECT_EQ(shell().slot(), Slot::Title);
  // With no fade to wait for, the title is current as soon as start returns, in the lower layer
  // where PageNext puts its pages too.
  EXPECT_EQ(shell().layers().lower, shell().NowNode());
}

}  // namespace
}  // namespace qq::test

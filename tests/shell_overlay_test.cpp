// The talk, the message box and the notice.
#include <gtest/gtest.h>

#include <algorithm>

#include "shell_world.h"

namespace qq::test {
namespace {

// Opens talks, message boxes and notices over a logging page and checks who gets the input, who
// holds the pause and when each one goes. SetUp makes sure of a talk with known segments and turns
// to page A, so the journal already holds one "open" when a test begins. That page is registered
// in tests/shell_nav_test.cpp, so the two files have to be linked into one test program.
class Overlays : public ShellWorld {
 protected:
  void SetUp() override {
    auto& talks = world.tables.dialogue;
    // Added only if it is absent, so a table that outlives a single test does not gather copies of
    // the same id.
    if (std::none_of(talks.begin(), talks.end(), [](const Talk& t) { return t.id == "seg"; }))
      talks.push_back(Talk{"seg", {"甲|乙", "丙|", "丁"}});
    shell().TurnTO(kPageA);
  }
  std::string talkText() { return shell().Talk()->screen.get("talkText").text; }
};

TEST_F(Overlays, TalkShowsOneSegmentPerPressAndClosesAfterTheLast) {
  page()->waitTalkEnd([] { Journal::get().events.push_back("talk over"); });
  shell().showTalk("seg");
  ASSERT_NE(shell().Talk(), nullptr);
  EXPECT_TRUE(shell().paused());
  EXPECT_EQ(talkText(), "甲") << "the first segment shows without a press";
  // Bars cut a line into segments, so "甲|乙", "丙|" and "丁" give five: the bar at the end of "丙|"
  // makes an empty one, which takes a press of its own. The first segment is already on show,
  // which leaves four here.
  const char* expected[] = {"乙", "丙", "", "丁"};
  for (const char* text : expected) {
    press(*shell().Talk(), "talkBT");
    ASSERT_NE(shell().Talk(), nullptr);
    EXPECT_EQ(talkText(), text);
    EXPECT_EQ(world.audio.lastUi, "zhi2");
  }
  // The one event is the page's "open" from SetUp; the waiter must not run before the talk has
  // closed.
  EXPECT_EQ(events().size(), 1u) << "still talking";
  press(*shell().Talk(), "talkBT");
  EXPECT_EQ(shell().Talk(), nullptr);
  EXPECT_FALSE(shell().paused());
  EXPECT_TRUE(shell().layers().overlays.empty()) << "the talk is freed at the end of the frame";
  EXPECT_EQ(events().back(), "talk over");
}

TEST_F(Overlays, TalkTakesInputWhileThePagesArePaused) {
  shell().showTalk("seg");
  Overlay& talk = *shell().Talk();
  EXPECT_TRUE(shell().accepts(talk, talk.screen.get("talkBT")));
  EXPECT_FALSE(shell().accepts(*page(), page()->screen.get("next")));
}

TEST_F(Overlays, MessageBoxShowsItsTextAndResumesTheGameWhenClosed) {
  shell().msg("存储失败");
  Overlay* box = shell().Msg();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->screen.get("msgText").text, "存储失败");
  EXPECT_TRUE(shell().paused());
  press(*box, "msgBT");
  EXPECT_EQ(world.audio.lastUi, "zhi2");
  EXPECT_FALSE(shell().paused());
  press(*page(), "next");
  EXPECT_EQ(events().back(), "next") << "the page under it takes input again";
}

TEST_F(Overlays, NoticesFloatAtTheirOwnHeightsAndGoByThemselves) {
  shell().danmu("成就一");
  EXPECT_EQ(world.audio.lastFx, "effect2");
  shell().danmu("成就二");
  const auto l = shell().layers();
  ASSERT_EQ(l.overlays.size(), 2u);
  for (Overlay* o : l.overlays) {
    const ui::Control& t = o->screen.get("danmuText");
    EXPECT_EQ(t.x, 364);
    EXPECT_GE(t.y, 100);
    EXPECT_LT(t.y, 300);
    EXPECT_TRUE(o->screen.playing("move"));
  }
  EXPECT_FALSE(shell().paused()) << "a notice holds no pause";
  // The two runs bracket the notice's life: still there at 3.9 seconds, gone at 4.1.
  run(3.9);
  EXPECT_EQ(shell().layers().overlays.size(), 2u);
  run(0.2);
  EXPECT_TRUE(shell().layers().overlays.empty());
}

TEST_F(Overlays, NoticeKeepsMovingUnderAMessageBox) {
  shell().danmu("成就");
  shell().msg("暂停");
  // The same 4.1 seconds as without a box, so the pause that stops a page's animations does not
  // stretch the life of a notice.
  run(4.1);
  const auto l = shell().layers();
  ASSERT_EQ(l.overlays.size(), 1u);
  EXPECT_EQ(l.overlays[0], shell().Msg());
}

TEST_F(Overlays, NoticeHeightsSpanTheirRange) {
  int low = 1000, high = -1;
  // No time passes in the loop, so the notices pile up and back() is the newest. The starting
  // values 1000 and -1 lie outside the range, so the first notice replaces both; cut to whole
  // numbers, the heights must reach from 100 to 299.
  for (int i = 0; i < 400; ++i) {
    shell().danmu("x");
    const float y = shell().layers().overlays.back()->screen.get("danmuText").y;
    low = std::min(low, static_cast<int>(y));
    high = std::max(high, static_cast<int>(y));
  }
  EXPECT_EQ(low, 100);
  EXPECT_EQ(high, 299);
}

}  // namespace
}  // namespace qq::test

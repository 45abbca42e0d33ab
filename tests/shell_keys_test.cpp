// Esc, Space/Enter and the menu Esc opens, through the shell as the window sends them.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/sound_settings.h"
#include "shell_world.h"

namespace qq::test {
namespace {

class Keys : public ShellWorld {
 protected:
  // The talk is added when the table lacks it, so repeated set-up never leaves two with the same
  // id. Its bar splits the first entry into two screens, which makes three in all: 甲, 乙, 丙.
  void SetUp() override {
    auto& talks = world.tables.dialogue;
    if (std::none_of(talks.begin(), talks.end(), [](const Talk& t) { return t.id == "seg"; }))
      talks.push_back(Talk{"seg", {"甲|乙", "丙"}});
    shell().TurnTO(kPageA);
  }
  // A step of zero seconds follows each key, so the shell settles what the key started while
  // timers such as auto mode's gain no time.
  void key(Key k) {
    shell().key(k);
    shell().advance(0);
  }
  std::size_t count(const std::string& event) {
    return static_cast<std::size_t>(std::count(events().begin(), events().end(), event));
  }
};

TEST_F(Keys, EscapeOpensAndClosesTheMenuWhichPausesThePage) {
  key(Key::Escape);
  Overlay* menu = shell().Menu();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(shell().paused());
  // The page's button is refused while the menu is up, whatever the button's own state.
  EXPECT_FALSE(shell().accepts(*page(), page()->screen.get("next")));
  key(Key::Confirm);
  EXPECT_EQ(count("next"), 0u) << "Enter does not reach the page behind the menu";
  key(Key::Escape);
  EXPECT_EQ(shell().Menu(), nullptr);
  EXPECT_FALSE(shell().paused());
  key(Key::Escape);
  ASSERT_NE(shell().Menu(), nullptr);
  press(*shell().Menu(), "menuGoOn");
  EXPECT_EQ(shell().Menu(), nullptr) << "继续 closes it too";
}

TEST_F(Keys, TheMenuHoldsAutoModeToo) {
  press(*page(), "skip");  // auto mode: the page's next comes a second later
  key(Key::Escape);
  ASSERT_NE(shell().Menu(), nullptr);
  // Five seconds is well past the one-second delay, so a timer still running behind the menu would
  // have pressed next by now.
  run(5);
  EXPECT_EQ(count("next"), 0u) << "auto mode played on behind the menu";
  key(Key::Escape);
  // Slightly more than a second leaves room for rounding, yet is too short for a second press, so
  // the count must be exactly 1.
  run(1.01);
  EXPECT_EQ(count("next"), 1u);
}

TEST_F(Keys, EscapeClosesWhatIsOpenBeforeItOpensTheMenu) {
  // The callback is registered before the talk opens, and its journal entry shows that skipping
  // ends the talk the same way as reading it through, once and not twice.
  page()->waitTalkEnd([] { Journal::get().events.push_back("talk over"); });
  shell().showTalk("seg");
  key(Key::Escape);
  EXPECT_EQ(shell().Talk(), nullptr) << "Esc skips the whole talk";
  EXPECT_EQ(count("talk over"), 1u) << "and what waits for its end runs";
  EXPECT_EQ(shell().Menu(), nullptr);

  // A message box takes Esc in the same way: the key that closes it must not go on to open the
  // menu.
  shell().msg("存储失败");
  key(Key::Escape);
  EXPECT_EQ(shell().Msg(), nullptr);
  EXPECT_EQ(shell().Menu(), nullptr);
  EXPECT_FALSE(shell().paused());
}

TEST_F(Keys, TheSkipButtonEndsATalkAtOnce) {
  page()->waitTalkEnd([] { Journal::get().events.push_back("talk over"); });
  shell().showTalk("seg");
  // One press first moves the talk on, so the skip is tried from the middle and not from its first
  // screen.
  press(*shell().Talk(), "talkBT");
  press(*shell().Talk(), "talkSkip");
  EXPECT_EQ(shell().Talk(), nullptr);
  EXPECT_FALSE(shell().paused());
  EXPECT_EQ(count("talk over"), 1u);
}

TEST_F(Keys, ConfirmPressesTheButtonOnTop) {
  shell().showTalk("seg");
  // Three presses use up the talk: the first goes from 甲 to 乙, the second to 丙, the third closes
  // it.
  key(Key::Confirm);
  EXPECT_EQ(shell().Talk()->screen.get("talkText").text, "乙");
  key(Key::Confirm);
  key(Key::Confirm);
  EXPECT_EQ(shell().Talk(), nullptr);
  EXPECT_EQ(count("next"), 0u) << "the talk's last press is not also the page's";

  shell().msg("存储失败");
  key(Key::Confirm);
  EXPECT_EQ(shell().Msg(), nullptr);
  EXPECT_EQ(count("next"), 0u);

  // With nothing open above it, the page finally gets the key, and next is counted for the first
  // time.
  key(Key::Confirm);
  EXPECT_EQ(count("next"), 1u);
  press(*page(), "skip");  // auto mode hides next: Enter has nothing to press
  key(Key::Confirm);
  EXPECT_EQ(count("next"), 1u);
}

TEST_F(Keys, NoMenuWhereNoGameIsBehindItNorDuringAFade) {
  // The key comes while the change to the other page is still fading; the second run afterwards
  // lets the fade finish before the title is tried.
  shell().PageNext(kPageB);
  key(Key::Escape);
  EXPECT_EQ(shell().Menu(), nullptr) << "during the fade";
  run(1);
  shell().start();  // the title
  key(Key::Escape);
  EXPECT_EQ(shell().Menu(), nullptr);
  shell().boot();  // the agreement
  key(Key::Escape);
  EXPECT_EQ(shell().Menu(), nullptr);
}

TEST_F(Keys, TheMenuGoesToTheTitleQuitsAndSwitchesTheSound) {
  key(Key::Escape);
  press(*shell().Menu(), "menuSound");
  // The sound settings are a second view within the same overlay, so this reference stays good
  // while the views switch. It must not be used once menuGoOn has closed the menu.
  Overlay& menu = *shell().Menu();
  EXPECT_FALSE(menu.screen.get("menuTitle").visible);
  ASSERT_TRUE(menu.screen.get("menuMusic").visible);
  EXPECT_EQ(menu.screen.get("menuMusic").text, "开启");
  press(menu, "menuMusic");
  EXPECT_EQ(menu.screen.get("menuMusic").text, "关闭");
  // The button's text alone would not prove the switch works, so the audio level is checked as
  // well.
  EXPECT_EQ(world.audio.getBGM(), kOffDb);
  press(menu, "menuSoundBack");
  EXPECT_TRUE(menu.screen.get("menuTitle").visible);

  press(menu, "menuQuit");
  EXPECT_EQ(world.platform.quits, 1);
  // Asking to quit leaves the menu open here, so it is closed by hand to let the next Esc open a
  // new one.
  press(menu, "menuGoOn");

  shell().danmu("成就达成");  // a notice does not pause, so the menu opens over it
  key(Key::Escape);
  ASSERT_NE(shell().Menu(), nullptr);
  press(*shell().Menu(), "menuTitle");
  run(1);
  EXPECT_EQ(shell().slot(), Slot::Title);
  // The notice was still open when the title was chosen, so this also covers overlays other than
  // the menu.
  EXPECT_TRUE(shell().layers().overlays.empty()) << "nothing of the game stays open";
  EXPECT_FALSE(shell().paused());
}

}  // namespace
}  // namespace qq::test

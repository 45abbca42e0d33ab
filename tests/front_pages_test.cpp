// The screens before the game and around the title, driven through the real shell headless.
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "core/atomic_file.h"
#include "game/sound_settings.h"
#include "support/world.h"

namespace qq::test {
namespace {

// The three checks are made right after the press, with no time passed: the platform recorded one
// request, the slot is unchanged and nothing asked to quit.
TEST(AgreementScreen, LinkOpensTheAgreementAndStays) {
  World w;
  w.shell.boot();
  ASSERT_EQ(w.shell.slot(), Slot::Agreement);
  ASSERT_TRUE(w.press("LinkButton"));
  EXPECT_EQ(w.platform.opened, (std::vector<std::string>{"agreement.html"}));
  EXPECT_EQ(w.shell.slot(), Slot::Agreement);
  EXPECT_EQ(w.platform.quits, 0);
}

// Each case gets its own World, with the browser's behaviour set before boot. The request is
// recorded in all three cases, even with no browser, so only the slot tells them apart.
TEST(AgreementScreen, WhereNoBrowserTakesTheAgreementTheGameShowsItOnAPageOfItsOwn) {
  using Browser = test::RecordingPlatform::Browser;
  for (const auto& [browser, slot] : {std::pair{Browser::Opens, Slot::Agreement},
                                      std::pair{Browser::Missing, Slot::AgreementText},
                                      std::pair{Browser::FailsLater, Slot::AgreementText}}) {
    World w;
    w.platform.browser = browser;
    w.shell.boot();
    ASSERT_TRUE(w.press("LinkButton"));
    w.advance(2.1);  // the opener has had its time to find a browser
    EXPECT_EQ(w.platform.opened, (std::vector<std::string>{"agreement.html"}));
    EXPECT_EQ(w.shell.slot(), slot) << static_cast<int>(browser);
  }
}

TEST(AgreementScreen, ItsOwnPageShowsASectionAtATimeAndAnswersLikeTheAgreement) {
  World w;
  w.platform.browser = test::RecordingPlatform::Browser::Missing;
  w.shell.boot();
  ASSERT_TRUE(w.press("LinkButton"));
  ASSERT_EQ(w.shell.slot(), Slot::AgreementText);
  // The expected texts come from the loaded tables, so rewording the agreement doesn't break the
  // test. It needs three sections because index 2 is pressed below.
  const auto& sections = w.gd.tables().texts.agreement;
  ASSERT_GE(sections.size(), 3u);
  EXPECT_EQ(w.text("head"), sections[0].head);
  EXPECT_TRUE(w.text("body").starts_with(sections[0].body + "\n\n")) << "and how to read on";
  for (std::size_t i = 0; i < sections.size(); ++i)
    EXPECT_EQ(w.get("section", static_cast<int>(i)).text, sections[i].head);
  // Section buttons are numbered from 0, so with three sections the last is 2 and looking up 3
  // must find nothing.
  EXPECT_EQ(w.find("section", static_cast<int>(sections.size())), nullptr);
  ASSERT_TRUE(w.press("section", 2));
  EXPECT_EQ(w.text("head"), sections[2].head);
  EXPECT_EQ(w.text("body"), sections[2].body);
  EXPECT_TRUE(w.get("section", 2).pressed);
  EXPECT_FALSE(w.get("section", 0).pressed);

  w.shell.key(Key::Escape);  // no menu before the game
  EXPECT_EQ(w.shell.Menu(), nullptr);
  ASSERT_TRUE(w.press("back"));
  EXPECT_EQ(w.shell.slot(), Slot::Agreement);
  // With no browser the link leads straight to the page again, so the no and yes below are pressed
  // there and not on the agreement screen.
  ASSERT_TRUE(w.press("LinkButton"));
  ASSERT_TRUE(w.press("no"));
  // The test platform only counts the quit, so the game runs on and yes can still be pressed
  // afterwards.
  EXPECT_EQ(w.platform.quits, 1);
  ASSERT_TRUE(w.press("yes"));
  EXPECT_EQ(w.shell.slot(), Slot::Opening);
}

TEST(AgreementScreen, NoQuitsAndYesOpensTheOpeningScreen) {
  World w;
  w.shell.boot();
  ASSERT_TRUE(w.press("no"));
  EXPECT_EQ(w.platform.quits, 1);
  ASSERT_TRUE(w.press("yes"));
  w.shell.advance(0);
  EXPECT_EQ(w.shell.slot(), Slot::Opening);
  EXPECT_NE(w.shell.NowNode(), nullptr);
}

// Leaves each test at the opening screen with none of its time used up, so the seconds a test
// advances count from the moment the screen appears.
struct OpeningFixture : ::testing::Test {
  OpeningFixture() {
    w.shell.boot();
    w.press("yes");
    w.shell.advance(0);
  }
  World w;
};

// The steps add up to 1.9 + 0.15 = 2.05 seconds, one check on either side of the two-second mark.
// A press on the hidden button reports false.
TEST_F(OpeningFixture, StartButtonComesAfterTwoSecondsAndEarlierPressesDoNothing) {
  EXPECT_FALSE(w.get("GameStartBT").visible);
  EXPECT_FALSE(w.press("GameStartBT"));
  w.advance(1.9);
  EXPECT_FALSE(w.get("GameStartBT").visible);
  w.advance(0.15);
  EXPECT_TRUE(w.get("GameStartBT").visible);
  EXPECT_TRUE(w.get("bg").visible);
  EXPECT_FALSE(w.get("showstory").visible);
}

// One button does both steps: the first press swaps the picture for the story, the second leaves
// for the title. The music count must still be 0 between them, since the music starts only with
// the second.
TEST_F(OpeningFixture, TwoPressesShowTheStoryThenEnterTheShell) {
  w.advance(2.05);
  ASSERT_TRUE(w.press("GameStartBT"));
  EXPECT_FALSE(w.get("bg").visible);
  EXPECT_FALSE(w.get("tap").visible);
  EXPECT_TRUE(w.get("showstory").visible);
  EXPECT_TRUE(w.get("showstory_text").visible);
  EXPECT_NE(w.get("showstory_text").text.find(test::realTables().texts.opening_story.front()),
            std::string::npos);
  EXPECT_EQ(w.audio.lastUi, "zhi");
  EXPECT_EQ(w.audio.bgmStarts, 0);
  ASSERT_TRUE(w.press("GameStartBT"));
  w.shell.advance(0);
  EXPECT_EQ(w.shell.slot(), Slot::Title);
  EXPECT_EQ(w.audio.lastBGM, "bgm");
  EXPECT_EQ(w.get("gameTitle").text, test::realTables().texts.title);
}

// Uses start() where the opening tests use boot(), which puts the shell at the title without
// passing the agreement. Tests that need a save write it after this and before pressing YesData.
struct TitleFixture : ::testing::Test {
  TitleFixture() { w.shell.start(); }
  World w;
};

TEST_F(TitleFixture, StartWithoutASaveTellsTheFirstTalkThenFoundsAFamily) {
  ASSERT_TRUE(w.press("YesData"));
  ASSERT_NE(w.shell.Talk(), nullptr);
  w.advance(2);
  EXPECT_EQ(w.shell.slot(), Slot::Title) << "the new game waits for the talk";
  w.closeTalk();
  EXPECT_TRUE(w.until(Slot::Surname));
}

// Builds its own World instead of using the fixture, because the save must exist before start().
// Years before the common era are negative: -112 is shown as 公元前 112 年. The second world, with no
// save, must leave the line empty.
TEST(Title, NamesTheClanInProgressUnderTheStartButton) {
  World w;
  w.gd.FamilyData.name = "王";
  w.gd.FamilyData.year = -112;
  w.gd.FamilyData.savename = "王氏";
  w.gd._savedata();
  w.gd.FamilyData = FamilyRecord{};  // a fresh start knows the clan from its file only
  w.shell.start();
  EXPECT_EQ(w.text("YesData"), "开始游戏");
  EXPECT_EQ(w.text("clan"), "续写王氏家族 · 公元前 112 年");
  World none;
  none.shell.start();
  EXPECT_EQ(none.text("clan"), "");
}

TEST_F(TitleFixture, StartWithASaveContinuesTheYear) {
  w.gd.FamilyData.savename = "王氏";
  w.gd._savedata();
  w.gd.FamilyData.savename.clear();  // memory forgets; the start reloads from the file
  ASSERT_TRUE(w.press("YesData"));
  EXPECT_EQ(w.shell.Talk(), nullptr);
  EXPECT_EQ(w.audio.lastBGM, "start");
  EXPECT_EQ(w.gd.FamilyData.savename, "王氏");
  EXPECT_TRUE(w.until(Slot::YearOpening));
}

TEST_F(TitleFixture, ContinuingWithoutEventTargetsDrawsThemAfreshAndPlaysOn) {
  // A reference to the game's own record, not a copy, so the checks on f.record at the end see
  // what the continued game wrote.
  FamilyRecord& f = w.gd.FamilyData;
  f = FamilyRecord{};
  f.name = "王";
  f.savename = "王氏";
  f.year = -200;  // past the first year's guidance talk
  f.skill = {50, 50, 50, 50, 50, 50, 50};
  // The head is marked in two places, as foundQuickly does: identity on the person, and the
  // person's id under "1" in the tree.
  const int head = test::addMember(w.gd, Sex::Man, 30, "", 1);
  w.gd.npc(head).identity = true;
  f.treeData.set("1", head);
  w.gd._savedata();  // the game is saved, its event targets never were
  ASSERT_FALSE(std::filesystem::exists(w.dir.path() / kEventFile));

  ASSERT_TRUE(w.press("YesData"));
  EXPECT_EQ(w.get("msgText").text, "还未生成任何事件");
  const Tables& t = test::realTables();
  // One press has to fill all three target lists to the length of their tables and write the event
  // file. The message box stays open over the year's opening until msgBT is pressed.
  EXPECT_EQ(w.gd.events.MYTargetData.size(), t.TargetData.size());
  EXPECT_EQ(w.gd.events.MYTargetData_wang.size(), t.TargetData_wang.size());
  EXPECT_EQ(w.gd.events.MYTargetData_child.size(), t.TargetData_child.size());
  EXPECT_TRUE(std::filesystem::exists(w.dir.path() / kEventFile));
  ASSERT_TRUE(w.until(Slot::YearOpening));
  ASSERT_TRUE(w.press("msgBT"));
  ASSERT_TRUE(w.press("next"));
  w.advance(1);
  EXPECT_NE(w.shell.slot(), Slot::YearlyKeywords) << "the keywords page moved on";
  ASSERT_FALSE(f.record.empty());
  EXPECT_NE(f.record.front().find("的年度关键词"), std::string::npos) << f.record.front();
}

// Pressing del only asks. Confirming empties the save name both in memory and in the file, which
// the last press shows: YesData brings up the first talk of a new game instead of continuing 王氏.
TEST_F(TitleFixture, DeleteAsksFirstThenEmptiesTheSaveNameAndTheNextStartIsANewGame) {
  w.gd.FamilyData.name = "王";
  w.gd.FamilyData.savename = "王氏";
  w.gd._savedata();
  ASSERT_TRUE(w.press("del"));
  EXPECT_NE(w.text("confirmText").find("王氏家族"), std::string::npos) << w.text("confirmText");
  ASSERT_TRUE(w.press("cancel"));
  w.shell.advance(0);
  EXPECT_EQ(w.gd.FamilyData.savename, "王氏") << "取消 deletes nothing";
  EXPECT_EQ(w.shell.Msg(), nullptr);
  ASSERT_TRUE(w.press("del"));
  ASSERT_TRUE(w.press("confirmYes"));
  ASSERT_NE(w.shell.Msg(), nullptr);
  EXPECT_EQ(w.get("msgText").text, "可以开始抒写新家族历史了");
  EXPECT_TRUE(w.gd.FamilyData.savename.empty());
  EXPECT_TRUE(w.press("msgBT"));
  w.shell.advance(0);
  ASSERT_TRUE(w.press("YesData"));
  EXPECT_NE(w.shell.Talk(), nullptr) << "the file kept the empty save name";
}

// A press leaves the title, so each case starts a fresh World. The fade is checked right after the
// press, and until() then runs the shell to the new slot.
TEST_F(TitleFixture, SideButtonsLeadToTheirSlots) {
  struct Case {
    const char* button;
    Slot slot;
  };
  for (const Case c : {Case{"sys", Slot::SoundSettings}, Case{"FamilyRecord", Slot::HallOfFame},
                       Case{"chengjiu", Slot::Achievements}}) {
    World fresh;
    fresh.shell.start();
    ASSERT_TRUE(fresh.press(c.button)) << c.button;
    EXPECT_TRUE(fresh.shell.fading()) << c.button;
    EXPECT_TRUE(fresh.until(c.slot)) << c.button;
  }
}

struct SettingsFixture : ::testing::Test {
  SettingsFixture() { open(); }
  // Returns void because ASSERT_TRUE leaves the function with a plain return, which a constructor
  // can't contain. The constructor and the reopening test both call it.
  void open() {
    w.shell.PageNext(Slot::SoundSettings);
    ASSERT_TRUE(w.until(Slot::SoundSettings));
  }
  // Without a file this gives a JSON null, which equals no object, so a comparison fails cleanly
  // instead of parse throwing on missing bytes.
  nlohmann::json kept() {
    auto bytes = readWholeFile(w.dir.path() / kSettingsFile);
    return bytes ? nlohmann::json::parse(*bytes) : nlohmann::json();
  }
  World w;
};

TEST_F(SettingsFixture, OpensOnWithoutBecomingTheCurrentPage) {
  EXPECT_EQ(w.shell.NowNode(), nullptr);
  EXPECT_EQ(w.get("MU_BT").text, "开启");
  EXPECT_EQ(w.get("SE_BT").text, "开启");
}

// In these tests a volume of -80 means off and 0 means on. The settings file must hold both
// switches after a press, not just the changed one.
TEST_F(SettingsFixture, MusicSwitchSilencesTheMusicPlayerOnly) {
  ASSERT_TRUE(w.press("MU_BT"));
  EXPECT_EQ(w.get("MU_BT").text, "关闭");
  EXPECT_EQ(w.audio.getBGM(), -80);
  EXPECT_EQ(w.audio.getVOl_fx(), 0);
  EXPECT_EQ(w.audio.getVOl_ui(), 0);
  EXPECT_EQ(w.audio.lastUi, "zhi2");
  EXPECT_EQ(kept(), (nlohmann::json{{"music", false}, {"effects", true}}));
  ASSERT_TRUE(w.press("MU_BT"));
  EXPECT_EQ(w.get("MU_BT").text, "开启");
  EXPECT_EQ(w.audio.getBGM(), 0);
}

// One switch drives two volumes, effects and interface clicks, while the music stays at 0.
TEST_F(SettingsFixture, EffectsSwitchSilencesEffectsAndClicks) {
  ASSERT_TRUE(w.press("SE_BT"));
  EXPECT_EQ(w.get("SE_BT").text, "关闭");
  EXPECT_EQ(w.audio.getVOl_fx(), -80);
  EXPECT_EQ(w.audio.getVOl_ui(), -80);
  EXPECT_EQ(w.audio.getBGM(), 0);
  EXPECT_EQ(kept(), (nlohmann::json{{"music", true}, {"effects", false}}));
}

// Goes by way of the title so that the page is built anew; its labels must then follow the kept
// state rather than their opening text.
TEST_F(SettingsFixture, ReopeningShowsWhatTheLastPressesLeft) {
  ASSERT_TRUE(w.press("SE_BT"));
  ASSERT_TRUE(w.press("backTitle"));
  ASSERT_TRUE(w.until(Slot::Title));
  open();
  EXPECT_EQ(w.get("MU_BT").text, "开启");
  EXPECT_EQ(w.get("SE_BT").text, "关闭");
}

// The first player and its settings are gone when the block ends. The second player has never been
// toggled, so its -80 can only come from the file in the directory both share.
TEST(SoundSettings, TheChoiceSurvivesARestart) {
  TempDir data("qq-front-");
  {
    SilentAudio audio;
    SoundSettings sm(audio, data.path());
    EXPECT_FALSE(sm.toggleMusic());
  }
  SilentAudio audio;
  SoundSettings(audio, data.path()).restore();
  EXPECT_EQ(audio.getBGM(), -80);
  EXPECT_EQ(audio.getVOl_fx(), 0);
  EXPECT_EQ(audio.getVOl_ui(), 0);
}

// The three contents fail at different depths: not JSON, JSON that is no object, and an object
// whose values aren't booleans. Both volumes are first set to -80, so reading 0 afterwards proves
// that restore() set them.
TEST(SoundSettings, AnUnreadableFileLeavesEverythingOn) {
  for (const char* bytes : {"not json", "[1,2]", R"({"music": "no", "effects": 0})"}) {
    TempDir data("qq-front-");
    ASSERT_TRUE(writeFileAtomic(data.path() / kSettingsFile, bytes));
    SilentAudio audio;
    audio.setBGM(-80);
    audio.setVOl_fx(-80);
    SoundSettings(audio, data.path()).restore();
    EXPECT_EQ(audio.getBGM(), 0) << bytes;
    EXPECT_EQ(audio.getVOl_fx(), 0) << bytes;
  }
}

// The empty path stands for no data directory. Toggling returns the new state, false and then
// true, and must still move the volume.
TEST(SoundSettings, WithoutADataDirectoryNothingIsWritten) {
  SilentAudio audio;
  SoundSettings sm(audio, {});
  EXPECT_FALSE(sm.toggleEffects());
  EXPECT_EQ(audio.getVOl_ui(), -80);
  EXPECT_TRUE(sm.toggleEffects());
  EXPECT_EQ(audio.getVOl_ui(), 0);
}

}  // namespace
}  // namespace qq::test

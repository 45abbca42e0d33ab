// Exact replays: a clan played by the bot, with or without a restart, plays again from its save
// into the very same record; a changed input or an unrecorded clan is caught, not papered over.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <optional>
#include <string>
#include <vector>

#include "app/sim_bot.h"
#include "app/sim_replay.h"
#include "core/atomic_file.h"
#include "core/temp_dir.h"
#include "game/saves.h"

namespace qq::test {
namespace {

using sim::Assets;
using sim::Session;

Assets& assets() {
  static Assets a(QQ_RES_DIR);
  return a;
}

// What a player's data folder would hold after the latest save: the record and its targets.
struct LastSave {
  FamilyRecord record;
  EventTargets events;
};

void keepSaves(Session& s, std::optional<LastSave>& into) {
  s.gd.onSave = [&into](const GameData& gd) { into = LastSave{gd.FamilyData, gd.events}; };
}

LastSave playToEnd(std::uint64_t seed, sim::Style style) {
  Session s(assets(), seed, {});
  std::optional<LastSave> last;
  keepSaves(s, last);
  sim::GameOptions opt;
  opt.style = style;
  const sim::GameResult r = sim::playGame(s, seed, opt);
  EXPECT_TRUE(r.ok()) << r.problem;
  return *last;
}

// The first clan from `firstSeed` on that lives a few hundred years: which seed that is moves
// whenever the event tables are retuned, and a short game would prove little.
LastSave playLongGame(std::uint64_t firstSeed, sim::Style style) {
  constexpr int kFewCenturies = 250;
  LastSave saved = playToEnd(firstSeed, style);
  for (std::uint64_t seed = firstSeed + 1;
       saved.record.last < kFewCenturies && seed < firstSeed + 40; ++seed)
    saved = playToEnd(seed, style);
  EXPECT_GE(saved.record.last, kFewCenturies) << "no clan of a few hundred years in 40 seeds";
  return saved;
}

struct Played {
  const char* name;
  std::uint64_t seed;
  sim::Style style;
};

class ReplayOfAGame : public ::testing::TestWithParam<Played> {};

TEST_P(ReplayOfAGame, GivesTheSameChronicleAndRecord) {
  const LastSave saved = playLongGame(GetParam().seed, GetParam().style);
  ASSERT_FALSE(::testing::Test::HasFailure());
  ASSERT_TRUE(saved.record.ended()) << "the game was played to its end";

  const sim::ReplayOutcome r = sim::replayClan(assets(), saved.record);
  ASSERT_TRUE(r.ok()) << r.problem;
  EXPECT_EQ(r.record.record, saved.record.record);
  EXPECT_EQ(sim::firstDifference(r.record, saved.record), "");
  // The save it came from went through the file format too.
  FamilyRecord decoded;
  ASSERT_TRUE(saves::decodeSave(saves::encodeSave(saved.record), decoded));
  EXPECT_EQ(sim::replayClan(assets(), decoded).record.record, saved.record.record);
}

INSTANTIATE_TEST_SUITE_P(BothPolicies, ReplayOfAGame,
                         ::testing::Values(Played{"Passive", 11, sim::Style::Passive},
                                           Played{"Active", 1, sim::Style::Active}),
                         [](const auto& info) { return std::string(info.param.name); });

// A clan of the active player that the program was closed on some way into the game, and that a
// second run continued from what the disk held for another century.
FamilyRecord playWithARestart() {
  // The first run stops at a page change some way into the game, with draws made since its last
  // save; the second starts like a new process from what the disk held.
  std::optional<LastSave> first;
  {
    Session s(assets(), 6, {});
    keepSaves(s, first);
    sim::GameOptions opt;
    opt.style = sim::Style::Active;
    opt.watch = [&s](MainGame&, Slot slot) {
      return !(slot == Slot::YearClose && s.gd.FamilyData.last >= 120);
    };
    sim::playGame(s, 6, opt);
  }
  if (!first) {
    ADD_FAILURE() << "the first run saved nothing";
    return {};
  }
  EXPECT_FALSE(first->record.ended()) << "the first run should stop with the clan alive";

  std::optional<LastSave> second;
  Session s(assets(), 999, {});
  keepSaves(s, second);
  s.gd.files().preload(StoreId::Save, saves::encodeSave(first->record));
  s.gd.files().preload(StoreId::Events, saves::encodeEvents(first->events));
  sim::GameOptions opt;
  opt.style = sim::Style::Active;
  // A century after the restart is enough to show the stream went on; a clan that lives to 1600
  // would copy its whole record at every save and take minutes under the sanitizers.
  const int stopAt = first->record.last + 100;
  opt.watch = [&s, stopAt](MainGame&, Slot slot) {
    return !(slot == Slot::YearClose && s.gd.FamilyData.last >= stopAt);
  };
  EXPECT_TRUE(sim::playGame(s, 999, opt).ok());
  if (!second) {
    ADD_FAILURE() << "the second run saved nothing";
    return {};
  }
  EXPECT_GT(second->record.last, first->record.last + 50);
  return second->record;
}

TEST(Replay, FollowsAGameContinuedAfterARestart) {
  const FamilyRecord saved = playWithARestart();
  ASSERT_FALSE(::testing::Test::HasFailure());
  const auto resumes = std::count_if(saved.inputs.begin(), saved.inputs.end(),
                                     [](const auto& e) { return e[0] == InputResume; });
  EXPECT_EQ(resumes, 1);

  const sim::ReplayOutcome r = sim::replayClan(assets(), saved);
  ASSERT_TRUE(r.ok()) << r.problem;
  EXPECT_EQ(r.record.record, saved.record);
  EXPECT_EQ(sim::firstDifference(r.record, saved), "");
}

// A clan founded after earlier clans reached goals makes no notice, and none of its draws, for
// them: its replay must find the store as that run found it.
TEST(Replay, FollowsAClanFoundedAfterOthersReachedGoals) {
  auto play = [](const std::optional<Chengjiu>& reached) {
    Session s(assets(), 11, {});
    if (reached) s.gd.files().preload(StoreId::Chengjiu, saves::encodeChengjiu(*reached));
    std::optional<LastSave> last;
    keepSaves(s, last);
    sim::GameOptions opt;
    opt.watch = [&s](MainGame&, Slot slot) {
      return !(slot == Slot::YearClose && s.gd.FamilyData.last >= 150);
    };
    EXPECT_TRUE(sim::playGame(s, 11, opt).ok());
    return last ? last->record : FamilyRecord{};
  };
  Chengjiu all{};
  all.fill(true);
  const FamilyRecord after = play(all);
  ASSERT_NE(after.draws, play(std::nullopt).draws) << "the goals reached before changed nothing";

  const sim::ReplayOutcome r = sim::replayClan(assets(), after);
  ASSERT_TRUE(r.ok()) << r.problem;
  EXPECT_EQ(sim::firstDifference(r.record, after), "");
}

// The topmost screen with a control of that name that takes a press now, pressed as the window
// would press it.
bool pressOn(MainGame& shell, const std::string& name) {
  const MainGame::Layers l = shell.layers();
  std::vector<ScreenObject*> screens(l.overlays.rbegin(), l.overlays.rend());
  if (l.upper) screens.push_back(l.upper);
  if (l.lower) screens.push_back(l.lower);
  for (ScreenObject* o : screens)
    for (ui::Control& c : o->screen.controls)
      if (c.name == name && c.visible && shell.accepts(*o, c)) {
        shell.press(*o, c);
        return true;
      }
  return false;
}

bool hasTag(const FamilyRecord& f, InputTag tag) {
  return std::any_of(f.inputs.begin(), f.inputs.end(),
                     [tag](const auto& e) { return e[0] == tag; });
}

TEST(Replay, FollowsEveryKindOfInput) {
  // The bot plays a few years, then a player leaves the chain for the menu, the clan register and
  // the chronicle book, with every kind of input, and the bot plays on for a while.
  constexpr std::uint64_t kSeed = 6;
  std::optional<LastSave> last;
  Session s(assets(), kSeed, {});
  keepSaves(s, last);
  MainGame& shell = s.shell;
  sim::GameOptions opt;
  opt.style = sim::Style::Active;
  opt.watch = [&s](MainGame&, Slot slot) {
    return !(slot == Slot::YearOpening && s.gd.FamilyData.last >= 6);
  };
  ASSERT_TRUE(sim::playGame(s, kSeed, opt).ok());
  ASSERT_EQ(shell.slot(), Slot::YearOpening);

  // In auto mode: to manual mode and off the page before its second is over.
  const bool wasAuto = s.gd.is_jump;
  if (wasAuto) {
    ASSERT_TRUE(pressOn(shell, "skip"));
  }
  ASSERT_TRUE(pressOn(shell, "checkData"));
  ASSERT_EQ(shell.slot(), Slot::FamilyInfo);
  shell.key(Key::Escape);
  ASSERT_NE(shell.Menu(), nullptr);
  shell.advance(2.0);  // the menu holds the clock
  shell.key(Key::Escape);
  ASSERT_EQ(shell.Menu(), nullptr);

  ASSERT_TRUE(pressOn(shell, "clanTree"));
  ASSERT_EQ(shell.slot(), Slot::ClanRegister);
  Page& reg = *shell.NowNode();
  shell.text(s.gd.FamilyData.name);
  shell.pageKey("enter");
  ui::Control& tree = reg.screen.get("tree");
  shell.pointer(reg, tree, {ui::PointerInput::Drag, 300, 200, 40, 25});
  ui::PointerInput turn{ui::PointerInput::Wheel, 300, 200};
  turn.steps = 1.5f;
  shell.pointer(reg, tree, turn);
  shell.pageKey("home");
  // The head's box is where the view centres on him: the click opens his card.
  shell.pointer(reg, tree, {ui::PointerInput::Click, tree.w / 2, tree.h / 2});
  ASSERT_TRUE(shell.paused()) << "the click should open a card";
  shell.advance(0.5);
  shell.key(Key::Escape);
  ASSERT_FALSE(shell.paused());

  ASSERT_TRUE(pressOn(shell, "back"));
  ASSERT_TRUE(pressOn(shell, "historyBook"));
  ASSERT_EQ(shell.slot(), Slot::HistoryBook);
  shell.wheel(2);
  shell.pageKey("down");
  shell.text("年");
  shell.pageKey("backspace");
  ASSERT_TRUE(pressOn(shell, "back"));
  ASSERT_TRUE(pressOn(shell, "back"));
  ASSERT_EQ(shell.slot(), Slot::YearOpening);
  if (wasAuto) {
    ASSERT_TRUE(pressOn(shell, "skip"));
  }

  const int stopAt = s.gd.FamilyData.last + 30;
  opt.fromTitle = false;
  opt.watch = [&s, stopAt](MainGame&, Slot slot) {
    return !(slot == Slot::YearClose && s.gd.FamilyData.last >= stopAt);
  };
  ASSERT_TRUE(sim::playGame(s, kSeed, opt).ok());
  ASSERT_TRUE(last);
  const FamilyRecord& saved = last->record;
  for (InputTag tag : {InputKey, InputWheel, InputText, InputPageKey, InputPointer})
    EXPECT_TRUE(hasTag(saved, tag)) << "input tag " << static_cast<int>(tag) << " never recorded";

  const sim::ReplayOutcome r = sim::replayClan(assets(), saved);
  ASSERT_TRUE(r.ok()) << r.problem;
  EXPECT_EQ(r.record.record, saved.record);
  EXPECT_EQ(sim::firstDifference(r.record, saved), "");

  // Without the pointer, no card opens; the Esc meant for it opens the menu instead, and the
  // press that followed finds the game paused.
  FamilyRecord noPointer = saved;
  noPointer.inputs.rewrite(
      [](auto& in) { std::erase_if(in, [](const auto& e) { return e[0] == InputPointer; }); });
  EXPECT_FALSE(sim::replayClan(assets(), noPointer).ok());
}

TEST(Replay, TheHallOfFameKeepsEachClansClosingSaveToPlayAgain) {
  const TempDir dir("qq-replays-");
  const std::filesystem::path stray = dir.path() / kReplayDir / "00000000000000ff.dat";
  std::filesystem::create_directories(stray.parent_path());
  writeFileAtomic(stray, "a clan no longer on the list");

  Session s(assets(), 4, dir.path());
  sim::GameOptions opt;
  ASSERT_TRUE(sim::playGame(s, 4, opt).ok());
  s.gd.files().readHistory(s.gd.history);
  const auto entry =
      std::find_if(s.gd.history.begin(), s.gd.history.end(),
                   [&](const HallEntry& e) { return e.clanid == s.gd.FamilyData.clanid; });
  ASSERT_NE(entry, s.gd.history.end()) << "the clan is on the hall of fame";
  const std::filesystem::path kept = s.gd.files().replayOf(*entry);
  const std::optional<std::string> bytes = readWholeFile(kept);
  ASSERT_TRUE(bytes) << kept;
  FamilyRecord record, closing;
  ASSERT_TRUE(saves::decodeSave(*bytes, record));
  ASSERT_TRUE(saves::decodeSaveFiles(readWholeFile(dir.path() / kSaveFile).value_or(""),
                                     readWholeFile(dir.path() / kJournalFile).value_or(""),
                                     closing));
  EXPECT_EQ(sim::firstDifference(record, closing), "") << "the closing save itself";
  EXPECT_FALSE(std::filesystem::exists(stray));

  const sim::ReplayOutcome r = sim::replayClan(assets(), record);
  ASSERT_TRUE(r.ok()) << r.problem;
  EXPECT_EQ(sim::firstDifference(r.record, record), "");

  // The clan's card offers to watch it again and asks the platform for that very save; the
  // simulator's has no window, and the card says so. Without the copy the card offers nothing.
  const int place = static_cast<int>(entry - s.gd.history.begin());
  auto openCard = [&]() -> ScreenObject& {
    s.shell.showhistory(place);
    return *s.shell.layers().overlays.back();
  };
  ScreenObject& card = openCard();
  ASSERT_EQ(card.slot, Slot::HallCard);
  ui::Control& watch = card.screen.get("watchAgain");
  ASSERT_TRUE(watch.visible);
  EXPECT_LT(watch.x + watch.w, card.screen.get("_back").x) << "the two buttons side by side";
  ASSERT_TRUE(sim::tryPress(s.shell, card, "watchAgain"));
  EXPECT_EQ(s.platform.watched, kept);
  ASSERT_NE(s.shell.Msg(), nullptr);
  EXPECT_EQ(s.shell.Msg()->screen.get("msgText").text, "这个家族无法重看");

  std::filesystem::remove(kept);
  ScreenObject& bare = openCard();
  EXPECT_FALSE(bare.screen.get("watchAgain").visible);
  const ui::Control& close = bare.screen.get("_back");
  EXPECT_EQ(close.x + close.w / 2, 640) << "the one button in the middle";
}

// Seconds of the game's clock that the recorded inputs step through.
double recordedClock(const FamilyRecord& f) {
  double total = 0;
  for (const auto& e : f.inputs)
    if (e.size() == 3 && e[0] == InputAdvance)
      total += std::bit_cast<double>(e[1]) * static_cast<double>(e[2]);
  return total;
}

TEST(Replay, AWatchPlaysTheClanAgainAtTwiceItsPaceAcrossARestart) {
  const FamilyRecord saved = playWithARestart();
  ASSERT_FALSE(::testing::Test::HasFailure());
  sim::ReplayWatch watch(assets(), saved);
  ASSERT_EQ(watch.problem(), "");

  // The simulator's player steps the clock only while something waits on it, so every second of
  // its clock is watched, at twice the pace: at sixty frames a second the watch ends when half of
  // the recorded clock has passed in real time, give or take a frame's rounding.
  const double half = recordedClock(saved) / 2;
  ASSERT_GT(half, 1.0);
  int frames = 0;
  while (watch.play(1.0 / 60) && frames < 1'000'000) ++frames;
  const double watched = frames / 60.0;
  EXPECT_GT(watched, half - 0.1);
  EXPECT_LT(watched, half + 0.5);
  EXPECT_EQ(watch.problem(), "");
  // Played to its end, across the restart, it is the very clan of the save.
  EXPECT_EQ(watch.shell().gd().FamilyData.record, saved.record);
  EXPECT_EQ(watch.shell().gd().FamilyData.last, saved.last);
  EXPECT_FALSE(watch.play(1.0)) << "nothing is left to play";
}

TEST(Replay, AWatchDoesNotSitThroughTheTimeNothingWaited) {
  // The same clan with a long pause of the player added on the first page after the founding
  // press, where nothing waits once the title's fade is over: a real player reading.
  FamilyRecord saved = playToEnd(4, sim::Style::Passive).record;
  const auto firstPress = std::find_if(saved.inputs.begin() + 1, saved.inputs.end(),
                                       [](const auto& e) { return e[0] == InputPress; });
  ASSERT_NE(firstPress, saved.inputs.end());
  const auto at = firstPress - saved.inputs.begin();
  saved.inputs.rewrite([&](auto& in) {
    in.insert(in.begin() + at, {InputAdvance, std::bit_cast<std::int64_t>(1.0 / 60), 60 * 600});
  });

  sim::ReplayWatch watch(assets(), saved);
  int frames = 0;
  while (watch.play(1.0 / 60) && frames < 1'000'000) ++frames;
  EXPECT_EQ(watch.problem(), "");
  EXPECT_EQ(watch.shell().gd().FamilyData.record, saved.record);
  EXPECT_LT(frames / 60.0, recordedClock(saved) / 2 - 250) << "ten minutes of reading skipped";
}

TEST(Replay, TellsWhenTheInputsNoLongerFitTheGame) {
  const LastSave saved = playToEnd(4, sim::Style::Passive);

  FamilyRecord otherSeed = saved.record;
  otherSeed.seed += 1;
  const sim::ReplayOutcome a = sim::replayClan(assets(), otherSeed);
  EXPECT_TRUE(!a.ok() || a.record.record != saved.record.record)
      << "another stream of chance cannot give the same clan";

  // Without its first click on the surname page, the founding never ends as it did.
  FamilyRecord lostPress = saved.record;
  const auto press = std::find_if(lostPress.inputs.begin(), lostPress.inputs.end(),
                                  [](const auto& e) { return e[0] == InputPress; });
  ASSERT_NE(press, lostPress.inputs.end());
  const auto at = press - lostPress.inputs.begin();
  lostPress.inputs.rewrite([&](auto& in) { in.erase(in.begin() + at); });
  const sim::ReplayOutcome b = sim::replayClan(assets(), lostPress);
  EXPECT_FALSE(b.ok() && b.record.record == saved.record.record);

  FamilyRecord unrecorded = saved.record;
  unrecorded.inputs.clear();
  const sim::ReplayOutcome c = sim::replayClan(assets(), unrecorded);
  EXPECT_NE(c.problem.find("begun before"), std::string::npos) << c.problem;

  // A watch of such a save stops with the same word, at once.
  sim::ReplayWatch watch(assets(), unrecorded);
  EXPECT_FALSE(watch.play(1.0));
  EXPECT_EQ(watch.problem(), c.problem);
}

}  // namespace
}  // namespace qq::test

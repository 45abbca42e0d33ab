// Fast-forward through the real shell and the simulator's player: it ends on each happening the
// player ticked and on no other, it never plays past a page or a box that waits for the player,
// and a clan played fast replays exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/sim_bot.h"
#include "app/sim_replay.h"
#include "game/history.h"
#include "game/royal.h"

namespace qq::test {
namespace {

using sim::Session;

sim::Assets& assets() {
  static sim::Assets a(QQ_RES_DIR);
  return a;
}

struct Stopped {
  Slot slot = Slot::None;
  int year = 0;
};

// Plays from the title with the active player, auto mode on from the start (as a run where an
// earlier game left it on); `prepare` runs as the first year opens. Returns where auto mode went
// off by itself, or nothing when the clan ended or `years` passed first.
std::optional<Stopped> playUntilStopped(Session& s, Pace pace, std::uint32_t stopOn, int years,
                                        const std::function<void(GameData&)>& prepare = {}) {
  const auto policies = sim::makePolicies(sim::Style::Active);
  MainGame& shell = s.shell;
  s.gd.is_jump = true;
  s.gd.fastForward.pace = pace;
  s.gd.fastForward.stopOn = stopOn;
  shell.start();
  bool prepared = false;
  for (long step = 0; step < 5'000'000; ++step) {
    if (!s.gd.is_jump) return Stopped{shell.slot(), s.gd.FamilyData.year};
    if (!prepared && shell.slot() == Slot::YearOpening) {
      prepared = true;
      if (prepare) prepare(s.gd);
    }
    if (s.gd.FamilyData.ended() || s.gd.FamilyData.last > years) return std::nullopt;
    if (sim::playerMove(shell, policies)) {
      shell.advance(0);
      continue;
    }
    const double due = shell.nextDue();
    if (due < 0) {
      ADD_FAILURE() << "stuck at slot " << slotNumber(shell.slot());
      return std::nullopt;
    }
    shell.advance(due);
  }
  ADD_FAILURE() << "no end in sight";
  return std::nullopt;
}

bool lastLineIs(const GameData& gd, LineKind kind) {
  const FamilyRecord& f = gd.FamilyData;
  return !f.record.empty() && lineKind(f, f.record.size() - 1) == kind;
}

struct StopCase {
  const char* name;
  Happening happening;
  std::uint64_t seed;
  std::function<void(GameData&)> prepare;            // makes the happening come soon
  std::function<bool(const GameData&, Slot)> there;  // what the page it stopped on shows
};

class FastForwardStops : public ::testing::TestWithParam<StopCase> {};

TEST_P(FastForwardStops, OnTheTickedHappeningAndNoOther) {
  const StopCase& c = GetParam();
  for (Pace pace : {Pace::Double, Pace::Instant}) {
    Session s(assets(), c.seed, {});
    const auto stop = playUntilStopped(s, pace, bitOf(c.happening), 400, c.prepare);
    ASSERT_TRUE(stop) << "pace " << static_cast<int>(pace) << ": never stopped";
    EXPECT_TRUE(c.there(s.gd, stop->slot))
        << "pace " << static_cast<int>(pace) << ": stopped at slot " << slotNumber(stop->slot)
        << " in year " << stop->year;
    // Manual mode on that page: its next button is there for the player.
    if (stop->slot != Slot::Worship) {
      ASSERT_NE(s.shell.NowNode(), nullptr);
      EXPECT_TRUE(s.shell.NowNode()->screen.get("next").visible);
      EXPECT_EQ(s.shell.NowNode()->screen.get("skip").text, "自动");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    EachHappening, FastForwardStops,
    ::testing::Values(StopCase{"HeadDies",
                               Happening::HeadDies,
                               2,
                               {},
                               // On the page that told it (the keywords or the life events), before
                               // anyone took his place.
                               [](const GameData& gd, Slot) {
                                 const int head = gd.FamilyData.headId();
                                 return gd.exists(head) && gd.npc(head).is_dead;
                               }},
                      StopCase{"Succession",
                               Happening::Succession,
                               2,
                               {},
                               [](const GameData& gd, Slot slot) {
                                 return (slot == Slot::LifeEvents || slot == Slot::YearAdvance) &&
                                        lastLineIs(gd, LineKind::Succession);
                               }},
                      StopCase{"Worship",
                               Happening::Worship,
                               2,
                               {},
                               [](const GameData&, Slot slot) { return slot == Slot::Worship; }},
                      StopCase{"RebellionOffer", Happening::RebellionOffer, 2,
                               [](GameData& gd) {
                                 gd.FamilyData.renown = {kRebellionRenown, 0, 0, 0};
                                 gd.FamilyData.luck = 100;
                               },
                               [](const GameData& gd, Slot slot) {
                                 return slot == Slot::Worship && rebellionOffered(gd.FamilyData);
                               }},
                      StopCase{"War",
                               Happening::War,
                               2,
                               {},
                               [](const GameData& gd, Slot slot) {
                                 return slot == Slot::YearClose &&
                                        gd.FamilyData.yearState == "战乱";
                               }},
                      StopCase{"MoneyBelowZero", Happening::MoneyBelowZero, 2,
                               [](GameData& gd) { gd.FamilyData.money = 0; },
                               [](const GameData& gd, Slot) { return gd.FamilyData.money < 0; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FastForward, WithNothingTickedRunsOnAndTheOneSecondPaceNeverStops) {
  for (auto [pace, stopOn] :
       {std::pair{Pace::Instant, std::uint32_t{0}}, std::pair{Pace::Normal, ~std::uint32_t{0}}}) {
    Session s(assets(), 2, {});
    EXPECT_FALSE(playUntilStopped(s, pace, stopOn, 60)) << "pace " << static_cast<int>(pace);
    EXPECT_GT(s.gd.FamilyData.last, 60) << "pace " << static_cast<int>(pace);
  }
}

TEST(FastForward, NeverPlaysPastTheWorshipPageOrAnOpenBox) {
  Session s(assets(), 2, {});
  ASSERT_TRUE(playUntilStopped(s, Pace::Instant, bitOf(Happening::Worship), 400));
  MainGame& shell = s.shell;
  ASSERT_EQ(shell.slot(), Slot::Worship);
  // Fast again with nothing ticked: the player leaves this worship page, and the next one comes
  // four years on.
  s.gd.fastForward.stopOn = 0;
  s.gd.is_jump = true;
  const auto policies = sim::makePolicies(sim::Style::Active);
  const int year = s.gd.FamilyData.year;
  auto runUntil = [&](const std::function<bool()>& there, bool player) {
    for (int step = 0; step < 1'000'000 && !s.gd.FamilyData.ended(); ++step) {
      if (there()) return true;
      if (player && sim::playerMove(shell, policies)) continue;
      const double due = shell.nextDue();
      if (due < 0) return false;
      shell.advance(due);
    }
    return false;
  };
  ASSERT_TRUE(
      runUntil([&] { return shell.slot() == Slot::Worship && s.gd.FamilyData.year > year; }, true));
  ASSERT_TRUE(runUntil([&] { return !shell.Talk(); }, true));
  const std::uint64_t page = shell.pageSerial();
  EXPECT_FALSE(shell.racing()) << "the window does not race a page that waits";
  shell.advance(30);
  EXPECT_EQ(shell.pageSerial(), page) << "the worship page waits for the player";

  // On the pages of the year, an open message box holds a fast step until it is closed.
  ASSERT_TRUE(runUntil([&] { return shell.slot() == Slot::YearClose; }, true));
  EXPECT_TRUE(shell.racing());
  shell.msg("存档失败");
  EXPECT_FALSE(shell.racing());
  const std::uint64_t held = shell.pageSerial();
  const std::size_t lines = s.gd.FamilyData.record.size();
  shell.advance(20);
  EXPECT_EQ(shell.pageSerial(), held);
  EXPECT_EQ(s.gd.FamilyData.record.size(), lines);
  ASSERT_NE(shell.Msg(), nullptr);
  sim::tryPress(shell, *shell.Msg(), "msgBT");
  shell.advance(1);
  EXPECT_NE(shell.pageSerial(), held) << "closed, the fast-forward goes on";
}

// The topmost screen's control of that name that takes a press now, pressed.
bool pressOn(MainGame& shell, const std::string& name, int n = 0) {
  const MainGame::Layers l = shell.layers();
  std::vector<ScreenObject*> screens(l.overlays.rbegin(), l.overlays.rend());
  if (l.upper) screens.push_back(l.upper);
  if (l.lower) screens.push_back(l.lower);
  for (ScreenObject* o : screens)
    if (o->screen.find(name, n)) return sim::tryPress(shell, *o, name, n);
  return false;
}

TEST(FastForward, TheSettingsStartItAndTheProgressStopsIt) {
  Session s(assets(), 2, {});
  const auto policies = sim::makePolicies(sim::Style::Active);
  MainGame& shell = s.shell;
  shell.start();
  while (shell.slot() != Slot::YearOpening || shell.Talk() || shell.nextDue() >= 0)
    if (!sim::playerMove(shell, policies)) shell.advance(std::max(shell.nextDue(), 0.0));
  ASSERT_FALSE(s.gd.is_jump);

  ASSERT_TRUE(pressOn(shell, "fastForward"));
  ASSERT_TRUE(shell.paused()) << "the settings hold the game";
  // Each pace and each happening under its own name, in the order they are chosen by.
  auto& settings = shell.layers().overlays.back()->screen;
  const std::array<const char*, kPaces> paces = {"一倍", "两倍", "四倍", "瞬间"};
  for (int i = 0; i < kPaces; ++i)
    EXPECT_EQ(settings.get("ffPace", i).text, paces[static_cast<std::size_t>(i)]);
  const std::array<const char*, kHappenings> stops = {"家主去世", "家主继任", "祭祖之年",
                                                      "起兵之机", "战乱",     "钱财见底"};
  for (int i = 0; i < kHappenings; ++i)
    EXPECT_TRUE(settings.get("ffStop", i).text.ends_with(stops[static_cast<std::size_t>(i)]))
        << settings.get("ffStop", i).text;
  ASSERT_TRUE(pressOn(shell, "ffPace", 3));
  // Everything ticked by default unticked, so only the stop button can end it.
  for (int i : {0, 1, 3, 4, 5}) ASSERT_TRUE(pressOn(shell, "ffStop", i));
  ASSERT_TRUE(pressOn(shell, "ffStart"));
  shell.advance(0);
  EXPECT_TRUE(s.gd.is_jump);
  EXPECT_EQ(s.gd.fastForward.pace, Pace::Instant);
  EXPECT_EQ(s.gd.fastForward.stopOn, 0u);
  EXPECT_EQ(shell.NowNode()->screen.get("skip").text, "手动");
  EXPECT_TRUE(shell.racing());

  shell.advance(0.1);  // a few pages on
  ASSERT_TRUE(pressOn(shell, "ffHalt")) << "slot " << slotNumber(shell.slot()) << " auto "
                                        << s.gd.is_jump << " year " << s.gd.FamilyData.year;
  shell.advance(0);
  EXPECT_FALSE(s.gd.is_jump);
  EXPECT_FALSE(shell.racing());
  EXPECT_TRUE(shell.NowNode()->screen.get("next").visible);
  for (const Overlay* o : shell.layers().overlays) EXPECT_NE(o->slot, Slot::FastProgress);
}

TEST(FastForward, AClanPlayedFastReplaysExactly) {
  // Auto mode and its pace were set in an earlier game of the run: the new clan starts fast.
  std::optional<FamilyRecord> last;
  Session s(assets(), 3, {});
  s.gd.onSave = [&last](const GameData& gd) { last = gd.FamilyData; };
  playUntilStopped(s, Pace::Instant, bitOf(Happening::Succession), 200);
  ASSERT_TRUE(last);
  ASSERT_GT(last->last, 5);
  const sim::ReplayOutcome r = sim::replayClan(assets(), *last);
  ASSERT_TRUE(r.ok()) << r.problem;
  EXPECT_EQ(r.record.record, last->record);
  EXPECT_EQ(sim::firstDifference(r.record, *last), "");

  FamilyRecord unpaced = *last;
  unpaced.inputs.rewrite(
      [](auto& in) { std::erase_if(in, [](const auto& e) { return e[0] == InputPace; }); });
  const sim::ReplayOutcome u = sim::replayClan(assets(), unpaced);
  EXPECT_FALSE(u.ok() && u.record.record == last->record)
      << "without its pace the replay cannot follow the clan";
}

}  // namespace
}  // namespace qq::test

// Games played as `qianqiu-sim run --no-save` plays them, one after another on one core. The
// counter "years/s" is the figure that matters: simulated years per second of wall time.
#include <benchmark/benchmark.h>

#include "app/sim_bot.h"
#include "app/sim_session.h"
#include "game/saves.h"
#include "support/grown_clan.h"

namespace {

void BM_PassiveGames(benchmark::State& state) {
  static qq::sim::Assets assets(QQ_RES_DIR);
  std::uint64_t seed = 1;
  long years = 0;
  for (auto _ : state) {
    qq::sim::Session s(assets, seed, {});
    const qq::sim::GameResult r = qq::sim::playGame(s, seed, {});
    if (!r.ok()) {
      state.SkipWithError(r.problem.c_str());
      return;
    }
    years += r.last;
    ++seed;
  }
  state.counters["years/s"] =
      benchmark::Counter(static_cast<double>(years), benchmark::Counter::kIsRate);
  state.counters["years/game"] =
      benchmark::Counter(static_cast<double>(years) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PassiveGames)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The longest game of seeds 1..1000 for each player, 1,821 years each (the clan lasts from its
// founding to the last year the game has): the whole game again at every iteration, the session
// made and torn down included, as `qianqiu-sim run --seed S --games 1 --no-save --policy P` plays
// it without the process start and the tables.
void BM_LongestGame(benchmark::State& state, qq::sim::Style style, std::uint64_t seed) {
  static qq::sim::Assets assets(QQ_RES_DIR);
  qq::sim::GameOptions opt;
  opt.style = style;
  long years = 0;
  for (auto _ : state) {
    qq::sim::Session s(assets, seed, {});
    const qq::sim::GameResult r = qq::sim::playGame(s, seed, opt);
    if (!r.ok()) {
      state.SkipWithError(r.problem.c_str());
      return;
    }
    years += r.last;
  }
  state.counters["years/s"] =
      benchmark::Counter(static_cast<double>(years), benchmark::Counter::kIsRate);
  state.counters["years/game"] =
      benchmark::Counter(static_cast<double>(years) / static_cast<double>(state.iterations()));
}
BENCHMARK_CAPTURE(BM_LongestGame, passive_313, qq::sim::Style::Passive, 313)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK_CAPTURE(BM_LongestGame, active_746, qq::sim::Style::Active, 746)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK_CAPTURE(BM_LongestGame, careful_30, qq::sim::Style::Careful, 30)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// Plays on as the simulator's player until `years` more years have opened; false when the game
// ended or waited for a move the player does not make.
bool playYears(qq::sim::Session& s,
               const std::map<qq::Slot, std::unique_ptr<qq::sim::SlotPolicy>>& p, int years) {
  int opened = 0;
  bool ended = false;
  s.shell.onPageChange = [&](qq::Slot slot) {
    opened += slot == qq::Slot::YearOpening;
    ended = ended || slot == qq::Slot::GameEnd;
  };
  while (opened < years && !ended) {
    if (qq::sim::playerMove(s.shell, p)) {
      s.shell.advance(0);
      continue;
    }
    const double due = s.shell.nextDue();
    if (due < 0) break;
    s.shell.advance(due);
  }
  s.shell.onPageChange = nullptr;
  return opened >= years;
}

// Years of a clan continued from its save, whose record holds range(0) persons: the same
// household of 46 lives in each, and the rest are the dead of its past. A year that walked every
// record would slow down with the size; loading the save and the first year are not timed.
void BM_YearsOfAClanOf(benchmark::State& state) {
  static qq::sim::Assets assets(QQ_RES_DIR);
  constexpr int kYears = 20;
  const std::string save =
      qq::saves::encodeSave(qq::test::clanInPlay(static_cast<int>(state.range(0)), 17));
  const auto policies = qq::sim::makePolicies(qq::sim::Style::Passive);
  long years = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      qq::sim::Session s(assets, 5, {});
      s.gd.files().preload(qq::StoreId::Save, save);
      s.shell.start();
      // The first year is not timed either: its first question builds the index of the loaded
      // persons, once per load.
      if (!playYears(s, policies, 2)) {
        state.SkipWithError("the saved clan did not open its year");
        return;
      }
      state.ResumeTiming();
      if (!playYears(s, policies, kYears)) {
        state.SkipWithError("the clan ended before its years were played");
        return;
      }
      years += kYears;
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  state.counters["years/s"] =
      benchmark::Counter(static_cast<double>(years), benchmark::Counter::kIsRate);
  state.counters["s/year"] = benchmark::Counter(
      static_cast<double>(years), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_YearsOfAClanOf)
    ->Arg(400)
    ->Arg(2000)
    ->Arg(5000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

}  // namespace

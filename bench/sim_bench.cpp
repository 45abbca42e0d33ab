// Games played as `qianqiu-sim run --no-save` plays them, one after another on one core. The
// counter "years/s" is the figure that matters: simulated years per second of wall time.
#include <benchmark/benchmark.h>

#include "app/sim_bot.h"
#include "app/sim_session.h"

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

}  // namespace

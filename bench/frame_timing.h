// What the frame benchmarks share: frame timing on a shared machine.
#pragma once

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <vector>

namespace qq::bench {

// This thread's CPU time in ms: on a shared machine a preempted frame inflates the wall clock
// but not this, so the p99 of it is the renderer's own.
inline double cpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Sets p50/p99 of the wall clock and of the CPU time of the frames drawn.
inline void report(benchmark::State& state, std::vector<double> wall, std::vector<double> cpu) {
  for (auto* v : {&wall, &cpu}) std::sort(v->begin(), v->end());
  auto at = [](const std::vector<double>& ms, double q) {
    return ms[static_cast<std::size_t>(q * static_cast<double>(ms.size() - 1))];
  };
  state.counters["p50_ms"] = at(wall, 0.5);
  state.counters["p99_ms"] = at(wall, 0.99);
  state.counters["cpu_p50_ms"] = at(cpu, 0.5);
  state.counters["cpu_p99_ms"] = at(cpu, 0.99);
}

}  // namespace qq::bench

#!/usr/bin/env bash
# Installs what the game and its tests need and is missing, builds the optimised and the sanitizer
# builds with their tests and benchmarks, and runs every test of both. Tests use throw-away data
# directories and the dummy audio driver: no sound card, no real saves touched.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh

# After each step its wall clock and CPU time (user + system of every process it ran) go to
# stderr: the per-step tables of a clean run in bench/README.md are made from these lines.
times_file=$(mktemp)
trap 'rm -f "$times_file"' EXIT
step_wall=$SECONDS step_cpu=0
step_done() {
  local cpu
  times >"$times_file"
  cpu=$(awk 'NR == 2 { split($1, u, /[ms]/); split($2, s, /[ms]/); print u[1] * 60 + u[2] + s[1] * 60 + s[2] }' "$times_file")
  awk -v name="$1" -v wall=$((SECONDS - step_wall)) -v cpu="$cpu" -v before="$step_cpu" \
    'BEGIN { printf "step %-16s %5d s wall %7.1f s CPU\n", name, wall, cpu - before }' >&2
  step_wall=$SECONDS step_cpu=$cpu
}

qq_install_packages "${QQ_GAME_PACKAGES[@]}" "${QQ_TEST_PACKAGES[@]}"
step_done packages

export SDL_AUDIODRIVER=dummy

qq_build release
step_done "release build"
qq_build asan
step_done "asan build"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
# The kill, fault and window tests spend much of their time waiting (for a kill's moment, for the
# virtual X server): one test more than there are cores keeps every core busy (bench/README.md).
test_jobs=$(($(qq_jobs) + 1))
ctest --preset release -j "$test_jobs" || status=1
step_done "release ctest"
ctest --preset asan -j "$test_jobs" || status=1
step_done "asan ctest"
# A few seconds of every fuzz target, a target a core; scripts/fuzz.sh 600 is the full run
# (bench/README.md).
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(qq_jobs)" --target fuzzers
step_done "fuzz build"
scripts/fuzz.sh 4 1 "$(qq_jobs)" || status=1
step_done fuzz
exit $status

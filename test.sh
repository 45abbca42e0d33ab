#!/usr/bin/env bash
# Installs what the game and its tests need and is missing, builds the optimised and the sanitizer
# builds with their tests and benchmarks, and runs every test of both. Tests use throw-away data
# directories and the dummy audio driver: no sound card, no real saves touched.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
qq_install_packages "${QQ_GAME_PACKAGES[@]}" "${QQ_TEST_PACKAGES[@]}"

export SDL_AUDIODRIVER=dummy

qq_build release
qq_build asan

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
# The kill, fault and window tests spend much of their time waiting (for a kill's moment, for the
# virtual X server): one test more than there are cores keeps every core busy (bench/README.md).
test_jobs=$(($(qq_jobs) + 1))
ctest --preset release -j "$test_jobs" || status=1
ctest --preset asan -j "$test_jobs" || status=1
# A few seconds of every fuzz target, a target a core; scripts/fuzz.sh 600 is the full run
# (bench/README.md).
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(qq_jobs)" --target fuzzers
scripts/fuzz.sh 4 1 "$(qq_jobs)" || status=1
exit $status

#!/usr/bin/env bash
# Runs every libFuzzer target of the fuzz preset for SECONDS each (default 4), starting from the
# kept inputs in tests/fuzz/corpus/<target> and growing a working corpus in build/fuzz/corpus.
# A target that finds a fault leaves its input in build/fuzz/findings/<target>/ and fails the run:
# fix the fault, then keep the input in tests/fuzz/corpus/<target>/ as its regression case.
# SEED (default 0, a new one each run) fixes libFuzzer's choices: the short run in ./test.sh uses a
# fixed one, so a check-in is judged on the same inputs wherever it runs, and new ground is left to
# the long runs.
# Build first: cmake --preset fuzz && cmake --build --preset fuzz
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-4}
seed=${2:-0}
targets=(save events history chengjiu tables layout richtext play)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
status=0
for t in "${targets[@]}"; do
  work=build/fuzz/corpus/$t
  found=build/fuzz/findings/$t
  mkdir -p "$work" "$found"
  log=build/fuzz/fuzz_$t.log
  if build/fuzz/tests/fuzz/fuzz_$t -max_total_time="$seconds" -seed="$seed" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$found/" -print_final_stats=1 "$work" "tests/fuzz/corpus/$t" >"$log" 2>&1; then
    result=clean
  else
    result="FAULT (see $log and $found/)"
    status=1
  fi
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1)
  printf '%-9s %8s execs  %-10s %s\n' "$t" "${execs:-?}" "${cov:-}" "$result"
done
exit $status

#!/usr/bin/env bash
# Runs every libFuzzer target of the fuzz preset for SECONDS each (default 4), starting from the
# kept inputs in tests/fuzz/corpus/<target> and growing a working corpus in build/fuzz/corpus.
# A target that finds a fault leaves its input in build/fuzz/findings/<target>/ and fails the run:
# fix the fault, then keep the input in tests/fuzz/corpus/<target>/ as its regression case.
# SEED (default 0, a new one each run) fixes libFuzzer's choices: the short run in ./test.sh uses a
# fixed one, so a check-in is judged on the same inputs wherever it runs, and new ground is left to
# the long runs. JOBS (default 1) is how many targets run at once.
# Build first: cmake --preset fuzz && cmake --build --preset fuzz
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-4}
seed=${2:-0}
jobs=${3:-1}
targets=(save journal events history chengjiu tables layout richtext play)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy

# fuzz_one TARGET runs one target and leaves its line of the table in build/fuzz/fuzz_TARGET.line;
# it fails when the target found a fault.
fuzz_one() {
  local t=$1 work=build/fuzz/corpus/$1 found=build/fuzz/findings/$1 log=build/fuzz/fuzz_$1.log
  local result status=0 execs cov
  mkdir -p "$work" "$found"
  if build/fuzz/tests/fuzz/fuzz_$t -max_total_time="$seconds" -seed="$seed" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$found/" -print_final_stats=1 "$work" "tests/fuzz/corpus/$t" >"$log" 2>&1; then
    result=clean
  else
    result="FAULT (see $log and $found/)"
    status=1
  fi
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1)
  printf '%-9s %8s execs  %-10s %s\n' "$t" "${execs:-?}" "${cov:-}" "$result" >"build/fuzz/fuzz_$t.line"
  return $status
}

# JOBS (default 1) targets run at once, one core each; the table keeps the targets' order.
status=0 running=0
for t in "${targets[@]}"; do
  if ((running >= jobs)); then
    wait -n || status=1
    running=$((running - 1))
  fi
  fuzz_one "$t" &
  running=$((running + 1))
done
while ((running > 0)); do
  wait -n || status=1
  running=$((running - 1))
done
for t in "${targets[@]}"; do
  cat "build/fuzz/fuzz_$t.line"
done
exit $status

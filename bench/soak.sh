#!/usr/bin/env bash
# Whole games with the invariant checker after every page change, for every policy: GAMES seeds
# from 1 without saves and SAVED seeds from 100001 with saves on (on a tmpfs where there is one,
# each game in a folder of its own). Prints each run's summary line and its wall time; exits 1 at
# the first game with a problem (a broken invariant, a hang, a stall), after printing it.
# UNTIL_YEAR stops every game as that year opens: the bounded run in the tests uses it, since a
# long clan takes seconds under the checker and, with saves on, minutes (its whole save is written
# again at every step).
# SOAK_POLICIES names the players to run (all three unless set), so that each can run on its own.
# Usage: soak.sh QIANQIU_SIM GAMES SAVED [JOBS] [UNTIL_YEAR]
set -euo pipefail
sim=$1 games=$2 saved=$3 jobs=${4:-4} until=${5:-}
work=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
trap 'rm -rf "$work"' EXIT
limit=()
if [[ -n "$until" ]]; then limit=(--until-year "$until"); fi

soak() {
  local label=$1 started status=0
  shift
  started=$(date +%s)
  "$sim" run "$@" --check --jobs "$jobs" "${limit[@]}" >"$work/out.jsonl" || status=$?
  if ((status != 0)); then
    echo "$label: failed (exit $status)"
    grep '"problem"' "$work/out.jsonl" || true
    exit 1
  fi
  echo "$label: $(tail -n 1 "$work/out.jsonl"), $(($(date +%s) - started)) s"
}

for policy in ${SOAK_POLICIES:-passive active careful}; do
  if ((games > 0)); then
    soak "$policy, no saves" --seed 1 --games "$games" --policy "$policy" --no-save
  fi
  if ((saved > 0)); then
    soak "$policy, saves on" --seed 100001 --games "$saved" --policy "$policy" \
      --data-dir "$work/$policy"
    rm -rf "${work:?}/$policy"
  fi
done

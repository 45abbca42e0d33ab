#!/usr/bin/env bash
# Plays the real game in a virtual X server in auto mode (the simulator's player in the window,
# game after game) and samples its resident memory. Prints one line per sample (seconds, RSS in
# MB, the size of its save in KB, and the anonymous part of the RSS in MB: what the game and its
# driver allocated, without the pages of the libraries, which the kernel drops and reads again
# when the machine runs short of memory) and a summary.
# Usage: long_play.sh QIANQIU RES_DIR SECONDS [EVERY_SECONDS] [passive|active]
# With QQ_LONG_PLAY_LIMIT_MB set, exits 1 when the anonymous memory after the first minute grows by
# more.
set -euo pipefail

qianqiu=$1 res=$2 seconds=$3 every=${4:-10} style=${5:-passive}
if [[ "${QQ_LONG_INNER:-}" != 1 ]]; then
  exec env QQ_LONG_INNER=1 xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$@"
fi
work=$(mktemp -d)
pid=
cleanup() {
  if [[ -n "$pid" ]]; then kill "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_DATA_HOME=$work/data SDL_AUDIODRIVER=dummy QQ_AUTOPLAY=$style
mkdir -p "$XDG_DATA_HOME"
# A sanitizer build's GL driver allocations would count as leaks at exit.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

"$qianqiu" --res "$res" >"$work/out.txt" 2>&1 &
pid=$!
rss() { awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' "/proc/$pid/status"; }
anon() { awk '/^RssAnon:/ { printf "%.1f", $2 / 1024 }' "/proc/$pid/status"; }
save=$XDG_DATA_HOME/qianqiu/MYsave.dat
base=
peak=0
start=$(date +%s)
echo "# seconds rss_mb save_kb anon_mb"
for ((t = 0; t <= seconds; t += every)); do
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "long_play: the game stopped after ${t} s" >&2
    cat "$work/out.txt" >&2
    exit 1
  fi
  now=$(rss) private=$(anon)
  kb=$(($(stat -c %s "$save" 2>/dev/null || echo 0) / 1024))
  echo "$t $now $kb $private"
  if ((t >= 60)) && [[ -z "$base" ]]; then base=$now anonBase=$private; fi
  peak=$(awk -v a="$peak" -v b="$now" 'BEGIN { print (b > a) ? b : a }')
  sleep_until=$((start + t + every))
  while (($(date +%s) < sleep_until)); do sleep 0.5; done
done
last=$(rss) anonLast=$(anon)
echo "summary: after 60 s ${base:-$last} MB, at the end ${last} MB, peak ${peak} MB;" \
  "anonymous after 60 s ${anonBase:-$anonLast} MB, at the end ${anonLast} MB"
if [[ -n "${QQ_LONG_PLAY_LIMIT_MB:-}" && -n "$base" ]]; then
  awk -v a="$anonBase" -v b="$anonLast" -v l="$QQ_LONG_PLAY_LIMIT_MB" 'BEGIN { exit (b - a > l) ? 1 : 0 }' ||
    { echo "long_play: memory grew by more than $QQ_LONG_PLAY_LIMIT_MB MB after the first minute" >&2; exit 1; }
fi

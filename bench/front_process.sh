#!/usr/bin/env bash
# Measures the real game in a virtual X server: the time from launch to the first presented frame
# of the agreement screen (goal 300 ms), the CPU it uses while the title page stands idle for
# 10 s (goal 1 %), and its peak resident memory over the run (goal 150 MB).
# Usage: front_process.sh QIANQIU RES_DIR
set -euo pipefail

qianqiu=$1 res=$2
if [[ "${QQ_BENCH_INNER:-}" != 1 ]]; then
  exec env QQ_BENCH_INNER=1 xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$@"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data SDL_AUDIODRIVER=dummy
mkdir -p "$XDG_DATA_HOME"

# Cold start: five launches, each until it reports its first frame.
starts=()
for run in 1 2 3 4 5; do
  t0=$(date +%s%N)
  QQ_TRACE_START=1 "$qianqiu" --res "$res" 2>"$work/trace.txt" &
  pid=$!
  for ((i = 0; i < 100; i++)); do
    grep -q "first frame" "$work/trace.txt" && break
    sleep 0.02
  done
  t1=$(date +%s%N)
  inner=$(sed -n 's/.*after \([0-9.]*\) ms.*/\1/p' "$work/trace.txt")
  kill "$pid"
  wait "$pid" || true
  starts+=("$(((t1 - t0) / 1000000))")
  echo "start $run: first frame ${inner} ms after main(), ~$(((t1 - t0) / 1000000)) ms after launch (polled)"
done
sorted=$(printf '%s\n' "${starts[@]}" | sort -n | sed -n 3p)
echo "cold start median (launch to first frame, polled every 20 ms): ${sorted} ms"

# Idle CPU and peak memory: the title page left alone for 10 s.
/usr/bin/time -v -o "$work/time.txt" "$qianqiu" --res "$res" &
timer=$!
for ((i = 0; i < 50; i++)); do
  pid=$(pgrep -P "$timer" || true)
  [[ -n "$pid" ]] && break
  sleep 0.1
done
timeout 15 xdotool search --sync --pid "$pid" --name . >/dev/null
sleep 0.5
xdotool mousemove 760 528 click 1  # agree
sleep 2.5
xdotool mousemove 640 400 click 1  # the opening screen's two presses
sleep 0.3
xdotool mousemove 640 400 click 1
xdotool mousemove 1279 719
sleep 1.5  # the fade into the title
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
a=$(ticks)
sleep 10
b=$(ticks)
awk -v d=$((b - a)) -v hz="$hz" 'BEGIN { printf "idle CPU on the title over 10 s: %.2f %% (%d ticks)\n", d / hz / 10 * 100, d }'
kill -TERM "$pid"
wait "$timer" || true
rss=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time.txt")
echo "peak RSS: $((rss / 1024)) MB"

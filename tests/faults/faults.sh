#!/usr/bin/env bash
# Plays whole games with the simulator while the data folder fails under it, then mends it: the
# folder read-only, full, out of inodes, removed while playing, a folder or a named pipe in place
# of a store file, flushes that fail. For every fault: the games go on and end (exit 0, no
# problem), the fault is told once (never two fault messages without "存档恢复正常" between
# them), it was told at all, and once it is mended a further game finds nothing damaged (no
# message, no file set aside) and saves again. Then the same faults come and go in the middle of
# one game: it tells the fault once, says when saving works again, plays on to its end and leaves
# every store whole.
# Usage: faults.sh QIANQIU_SIM FAILING_FSYNC_SO KILL_AT_SO [GAMES_PER_CASE] [MID_GAME_YEARS]
# The folder faults that need a file system of their own (full, inodes, read-only) use a small
# tmpfs and run only as root; the others run anywhere.
set -euo pipefail

sim=$1 shim=$2 watcher=$3 games=${4:-30} mid_years=${5:-600}
# On a tmpfs where there is one: a flush costs nothing there, so many games fit in the run.
work=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
mnt=
cleanup() {
  if [[ -n "$mnt" ]]; then umount "$mnt" 2>/dev/null || true; fi
  rm -rf "$work" 2>/dev/null || true
}
trap cleanup EXIT
failures=0
ran=0
# The preloaded fsync comes before a sanitizer build's runtime in the library list.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"

# `games` games on $dir with the folder broken by `on` from the start, then mended by `off`, then
# one more game on the mended folder.
play_through() {
  local name=$1 dir=$2 on=$3 off=$4 expect=$5 extra=${6:-}
  local out=$work/$name.jsonl after=$work/$name-after.jsonl status=0
  mkdir -p "$dir"
  $on
  env $extra timeout 600 "$sim" run --seed 5 --games "$games" --data-dir "$dir" --shared-dir \
    >"$out" 2>"$work/$name.err" || status=$?
  $off
  # It must find every store whole and save without a word.
  "$sim" run --seed 9 --games 1 --data-dir "$dir" --shared-dir >"$after" 2>&1 ||
    status=$?
  python3 - "$name" "$out" "$after" "$dir" "$status" "$expect" <<'PY' || failures=$((failures + 1))
import json, os, sys
name, out, after, folder, status, expect = sys.argv[1:]
FAULT, AGAIN = {"存档出错", "记录出错"}, "存档恢复正常"
def games(path):
    return [json.loads(l) for l in open(path, encoding="utf-8") if l.startswith("{") and '"summary"' not in l]
bad = []
if status != "0":
    bad.append(f"exit status {status}")
played = games(out)
told = 0
for g in played:
    if "problem" in g:
        bad.append(f"seed {g['seed']}: {g['problem']}")
    open_fault = False
    for m in g.get("messages", []):
        if m in FAULT:
            told += 1
            if open_fault and expect != "mended":
                bad.append(f"seed {g['seed']}: told twice in one fault: {g['messages']}")
            open_fault = True
        elif m == AGAIN:
            open_fault = False
if expect == "told" and told == 0:
    bad.append("the fault was never told (it did not hit a save)")
if expect == "resumed" and not any(
        AGAIN in g.get("messages", []) for g in played):
    bad.append("saving never resumed within a game")
if expect == "mended" and not os.path.isfile(os.path.join(folder, "MYEventData.dat")):
    bad.append("the event targets were not written again with the folder")
last = games(after)
if len(last) != 1 or last[0].get("messages") or "problem" in last[0]:
    bad.append(f"the game after the fault: {last}")
aside = [f for f in os.listdir(folder) if ".bad" in f]
if aside:
    bad.append(f"files set aside: {aside}")
if not os.path.isfile(os.path.join(folder, "MYsave.dat")):
    bad.append("no save after the fault")
print(f"faults: {name}: {len(played)} games, told {told} times" + ("" if not bad else " -- FAILED"))
for b in bad:
    print(f"  {b}")
sys.exit(1 if bad else 0)
PY
  ran=$((ran + 1))
}

d=$work/data
# --- faults of the folder itself
hammer=
rm_on() {
  (for i in 1 2 3 4 5; do sleep 0.03; rm -rf "$d" 2>/dev/null || true; done) &
  hammer=$!
}
rm_off() { kill "$hammer" 2>/dev/null || true; wait "$hammer" 2>/dev/null || true; }
# Removed five times while the games play: the game makes the folder again at the next save. A
# read or a write the removal catches half-way is a fault of its own and may be told.
play_through removed "$d" rm_on rm_off mended

d=$work/dir-in-place
dir_on() { for i in 1 2 3; do rm -f "$d/MYsave.dat" && mkdir "$d/MYsave.dat" 2>/dev/null && break; done; }
dir_off() { rmdir "$d/MYsave.dat" 2>/dev/null || rm -rf "$d/MYsave.dat"; }
play_through folder-in-place "$d" dir_on dir_off told

d=$work/pipe-in-place
pipe_on() { for i in 1 2 3; do rm -f "$d/MYChengjiu.dat" && mkfifo "$d/MYChengjiu.dat" 2>/dev/null && break; done; }
pipe_off() { rm -f "$d/MYChengjiu.dat"; }
play_through pipe-in-place "$d" pipe_on pipe_off told

d=$work/flush
flag=$work/fail-fsync
flush_on() { touch "$flag"; }
flush_off() { rm -f "$flag"; }
play_through failing-flush "$d" flush_on flush_off told "LD_PRELOAD=$shim QQ_FAIL_FSYNC_FLAG=$flag"
# The disk refuses the first 40 flushes of the run and then takes them: the same game saves again.
d=$work/flush-passing
play_through failing-flush-then-not "$d" : : resumed "LD_PRELOAD=$shim QQ_FAIL_FSYNC_TIMES=40"

# --- faults that come and go in the middle of a game
# A game of at least MID_GAME_YEARS years (the first such seed from 3 on), its saves logged by the
# preloaded watcher. When its base has been written whole for the third time it is stopped, the
# fault put in place, and it plays on under the fault for 50 ms of its own CPU time (dozens of
# saves: about a hundred years of a young clan in the optimised build, ten under the sanitizers),
# is stopped again, the fault is taken away, and it plays on to its end: the first save after the
# fault writes the base whole and tells that saving works again, later steps go to a new journal,
# and the game ends by itself. A game shorter than that ends under the fault. 600 years (seed 7, a
# clan of 1,821 years and 1,400 persons) outlast it in every build; under the sanitizers 150 do
# (seed 3, 202 years: the fault at the third or fourth base, two to five bases written after it),
# where seed 7 costs well over a minute a case.
mid_seed=3
while (($("$sim" run --seed "$mid_seed" --games 1 --no-save |
  python3 -c 'import json, sys; print(json.loads(sys.stdin.readline())["last"])') < mid_years)); do
  mid_seed=$((mid_seed + 1))
done
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo -1; }

mid_game() {
  local name=mid-$1 dir=$2 on=$3 off=$4 extra=${5:-} preload=$watcher${6:+:$6}
  local out=$work/$name.jsonl after=$work/$name-after.jsonl log=$work/$name.log status=0
  local stop=$work/$name.stop
  mkdir -p "$dir"
  env $extra QQ_RENAME_LOG="$log" QQ_STOP_UNLINK=MYsave.dat.journal QQ_STOP_FLAG="$stop" \
    LD_PRELOAD="$preload" "$sim" run --seed "$mid_seed" --games 1 --data-dir "$dir" \
    --shared-dir >"$out" 2>"$work/$name.err" &
  local pid=$! started
  # Most saves are steps added to the journal; the base is written whole again from time to time.
  while (($(cat "$log" 2>/dev/null | grep -c "^done MYsave.dat") < 3)) && kill -0 "$pid" 2>/dev/null; do
    sleep 0.001
  done
  kill -STOP "$pid" 2>/dev/null || true
  # A fault that only a new file meets (FAULT_NEEDS_NEW_FILE: out of inodes) is never met by steps
  # that go into a journal already there, and a base that cannot be folded beside its journal is
  # rightly no fault: that game stops itself at its next whole base, as it removes the journal of
  # the base before, so its next step must make the new journal.
  if [[ -n ${FAULT_NEEDS_NEW_FILE:-} ]]; then
    : >"$stop"
    kill -CONT "$pid" 2>/dev/null || true
    while kill -0 "$pid" 2>/dev/null &&
      { [[ -e $stop ]] || [[ $(awk '{ print $3 }' "/proc/$pid/stat" 2>/dev/null) != T ]]; }; do
      sleep 0.001
    done
  fi
  # Stopped half-way through a write, the game would finish it on the space and the inode its
  # temporary file already holds, and its rename would free the old file's for the next write; a
  # step half-way into the journal holds that file open, which keeps the folder from being made
  # read-only. It is let on until no write is in flight and it holds no file of the folder but
  # its lock.
  for i in $(seq 200); do
    kill -0 "$pid" 2>/dev/null || break
    ! compgen -G "$dir/*.tmp" >/dev/null &&
      [[ -z $(find "/proc/$pid/fd" -lname "$dir/*" ! -lname "*/qianqiu.lock" 2>/dev/null) ]] &&
      break
    kill -CONT "$pid" 2>/dev/null || true
    sleep 0.001
    kill -STOP "$pid" 2>/dev/null || true
  done
  $on
  started=$(cpu_ticks "$pid")
  kill -CONT "$pid" 2>/dev/null || true
  while (($(cpu_ticks "$pid") >= 0 && $(cpu_ticks "$pid") < started + 5)); do sleep 0.005; done
  kill -STOP "$pid" 2>/dev/null || true
  $off
  kill -CONT "$pid" 2>/dev/null || true
  wait "$pid" || status=$?
  "$sim" run --seed 9 --games 1 --data-dir "$dir" --shared-dir >"$after" 2>&1 || status=$?
  python3 - "$name" "$out" "$after" "$dir" "$status" "$sim" <<'PY' || failures=$((failures + 1))
import json, os, subprocess, sys
name, out, after, folder, status, sim = sys.argv[1:]
FAULT, AGAIN = {"存档出错", "记录出错"}, "存档恢复正常"
def games(path):
    return [json.loads(l) for l in open(path, encoding="utf-8") if l.startswith('{"seed"')]
bad = []
if status != "0":
    bad.append(f"exit status {status}")
played = games(out)
said = played[0].get("messages", []) if len(played) == 1 else []
if len(played) != 1 or "problem" in played[0]:
    bad.append(f"the game under the fault: {played}")
faults = [i for i, m in enumerate(said) if m in FAULT]
if len(faults) != 1:
    bad.append(f"told {len(faults)} times, not once: {said}")
elif AGAIN not in said[faults[0]:]:
    bad.append(f"never told that saving works again: {said}")
if any(m not in FAULT and m != AGAIN for m in said):
    bad.append(f"other messages: {said}")
seen = json.loads(subprocess.run([sim, "inspect", folder], capture_output=True, text=True,
                                 check=True).stdout)
for key in ("save", "hall", "events", "achievements"):
    if seen[key]["state"] != "read" or not seen[key]["whole"]:
        bad.append(f"{key} after the game: {seen[key]}")
if any(".bad" in f for f in seen["files"]):
    bad.append(f"files set aside: {seen['files']}")
last = games(after)
if len(last) != 1 or last[0].get("messages") or "problem" in last[0]:
    bad.append(f"the game after the fault: {last}")
print(f"faults: {name}: year {played[0]['year'] if played else '-'}, said {said}" + ("" if not bad else " -- FAILED"))
for b in bad:
    print(f"  {b}")
sys.exit(1 if bad else 0)
PY
  ran=$((ran + 1))
}

d=$work/mid-dir
mid_game folder-in-place "$d" dir_on dir_off
d=$work/mid-pipe
mid_game pipe-in-place "$d" pipe_on pipe_off
d=$work/mid-flush
mid_game failing-flush "$d" flush_on flush_off "QQ_FAIL_FSYNC_FLAG=$flag" "$shim"

# Room for the folders of all six cases: a long game in the middle of its journal holds its base,
# the journal of as many bytes, the new base being written and the replay of the clan before it
# (near 10 MB at 2.5 MB a base), and a smaller file system would fill up under the last cases
# after their fault was mended, a new fault of its own.
if [[ $(id -u) == 0 ]] && mkdir -p "$work/mnt" && mount -t tmpfs -o size=32m,nr_inodes=400 tmpfs "$work/mnt" 2>/dev/null; then
  mnt=$work/mnt
  d=$mnt/full
  full_on() { dd if=/dev/zero of="$mnt/filler" bs=64k 2>/dev/null || true; }
  full_off() { rm -f "$mnt/filler"; }
  play_through full "$d" full_on full_off told

  d=$mnt/inodes
  inodes_on() { mkdir -p "$mnt/many"; for ((i = 0; i < 500; i++)); do { : >"$mnt/many/$i"; } 2>/dev/null || break; done; }
  inodes_off() { rm -rf "$mnt/many"; }
  play_through out-of-inodes "$d" inodes_on inodes_off told

  d=$mnt/readonly
  ro_on() { mount -o remount,ro "$mnt"; }
  ro_off() { mount -o remount,rw "$mnt"; }
  play_through read-only "$d" ro_on ro_off told

  d=$mnt/mid-full
  mid_game full "$d" full_on full_off
  d=$mnt/mid-inodes
  FAULT_NEEDS_NEW_FILE=1 mid_game out-of-inodes "$d" inodes_on inodes_off
  d=$mnt/mid-readonly
  mid_game read-only "$d" ro_on ro_off
else
  echo "faults: full, out of inodes and read-only need root for a tmpfs of their own: skipped"
fi

echo "faults: $ran cases, $failures failed"
((failures == 0))

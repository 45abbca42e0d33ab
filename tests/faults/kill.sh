#!/usr/bin/env bash
# Kills the game with SIGKILL while it saves, then starts it again on the same data folder, and
# judges the folder after every kill:
#   driver  the simulator playing one game at a time, killed at a random moment;
#   end     the simulator killed at each moment of the two writes that end a game (the hall of
#           fame, then the closed save), each write killed before its flush, before its rename and
#           right after it, then played on;
#   window  the real window in auto mode under a virtual X server, killed at a random moment.
# A preloaded watcher (kill_at.cpp) logs the bytes of every rename onto a store file; a finished
# step is a save whose rename is logged as done. After every kill:
#   - each store file holds the bytes of its last finished write or of the write in flight, and
#     decodes whole; nothing else is in the folder but the lock, temporary files and the closing
#     saves of the hall's clans (no file set aside, no torn store);
#   - the clan in play before the run is either still the save's clan, at a save no older than
#     the last finished one of the runs before, or it is in the hall of fame exactly once; a closed
#     save's clan is in the hall exactly once; no clan is there twice;
#   - a run that ended by itself told the player nothing and found no problem.
# A folder is used for at most eight runs, so its hall of fame (ten places) never has to drop a
# clan that ended in it.
# Usage: kill.sh QIANQIU_SIM KILL_AT_SO [QIANQIU|-] [DRIVER_KILLS] [WINDOW_KILLS] [SEED]
set -euo pipefail

sim=$1 shim=$2 window=${3:--} driver_kills=${4:-20} window_kills=${5:-4} seed=${6:-1}
# -noreset keeps the server up between one killed game and the next (tests/smoke/smoke.sh says why).
if [[ "$window" != - && "$window_kills" -gt 0 && "${QQ_KILL_INNER:-}" != 1 ]]; then
  exec env QQ_KILL_INNER=1 xvfb-run -a -s "-screen 0 1280x720x24 -noreset" "$0" "$@"
fi
RANDOM=$seed
# Kills of a process leave the kernel's page cache intact: a tmpfs shows what a disk would.
work=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
pid=
cleanup() {
  if [[ -n "$pid" ]]; then kill -KILL "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0:detect_leaks=0"
failures=0 kills=0 runs=0

cat >"$work/judge.py" <<'PY'
import json, os, shutil, subprocess, sys, tempfile
sim, state_path, folder, log, out, status, label = sys.argv[1:]
STORES = ["MYsave.dat", "MYEventData.dat", "MYHistory.dat", "MYChengjiu.dat"]
# The steps saved since the last whole save go to a journal beside it.
ALLOWED = set(STORES) | {"qianqiu.lock", "MYsave.dat.journal", "replays"} | {s + ".tmp" for s in STORES}
state = {"hashes": {}, "clan": None, "open": False, "saves": 0, "ended": []}
if os.path.exists(state_path):
    state = json.load(open(state_path))
bad = []

def fnv(path):
    h = 1469598103934665603
    with open(path, "rb") as f:
        for b in f.read():
            h = ((h ^ b) * 1099511628211) & 0xFFFFFFFFFFFFFFFF
    return f"{h:016x}"

# The bytes each store may hold: its last finished write, or the one in flight at the kill.
entries = [l.split() for l in open(log)] if os.path.exists(log) else []
for name in STORES:
    valid = {state["hashes"].get(name)}
    last = None
    for what, n, h in entries:
        if n != name:
            continue
        if what == "done":
            valid = {h}
        last = (what, h)
    if last and last[0] == "begin":
        valid.add(last[1])
    path = os.path.join(folder, name)
    have = fnv(path) if os.path.exists(path) else None
    if have not in valid:
        bad.append(f"{name} holds bytes of no finished write ({have}, expected one of {sorted(map(str, valid))})")
    state["hashes"][name] = have

seen = json.loads(subprocess.run([sim, "inspect", folder], capture_output=True, text=True,
                                 check=True).stdout)
for f in seen["files"]:
    if f not in ALLOWED:
        bad.append(f"unexpected file {f}")
for key in ("save", "hall", "events", "achievements"):
    st = seen[key]
    if st["state"] == "unreadable" or (st["state"] == "read" and not st["whole"]):
        bad.append(f"{key}: {st}")
hall = seen["hall"].get("clanids", [])
for c in set(hall):
    if hall.count(c) > 1:
        bad.append(f"clan {c} is in the hall of fame {hall.count(c)} times")
# A finished clan's closing save is copied beside the hall of fame: a copy in place is a whole,
# closed save of a clan the hall holds (a kill may come before it is made, or in its write).
replays = os.path.join(folder, "replays")
for f in sorted(os.listdir(replays)) if os.path.isdir(replays) else []:
    if f.endswith(".dat.tmp") and f[:-8] in hall:
        continue
    if not f.endswith(".dat") or f[:-4] not in hall:
        bad.append(f"replay {f} is of no clan in the hall of fame")
        continue
    with tempfile.TemporaryDirectory() as one:
        shutil.copy(os.path.join(replays, f), os.path.join(one, "MYsave.dat"))
        copy = json.loads(subprocess.run([sim, "inspect", one], capture_output=True, text=True,
                                         check=True).stdout)["save"]
    if copy["state"] != "read" or not copy["whole"] or copy["clanid"] != f[:-4] or copy["open"]:
        bad.append(f"replay {f} is not the closed save of its clan: {copy}")
save = seen["save"]
clan, is_open, saves = save.get("clanid"), save.get("open", False), save.get("saves", 0)
if save["state"] == "missing" and state["clan"]:
    bad.append("the save is gone")
if state["clan"] and clan == state["clan"] and saves < state["saves"]:
    bad.append(f"clan {clan} went back from save {state['saves']} to {saves}")
if state["clan"] and clan != state["clan"] and state["open"]:
    state["ended"].append(state["clan"])
if clan and not is_open and clan not in state["ended"]:
    state["ended"].append(clan)
for c in state["ended"]:
    if hall.count(c) != 1:
        bad.append(f"clan {c} left play but is in the hall of fame {hall.count(c)} times")
if status == "0":
    games = [json.loads(l) for l in open(out) if l.startswith('{"seed"')]
    for g in games:
        if "problem" in g or g.get("messages"):
            bad.append(f"the game after the kill: {g}")
state.update(clan=clan, open=is_open, saves=saves)
json.dump(state, open(state_path, "w"))
where = f"{label}: year {save.get('year', '-')}, save {saves}, {len(hall)} in the hall"
print(where + (" -- FAILED" if bad else ""))
for b in bad:
    print("  " + b)
sys.exit(1 if bad else 0)
PY

# judge FOLDER STATE LABEL STATUS: the folder after a run that ended with STATUS.
judge() {
  local dir=$1 state=$2 label=$3 status=$4
  runs=$((runs + 1))
  if [[ $status == 137 ]]; then kills=$((kills + 1)); fi
  if [[ $status != 0 && $status != 137 ]]; then
    echo "$label: the game stopped by itself with status $status -- FAILED"
    cat "$work/err"
    failures=$((failures + 1))
  fi
  python3 "$work/judge.py" "$sim" "$state" "$dir" "$work/log" "$work/out" "$status" "$label" ||
    failures=$((failures + 1))
  rm -f "$work/log"
}

# play DIR SEED [ENV...]: one game of the simulator in DIR, in the background.
play() {
  local dir=$1 s=$2
  shift 2
  env QQ_RENAME_LOG="$work/log" LD_PRELOAD="$shim" "$@" \
    "$sim" run --seed "$s" --games 1 --data-dir "$dir" --shared-dir >"$work/out" 2>"$work/err" &
  pid=$!
}

# Waits for the game started last; its exit status goes to `status`.
finish() {
  status=0
  # The shell's own notice of each kill would only clutter the report.
  { wait "$pid"; } 2>/dev/null || status=$?
  pid=
}

# --- the driver, killed at random moments (a game with saves lasts a few tenths of a second)
for ((k = 0; k < driver_kills; k++)); do
  if ((k % 8 == 0)); then
    dir=$work/driver-$k state=$work/driver-$k.json
    mkdir -p "$dir"
  fi
  play "$dir" $((seed * 1000 + k))
  sleep "0.$(printf %03d $((RANDOM % 480 + 20)))"
  kill -KILL "$pid" 2>/dev/null || true
  finish
  judge "$dir" "$state" "driver kill $((k + 1))" "$status"
done

# --- the end of a game: each moment of its two writes, then the game played on
for at in MYHistory.dat: MYsave.dat:MYHistory.dat; do
  file=${at%%:*} arm=${at#*:}
  for point in fsync rename renamed; do
    dir=$work/end-$file-$point state=$dir.json
    mkdir -p "$dir"
    play "$dir" $((seed + 7)) QQ_KILL_FILE="$file" QQ_KILL_POINT="$point" QQ_KILL_ARM="$arm"
    finish
    if [[ $status != 137 ]]; then
      echo "end: $file $point: the game was not killed there (status $status) -- FAILED"
      failures=$((failures + 1))
    fi
    judge "$dir" "$state" "end, killed at $file $point" "$status"
    play "$dir" $((seed + 8))
    finish
    judge "$dir" "$state" "end, $file $point, played on" "$status"
  done
done

# --- the real window in auto mode, killed at random moments
if [[ "$window" != - ]]; then
  export SDL_AUDIODRIVER=dummy QQ_AUTOPLAY=passive
  for ((k = 0; k < window_kills; k++)); do
    if ((k % 8 == 0)); then
      home=$work/window-$k state=$work/window-$k.json
      mkdir -p "$home"
    fi
    env XDG_DATA_HOME="$home" QQ_RENAME_LOG="$work/log" LD_PRELOAD="$shim" \
      "$window" >"$work/out" 2>"$work/err" &
    pid=$!
    # It starts, agrees, opens and founds in about ten seconds; a year takes some five.
    sleep "$((RANDOM % 19 + 12)).$((RANDOM % 10))"
    kill -KILL "$pid" 2>/dev/null || true
    finish
    mkdir -p "$home/qianqiu"
    judge "$home/qianqiu" "$state" "window kill $((k + 1))" "$status"
  done
fi

echo "kill: $runs runs, $kills killed, $failures failed"
((failures == 0))

#!/usr/bin/env bash
# Plays the start of the real game in a virtual X server: agreement, opening screen (twice),
# title, sound settings and back, then a second start that declines the agreement. Every step is
# checked against the same screen drawn offscreen by the simulator: the texts and buttons must be
# where the layout puts them, and a screen must never be blank.
# Usage: smoke.sh QIANQIU RES_DIR QIANQIU_SIM
set -euo pipefail

qianqiu=$1 res=$2 sim=$3
# -noreset: by default the server starts over whenever its last client leaves, and a client that
# connects in that moment (the screenshot or pointer move after the game has ended) cannot open the
# display.
if [[ "${QQ_SMOKE_INNER:-}" != 1 ]]; then
  exec env QQ_SMOKE_INNER=1 xvfb-run -a -s "-screen 0 1280x720x24 -noreset" "$0" "$@"
fi

work=$(mktemp -d)
pid=
cleanup() {
  if [[ -n "$pid" ]]; then kill "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_DATA_HOME=$work/data SDL_AUDIODRIVER=dummy
mkdir -p "$XDG_DATA_HOME"
# In a sanitizer build the GL driver's own allocations would count as leaks at exit; the game's
# leaks are the unit tests' business.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

fail() {
  echo "smoke: $*" >&2
  mkdir -p "${QQ_SMOKE_KEEP:-/tmp}/qq-smoke-failed"
  cp "$work"/*.png "${QQ_SMOKE_KEEP:-/tmp}/qq-smoke-failed/" 2>/dev/null || true
  exit 1
}

# Reference pictures of every step, drawn without a display.
cat >"$work/ref.txt" <<SCRIPT
shot $work/ref-agreement.png
press yes
wait 2.1
shot $work/ref-opening.png
press GameStartBT
shot $work/ref-story.png
press GameStartBT
until 2 2
shot $work/ref-title.png
press sys
until 3 2
shot $work/ref-settings.png
press SE_BT
shot $work/ref-settings-off.png
SCRIPT
"$sim" script "$work/ref.txt" --res "$res" --data-dir "$work/simdata" >/dev/null ||
  fail "the simulator could not draw the reference screens"

# Regions (WxH+X+Y) of each screen that must match: its buttons and main texts, then the whole.
declare -A regions=(
  [agreement]="620x60+330+160 300x48+490+396 200x56+420+500 200x56+660+500 1280x720+0+0"
  [opening]="600x40+340+640 1280x720+0+0"
  [story]="880x56+200+112 816x360+232+196 1280x720+0+0"
  [title]="400x104+88+72 220x60+530+268 220x52+530+380 220x52+530+448 220x52+530+516 220x52+530+584 1280x720+0+0"
  [settings]="520x60+380+170 160x56+680+296 160x56+680+392 200x56+540+600 1280x720+0+0"
  [settings-off]="160x56+680+392 1280x720+0+0"
)

# The references themselves must show something in each region, or a match would prove nothing.
for step in "${!regions[@]}"; do
  for r in ${regions[$step]}; do
    sd=$(convert "$work/ref-$step.png" -crop "$r" +repage -colorspace gray -format '%[fx:standard_deviation]' info:)
    awk -v s="$sd" 'BEGIN { exit !(s > 0.02) }' || fail "reference $step has nothing drawn in $r"
  done
done

mae() {  # normalised mean absolute difference of one region of two pictures
  # compare exits 1 when the pictures differ at all; the number is what counts.
  { compare -metric MAE -extract "$3" "$1" "$2" null: 2>&1 || true; } | sed -n 's/.*(\(.*\)).*/\1/p'
}

# Takes screenshots until the screen matches the reference of `step` in all its regions.
expect_screen() {
  local step=$1 tries=${2:-50} shot="$work/shot-$1.png" r d bad
  for ((i = 0; i < tries; i++)); do
    import -window root "$shot"
    bad=
    for r in ${regions[$step]}; do
      d=$(mae "$shot" "$work/ref-$step.png" "$r")
      awk -v d="$d" 'BEGIN { exit !(d < 0.03) }' || bad="$bad $r:$d"
    done
    if [[ -z "$bad" ]]; then
      colours=$(convert "$shot" -format %k info:)
      ((colours > 1000)) || fail "$step: only $colours colours on screen"
      echo "smoke: $step ok ($colours colours)"
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || fail "qianqiu ended on the way to $step"
    sleep 0.2
  done
  fail "$step: the screen does not match its reference in$bad"
}

click() {
  xdotool mousemove "$1" "$2" click 1
  # Off every control, so no hover look stands in the next screenshot.
  xdotool mousemove 1279 719
}

start_game() {
  "$qianqiu" --res "$res" &
  pid=$!
  timeout 15 xdotool search --sync --pid "$pid" --name . >/dev/null || fail "no window appeared"
}

# Waits up to `seconds` for the game to end and checks its exit code.
expect_exit() {
  local seconds=$1
  for ((i = 0; i < seconds * 10; i++)); do
    if ! kill -0 "$pid" 2>/dev/null; then
      local rc=0
      wait "$pid" || rc=$?
      pid=
      ((rc == 0)) || fail "qianqiu ended with exit code $rc"
      return 0
    fi
    sleep 0.1
  done
  fail "qianqiu still runs $seconds s after it was told to end"
}

start_game
expect_screen agreement
click 760 528  # yes
expect_screen opening
# The start button is offered after two seconds; earlier clicks do nothing. A click is repeated
# only when the story has not come up for a while: a loaded machine may draw it late, and a second
# click on the story itself would go on to the title.
story_shown() {
  local j d
  for ((j = 0; j < 15; j++)); do
    import -window root "$work/probe.png"
    d=$(mae "$work/probe.png" "$work/ref-story.png" 1280x720+0+0)
    awk -v d="$d" 'BEGIN { exit !(d < 0.03) }' && return 0
    sleep 0.2
  done
  return 1
}
for ((i = 0; i < 20; i++)); do
  click 640 400
  story_shown && break
done
expect_screen story 5
click 640 400
expect_screen title
click 640 542  # sys
expect_screen settings
click 760 420  # SE_BT
expect_screen settings-off
grep -q '"effects": false' "$XDG_DATA_HOME/qianqiu/settings.json" ||
  fail "the effects switch was not kept in settings.json"
click 640 628  # backTitle
expect_screen title
kill -TERM "$pid"
expect_exit 5

# A second start keeps the sound choice and ends at once when the agreement is declined.
start_game
expect_screen agreement
# Declining ends the game: no pointer move follows the click.
xdotool mousemove 520 528 click 1
expect_exit 5
echo "smoke: passed"

#!/usr/bin/env bash
# A game that cannot start where no message box can be shown (no display server, no dialog
# helper): it must draw the reason in a window of its own, in its font, and exit with 1.
# Usage: fatal_screen.sh QIANQIU
set -euo pipefail

qianqiu=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/res"  # a resource tree without a single table
status=0
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  XDG_DATA_HOME="$work/data" QQ_FATAL_SHOT="$work/fatal.png" ASAN_OPTIONS=detect_leaks=0 \
  "$qianqiu" --res "$work/res" 2>"$work/err.txt" || status=$?
[[ $status == 1 ]] || { echo "fatal_screen: exit status $status, not 1" >&2; exit 1; }
grep -q "TargetData.json" "$work/err.txt" || { echo "fatal_screen: stderr does not name the table" >&2; exit 1; }
[[ -s "$work/fatal.png" ]] || { echo "fatal_screen: no screen was drawn" >&2; cat "$work/err.txt" >&2; exit 1; }
# Ink on the paper: the dark share of the picture is what the text covers (about 2 %); a screen
# without the text has none, a screen that failed to draw is all dark.
dark=$(convert "$work/fatal.png" -colorspace gray -threshold 40% -negate -format "%[fx:mean]" info:)
awk -v d="$dark" 'BEGIN { exit (d > 0.004 && d < 0.2) ? 0 : 1 }' ||
  { echo "fatal_screen: dark share $dark is not that of a written page" >&2; exit 1; }
echo "fatal_screen: drawn, dark share $dark"

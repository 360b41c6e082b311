#!/usr/bin/env bash
# The game beside Debian's two other Sudoku games, measured the same way (see docs/performance.md): spawn to the
# first picture with content, peak memory, and the CPU of an untouched board. Those games are not the project's
# packages: install them only for measuring (apt-get install sgt-puzzles gnome-sudoku).
#
# usage: bench/startup/side_by_side.sh GAME_BINARY [RUNS]
#   runs itself under a fresh X server and session bus; IDLE=SECONDS sets the idle span (30).
set -euo pipefail
game=${1:?usage: side_by_side.sh GAME_BINARY [RUNS]}
runs=${2:-7}
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${SIDE_BY_SIDE_INNER:-}" ]; then
  export SIDE_BY_SIDE_INNER=1
  exec xvfb-run -a -s "-screen 0 1366x768x24" dbus-run-session -- "$0" "$@" 2>/dev/null
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/first_content" "$here/first_content.c" -lX11
probe=$work/first_content
line() { echo "$1 $("$probe" "${@:2}" 2>/dev/null | tr '\n' ' ')"; }
uptime
# The first client of a new X server and bus pays for their start: warm both up, and make a later run's folder.
"$probe" -- /usr/games/sgt-solo >/dev/null 2>&1 || true
"$probe" -- "$game" --data-dir "$work/later" >/dev/null 2>&1
for _ in $(seq "$runs"); do
  line solo -- /usr/games/sgt-solo
  line gnome-sudoku -- /usr/games/gnome-sudoku
  line zindles-later -- "$game" --data-dir "$work/later"
  rm -rf "$work/fresh"
  line zindles-first -- "$game" --data-dir "$work/fresh"
done
# GNOME Sudoku opens on its difficulty list the first time: a click on Easy (or on a cell of the board it
# resumes) starts its clock. Solo has no clock.
line solo-idle --idle "${IDLE:-30}" -- /usr/games/sgt-solo
line gnome-sudoku-idle --idle "${IDLE:-30}" --before-idle 'xdotool mousemove 369 204 click 1' -- /usr/games/gnome-sudoku
uptime

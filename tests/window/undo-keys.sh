#!/usr/bin/env bash
# Starts the game in its real window on a virtual X server, opens the first easy level, enters a digit with the
# mouse and takes it back and puts it again with Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y, comparing the cell on screen
# each time. Exits 77 (skipped) without Xvfb.
set -uo pipefail
. "$(dirname "$0")/start-game.sh"
game=${1:?usage: undo-keys.sh GAME_BINARY}
need_tools "xvfb, xdotool, imagemagick" xvfb-run Xvfb xdotool import convert compare
in_xvfb 800x1000 "$@"

start_game_window
click() {
  read -r x y < <(px "$1" "$2")
  xdotool mousemove --window "$win" "$x" "$y" click 1
  sleep "${3:-0.6}"
}
chord() {
  xdotool key --window "$win" "$1"
  sleep 0.6
}
# The centre cell of the board (canvas 490-590 x 1100-1200) as it is on screen now.
cell() {
  read -r x0 y0 < <(px 490 1200)
  read -r x1 y1 < <(px 590 1100)
  import -window "$win" "$dir/shot.png"
  convert "$dir/shot.png" -crop "$((x1 - x0))x$((y1 - y0))+$x0+$y0" +repage "$dir/$1.png"
}
same() { [ "$(compare -metric AE "$dir/$1.png" "$dir/$2.png" null: 2>&1)" = "0" ]; }

click 941 1819 1.2  # the tutorial's Skip
click 541 771 1.2   # Play
click 120 1499 2    # level 1 of EASY
click 540 1150      # the centre cell: empty in this level
cell empty
click 654 300       # the number 6
cell six
if same empty six; then echo "the digit did not show in the centre cell"; exit 1; fi
chord ctrl+z
cell undone
same undone empty || { echo "ctrl+z did not take the digit back"; exit 1; }
chord ctrl+shift+z
cell redone
same redone six || { echo "ctrl+shift+z did not put the digit back"; exit 1; }
chord ctrl+z
chord ctrl+y
cell again
same again six || { echo "ctrl+y did not put the digit back"; exit 1; }
echo "ctrl+z took the digit back, ctrl+shift+z and ctrl+y put it again"

#!/usr/bin/env bash
# Starts the game in its real window on a virtual X server, swipes the first-run tutorial's pages with the
# mouse and reads the page dots off the screen: the second dot lights up. Exits 77 (skipped) without Xvfb.
set -uo pipefail
. "$(dirname "$0")/start-game.sh"
game=${1:?usage: swipe-window.sh GAME_BINARY}
need_tools "xvfb, xdotool, imagemagick" xvfb-run Xvfb xdotool import convert
in_xvfb 800x1000 "$@"

start_game_window
# The red channel of a canvas point: the selected dot is blue (58), an unselected one light grey (200).
red() {
  read -r x y < <(px "$1" "$2")
  import -window "$win" "$dir/shot.png"
  convert "$dir/shot.png" -format "%[fx:int(255*p{$x,$y}.r)]" info:
}
dot0=$(red 462 330)
dot1=$(red 514 330)
echo "before: dot0 red=$dot0 dot1 red=$dot1"
if [ "$dot0" -gt 120 ] || [ "$dot1" -lt 120 ]; then echo "the tutorial does not open on its first page"; exit 1; fi

read -r x0 y0 < <(px 860 950)
xdotool mousemove --window "$win" "$x0" "$y0"
xdotool mousedown 1
for dx in 30 70 110 150 190; do
  xdotool mousemove --window "$win" $((x0 - dx)) "$y0"
  sleep 0.01
done
xdotool mouseup 1
sleep 1

dot0=$(red 462 330)
dot1=$(red 514 330)
echo "after the swipe: dot0 red=$dot0 dot1 red=$dot1"
if [ "$dot0" -lt 120 ] || [ "$dot1" -gt 120 ]; then echo "the swipe did not move to the second page"; exit 1; fi
echo "the swipe moved the tutorial to its second page"

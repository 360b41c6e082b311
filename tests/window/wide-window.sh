#!/usr/bin/env bash
# Starts the game in its real window on a virtual X server with a small window manager, opens the first easy
# level and writes a digit, then resizes the window across the switch of layouts, maximises it and puts it in the
# full screen: the digit is in the middle cell of the board in every shape, the tools take clicks where the wide
# layout puts them, the bars beside the canvas are the screens' background, and the tall layout comes back
# exactly. Exits 77 (skipped) without Xvfb, ImageMagick or the window manager.
set -uo pipefail
. "$(dirname "$0")/start-game.sh"
game=${1:?usage: wide-window.sh GAME_BINARY}
need_tools "xvfb, xdotool, imagemagick, jwm" xvfb-run Xvfb xdotool import convert compare jwm
in_xvfb 1600x1000 "$@"

jwm > /dev/null 2>&1 &
wm=$!
sleep 1
start_game_window
trap 'kill "$pid" 2> /dev/null; kill "$wm" 2> /dev/null; wait 2> /dev/null; rm -rf "$dir"' EXIT
fail() {
  echo "$1"
  cat "$dir/game.log"
  exit 1
}
geometry() { eval "$(xdotool getwindowgeometry --shell "$win")"; }
mclick() {
  read -r x y < <(mpx "$1" "$2")
  xdotool mousemove --window "$win" "$x" "$y" click 1
  sleep 0.6
}
key() {
  xdotool windowfocus --sync "$win" 2> /dev/null || xdotool windowfocus "$win"
  xdotool key "$1"
  sleep 1.5
  geometry
}
resize() {
  xdotool windowsize --sync "$win" "$1" "$2"
  sleep 1
  geometry
  [ "$WIDTH" = "$1" ] && [ "$HEIGHT" = "$2" ] || fail "the window is ${WIDTH}x$HEIGHT, not $1x$2"
}
# The square of canvas units HALF from the middle each way about a point from the canvas's middle line, as on
# screen now.
crop() {
  read -r x0 y0 < <(mpx $(($2 - $4)) $(($3 + $4)))
  read -r x1 y1 < <(mpx $(($2 + $4)) $(($3 - $4)))
  import -window "$win" "$dir/shot.png"
  convert "$dir/shot.png" -crop "$((x1 - x0))x$((y1 - y0))+$x0+$y0" +repage "$dir/$1.png"
}
# The middle cell of the board: tall at 190 above the canvas's middle, wide at 575 left of it, 1.7 times as large.
tall_cell() { crop "$1" 0 1150 45; }
wide_cell() { crop "$1" -575 960 80; }
# Undo on the wide layout's column: the power-ups' row at 470 above the middle, its first tool 712 right of it.
wide_undo_takes_the_digit_back() {
  wide_cell "$1-six"
  mclick 712 1430
  wide_cell "$1-undone"
  if same "$1-six" "$1-undone"; then fail "$1: Undo in the wide layout's column did not take the digit back"; fi
  xdotool key --window "$win" ctrl+shift+z
  sleep 0.6
  wide_cell "$1-redone"
  same "$1-six" "$1-redone" || fail "$1: the digit did not come back to the middle cell"
  echo "$1: ${WIDTH}x$HEIGHT, the wide layout takes clicks"
}

click 941 1819 1.2  # the tutorial's Skip
click 541 771 1.2   # Play
click 120 1499 2    # level 1 of EASY
tall_cell empty
click 540 1150      # the middle cell: empty in this level
click 654 300       # the number 6
tall_cell six
if same empty six; then fail "the digit did not show in the middle cell"; fi

resize 1280 720
wide_undo_takes_the_digit_back "resized wider"

# Barely wider than tall: the narrowest wide canvas, with bars above and below in the background colour.
resize 1000 960
bar=$(convert "$dir/shot.png" -crop 1x1+500+4 -depth 8 txt:- | grep -o "#[0-9A-F]\{6\}")
[ "$bar" = "#F2F5FB" ] || fail "the bar above the canvas is $bar, not the light look's background #F2F5FB"
echo "nearly square: the bars are the background"

resize 405 720
tall_cell back
same six back || fail "the tall layout did not come back as it was"
echo "back to 405x720: the tall layout as before"

key alt+F10
[ "$WIDTH" -gt "$HEIGHT" ] || fail "maximised, the window is ${WIDTH}x$HEIGHT"
wide_undo_takes_the_digit_back "maximised"

key F11
[ "$WIDTH" = 1600 ] && [ "$HEIGHT" = 1000 ] || fail "the full screen is ${WIDTH}x$HEIGHT"
wide_undo_takes_the_digit_back "full screen"
echo "the layout follows the window across the switch, maximised and in the full screen"

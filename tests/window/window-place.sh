#!/usr/bin/env bash
# Starts the game in its real window on a virtual X server with a small window manager (the full screen is the
# manager's to give), again and again on one data folder: the window comes back where it was moved to and at the
# size it was given, F11 and Alt+Enter switch the full screen and the full screen is kept too, and a window left
# off the screen opens on it at the default size. Exits 77 (skipped) without Xvfb or the window manager.
set -uo pipefail
. "$(dirname "$0")/start-game.sh"
game=${1:?usage: window-place.sh GAME_BINARY}
need_tools "xvfb, xdotool, jwm" xvfb-run Xvfb xdotool jwm
in_xvfb 1200x1000 "$@"

dir=$(mktemp -d)
pid=""
jwm > "$dir/wm.log" 2>&1 &
wm=$!
trap '[ -n "$pid" ] && kill "$pid" 2> /dev/null; kill "$wm" 2> /dev/null; wait 2> /dev/null; rm -rf "$dir"' EXIT
sleep 1
fail() {
  echo "$1"
  cat "$dir/game.log"
  exit 1
}

# Starts the game and waits for its window; sets pid and win.
start() {
  start_game
  [ -n "$win" ] || fail "no game window appeared"
  sleep 1
}

# Ends the game as closing the window does (it writes what it remembers then).
stop() {
  kill -TERM "$pid"
  wait "$pid" || fail "the game did not end cleanly"
  pid=""
}

# "X Y WIDTH HEIGHT" of the window.
place() {
  eval "$(xdotool getwindowgeometry --shell "$win")"
  echo "$X $Y $WIDTH $HEIGHT"
}

# The window manager takes its time on a loaded machine: wait up to five seconds for the place.
expect_place() {
  local got
  for _ in $(seq 25); do
    got=$(place)
    [ "$got" = "$1" ] && break
    sleep 0.2
  done
  [ "$got" = "$1" ] || fail "$2: the window is at '$got', expected '$1'"
  echo "$2: $got"
}

key() {
  xdotool windowfocus --sync "$win" 2> /dev/null || xdotool windowfocus "$win"
  xdotool key "$1"
  sleep 1
}

# The window manager decides where a first window goes, and adds its frame: the checks compare the window with
# itself from one start to the next.
on_screen() {
  local x y w h
  read -r x y w h < <(place)
  [ "$w" = 405 ] && [ "$h" = 720 ] || fail "$1: the window is ${w}x${h}, not at the default size 405x720"
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le 1200 ] && [ $((y + h)) -le 1000 ] ||
    fail "$1: the window at $x,$y is not on the 1200x1000 screen"
  echo "$1: $x $y ${w}x${h}"
}

start
on_screen "first start"
xdotool windowmove --sync "$win" 100 50
xdotool windowsize --sync "$win" 450 800
sleep 0.5
moved=$(place)
stop

start
expect_place "$moved" "started again"
key F11
expect_place "0 0 1200 1000" "F11"
stop

start
expect_place "0 0 1200 1000" "started again in the full screen"
key alt+Return
expect_place "$moved" "Alt+Enter, back in the window"
xdotool windowmove --sync "$win" 3000 2500
sleep 0.5
stop

start
on_screen "started again after being left off the screen"
stop
echo "the window keeps its place, its size and the full screen"

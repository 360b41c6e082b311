#!/usr/bin/env bash
# Takes every screen of the game in its real window, in the tall layout (405 x 720) and the wide one (1280 x 720),
# in the light look and the dark one, on a virtual X server (the win popup on a level with one cell left), and
# writes them as LAYOUT-LOOK-SCREEN.png (wide-light-board.png, say) into OUTDIR (default docs/screenshots).
#   tools/screenshots.sh [GAME_BINARY [OUTDIR]]     (default binary: build-test/sudoku-zindles)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=$(realpath "${1:-$root/build-test/sudoku-zindles}")
out=$(realpath -m "${2:-$root/docs/screenshots}")
for tool in xvfb-run xdotool import; do
  command -v "$tool" > /dev/null || { echo "screenshots: $tool is missing (tools/setup.sh installs it)" >&2; exit 1; }
done
if [ -z "${INSIDE_XVFB:-}" ]; then
  INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1600x1000x24" "$0" "$game" "$out"
fi
mkdir -p "$out"
work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2> /dev/null; wait 2> /dev/null; rm -rf "$work"' EXIT

# A canvas point X units from the canvas's middle line and Y from its foot, as a pixel of the window WIDTH x HEIGHT:
# the canvas is 1080 x 1920 in a window taller than wide, else 1920 tall and at least 3000 wide.
px() { awk -v w="$WIDTH" -v h="$HEIGHT" -v x="$1" -v y="$2" 'BEGIN {
  cw = 1080; if (w > h) { cw = int(1920 * w / h + 0.5); if (cw < 3000) cw = 3000 }
  s = w / cw; if (h / 1920 < s) s = h / 1920;
  printf "%d %d\n", int((w - cw * s) / 2) + (x + cw / 2) * s, int((h - 1920 * s) / 2) + (1920 - y) * s }'; }
click() {
  read -r x y < <(px "$1" "$2")
  xdotool mousemove --window "$win" "$x" "$y" click 1
  sleep "${3:-0.8}"
}
key() {
  for k in "$@"; do xdotool key --window "$win" "$k"; sleep 0.3; done
  sleep 0.5
}
shot() {
  xdotool mousemove --window "$win" 0 0  # no hover tint
  sleep 0.3
  import -window "$win" "$out/$name-$1.png"
  echo "$name-$1.png"
}

# The first start is played headless: the tutorial skipped and, for the dark look, the switch turned on.
seed() {
  local dark=$1
  {
    echo "wait 1"
    echo "tap Tutorial/Skip"
    echo "wait 0.6"
    if [ "$dark" = 1 ]; then
      echo "tap Home/Top/Settings"
      echo "wait 0.6"
      echo "tap Settings/Assists/DarkTheme"
      echo "wait 0.6"
    fi
    echo "quit"
  } > "$work/seed.txt"
  "$game" --headless --ads off --data-dir "$work/data" --script "$work/seed.txt" > "$work/seed.log" 2>&1
}

# The first level of EASY with only its middle cell left (its digit is 6), as its file in the data folder.
one_left() {
  local file="$work/data/.QVX/EASY/1.txt" solved
  solved=$(sed -n 's/^#solved://p' "$file")
  [ -n "$solved" ] || { echo "screenshots: no level file at $file" >&2; exit 1; }
  local unsolved
  unsolved=$(echo "$solved" | awk -F, -v OFS=, '{ $41 = 0; print }')
  printf '#levelNum:1\n#levelLock:1\n#levelPause:0\n#complete:0\n#time:0\n#eGameMode:EASY\n#eGameType:NUMBER\n' > "$file"
  printf '#errors:0\n#unsolved:%s\n#solved:%s\n' "$unsolved" "$solved" >> "$file"
}

# Starts the game in its window, on a fresh data folder seeded for the look, and waits for the advert strip.
start() {
  rm -rf "$work/data" && mkdir -p "$work/data"
  seed "$([ "$look" = dark ] && echo 1 || echo 0)"
  [ "${1:-}" = one-left ] && one_left
  size=$([ "$layout" = wide ] && echo 1280x720 || echo 405x720)
  env -u DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR="$work" XDG_CONFIG_HOME="$work/config" SDL_AUDIODRIVER=dummy \
    "$game" --data-dir "$work/data" --window "$size" > "$work/game.log" 2>&1 &
  pid=$!
  win=""
  for _ in $(seq 100); do
    win=$(xdotool search --name "Sudoku Zindles" 2> /dev/null | head -1) && [ -n "$win" ] && break
    sleep 0.1
  done
  [ -n "$win" ] || { echo "screenshots: no game window" >&2; cat "$work/game.log" >&2; exit 1; }
  sleep 4  # the advert strip comes
  eval "$(xdotool getwindowgeometry --shell "$win")"
}

stop() {
  kill "$pid"
  wait "$pid" 2> /dev/null || true
  pid=""
}

for look in light dark; do
  for layout in tall wide; do
    name=$layout-$look
    start
    shot home
    click 430 1820 && shot settings
    click 237 440 && shot tutorial
    click 400 1730 && shot tutorial-keys
    key Escape Escape
    click -345 1820 && shot store
    click 0 800 && shot free-coins
    key Escape Escape
    click 0 330 && shot statistics
    click -450 1830
    click 270 1820 && shot language
    click -450 1830  # its back button
    key Escape && shot quit
    click 0 920  # Keep Playing
    click 0 770 && shot level-list
    click -420 1497 2
    # Notes 1, 2 and 3 in the middle cell, the cell right of it selected.
    if [ "$layout" = wide ]; then click -575 960; else click 0 1150; fi
    key n 1 2 3 n
    if [ "$layout" = wide ]; then click -388 960; else click 110 1150; fi
    shot board
    key p && shot pause
    click 0 825 && shot restart
    click 0 695
    if [ "$layout" = wide ]; then click 1377 1770; else click 470 1845; fi
    shot game-settings
    key Escape
    # Three wrong digits in the cell right of the middle one (its digit is 2).
    key 1 3 4
    sleep 1
    shot game-over
    stop
    # The last digit in, and the win animation played to its popup.
    start one-left
    click 0 770
    click -420 1497 2
    if [ "$layout" = wide ]; then click -575 960; else click 0 1150; fi
    key 6
    sleep 6
    shot win
    stop
  done
done

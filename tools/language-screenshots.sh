#!/usr/bin/env bash
# Takes the pictures of the game in each of its languages, in its real window at the opening size (405 x 720) on
# a virtual X server: the tutorial, the home screen, the store, a board and the win popup, as
# OUTDIR/lang-LANG-SCREEN.png (LANG as the string tables name it, zh for zh-CHS).
# usage: tools/language-screenshots.sh [GAME_BINARY] [OUTDIR] [LANG...]
# Defaults: build/sudoku-zindles (built as ./run builds it), docs/screenshots, every language.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=$(realpath "${1:-$root/build/sudoku-zindles}")
out=$(realpath -m "${2:-$root/docs/screenshots}")
shift $(($# < 2 ? $# : 2))
langs=("$@")
[ ${#langs[@]} -gt 0 ] || langs=(en fr de ru vi zh-CHS)
[ -x "$game" ] || { echo "screenshots: no game binary at $game (./run builds build/sudoku-zindles)" >&2; exit 1; }
for tool in xvfb-run xdotool import python3; do
  command -v "$tool" > /dev/null || { echo "screenshots: $tool is missing (tools/setup.sh installs it)" >&2; exit 1; }
done
if [ -z "${INSIDE_XVFB:-}" ]; then
  INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1600x1000x24" "$0" "$game" "$out" "${langs[@]}"
fi
mkdir -p "$out"
dir=$(mktemp -d)
pid=""
trap 'if [ -n "$pid" ]; then kill "$pid" 2> /dev/null; wait "$pid" 2> /dev/null; fi; rm -rf "$dir"' EXIT

# A canvas point (1080 x 1920, y up) as a pixel of the window, the way the window fits the canvas.
px() { awk -v w="$WIDTH" -v h="$HEIGHT" -v x="$1" -v y="$2" 'BEGIN {
  s = w / 1080; if (h / 1920 < s) s = h / 1920;
  ox = int((w - 1080 * s) / 2); oy = int((h - 1920 * s) / 2);
  printf "%d %d\n", ox + x * s, oy + (1920 - y) * s }'; }
click() {  # canvas x, y, then the seconds to let it settle
  local x y
  read -r x y < <(px "$1" "$2")
  xdotool mousemove --window "$win" "$x" "$y" click 1
  sleep "${3:-1}"
}
key() {
  xdotool key --window "$win" "$1"
  sleep "${2:-1}"
}
shot() { import -window "$win" "$out/lang-$short-$1.png"; }

for lang in "${langs[@]}"; do
  short=${lang%%-*}
  data="$dir/$lang"
  mkdir -p "$data"
  # The language chosen as a player chooses it, then the tutorial asked for again as on a first start.
  printf '%s\n' "wait 0.5" "tap Tutorial/Skip" "wait 0.5" "tap Home/Top/Language" "wait 0.5" \
    "tap Language/Buttons/$lang" "tap Language/Close" "wait 0.5" "quit" > "$dir/prep.txt"
  "$game" --headless --data-dir "$data" --script "$dir/prep.txt" > "$dir/prep.log" 2>&1 ||
    { cat "$dir/prep.log" >&2; exit 1; }
  python3 - "$data" <<'PY'
import glob, os, sqlite3, sys
data = sys.argv[1]
# The tutorial shows again at the next start.
for path in glob.glob(os.path.join(data, '**', '*'), recursive=True):
    if os.path.isfile(path) and open(path, 'rb').read(16) == b'SQLite format 3\x00':
        db = sqlite3.connect(path)
        (game,) = db.execute("SELECT value FROM prefs WHERE key = 'Sudoku'").fetchone()
        db.execute("UPDATE prefs SET value = ? WHERE key = 'Sudoku'",
                   (game.replace('<FirstInstall>1</FirstInstall>', '<FirstInstall>0</FirstInstall>'),))
        db.commit()
        db.close()
# The second easy level open, its centre cell the only one left empty: one digit wins it.
level = os.path.join(data, '.QVX', 'EASY', '2.txt')
lines = open(level).read().split('\n')
solved = next(l for l in lines if l.startswith('#solved:')).split(':', 1)[1].split(',')
unsolved = list(solved)
unsolved[40] = '0'
with open(level, 'w') as f:
    f.write('\n'.join('#levelLock:1' if l.startswith('#levelLock:') else
                      '#unsolved:' + ','.join(unsolved) if l.startswith('#unsolved:') else l for l in lines))
open(os.path.join(data, 'centre-digit'), 'w').write(solved[40])
PY
  env -u DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR="$data" XDG_CONFIG_HOME="$data/config" SDL_AUDIODRIVER=dummy \
    "$game" --data-dir "$data" --ads none > "$dir/game.log" 2>&1 &
  pid=$!
  win=""
  for _ in $(seq 100); do
    win=$(xdotool search --name "Sudoku Zindles" 2> /dev/null | head -1 || true)
    [ -n "$win" ] && break
    sleep 0.1
  done
  [ -n "$win" ] || { cat "$dir/game.log" >&2; echo "screenshots: no game window appeared" >&2; exit 1; }
  sleep 2
  eval "$(xdotool getwindowgeometry --shell "$win")"  # WIDTH, HEIGHT
  shot tutorial
  click 941 1819      # Skip
  shot home
  click 150 1843      # the coins at the top
  shot store
  click 891 1283      # its close button
  click 541 771 1.5   # Play
  click 120 1499 2    # level 1
  shot board
  key Escape 1.5      # back home
  click 541 771 1.5   # Play
  click 288 1499 2    # level 2, one cell left
  click 540 1150 0.5  # the centre cell
  digit=$(cat "$data/centre-digit")
  click $((540 + (digit - 5) * 114)) 300 7
  shot win
  kill "$pid"
  wait "$pid" 2> /dev/null || true
  pid=""
  echo "screenshots: $lang done"
done

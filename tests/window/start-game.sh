# Sourced by the window tests. start_game starts "$game" on the data folder "$dir", with no session bus and its
# configuration in "$dir/config", and waits for its window;
# on a loaded machine the new X server can refuse the first connection, so it tries up to three times. Sets pid
# and win; win stays empty when no window appeared.
start_game() {
  win=""
  for _ in 1 2 3; do
    # Nothing of the player's desktop: the reminders a quit leaves go to the test's folder, not to the user's
    # autostart entries or timers.
    env -u DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR="$dir" XDG_CONFIG_HOME="$dir/config" SDL_AUDIODRIVER=dummy \
      "$game" --data-dir "$dir" > "$dir/game.log" 2>&1 &
    pid=$!
    for _ in $(seq 100); do
      win=$(xdotool search --name "Sudoku Zindles" 2> /dev/null | head -1)
      [ -n "$win" ] && break
      kill -0 "$pid" 2> /dev/null || break
      sleep 0.1
    done
    [ -n "$win" ] && break
    kill "$pid" 2> /dev/null
    wait "$pid" 2> /dev/null
    sleep 0.5
  done
}

# Exits 77 (skipped) unless every tool named after the first argument is installed; the first argument names
# the Debian packages that bring them.
need_tools() {
  local packages=$1
  shift
  for tool in "$@"; do
    if ! command -v "$tool" > /dev/null; then
      echo "skipped: $tool is not installed (Debian packages $packages)"
      exit 77
    fi
  done
}

# Runs the calling script again, once, on a virtual X server of the screen size WxH, with the script's arguments.
in_xvfb() {
  local screen=$1
  shift
  if [ -z "${INSIDE_XVFB:-}" ]; then
    INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 ${screen}x24" "$0" "$@"
  fi
}

# A canvas point (from the canvas's bottom-left corner, y up) as a pixel of the window of WIDTH x HEIGHT, the way the
# window fits the canvas: 1080 x 1920 for a window taller than wide or square, else 1920 tall and as wide as the
# window's shape makes it, at least 3000 (the wide layout).
px() { awk -v w="$WIDTH" -v h="$HEIGHT" -v x="$1" -v y="$2" -v mid="${3:-0}" 'BEGIN {
  cw = 1080; if (w > h) { cw = int(1920 * w / h + 0.5); if (cw < 3000) cw = 3000 }
  if (mid) x += cw / 2;
  s = w / cw; if (h / 1920 < s) s = h / 1920;
  ox = int((w - cw * s) / 2); oy = int((h - 1920 * s) / 2);
  printf "%d %d\n", ox + x * s, oy + (1920 - y) * s }'; }
# The same for a point X canvas units from the canvas's middle line (the wide layout's places are counted so).
mpx() { px "$1" "$2" 1; }

# The common start of a window test: a data folder "$dir" removed at exit with the game, the game started and its
# window settled; sets WIDTH and HEIGHT of the window. Exits 1 when no window appears.
start_game_window() {
  dir=$(mktemp -d)
  trap 'kill "$pid" 2> /dev/null; wait "$pid" 2> /dev/null; rm -rf "$dir"' EXIT
  start_game
  [ -n "$win" ] || { echo "no game window appeared"; cat "$dir/game.log"; exit 1; }
  sleep 1.5
  eval "$(xdotool getwindowgeometry --shell "$win")"  # WIDTH, HEIGHT
}

# Clicks the canvas point X, Y (from the bottom-left corner) with BUTTON (1, or 3 for the right one) and lets the
# game settle SECONDS: click X Y [SECONDS [BUTTON]].
click() {
  read -r x y < <(px "$1" "$2")
  xdotool mousemove --window "$win" "$x" "$y" click "${4:-1}"
  sleep "${3:-0.6}"
}
# Presses a key or a chord (ctrl+z, shift+6) in the window.
chord() {
  xdotool key --window "$win" "$1"
  sleep 0.6
}
# The canvas rectangle from LEFT, TOP to RIGHT, BOTTOM as it is on screen now, kept as "$dir/NAME.png":
# grab NAME LEFT TOP RIGHT BOTTOM.
grab() {
  read -r x0 y0 < <(px "$2" "$3")
  read -r x1 y1 < <(px "$4" "$5")
  import -window "$win" "$dir/shot.png"
  convert "$dir/shot.png" -crop "$((x1 - x0))x$((y1 - y0))+$x0+$y0" +repage "$dir/$1.png"
}
# Whether two grabs are the same pixels.
same() { [ "$(compare -metric AE "$dir/$1.png" "$dir/$2.png" null: 2>&1)" = "0" ]; }

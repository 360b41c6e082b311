#!/usr/bin/env bash
# Starts the game in its real window on a virtual X server with no session bus at all (a bare X session, ssh -X):
# no bus address, a runtime folder without a bus in it. libdbus would start a bus of its own for the first
# library that asks (dbus-launch, through the X server), and that bus would outlive the game. After the game has
# quit, no bus daemon or launcher of this display is left. Exits 77 (skipped) without Xvfb, xdotool or dbus-launch.
set -uo pipefail
. "$(dirname "$0")/start-game.sh"
game=${1:?usage: no-session-bus.sh GAME_BINARY}
need_tools "xvfb, xdotool, dbus-x11" xvfb-run Xvfb xdotool dbus-launch
in_xvfb 800x1000 "$@"

dir=$(mktemp -d)
pid=""
# The bus daemons and launchers of this display that were not there before the game: the game's. (A launcher
# left by an earlier X server of the same number may be there already; other tests' belong to other displays.)
before=""
ours() {
  for p in $(pgrep -x 'dbus-daemon|dbus-launch'); do
    case " $before " in *" $p "*) continue ;; esac
    if tr '\0' '\n' < "/proc/$p/environ" 2> /dev/null | grep -qx "DISPLAY=$DISPLAY"; then echo "$p"; fi
  done
}
before=$(ours | tr '\n' ' ')
trap '[ -n "$pid" ] && kill "$pid" 2> /dev/null; for p in $(ours); do kill "$p"; done; wait 2> /dev/null; rm -rf "$dir"' EXIT
mkdir -p "$dir/runtime" "$dir/home"
chmod 700 "$dir/runtime"
unset DBUS_SESSION_BUS_ADDRESS
export XDG_RUNTIME_DIR="$dir/runtime" HOME="$dir/home"

start_game
[ -n "$win" ] || { echo "no game window appeared"; cat "$dir/game.log"; exit 1; }
sleep 1.5
kill -TERM "$pid"
wait "$pid" || { echo "the game did not end cleanly"; cat "$dir/game.log"; exit 1; }
pid=""
sleep 0.5
left=$(ours)
if [ -n "$left" ]; then
  echo "the game left a session bus behind:"
  for p in $left; do tr '\0' ' ' < "/proc/$p/cmdline"; echo; done
  exit 1
fi
echo "no session bus left behind"

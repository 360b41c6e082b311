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

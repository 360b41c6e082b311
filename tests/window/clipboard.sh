#!/usr/bin/env bash
# Starts the game in its real window on a virtual X server, copies the first easy level with the pause screen's
# Copy puzzle, and pastes it on the screen of the player's own puzzles: the desktop's clipboard carries it there, so
# the puzzle is saved and its button shows in the list, where a paste of nothing leaves the list empty. Exits 77
# (skipped) without Xvfb.
set -uo pipefail
. "$(dirname "$0")/start-game.sh"
game=${1:?usage: clipboard.sh GAME_BINARY}
need_tools "xvfb, xdotool, imagemagick" xvfb-run Xvfb xdotool import convert compare
in_xvfb 800x1000 "$@"

start_game_window
# The first place of the list of saved puzzles as it is on screen now.
first_place() { grab "$1" 42 705 198 609; }

click 941 1819 1.2  # the tutorial's Skip
click 541 771 1.2   # Play
click 792 225 1.2   # My puzzles
first_place before
click 200 930 1.2   # Paste, with nothing on the clipboard yet
first_place nothing
same before nothing || { echo "a paste of an empty clipboard changed the list"; exit 1; }
click 90 1820 1.2   # back to the level list
click 120 1499 2    # level 1 of EASY
xdotool key --window "$win" p
sleep 0.8
click 540 575 0.8   # Copy puzzle
click 540 730 4.5   # Main Menu; the advert that follows can be closed after its countdown
click 979 1821 1.2  # the advert's close
click 541 771 1.2   # Play
click 792 225 1.2   # My puzzles
click 200 930 1.5   # Paste
first_place pasted
if same before pasted; then echo "the copied puzzle did not reach the list through the clipboard"; exit 1; fi
echo "the copied puzzle went through the desktop's clipboard and was saved"

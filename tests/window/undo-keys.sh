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
# The centre cell of the board as it is on screen now.
cell() { grab "$1" 490 1200 590 1100; }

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

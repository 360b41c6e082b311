#!/usr/bin/env bash
# Starts the game in its real window on a virtual X server, opens the first easy level and writes a note in the
# centre cell with the right button on a number, takes it off and puts it back with Shift and the digit's key, then
# a left click writes the digit itself, comparing the cell on screen each time. Exits 77 (skipped) without Xvfb.
set -uo pipefail
. "$(dirname "$0")/start-game.sh"
game=${1:?usage: note-keys.sh GAME_BINARY}
need_tools "xvfb, xdotool, imagemagick" xvfb-run Xvfb xdotool import convert compare
in_xvfb 800x1000 "$@"

start_game_window
# The centre cell of the board as it is on screen now.
cell() { grab "$1" 490 1200 590 1100; }

click 941 1819 1.2  # the tutorial's Skip
click 541 771 1.2   # Play
click 120 1499 2      # level 1 of EASY
click 540 1150        # the centre cell: empty in this level
cell empty
click 654 300 0.6 3   # the right button on the number 6
cell noted
if same empty noted; then echo "the right button on a number wrote nothing in the centre cell"; exit 1; fi
chord shift+6
cell unnoted
same unnoted empty || { echo "shift+6 did not take the note off"; exit 1; }
chord shift+6
cell renoted
same renoted noted || { echo "shift+6 did not write the note the right button wrote"; exit 1; }
click 654 300         # the left button: the digit, the notes mode being off
cell digit
if same digit noted || same digit empty; then echo "a click on the number did not write the digit"; exit 1; fi
echo "the right button and shift+6 wrote the note 6, a click the digit"

// The pause screen's time label and its copy of the puzzle.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ui.h"

class PauseMenu : public engine::Copyable<PauseMenu> {
 public:
  engine::Ref<engine::Label> time_text;

  // Shown for a moment after a copy.
  engine::Ref<engine::Node> copiedNotice;
  float copiedSeconds = 2.5f;

  // Copies the clock's current text; the control that opens the screen calls it.
  void DisplayTIme();
  // Puts the givens of the puzzle on the board on the clipboard, 81 digits with 0 for an empty cell (what the
  // player's own puzzles take back in), and says so.
  void CopyPuzzle();
  // Those 81 digits: the level as first given, or without it the board's givens.
  static std::string PuzzleGivens();
};

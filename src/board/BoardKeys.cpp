// Desktop keys for the board.
#include "board/BoardKeys.h"

#include <string>

#include "board/ExplainPanel.h"
#include "board/GridSquare.h"
#include "board/SudokuGrid.h"
#include "engine/Runtime.h"

namespace {

bool TapIfThere(engine::Node* node, engine::TapButton button = engine::TapButton::Primary) {
  return node && engine::Runtime::Current().TapNode(*node, button).delivered;
}

// Shown, interactable and not covered: what a tap on it would reach.
bool Reachable(engine::Node* node) {
  if (!node || !node->ActiveInTree()) return false;
  const engine::Selectable* control = node->Get<engine::Selectable>();
  return control && control->IsInteractable() &&
         engine::Runtime::Current().ControlAt(node->WorldRect().Center()) == control;
}

struct Shortcut {
  const char* key;
  engine::Ref<engine::Node> BoardKeys::*button;
};

// The power-ups by their initials; a counted one with no unit left buys one, as its tap does.
constexpr Shortcut kPowerKeys[] = {{"h", &BoardKeys::hintButton},     {"w", &BoardKeys::wandButton},
                                   {"f", &BoardKeys::featherButton},  {"e", &BoardKeys::eyeButton},
                                   {"c", &BoardKeys::checkButton},    {"y", &BoardKeys::whyButton},
                                   {"a", &BoardKeys::fillNotesButton}};

}  // namespace

void BoardKeys::OnFrame(float) {
  // An explanation covers the bars with their pause button and the info row's pills; their keys close it first,
  // as a tap would, and then reach them.
  SudokuGrid* grid = SudokuGrid::Instance;
  if (grid && grid->explainPanel && grid->explainPanel->Showing() &&
      (engine::Input::KeyDown("p") || engine::Input::KeyDown("y") || engine::Input::KeyDown("a")))
    grid->explainPanel->Hide();
  for (int digit = 1; digit <= 9; ++digit) {
    if (engine::Input::KeyDown(std::to_string(digit))) TapIfThere(numberButtons[digit - 1]);
    if (engine::Input::KeyDown("shift+" + std::to_string(digit)))
      TapIfThere(numberButtons[digit - 1], engine::TapButton::Right);
  }
  if (engine::Input::KeyDown("backspace") || engine::Input::KeyDown("delete")) TapIfThere(eraserButton);
  if (engine::Input::KeyDown("n")) TapIfThere(noteButton);
  // One key both ways: the pause button is covered while its screen is up, and the resume button is hidden
  // while it is not.
  if (engine::Input::KeyDown("p") && !TapIfThere(pauseButton)) TapIfThere(resumeButton);
  for (const Shortcut& shortcut : kPowerKeys)
    if (engine::Input::KeyDown(shortcut.key)) TapIfThere(this->*shortcut.button);
  if (engine::Input::KeyDown("ctrl+z")) TapIfThere(undoButton);
  if ((engine::Input::KeyDown("ctrl+y") || engine::Input::KeyDown("ctrl+shift+z")) && Reachable(undoButton) &&
      SudokuGrid::Instance)
    SudokuGrid::Instance->Redo();
  if (engine::Input::KeyDown("up")) MoveSelection(-1, 0);
  if (engine::Input::KeyDown("down")) MoveSelection(1, 0);
  if (engine::Input::KeyDown("left")) MoveSelection(0, -1);
  if (engine::Input::KeyDown("right")) MoveSelection(0, 1);
}

void BoardKeys::MoveSelection(int rowStep, int columnStep) {
  SudokuGrid* board = SudokuGrid::Instance;
  if (!board || board->grid_squares_.empty()) return;
  const int columns = board->columns;
  const int rows = board->rows;
  int target = 0;
  if (const GridSquare* selected = SudokuGrid::selectedGridSquare) {
    const int row = (selected->square_index_ / columns + rowStep + rows) % rows;
    const int column = (selected->square_index_ % columns + columnStep + columns) % columns;
    target = row * columns + column;
  }
  if (target < static_cast<int>(board->grid_squares_.size())) TapIfThere(&board->grid_squares_[target]->node());
}

// The digit colours of the player's assists.
#include "board/DigitMarks.h"

#include <string>

#include "board/GridSquare.h"
#include "board/SudokuGrid.h"
#include "common/Palette.h"
#include "levels/Config.h"
#include "levels/LevelText.h"
#include "profile/Assists.h"

void DigitMarks::BoardLoaded() {
  givensKnown_ = false;
  // A fresh board's given flags are the level's givens. A saved game stores the player's right digits among
  // the givens, so its cells can't tell them apart; the level as first given still can. A library copy that isn't
  // that level (another solution, or givens the board lacks) keeps the cells' own flags.
  if (!grid || !Config::LevelPause(Config::path)) return;
  const std::optional<std::string> first = Config::FirstLevelText(grid->gameMode, grid->levelNum);
  if (!first) return;
  const SudokuBoardData level = levels::ParseGrid(*first);
  if (level.solved_data != grid->data.solved_data || grid->grid_squares_.size() != givens_.size()) return;
  for (std::size_t i = 0; i < givens_.size(); ++i) {
    givens_[i] = level.unsolved_data[i] != 0;
    if (givens_[i] && !grid->state.given[i]) return;
  }
  givensKnown_ = true;
}

bool DigitMarks::IsPlayers(int index) const {
  if (!grid || index < 0 || index >= static_cast<int>(grid->grid_squares_.size())) return false;
  if (index >= board::kCells || grid->state.digits[index] == 0) return false;
  return givensKnown_ ? !givens_[index] : !grid->state.given[index];
}

std::array<bool, 81> DigitMarks::Clashes(const SudokuGrid& board) {
  if (board.grid_squares_.size() != board::kCells) return {};
  return board::Conflicts(board.state);
}

void DigitMarks::Paint(GridSquare& cell, engine::Color color) {
  color = palette::Shade(color, palette::Use::Ink);
  // The window redraws what changed: a colour that stays is left alone.
  if (cell.number_text && !(cell.number_text->color == color)) cell.number_text->color = color;
}

void DigitMarks::OnLayout() {
  if (!grid) return;
  const bool mark = Assists::On(Assist::MarkDigits);
  const bool clashes = Assists::On(Assist::ShowConflicts);
  if (!mark && !clashes) {
    if (painted_)
      for (GridSquare* cell : grid->grid_squares_) Paint(*cell, given_color);
    painted_ = false;
    return;
  }
  const std::array<bool, 81> clash = clashes ? Clashes(*grid) : std::array<bool, 81>{};
  for (std::size_t i = 0; i < grid->grid_squares_.size(); ++i) {
    const int index = static_cast<int>(i);
    const bool clashing = i < clash.size() && clash[i];
    Paint(*grid->grid_squares_[i], clashing ? clash_color : mark && IsPlayers(index) ? player_color : given_color);
  }
  painted_ = true;
}

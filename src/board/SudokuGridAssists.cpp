// The board's part in the player's assists: notes that a right digit rules out.
#include "board/SudokuGrid.h"
#include "profile/Assists.h"

std::vector<board::CellChange> SudokuGrid::RemoveNotesAround(int square_index, int number) {
  if (!Assists::On(Assist::AutoNotes) || number < 1 || number > 9) return {};
  if (square_index < 0 || square_index >= static_cast<int>(grid_squares_.size())) return {};
  return board::Apply(state, board::Move::ClearNotesAround(square_index, number)).changes;
}

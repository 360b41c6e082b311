// The board's part in the player's assists: notes that a right digit rules out.
#include "board/GridSquare.h"
#include "board/LineIndicator.h"
#include "board/SudokuGrid.h"
#include "profile/Assists.h"

void SudokuGrid::RemoveNotesAround(int square_index, int number) {
  if (!Assists::On(Assist::AutoNotes) || number < 1 || number > 9) return;
  if (square_index < 0 || square_index >= static_cast<int>(grid_squares_.size())) return;
  // The slots themselves, as the eraser of a note would leave them: the next save writes what they show.
  for (const LineIndicator::Line& unit :
       {LineIndicator::GetHorizontalLine(square_index), LineIndicator::GetVerticalLine(square_index),
        LineIndicator::GetSquare(square_index)})
    for (int index : unit)
      if (engine::Label* slot = grid_squares_[index]->number_notes[number - 1]) slot->text = " ";
}

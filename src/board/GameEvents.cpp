// The one raise operation that writes board state.
#include "board/GameEvents.h"

#include "board/SudokuGrid.h"

void GameEvents::SquareSelectedMethod(GridSquare* gridSquare, int square_index) {
  if (OnSquareSelected.Empty()) return;
  SudokuGrid::selectedGridSquare = gridSquare;
  OnSquareSelected.Raise(square_index);
}

// The board's saves and its way to the next level.
#include "board/SudokuGrid.h"

// Saving is not written yet: the board raises its saves at the right moments and nothing is written.
void SudokuGrid::SaveLevelFile(std::string) {}

void SudokuGrid::OnBoardCompleted() {}

// The undo button.
#include "board/UndoButton.h"

#include "board/SudokuGrid.h"
#include "common/SoundEffects.h"

// Plays the erase sound only when Undo() reports success; otherwise stays silent.
void UndoButton::OnTap() {
  if (!SudokuGrid::Instance || !SudokuGrid::Instance->Undo()) return;
  Sounds().EraseSound();
}

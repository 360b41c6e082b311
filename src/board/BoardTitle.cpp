// The game screen's heading.
#include "board/BoardTitle.h"

#include <cctype>
#include <string>

#include "board/SudokuGrid.h"
#include "common/Types.h"

namespace {

// "MEDIUM" reads "Medium" in the heading.
std::string Capitalised(std::string_view name) {
  std::string text(name);
  // Starts at 1 so the first letter keeps its case; an empty name skips the loop and comes back
  // empty.
  for (std::size_t i = 1; i < text.size(); ++i) text[i] = static_cast<char>(std::tolower(text[i]));
  return text;
}

}  // namespace

// Copies the board's values only when called, so a later change of mode or level needs another
// call.
void BoardTitle::Refresh() {
  const SudokuGrid* board = SudokuGrid::Instance;
  if (!board) return;
  if (difficultyText)
    difficultyText->text = board->gameMode == EGameMode::NOT_SET ? "" : Capitalised(ToString(board->gameMode));
  if (levelText) levelText->text = "Level " + std::to_string(board->levelNum);
}

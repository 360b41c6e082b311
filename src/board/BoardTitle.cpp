// The game screen's heading.
#include "board/BoardTitle.h"

#include <string>

#include "board/SudokuGrid.h"
#include "common/Types.h"
#include "engine/Localization.h"

namespace {

// Indexed by the game mode's number minus 1, so the order must follow EGameMode's values 1 to 4.
constexpr const char* kDifficultyKeys[] = {"Text_board_easy", "Text_board_medium", "Text_board_hard",
                                           "Text_board_expert"};
// One of the player's own puzzles is headed as their list is.
constexpr const char* kMineKey = "Text_mypuzzle_title";

}  // namespace

// Either label may be unset and is then skipped; with no board, both keep their text.
void BoardTitle::Refresh() {
  const SudokuGrid* board = SudokuGrid::Instance;
  if (!board) return;
  if (difficultyText) {
    const int mode = static_cast<int>(board->gameMode);
    // Tested before the range, so MINE gets its own heading whatever its number; other modes
    // outside 1 to 4 blank the label.
    if (board->gameMode == EGameMode::MINE)
      engine::LocalizedText::Show(*difficultyText, kMineKey);
    else if (mode >= 1 && mode <= 4)
      engine::LocalizedText::Show(*difficultyText, kDifficultyKeys[mode - 1]);
    else
      difficultyText->text = "";
  }
  if (levelText) engine::LocalizedText::Show(*levelText, "Text_level_number", {std::to_string(board->levelNum)});
}

// The pause screen's time label and its copy of the puzzle.
#include "flow/PauseMenu.h"

#include "board/SudokuGrid.h"
#include "engine/Platform.h"
#include "flow/Clock.h"
#include "levels/Config.h"
#include "levels/LevelText.h"
#include "levels/PuzzleCheck.h"

void PauseMenu::DisplayTIme() {
  const engine::Label* clock = Clock::instance ? Clock::instance->GetCurrentTimeText() : nullptr;
  if (time_text && clock) time_text->text = clock->text;
}

std::string PauseMenu::PuzzleGivens() {
  const SudokuGrid* board = SudokuGrid::Instance;
  if (!board) return {};
  // A saved game keeps the player's right digits among the givens; the level as first given has only its own.
  if (const auto first = Config::FirstLevelText(board->gameMode, board->levelNum)) {
    const SudokuBoardData level = levels::ParseGrid(*first);
    if (level.solved_data == board->data.solved_data) return levels::PuzzleText(level.unsolved_data);
  }
  std::array<int, kCellCount> givens{};
  for (int i = 0; i < kCellCount; ++i) givens[i] = board->state.given[i] ? board->state.digits[i] : 0;
  return levels::PuzzleText(givens);
}

void PauseMenu::CopyPuzzle() {
  const std::string givens = PuzzleGivens();
  if (givens.empty()) return;
  engine::App::SetClipboardText(givens);
  if (!copiedNotice) return;
  copiedNotice->SetActive(true);
  StopRoutines();
  CallAfter(copiedSeconds, [notice = copiedNotice] {
    if (notice) notice->SetActive(false);
  });
}

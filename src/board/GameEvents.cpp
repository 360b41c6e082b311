// The one raise operation that writes board state.
#include "board/GameEvents.h"

#include "board/GridSquare.h"
#include "board/SudokuGrid.h"
#include "engine/Runtime.h"

namespace {
// The lists and the board's class-level fields live as long as a runtime: each runtime starts with none.
const bool kHubPerRuntime = engine::Runtime::ResetWithEachRuntime([] {
  // Subscribers and the selection belong to the components of one runtime; left in place, they
  // would carry over into the next, as would the count.
  for (engine::SubscriberList* list : GameEvents::AllLists()) list->Clear();
  SudokuGrid::selectedGridSquare = nullptr;
  SudokuGrid::Remain_num = 0;
});
}  // namespace

std::span<engine::SubscriberList* const> GameEvents::AllLists() {
  // This list is kept by hand: a signal added to the class must be entered here too, or the reset
  // at a new runtime passes it by. The array is static, so the returned span stays valid after the
  // call.
  static engine::SubscriberList* const kLists[] = {&OnClickSetting,
                                                   &OnCheckBoardCompleted,
                                                   &OnUpdateSquareNumber,
                                                   &OnUpdateSquareNote,
                                                   &OnSetSquareSelected,
                                                   &OnSquareSelected,
                                                   &OnWrongNumber,
                                                   &OnGameOver,
                                                   &OnNoteActive,
                                                   &OnClearNumber,
                                                   &OnBoardCompleted,
                                                   &OnSaveFile,
                                                   &OnGameWin,
                                                   &startNextLevel,
                                                   &remainingNumber,
                                                   &OnCountHideNum,
                                                   &OnMenu,
                                                   &OnUpdatePowerText};
  return kLists;
}

// Without subscribers the earlier selection stays as it was.
void GameEvents::SquareSelectedMethod(GridSquare* gridSquare, int square_index) {
  if (OnSquareSelected.Empty()) return;
  // Set before the raise, because the subscribers run inside it and may already read the new
  // selection.
  SudokuGrid::selectedGridSquare = gridSquare;
  OnSquareSelected.Raise(square_index);
}

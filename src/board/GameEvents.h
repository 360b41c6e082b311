// The game scene's event hub: eighteen process-wide subscription lists and their raise operations.
#pragma once

#include <span>
#include <string>

#include "engine/Signal.h"

class GridSquare;

// Components subscribe when enabled and unsubscribe when disabled. A raise calls the current subscribers
// synchronously, in subscription order; when it returns, every subscriber has finished.
class GameEvents {
 public:
  // Callback types.
  using Setting = void();
  using CheckBoardCompleted = void();
  using UpdateSquareNumber = void(int number);
  using UpdateSquareNote = void(int number);
  using SetSquareSelected = void(int square_index);
  using SquareSelected = void(int square_index);
  using WrongNumber = void();
  using GameOver = void();
  using NoteActive = void(bool active);
  using ClearNumber = void();
  using BoardCompleted = void();
  using SaveFile = void(std::string path);
  using GameWin = void();
  using StartNextLevel = void();
  using RemainingNumber = void();
  using CountHideNum = void();
  using Menu = void();
  using UpdatePowerText = void();

  // Subscription lists: a component adds its entries when enabled and removes them when disabled.
  static inline engine::Signal<> OnClickSetting{engine::Owners::UntilDisabled};
  static inline engine::Signal<> OnCheckBoardCompleted{engine::Owners::UntilDisabled};
  static inline engine::Signal<int> OnUpdateSquareNumber{engine::Owners::UntilDisabled};
  // The digit as a note, whatever the notes mode (the right button on a number, Shift with its key).
  static inline engine::Signal<int> OnUpdateSquareNote{engine::Owners::UntilDisabled};
  static inline engine::Signal<int> OnSetSquareSelected{engine::Owners::UntilDisabled};
  static inline engine::Signal<int> OnSquareSelected{engine::Owners::UntilDisabled};
  static inline engine::Signal<> OnWrongNumber{engine::Owners::UntilDisabled};
  static inline engine::Signal<> OnGameOver{engine::Owners::UntilDisabled};
  static inline engine::Signal<bool> OnNoteActive{engine::Owners::UntilDisabled};
  static inline engine::Signal<> OnClearNumber{engine::Owners::UntilDisabled};
  static inline engine::Signal<> OnBoardCompleted{engine::Owners::UntilDisabled};
  static inline engine::Signal<std::string> OnSaveFile{engine::Owners::UntilDisabled};
  static inline engine::Signal<> OnGameWin{engine::Owners::UntilDisabled};
  static inline engine::Signal<> startNextLevel{engine::Owners::UntilDisabled};
  static inline engine::Signal<> remainingNumber{engine::Owners::UntilDisabled};
  static inline engine::Signal<> OnCountHideNum{engine::Owners::UntilDisabled};
  static inline engine::Signal<> OnMenu{engine::Owners::UntilDisabled};
  static inline engine::Signal<> OnUpdatePowerText{engine::Owners::UntilDisabled};

  // The eighteen lists, in declaration order.
  static std::span<engine::SubscriberList* const> AllLists();

  // Raise operations.
  static void SettingMethod() { OnClickSetting.Raise(); }
  static void CheckBoardCompletedMethod() { OnCheckBoardCompleted.Raise(); }
  static void UpdateSquareNumberMethod(int number) { OnUpdateSquareNumber.Raise(number); }
  static void UpdateSquareNoteMethod(int number) { OnUpdateSquareNote.Raise(number); }
  static void SetSquareSelectedMethod(int square_index) { OnSetSquareSelected.Raise(square_index); }
  // Records the tapped cell as the board's selected cell, but only when someone listens.
  static void SquareSelectedMethod(GridSquare* gridSquare, int square_index);
  static void OnWrongNumberMethod() { OnWrongNumber.Raise(); }
  static void OnGameOverMethod() { OnGameOver.Raise(); }
  static void OnNoteActiveMethod(bool active) { OnNoteActive.Raise(active); }
  static void OnClearNumberMethod() { OnClearNumber.Raise(); }
  static void OnBoardCompletedMethod() { OnBoardCompleted.Raise(); }
  static void OnSaveFileMethod(const std::string& path) { OnSaveFile.Raise(path); }
  static void OnGameWinMethod() { OnGameWin.Raise(); }
  static void StartNextLevelMethod() { startNextLevel.Raise(); }
  static void RemainingNumberMethod() { remainingNumber.Raise(); }
  static void OnCountHideNumMethod() { OnCountHideNum.Raise(); }
  static void OnMenuMethod() { OnMenu.Raise(); }
  static void OnUpdatePowerMethod() { OnUpdatePowerText.Raise(); }
};

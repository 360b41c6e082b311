// The board's saves, the unlock of the next level, moving on, restarting and leaving a game.
#include <optional>
#include <string>
#include <vector>

#include "board/GameEvents.h"
#include "board/GridSquare.h"
#include "board/PowerNotice.h"
#include "board/SudokuGrid.h"
#include "common/Adverts.h"
#include "common/MenuActions.h"
#include "common/PlayState.h"
#include "common/SceneNames.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "engine/Storage.h"
#include "levels/Config.h"
#include "levels/FileController.h"
#include "levels/LevelText.h"
#include "profile/Preference.h"
#include "profile/StoreManager.h"

namespace {

// A watched advert doubles a win's coins through common/.
const Outlet<DoubledWinCoins>::Provider kDoubledWinCoinsOutlet([]() -> DoubledWinCoins* {
  return SudokuGrid::Instance;
});

using scenes::kMainMenu;
constexpr const char* kLockKey = "#levelLock";
constexpr const char* kDoubledReward = "100";

bool ExitAfterWonSet() { return CrossScene().GetExitAfterWon(); }
bool ExitAfterGameOverSet() { return CrossScene().GetExitAfterGameOver(); }

// The level after `levelNum` in its difficulty (or among the player's puzzles), going round to the first.
int NextLevelAfter(EGameMode mode, int levelNum) {
  const std::vector<int> numbers = Config::LevelNumbers(mode);
  for (int n : numbers)
    if (n > levelNum) return n;
  return numbers.empty() ? 1 : numbers.front();
}

// Sets "#levelLock:" to 1 and keeps every other line as it is, so a level played before keeps its game.
void UnlockInPlace(const std::string& path) {
  FileController::Ready();
  auto text = engine::Files::ReadAllText(path);
  if (!text) {
    engine::Log::Error("Can't read level file " + path);
    return;
  }
  std::string unlocked;
  for (const std::string& line : engine::Files::SplitLines(*text)) {
    const auto colon = line.find(':');
    const bool lockLine = colon != std::string::npos && line.compare(0, colon, kLockKey) == 0;
    unlocked += lockLine ? std::string(kLockKey) + ":1" : line;
    unlocked += '\n';
  }
  engine::Files::WriteAllText(path, unlocked);
}

void LoadMainMenu() { engine::Scenes::Load(kMainMenu); }

// A level file as a note of the profile names it: its place in the level library ("EASY/5.txt").
std::string LibraryName(const std::string& path) {
  return path.rfind(Config::datapath, 0) == 0 ? path.substr(Config::datapath->size()) : path;
}

}  // namespace

void SudokuGrid::SaveLevelFile(std::string path) {
  SudokuBoardData board;
  board.solved_data = data.solved_data;
  Config::GridNotes notes;
  for (std::size_t i = 0; i < grid_squares_.size() && i < board.unsolved_data.size(); ++i) {
    board.unsolved_data[i] = state.digits[i];
    std::vector<std::string> slots(9, " ");
    for (int digit = 1; digit <= 9; ++digit)
      if (state.HasNote(static_cast<int>(i), digit)) slots[digit - 1] = std::to_string(digit);
    notes.emplace_back("#square_notes:" + std::to_string(i), std::move(slots));
  }
  // A won level is final: only a reset changes its file again.
  if (Config::LevelComplete(Config::path)) return;
  const int errors = Mistakes().GetErrorNumber();

  if (ExitAfterWonSet()) {
    levelLock = 1;
    levelPause = 0;
    levelComplete = 1;
    // The continue file is only ever a game in progress; a won game goes to its level file alone. The completion
    // is written before the continue file goes: killed in between, the start-up check removes a continue file
    // of a complete level, while the other order would lose the win.
    if (path != Config::continuepath) {
      // The win's coins come with its completion, whichever way the player leaves afterwards. The profile and
      // the level file are two writes: the profile notes the win first, and the save that pays clears the note,
      // so a stop between any two of them leaves a note that the next start settles (PayNotedWin).
      DataGame& profile = Preference::Instance().DataGame;
      profile.PendingWin = LibraryName(path);
      Preference::Instance().SaveData();
      if (!Config::SaveBoardData(path, levelNum, levelLock, levelPause, levelComplete, board, DifficultyText(), errors,
                                 &notes)) {
        profile.PendingWin.reset();
        Preference::Instance().SaveData();
        return;
      }
      profile.PendingWin.reset();
      StoreManager::CoinAfterLevelCompleted(1);
    }
    Config::DeleteDataFile();
    return;
  }
  if (ExitAfterGameOverSet()) {
    ResetLevelFile(Config::path, levelNum);
    return;
  }
  levelLock = 1;
  levelPause = 1;
  levelComplete = 0;
  Config::SaveBoardData(path, levelNum, levelLock, levelPause, levelComplete, board, DifficultyText(), errors, &notes,
                        unitSpent_ ? &*unitSpent_ : nullptr);
}

void SudokuGrid::PayNotedWin() {
  Preference& preference = Preference::Instance();
  std::optional<std::string>& note = preference.DataGame.PendingWin;
  if (!note) return;
  const std::string name = *note;
  note.reset();
  if (Config::LevelComplete(Config::datapath + name)) {
    StoreManager::CoinAfterLevelCompleted(1);
    engine::Log::Warning("The win of " + name + " was recorded but not paid when the game last stopped: paid now");
  } else {
    preference.SaveData();
    engine::Log::Warning("The win of " + name + " was not recorded when the game last stopped: nothing to pay");
  }
}

void SudokuGrid::ResetLevelFile(const std::string& path, int level) {
  const EGameMode difficulty = ParseGameMode(DifficultyText()).value_or(EGameMode::NOT_SET);
  const std::optional<std::string> first = Config::FirstLevelText(difficulty, level);
  if (!first) {
    engine::Log::Error("No level " + DifficultyText() + "/" + std::to_string(level) + " as first given to reset " +
                       path + " with");
    return;
  }
  // The level as first given with its lock open and the clock's time, written once: a copy written locked and
  // unlocked afterwards would lock the level for good if the game died in between.
  const std::string_view text = *first;
  auto number = [text](std::string_view key) {
    return levels::ParseInt(levels::LastValue(text, key).value_or("")).value_or(0);
  };
  const std::string mode(levels::LastValue(text, "#eGameMode").value_or(" "));
  // The continue file goes first: were the game to die between the two, the level keeps its saved game and
  // the continue button is gone, where the other order would offer a game that was reset.
  if (!Config::DeleteDataFile()) return;
  Config::SaveBoardData(path, number("#levelNum"), 1, Config::BoolToInt(number("#levelPause") == 1),
                        Config::BoolToInt(number("#complete") == 1), levels::ParseGrid(text), mode, number("#errors"),
                        nullptr);
}

void SudokuGrid::OnBoardCompleted() {
  GameEvents::OnSaveFileMethod(Config::path);
  UnlockNextPuzzle();
}

void SudokuGrid::UnlockNextPuzzle() {
  // The player's own puzzles are all open; none waits for another.
  if (gameMode == EGameMode::MINE) return;
  const int next = levelNum + 1;
  if (next > static_cast<int>(Config::LevelNumbers(gameMode).size())) return;
  const std::string path = Config::LevelPath(gameMode, next);
  if (engine::Files::Exists(path) && (Config::LevelPause(path) || Config::LevelComplete(path))) {
    if (!Config::LevelLock(path)) UnlockInPlace(path);
    Config::DeleteDataFile();
    return;
  }
  ResetLevelFile(path, next);
}

void SudokuGrid::RemoveCells() {
  // The win animation and the notices belong to the board that is going: a fresh board must not be won.
  StopRoutines();
  winAnimating_ = false;
  if (noZindlesPanel) noZindlesPanel->SetActive(false);
  if (boughtNotice) boughtNotice->Hide();
  for (GridSquare* cell : grid_squares_) {
    cell->node().SetActive(false);
    cell->node().Destroy();
  }
  grid_squares_.clear();
  selectedGridSquare = nullptr;
}

void SudokuGrid::NextPuzzle() {
  Ads().ShowInterstitialAd();
  if (Outlet<MenuActions>::Find()) {
    Menus().ExitAfterWon();
  } else {
    CrossScene().SetExitAterWon(true);
  }
  GameEvents::OnBoardCompletedMethod();

  Config::path = Config::LevelPath(gameMode, NextLevelAfter(gameMode, levelNum));
  RemoveCells();
  CrossScene().SetExitAterWon(false);
  GameEvents::StartNextLevelMethod();
}

void SudokuGrid::ResetLevel() {
  // A solved board is won: a restart now would take the win back.
  if (IsSolved()) return;
  ResetLevelFile(Config::path, levelNum);
  Config::path = Config::LevelPath(gameMode, levelNum);
  RemoveCells();
  CrossScene().SetExitAterWon(false);
  CrossScene().SetExitAterGameOver(false);
  GameEvents::StartNextLevelMethod();
}

void SudokuGrid::Menu(bool isMenu) {
  engine::App::SetScreenSleep(engine::ScreenSleep::System);
  Ads().ShowInterstitialAdWithLowPriority();
  UnlockNextPuzzle();
  CrossSceneSettings::isMenu = isMenu;
  LoadMainMenu();
}

void SudokuGrid::GameOverMenu() {
  engine::App::SetScreenSleep(engine::ScreenSleep::System);
  CrossSceneSettings::isMenu = true;
  LoadMainMenu();
}

void SudokuGrid::OpenCollectX2CoinWon() {
  // The win paid its 50 when it was recorded: the advert pays the other 50 of the 100 shown, at once.
  StoreManager::CoinAfterLevelCompleted(1);
  if (x2CollectScreen) x2CollectScreen->SetActive(true);
  if (x2CoinText) x2CoinText->text = kDoubledReward;
}

RewardGrant SudokuGrid::DoubledWinGrant() {
  engine::Ref<SudokuGrid> board = this;
  return [board] {
    // The board still on the won level shows the coins; otherwise they are only paid.
    if (board && board->IsSolved())
      board->OpenCollectX2CoinWon();
    else
      StoreManager::CoinAfterLevelCompleted(1);
  };
}

void SudokuGrid::CollectX2CoinWon() {
  if (x2CollectScreen) x2CollectScreen->SetActive(false);
  engine::App::SetScreenSleep(engine::ScreenSleep::System);
  Ads().ShowInterstitialAdWithLowPriority();
  UnlockNextPuzzle();
  CrossSceneSettings::isMenu = true;
  LoadMainMenu();
}

void SudokuGrid::ExitApplication() {
  if (!Config::LevelComplete(Config::path)) GameEvents::OnSaveFileMethod(Config::continuepath);
  GameEvents::OnSaveFileMethod(Config::path);
}

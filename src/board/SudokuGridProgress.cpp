// The board's saves, the unlock of the next level, moving on, restarting and leaving a game.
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
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Storage.h"
#include "levels/Config.h"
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

int ShippedLevelCount(const std::string& difficulty) {
  return static_cast<int>(engine::Resources::List(Config::kShippedFolder + difficulty).size());
}

// Sets "#levelLock:" to 1 and keeps every other line as it is, so a level played before keeps its game.
void UnlockInPlace(const std::string& path) {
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

}  // namespace

void SudokuGrid::SaveLevelFile(std::string path) {
  SudokuBoardData board;
  board.solved_data = data.solved_data;
  Config::GridNotes notes;
  for (std::size_t i = 0; i < grid_squares_.size() && i < board.unsolved_data.size(); ++i) {
    board.unsolved_data[i] = grid_squares_[i]->GetSquareNumber();
    notes.emplace_back("#square_notes:" + std::to_string(i), grid_squares_[i]->GetSquareNotes());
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
    if (path != Config::continuepath && !Config::SaveBoardData(path, levelNum, levelLock, levelPause, levelComplete,
                                                               board, DifficultyText(), errors, &notes))
      return;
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
  Config::SaveBoardData(path, levelNum, levelLock, levelPause, levelComplete, board, DifficultyText(), errors, &notes);
}

void SudokuGrid::ResetLevelFile(const std::string& path, int level) {
  const std::string shippedName = Config::kShippedFolder + DifficultyText() + "/" + std::to_string(level);
  auto shipped = engine::Resources::Load(shippedName);
  if (!shipped) {
    engine::Log::Error("No shipped level " + shippedName + " to reset " + path + " with");
    return;
  }
  // A refused write leaves the file as it was (logged by Files), and so does everything after it.
  if (!engine::Files::WriteAllBytes(path, shipped->bytes)) return;
  Config::DeleteDataFile();
  const SudokuBoardData board = Config::ReadGridData(path);
  Config::SaveBoardData(path, Config::LevelNumber(path), 1, Config::BoolToInt(Config::LevelPause(path)),
                        Config::BoolToInt(Config::LevelComplete(path)), board, Config::GameMode(path),
                        Config::ErrorNumber(path), nullptr);
}

void SudokuGrid::OnBoardCompleted() {
  GameEvents::OnSaveFileMethod(Config::path);
  UnlockNextPuzzle();
}

void SudokuGrid::UnlockNextPuzzle() {
  const std::string difficulty(ToString(gameMode));
  const int next = levelNum + 1;
  if (next > ShippedLevelCount(difficulty)) return;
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
  StoreManager::CoinAfterLevelCompleted(1);
  if (Outlet<MenuActions>::Find()) {
    Menus().ExitAfterWon();
  } else {
    CrossScene().SetExitAterWon(true);
  }
  GameEvents::OnBoardCompletedMethod();

  const std::string difficulty = DifficultyText();
  const int next = levelNum + 1 <= ShippedLevelCount(difficulty) ? levelNum + 1 : 1;
  Config::path = Config::LevelPath(gameMode, next);
  RemoveCells();
  CrossScene().SetExitAterWon(false);
  GameEvents::StartNextLevelMethod();
}

void SudokuGrid::ResetLevel() {
  ResetLevelFile(Config::path, levelNum);
  Config::path = Config::LevelPath(gameMode, levelNum);
  RemoveCells();
  CrossScene().SetExitAterWon(false);
  CrossScene().SetExitAterGameOver(false);
  GameEvents::StartNextLevelMethod();
}

void SudokuGrid::Menu(bool isMenu) {
  engine::App::SetScreenSleep(engine::ScreenSleep::System);
  StoreManager::CoinAfterLevelCompleted(1);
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
  if (x2CollectScreen) x2CollectScreen->SetActive(true);
  if (x2CoinText) x2CoinText->text = kDoubledReward;
}

void SudokuGrid::CollectX2CoinWon() {
  StoreManager::CoinAfterLevelCompleted(2);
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

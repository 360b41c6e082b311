// The screens of the menu and the game, reached one after the other.
#include "Screens.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/Clipboard.h"
#include "engine/Storage.h"
#include "levels/Config.h"
#include "levels/LevelText.h"
#include "levels/PuzzleCheck.h"
#include "profile/StoreManager.h"

namespace fit_screens {

using testing_support::GameHarness;

// The first level of every difficulty won, the second unlocked, so the statistics and the level list show times.
void WinFirstLevels() {
  // The loop sets up eight level files, levels 1 and 2 in each of four difficulties. Level 1 is
  // marked won with the time 4012.5; level 2 gets no win and the time "0".
  for (EGameMode mode : {EGameMode::EASY, EGameMode::MEDIUM, EGameMode::HARD, EGameMode::EXPERT}) {
    for (int level : {1, 2}) {
      // The board is read from the same file that is written below, so the read has to come first:
      // the puzzle stays as it was and only the state around it changes.
      const std::string path = Config::LevelPath(mode, level);
      const SudokuBoardData board = Config::ReadGridData(path);
      const levels::LevelState state{level, 1, 0, level == 1, level == 1 ? "4012.5" : "0", std::string(ToString(mode)),
                                     0};
      // A failed write ends this function at once and leaves the remaining levels as they were,
      // but the caller's SetUp goes on.
      ASSERT_TRUE(engine::Files::WriteAllText(path, levels::BuildLevelText(state, board, nullptr)));
    }
  }
}

// The text must be on the clipboard before Paste is tapped. A whole puzzle is 81 digits, row by
// row, with 0 for an empty cell. "1", eight zeros and "1" puts the ones at 0 and 9, the same
// column; with nine zeros the second lands on 10, the same block but another row and column.
// "123456780000000009" leaves only 9 for cell 8, yet cell 17 below it already holds 9, so there is
// no solution.
void PasteOnMyPuzzles(GameHarness& h, const std::string& text) {
  engine::Clipboard::Service().SetText(text);
  Tap(h, "MyPuzzle/Paste", 0.1);
}

// The wait lets the screen that the tap brings up arrive before the next step looks for it.
void Tap(GameHarness& h, const std::string& path, double wait) {
  h.Tap(path);
  h.Wait(wait);
}

// Each entry starts where the one before it stopped, so the order is part of the setup: an added,
// moved or removed entry must leave the popups as the next one expects them. The root path names
// the part of the tree the caller checks. The list is built once and keeps no progress; that lives
// in the harness passed in.
const std::vector<Screen>& MenuScreens() {
  static const std::vector<Screen> screens = {
      {"home", [](GameHarness&) {}, "Home"},
      {"settings", [](GameHarness& h) { Tap(h, "Home/Top/Settings"); }, "Settings"},
      {"tutorial rules", [](GameHarness& h) { Tap(h, "Settings/More/Tutorial"); }, "SettingsTutorial"},
      {"tutorial digit", [](GameHarness& h) { Tap(h, "SettingsTutorial/Next"); }, "SettingsTutorial"},
      {"tutorial notes", [](GameHarness& h) { Tap(h, "SettingsTutorial/Next"); }, "SettingsTutorial"},
      {"tutorial mistakes", [](GameHarness& h) { Tap(h, "SettingsTutorial/Next"); }, "SettingsTutorial"},
      {"tutorial power-ups", [](GameHarness& h) { Tap(h, "SettingsTutorial/Tabs/PowerUps"); }, "SettingsTutorial"},
      {"tutorial coins", [](GameHarness& h) { Tap(h, "SettingsTutorial/Tabs/Coins"); }, "SettingsTutorial"},
      {"tutorial levels", [](GameHarness& h) { Tap(h, "SettingsTutorial/Tabs/Levels"); }, "SettingsTutorial"},
      {"tutorial keys", [](GameHarness& h) { Tap(h, "SettingsTutorial/Tabs/Keys"); }, "SettingsTutorial"},
      {"store",
       [](GameHarness& h) {
         // The walk is still inside the tutorial opened from the settings, so it has to leave that
         // before it can use the home screen's coins button.
         Tap(h, "SettingsTutorial/Play");
         Tap(h, "Home/Top/Coins");
       },
       "Store"},
      {"free coins", [](GameHarness& h) { Tap(h, "Store/Card/FreeCoins"); }, "FreeCoins"},
      {"free coins collected",
       [](GameHarness& h) {
         // This screen is opened by a direct call instead of a tap, so the wait that Tap would
         // give is written out.
         StoreManager::Instance->OpenClaimFreeScreen();
         h.Wait(0.6);
       },
       "FreeCoins"},
      {"statistics",
       [](GameHarness& h) {
         Tap(h, "FreeCoins/Card/Collect");
         Tap(h, "Home/StatisticsButton");
       },
       "Statistics"},
      {"level list",
       [](GameHarness& h) {
         Tap(h, "Statistics/Close");
         Tap(h, "Home/PlayButton");
       },
       "Levels"},
      {"my puzzles", [](GameHarness& h) { Tap(h, "Levels/MyPuzzles"); }, "MyPuzzle"},
      // Every message of the check, each on the screen it shows on.
      {"my puzzle saved",
       [](GameHarness& h) {
         // A level of the hardest difficulty: long grade and technique names come with it.
         PasteOnMyPuzzles(
             h, levels::PuzzleText(Config::ReadGridData(Config::LevelPath(EGameMode::EXPERT, 3)).unsolved_data));
       },
       "MyPuzzle"},
      {"my puzzle known",
       [](GameHarness& h) {
         // The same level as in the entry before, which saved it; that is what makes this paste a
         // known puzzle.
         PasteOnMyPuzzles(
             h, levels::PuzzleText(Config::ReadGridData(Config::LevelPath(EGameMode::EXPERT, 3)).unsolved_data));
       },
       "MyPuzzle"},
      {"my puzzle unsaved",
       [](GameHarness& h) {
         // The gate refuses every write, whatever the path. Level 4 is pasted because level 3 is
         // already saved and would be reported as known.
         engine::Files::SetWriteGate([](const std::string&) { return false; });
         PasteOnMyPuzzles(
             h, levels::PuzzleText(Config::ReadGridData(Config::LevelPath(EGameMode::EXPERT, 4)).unsolved_data));
         // The gate is not tied to one harness, so it must be lifted here or later saves would
         // fail too.
         engine::Files::SetWriteGate({});
       },
       "MyPuzzle"},
      {"my puzzle no text", [](GameHarness& h) { PasteOnMyPuzzles(h, ""); }, "MyPuzzle"},
      {"my puzzle character", [](GameHarness& h) { PasteOnMyPuzzles(h, "ж"); }, "MyPuzzle"},
      {"my puzzle one cell", [](GameHarness& h) { PasteOnMyPuzzles(h, "1"); }, "MyPuzzle"},
      {"my puzzle cells", [](GameHarness& h) { PasteOnMyPuzzles(h, "1234"); }, "MyPuzzle"},
      {"my puzzle row", [](GameHarness& h) { PasteOnMyPuzzles(h, "11" + std::string(79, '0')); }, "MyPuzzle"},
      {"my puzzle column",
       [](GameHarness& h) { PasteOnMyPuzzles(h, "1" + std::string(8, '0') + "1" + std::string(71, '0')); }, "MyPuzzle"},
      {"my puzzle block",
       [](GameHarness& h) { PasteOnMyPuzzles(h, "1" + std::string(9, '0') + "1" + std::string(70, '0')); }, "MyPuzzle"},
      {"my puzzle no solution",
       [](GameHarness& h) { PasteOnMyPuzzles(h, "123456780000000009" + std::string(63, '0')); }, "MyPuzzle"},
      // Two cells in the longest message.
      {"my puzzle several", [](GameHarness& h) { PasteOnMyPuzzles(h, std::string(81, '0')); }, "MyPuzzle"},
      {"language",
       [](GameHarness& h) {
         // Two steps back, from the puzzles to the level list and from there to home, where the
         // language button is.
         Tap(h, "MyPuzzle/Top/Back");
         Tap(h, "Levels/Top/Back");
         Tap(h, "Home/Top/Language");
       },
       "Language"},
      {"quit",
       [](GameHarness& h) {
         Tap(h, "Language/Close");
         h.Key("escape");
       },
       "QuitPopup"},
      {"daily gift",
       [](GameHarness& h) {
         // Twenty-five hours ahead is a later calendar day at whatever hour the test runs. The
         // gift popup stays open at the end of the list, and the leak test goes on to claim it.
         h.RestartAt(std::chrono::system_clock::now() + std::chrono::hours{25});
         h.Wait(0.6);
       },
       "DailyGift"},
  };
  return screens;
}

// Level 2 of EASY with one cell left, so a digit wins it; its empty cell and solution digit.
struct LastCell {
  // -1 stands for no empty cell found yet.
  int cell = -1;
  int digit = 0;
};
// Keeps the first empty cell and fills the others from the solution. With cells 2, 5 and 7 empty,
// 5 and 7 are filled and the result is cell 2 with its solution digit. The level's file is
// overwritten.
LastCell LeaveOneCell() {
  const std::string path = Config::LevelPath(EGameMode::EASY, 2);
  SudokuBoardData board = Config::ReadGridData(path);
  LastCell last;
  for (int i = 0; i < 81; ++i) {
    if (board.unsolved_data[i] != 0) continue;
    if (last.cell < 0)
      last = {i, board.solved_data[i]};
    else
      board.unsolved_data[i] = board.solved_data[i];
  }
  const levels::LevelState state{2, 1, 1, 0, "3725", "EASY", 0};
  // EXPECT, not ASSERT, because a fatal assertion can't be used in a function that returns a
  // value.
  EXPECT_TRUE(engine::Files::WriteAllText(path, levels::BuildLevelText(state, board, nullptr)));
  return last;
}

// Three wrong digits in the first empty cell of the level open.
void ThreeMistakes(GameHarness& h) {
  const SudokuBoardData board = Config::ReadGridData(Config::path);
  // The level must have an empty cell, as nothing else stops this scan.
  int cell = 0;
  while (board.unsolved_data[cell] != 0) ++cell;
  h.Tap("Board/Cell" + std::to_string(cell));
  // The right digit is skipped, so d needs no upper limit: with solution 2 the taps are 1, 3 and
  // 4, with solution 7 they are 1, 2 and 3.
  for (int d = 1, wrong = 0; wrong < 3; ++d) {
    if (d == board.solved_data[cell]) continue;
    h.Tap("Numbers/Number" + std::to_string(d));
    ++wrong;
  }
  h.Wait(1);
}

// As in the menu's list, each entry goes on from the one before. `last` carries the open cell from
// the first entry to the final one; being static, it is within reach of the lambdas without a
// capture, and each walk sets it anew.
const std::vector<Screen>& GameScreens() {
  static LastCell last;
  static const std::vector<Screen> screens = {
      {"board",
       [](GameHarness& h) {
         // Level 2 is prepared now but played only at the end; the entries between use level 1,
         // which still has cells to fill.
         last = LeaveOneCell();
         h.Script("play EASY 1\n");
         h.Wait(0.6);
       },
       ""},
      // A hint's explanation over the bars, and its cells tinted; then every cell's notes with the next step.
      {"hint explained",
       [](GameHarness& h) {
         // The entry after this one does nothing: it has the same moment checked again, with the
         // board as its root.
         Tap(h, "Board/Cell0");
         Tap(h, "Powers/Hint");
         h.Wait(0.3);
       },
       "Explain"},
      {"hint's cells", [](GameHarness&) {}, "Board"},
      {"notes and the next step",
       [](GameHarness& h) {
         Tap(h, "Board/Cell9");
         Tap(h, "Powers/FillNotes");
         Tap(h, "Powers/Why");
         h.Wait(0.3);
       },
       "Explain"},
      {"next step's cells", [](GameHarness&) {}, "Board"},
      {"pause",
       [](GameHarness& h) {
         Tap(h, "Board/Cell9");
         Tap(h, "Info/Pause");
       },
       "PauseScreen"},
      {"restart", [](GameHarness& h) { Tap(h, "PauseScreen/Card/Restart"); }, "ResetPopup"},
      {"settings",
       [](GameHarness& h) {
         // Cancelling keeps the current game, which the entries up to the game over still need.
         Tap(h, "ResetPopup/Card/Cancel");
         Tap(h, "Top/Settings");
       },
       "Settings"},
      {"store",
       [](GameHarness& h) {
         Tap(h, "Settings/Close");
         Tap(h, "Top/Coins");
       },
       "Store"},
      {"game over",
       [](GameHarness& h) {
         // The walk leaves the store through its free coins screen, then plays on the board.
         Tap(h, "Store/Card/FreeCoins");
         Tap(h, "FreeCoins/Card/Close");
         ThreeMistakes(h);
       },
       "GameOverPopup"},
      {"won",
       [](GameHarness& h) {
         // Starting level 2 leaves the lost game behind; its single missing digit then wins.
         h.Script("play EASY 2\n");
         h.Tap("Board/Cell" + std::to_string(last.cell));
         h.Tap("Numbers/Number" + std::to_string(last.digit));
         h.Wait(6.5);
       },
       "WinPopup"},
  };
  return screens;
}

}  // namespace fit_screens

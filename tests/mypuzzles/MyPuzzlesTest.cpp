// The player's own puzzles through the menu and the game scene: what the check refuses and why, a pasted puzzle
// saved, listed, played to a win and kept, a save stopped between its writes, and damaged files set aside.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "GameFixture.h"
#include "Kills.h"
#include "engine/Clipboard.h"
#include "levels/LevelText.h"

namespace {

using game_test::Board;
using game_test::kSolution;
using game_test::Without;
using testing_support::GameHarness;

std::string Digits(const Board& board) {
  std::string text;
  for (int v : board) text += static_cast<char>('0' + v);
  return text;
}

// Nine lines of nine, "." for an empty cell, as a puzzle pasted from a web page or a text file comes.
std::string AsRows(const Board& board) {
  std::string text;
  for (int i = 0; i < 81; ++i) {
    text += board[i] == 0 ? '.' : static_cast<char>('0' + board[i]);
    if (i % 9 == 8)
      text += "\r\n";
    else if (i % 3 == 2)
      text += ' ';
  }
  return text;
}

bool BoardReady() { return SudokuGrid::Instance && SudokuGrid::Instance->Ready(); }

std::string MineFolder(const GameHarness& h) { return h.dataDir() + "/.QVX/MINE/"; }

bool FolderEmpty(const std::string& folder) {
  std::error_code ec;
  return std::filesystem::is_empty(folder, ec);
}

// The level list's entry, from the home screen.
void OpenMyPuzzles(GameHarness& h) {
  h.Tap("Home/PlayButton");
  h.Tap("Levels/MyPuzzles");
  ASSERT_TRUE(h.Visible("MyPuzzle"));
}

void SkipTutorial(GameHarness& h) {
  h.Step();
  if (h.Visible("Tutorial")) h.Tap("Tutorial/Skip");
}

void Paste(GameHarness& h, const std::string& text) {
  engine::Clipboard::Service().SetText(text);
  h.Tap("MyPuzzle/Paste");
}

struct Rejected {
  const char* what;
  std::optional<std::string> clipboard;  // nothing: the clipboard holds no text
  std::string message;
};

TEST(MyPuzzles, EveryRejectedPuzzleSaysWhatIsWrongAndWritesNothing) {
  std::string twiceInARow = "11" + std::string(79, '0');
  std::string twiceInAColumn = "1" + std::string(8, '0') + "1" + std::string(71, '0');
  std::string twiceInABlock = "1" + std::string(9, '0') + "1" + std::string(70, '0');
  // Row 1 needs its 9 in the last cell, and the 9 below it in the same block and column forbids it.
  std::string noSolution =
      "123456780"
      "000000009" +
      std::string(63, '0');
  std::string letter = std::string(40, '0') + "x" + std::string(40, '0');
  std::string cyrillic = std::string(40, '0') + "ж" + std::string(40, '0');
  // A rectangle of 2s and 8s in rows 1 and 9 that can be swapped: two solutions that differ in four cells.
  const std::string twoWays = Digits(Without({3, 4, 75, 76}));
  const Rejected cases[] = {
      {"an empty clipboard", std::nullopt, "The clipboard holds no text to paste."},
      {"too few cells", "1234", "This puzzle has 4 cells, not 81."},
      {"one cell too many", Digits(kSolution) + "0", "This puzzle has 82 cells, not 81."},
      {"a letter", letter, "\"x\" is not a cell: use the digits 1 to 9, and 0 or . for an empty cell."},
      {"a letter of another script", cyrillic,
       "\"ж\" is not a cell: use the digits 1 to 9, and 0 or . for an empty cell."},
      {"a digit twice in a row", twiceInARow, "The digit 1 is twice in row 1."},
      {"a digit twice in a column", twiceInAColumn, "The digit 1 is twice in column 1."},
      {"a digit twice in a block", twiceInABlock, "The digit 1 is twice in block 1."},
      {"no solution", noSolution, "This puzzle has no solution."},
      {"two solutions", twoWays,
       "This puzzle has more than one solution: row 1, column 4 and row 1, column 5 differ between two of them."},
  };
  GameHarness h;
  SkipTutorial(h);
  OpenMyPuzzles(h);
  for (const Rejected& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.clipboard) {
      Paste(h, *c.clipboard);
    } else {
      h.Tap("MyPuzzle/Paste");
    }
    EXPECT_EQ(h.Text("MyPuzzle/Message"), c.message);
    EXPECT_TRUE(FolderEmpty(MineFolder(h))) << "a rejected puzzle writes nothing";
    EXPECT_FALSE(h.Visible("MyPuzzle/List/Puzzle1"));
  }
  // Typed on the board: the same check, of the board's digits.
  h.Tap("MyPuzzle/Clear");
  h.Tap("MyPuzzle/Input/Cell0");
  h.Key("4");
  h.Key("right");
  h.Key("4");
  h.Tap("MyPuzzle/Check");
  EXPECT_EQ(h.Text("MyPuzzle/Input/Cell1/Number"), "4");
  EXPECT_EQ(h.Text("MyPuzzle/Message"), "The digit 4 is twice in row 1.");
  EXPECT_TRUE(FolderEmpty(MineFolder(h)));
}

TEST(MyPuzzles, APastedPuzzleIsSavedListedPlayedToAWinAndKeptAcrossARestart) {
  GameHarness h;
  SkipTutorial(h);
  OpenMyPuzzles(h);
  const Board puzzle = Without({40});
  Paste(h, AsRows(puzzle));
  EXPECT_EQ(h.Text("MyPuzzle/Message"), "Saved as puzzle 1: EASY, hardest technique: Hidden single.");
  EXPECT_EQ(h.Text("MyPuzzle/Input/Cell39/Number"), "3") << "the pasted puzzle is on the board";
  EXPECT_EQ(h.Text("MyPuzzle/Input/Cell40/Number"), " ");
  ASSERT_TRUE(h.Visible("MyPuzzle/List/Puzzle1"));
  EXPECT_EQ(h.Text("MyPuzzle/List/Puzzle1/Grade"), "EASY");
  EXPECT_FALSE(h.Visible("MyPuzzle/List/Puzzle2"));
  // The same puzzle again, in the other form: it is already there.
  Paste(h, Digits(puzzle));
  EXPECT_EQ(h.Text("MyPuzzle/Message"), "This puzzle is already your puzzle 1.");
  EXPECT_FALSE(h.Visible("MyPuzzle/List/Puzzle2"));

  h.Tap("MyPuzzle/List/Puzzle1");
  for (int i = 0; i < 10 && !BoardReady(); ++i) h.Step();
  ASSERT_TRUE(BoardReady());
  EXPECT_EQ(h.Text("Top/Difficulty"), "My puzzles");
  EXPECT_EQ(h.Text("Board/Cell40/Number"), " ");
  // Its givens go out as they came in.
  h.Tap("Info/Pause");
  h.Tap("PauseScreen/Card/CopyPuzzle");
  EXPECT_EQ(engine::Clipboard::Service().Text(), Digits(puzzle));
  EXPECT_TRUE(h.Visible("CopiedNotice"));
  h.Tap("PauseScreen/Card/Resume");

  h.Tap("Board/Cell40");
  h.Tap("Numbers/Number6");
  h.Wait(6);
  ASSERT_TRUE(h.Visible("WinPopup"));
  EXPECT_TRUE(Config::LevelComplete(MineFolder(h) + "1.txt"));
  // The win's way to the menu leads back to the list it was opened from.
  h.Tap("WinPopup/Card/Menu");
  h.Wait(1);
  EXPECT_TRUE(h.Visible("MyPuzzle"));
  EXPECT_TRUE(h.Visible("MyPuzzle/List/Puzzle1/Check"));
  // Nothing of the four difficulties changed: their first levels are as shipped and no other is open.
  EXPECT_FALSE(Config::LevelLock(Config::LevelPath(EGameMode::EASY, 2)));
  EXPECT_EQ(Config::GameWon(EGameMode::EASY), 0);

  h.Restart();
  SkipTutorial(h);
  OpenMyPuzzles(h);
  ASSERT_TRUE(h.Visible("MyPuzzle/List/Puzzle1"));
  EXPECT_TRUE(h.Visible("MyPuzzle/List/Puzzle1/Check")) << "won, and kept";
  EXPECT_EQ(h.Text("MyPuzzle/List/Puzzle1/Number"), "1");
}

TEST(MyPuzzles, AGameOfAPuzzleLeftForTheMenuIsContinuedFromTheHomeScreen) {
  GameHarness h;
  SkipTutorial(h);
  OpenMyPuzzles(h);
  Paste(h, Digits(Without({0, 40, 80})));
  h.Tap("MyPuzzle/List/Puzzle1");
  for (int i = 0; i < 10 && !BoardReady(); ++i) h.Step();
  ASSERT_TRUE(BoardReady());
  h.Tap("Board/Cell40");
  h.Tap("Numbers/Number6");
  h.Tap("Top/Back");
  h.Wait(1);
  ASSERT_TRUE(h.Visible("Home"));
  EXPECT_EQ(h.Text("Home/ContinueButton/Level"), "My puzzles");
  h.Tap("Home/ContinueButton");
  for (int i = 0; i < 10 && !BoardReady(); ++i) h.Step();
  ASSERT_TRUE(BoardReady());
  EXPECT_EQ(h.Text("Top/Difficulty"), "My puzzles");
  EXPECT_EQ(h.Text("Board/Cell40/Number"), "6");
  EXPECT_EQ(h.Text("Board/Cell0/Number"), " ");
}

// A restart has no shipped level to go back to: it goes back to the puzzle as it was saved, open as before.
TEST(MyPuzzles, ARestartGoesBackToThePuzzleAsSaved) {
  GameHarness h;
  SkipTutorial(h);
  OpenMyPuzzles(h);
  const Board puzzle = Without({0, 40, 80});
  Paste(h, Digits(puzzle));
  h.Tap("MyPuzzle/List/Puzzle1");
  for (int i = 0; i < 10 && !BoardReady(); ++i) h.Step();
  ASSERT_TRUE(BoardReady());
  h.Tap("Board/Cell40");
  h.Tap("Numbers/Number6");
  h.Tap("Info/Pause");
  h.Tap("PauseScreen/Card/Restart");
  h.Tap("ResetPopup/Card/Confirm");
  for (int i = 0; i < 10 && !BoardReady(); ++i) h.Step();
  EXPECT_EQ(h.Text("Board/Cell40/Number"), " ");
  const auto text = engine::Files::ReadAllText(MineFolder(h) + "1.txt");
  ASSERT_TRUE(text);
  EXPECT_EQ(levels::ParseGrid(*text).unsolved_data, puzzle);
  EXPECT_TRUE(Config::LevelLock(MineFolder(h) + "1.txt"));
}

TEST(MyPuzzles, ASaveStoppedBetweenItsWritesLeavesTheWholePuzzleOrNone) {
  const Board puzzle = Without({0, 40, 80});
  testing_support::AtEveryWrite(
      [&](GameHarness& h) {
        SkipTutorial(h);
        OpenMyPuzzles(h);
        engine::Clipboard::Service().SetText(Digits(puzzle));
      },
      [](GameHarness& h) { h.Tap("MyPuzzle/Paste"); },
      [&](GameHarness& h) {
        SkipTutorial(h);
        OpenMyPuzzles(h);
        const std::string folder = MineFolder(h);
        if (!h.Visible("MyPuzzle/List/Puzzle1")) {
          EXPECT_FALSE(engine::Files::Exists(folder + "1.txt")) << "no level file without its puzzle";
          return;
        }
        // Listed: its level file is there and holds the puzzle, ready to play.
        const auto text = engine::Files::ReadAllText(folder + "1.txt");
        ASSERT_TRUE(text);
        EXPECT_FALSE(levels::LevelProblem(*text));
        EXPECT_EQ(levels::ParseGrid(*text).unsolved_data, puzzle);
      });
}

TEST(MyPuzzles, DamagedFilesInThePuzzlesFolderAreSetAside) {
  GameHarness h;
  SkipTutorial(h);
  OpenMyPuzzles(h);
  Paste(h, Digits(Without({40})));
  Paste(h, Digits(Without({0, 40})));
  ASSERT_TRUE(h.Visible("MyPuzzle/List/Puzzle2"));
  const std::string folder = MineFolder(h);
  const std::string second = *engine::Files::ReadAllText(folder + "2.puzzle");
  ASSERT_TRUE(engine::Files::WriteAllText(folder + "1.puzzle", "#levelNum:1\n#unsolved:1,2,3\n"));
  ASSERT_TRUE(engine::Files::WriteAllText(folder + "2.txt", "not a level\n"));

  h.Restart();
  SkipTutorial(h);
  OpenMyPuzzles(h);
  EXPECT_TRUE(engine::Files::Exists(folder + "1.puzzle.damaged"));
  EXPECT_FALSE(engine::Files::Exists(folder + "1.puzzle"));
  EXPECT_TRUE(engine::Files::Exists(folder + "2.txt.damaged"));
  EXPECT_EQ(engine::Files::ReadAllText(folder + "2.txt"), second) << "restored from its puzzle";
  // The damaged puzzle is gone from the list; the other one takes the first place.
  ASSERT_TRUE(h.Visible("MyPuzzle/List/Puzzle1"));
  EXPECT_EQ(h.Text("MyPuzzle/List/Puzzle1/Number"), "2");
  EXPECT_FALSE(h.Visible("MyPuzzle/List/Puzzle2"));
  // A new puzzle never takes the number of one set aside.
  Paste(h, Digits(Without({80})));
  EXPECT_EQ(h.Text("MyPuzzle/Message"), "Saved as puzzle 3: EASY, hardest technique: Hidden single.");
}

}  // namespace

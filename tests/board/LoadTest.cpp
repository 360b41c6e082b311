// Loading a level into the board: fresh, paused with notes, completed, continued; the mistakes it restores;
// and where the cells are placed.
#include "BoardFixture.h"
#include "flow/Lives.h"

namespace board_test {
namespace {

// Cell 39 (solution 3) holds the player's wrong 5, cell 36 their correct 5; notes in cells 40 and 41.
LevelFile SavedGame(int pause) {
  LevelFile f;
  f.pause = pause;
  f.unsolved = Puzzle();
  f.unsolved[39] = 5;
  f.unsolved[36] = 5;
  // One string per cell: the cell index, a colon, then digits each followed by a comma, so the
  // first gives cell 40 the notes 2 and 7.
  f.notes = {"40:2,7,", "41:1,6,9,"};
  return f;
}

TEST_F(BoardTest, PausedFileOpensWithItsNotesAndFixesCorrectEntries) {
  Open(SavedGame(1));
  EXPECT_EQ(Shown(39), "5");
  EXPECT_TRUE(Cell(39).HasWrongValue());
  // What counts is the match with the solution: 39 holds 5 against 3 and stays open, while 36
  // holds 5 against 5 and becomes fixed like a given.
  EXPECT_FALSE(Cell(39).GetHasDefaultValue());
  EXPECT_TRUE(Cell(36).GetHasDefaultValue());
  EXPECT_EQ(Cell(40).GetSquareNotes(), NotesOf({2, 7}));
  EXPECT_EQ(Cell(41).GetSquareNotes(), NotesOf({1, 6, 9}));

  Enter(36, 9);  // a correct entry of the saved game is a given now
  EXPECT_EQ(Shown(36), "5");
  Enter(39, 3);  // the wrong one is still open to a correction
  EXPECT_EQ(Shown(39), "3");
  EXPECT_FALSE(Cell(39).HasWrongValue());
}

TEST_F(BoardTest, UnpausedFileOpensWithoutItsNotes) {
  // The notes are in the file here too; only pause differs, and with 0 they are left out.
  Open(SavedGame(0));
  EXPECT_EQ(Cell(40).GetSquareNotes(), kNoNotes);
  EXPECT_EQ(Cell(41).GetSquareNotes(), kNoNotes);
}

TEST_F(BoardTest, CompletedLevelOpensSolvedWithEveryCellFixed) {
  Open(LevelFile().Complete(1).Errors(1).Unsolved(kSolution));
  for (int i = 0; i < 81; ++i) {
    EXPECT_EQ(Shown(i), std::to_string(kSolution[i])) << "cell " << i;
    EXPECT_TRUE(Cell(i).GetHasDefaultValue()) << "cell " << i;
  }
  EXPECT_EQ(Mistakes(), "Mistakes :1/3");
}

TEST_F(BoardTest, ContinuedGameComesFromTheContinueFileAndNamesItsLevel) {
  LevelFile saved = SavedGame(1);
  saved.levelNum = 12;
  saved.mode = EGameMode::MEDIUM;
  saved.errors = 2;
  // Written to the continue path rather than a level's own, with level 12 and MEDIUM inside. The
  // assert stops the test if the write fails, as the checks below would have no saved game to
  // judge.
  ASSERT_TRUE(engine::Files::WriteAllText(Config::continuepath, saved.Text()));
  GameSettings::Instance->SetGameMode(EGameMode::MEDIUM);
  GameSettings::Instance->SetContinuePreviousGame(true);
  // Loads the scene directly, after the continue flag is set, so the board is filled from the
  // continue file.
  engine::Scenes::Load("GameScene");
  h.Step(3);

  // The path has to point at the level's own file, built from the saved mode and number, not at
  // the continue file.
  EXPECT_EQ(Config::path, Config::datapath + "MEDIUM/12.txt");
  EXPECT_EQ(SudokuGrid::Instance->levelNum, 12);
  EXPECT_EQ(SudokuGrid::Instance->gameMode, EGameMode::MEDIUM);
  EXPECT_EQ(Shown(39), "5");
  EXPECT_TRUE(Cell(39).HasWrongValue());
  EXPECT_EQ(Cell(41).GetSquareNotes(), NotesOf({1, 6, 9}));
  EXPECT_EQ(Mistakes(), "Mistakes :2/3");
  EXPECT_EQ(h.Text("Top/Level"), "Level 12");
}

struct MistakesCase {
  const char* name;
  int pause;
  int complete;
  int errors;
  const char* label;
  friend void PrintTo(const MistakesCase& c, std::ostream* os) { *os << c.name; }
};

class MistakesTest : public BoardTest, public ::testing::WithParamInterface<MistakesCase> {};

TEST_P(MistakesTest, SavedCountIsRestoredOnlyForAStartedOrFinishedGame) {
  const MistakesCase& c = GetParam();
  Open(LevelFile().Paused(c.pause).Complete(c.complete).Errors(c.errors));
  EXPECT_EQ(Mistakes(), c.label);
  // Lives and mistakes share a total of 3, so a saved 7 has to end as 3 mistakes and 0 lives.
  EXPECT_EQ(Lives::instance->lives_ + Lives::instance->error_number_, 3);
}

// Saved errors count only with pause or complete set: 2 saved with both at 0 shows 0/3.
INSTANTIATE_TEST_SUITE_P(Cases, MistakesTest,
                         ::testing::Values(MistakesCase{"FreshLevelStartsAtZero", 0, 0, 2, "Mistakes :0/3"},
                                           MistakesCase{"PausedLevel", 1, 0, 2, "Mistakes :2/3"},
                                           MistakesCase{"CompletedLevel", 0, 1, 1, "Mistakes :1/3"},
                                           MistakesCase{"ThreeSavedOpenLost", 1, 0, 3, "Mistakes :3/3"},
                                           MistakesCase{"MoreSavedOpenLost", 1, 0, 7, "Mistakes :3/3"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardTest, OneMistakeAfterTwoSavedOnesEndsTheGame) {
  Open(LevelFile().Paused(1).Errors(2));
  Enter(40, 2);
  EXPECT_EQ(Mistakes(), "Mistakes :3/3");
  EXPECT_TRUE(h.Visible("GameOverPopup"));
}

TEST_F(BoardTest, SquaresPositionStepsCellsAndAddsAGapAfterEveryThird) {
  Open();
  SudokuGrid& board = *SudokuGrid::Instance;
  // Plain numbers replace the scene's layout so the expected positions can be worked out by hand;
  // a scale of 1 keeps a cell at 100.
  board.start_position = {0, 0};
  board.square_offset = 2;
  board.square_gap = 10;
  for (GridSquare* cell : board.grid_squares_) {
    cell->node().layout.size = {100, 100};
    cell->node().layout.scale = {1, 1};
  }
  board.SetSquaresPosition();
  struct Placed {
    int cell;
    engine::Vec2 at;
  };
  // Column c sits at c * (100 + 2), plus 10 for each full three columns before it: column 3 is 306
  // + 10 = 316, column 8 is 816 + 20 = 836. Rows use the same sums downwards, so y is negative:
  // cell 27 is in row 3, at -316.
  for (const Placed& p : {Placed{0, {0, 0}}, Placed{3, {316, 0}}, Placed{8, {836, 0}}, Placed{9, {0, -102}},
                          Placed{27, {0, -316}}, Placed{80, {836, -836}}})
    EXPECT_EQ(Cell(p.cell).node().layout.position, p.at) << "cell " << p.cell;
}

TEST_F(BoardTest, BoardBuildsEightyOneCellsInIndexOrder) {
  Open();
  const SudokuGrid& board = *SudokuGrid::Instance;
  // An assert rather than an expect, since the loop below indexes the vector up to 80.
  ASSERT_EQ(board.grid_squares_.size(), 81u);
  for (int i = 0; i < 81; ++i) {
    EXPECT_EQ(board.grid_squares_[i], &Cell(i));
    EXPECT_EQ(Cell(i).square_index_, i);
    // Each copy shows its digit on its own label, not on the template's.
    EXPECT_EQ(Cell(i).number_text, &h.Component<engine::Label>(CellPath(i) + "/Number"));
  }
  EXPECT_EQ(Shown(3), "2");
  EXPECT_EQ(h.Text("Top/Level"), "Level 1");
}

}  // namespace
}  // namespace board_test

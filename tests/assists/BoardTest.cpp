// What the board's cells show under each assist, through the real game scene: the player's digits, clashes,
// notes a right digit rules out, boards rebuilt in place, and the board drawn exactly as before with all off.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "AssistsFixture.h"
#include "engine/sdl/Frontend.h"

namespace assists_test {
namespace {

using engine::sdl::Bitmap;
using game_test::Lines;
using game_test::ReadText;

// Plays on the real board and compares the cells' ink, notes, pixels and saved lines with the
// assists on and off. Its helpers list the red cells, find the first blank, check the ink of the
// filled cells and copy the drawn pixels. Some inherited members are made public so that the
// rebuild lambdas, which stand outside the class, can enter digits, leave and wait for the board.
// Assists are switched through the settings screen during play, so a change has to reach a board
// that is already up.
class BoardAssists : public AssistsTest {
 public:
  using AssistsTest::BoardReady;
  using AssistsTest::Cell;
  using AssistsTest::Enter;
  using AssistsTest::Leave;

 protected:
  std::string Mistakes() { return h.Text("Info/Mistakes"); }
  std::vector<int> Reds() {
    std::vector<int> cells;
    for (int i = 0; i < 81; ++i)
      if (Cell(i).GetSquareNumber() != 0 && Ink(i) == theme::kDanger) cells.push_back(i);
    return cells;
  }
  int FirstBlank() {
    for (int i = 0; i < 81; ++i)
      if (Cell(i).GetSquareNumber() == 0) return i;
    return -1;
  }
  // Every digit on the board in the given-digit colour except `players`, which show the player's colour.
  void ExpectInks(const std::vector<int>& players) {
    for (int i = 0; i < 81; ++i) {
      if (Cell(i).GetSquareNumber() == 0) continue;
      const bool mine = std::find(players.begin(), players.end(), i) != players.end();
      EXPECT_EQ(Ink(i), mine ? theme::kEnteredDigit : theme::kGivenDigit) << "cell " << i;
    }
  }
  // The board's cells as drawn now.
  std::vector<std::uint32_t> DrawnBoard() {
    h.Wait(0.5);  // fades of the last taps
    Bitmap b;
    std::string error;
    EXPECT_TRUE(engine::sdl::RenderToBitmap(h.runtime(), b, error)) << error;
    const engine::Rect first = h.Get(CellPath(0)).WorldRect();
    const engine::Rect last = h.Get(CellPath(80)).WorldRect();
    std::vector<std::uint32_t> pixels;
    // World y grows upwards and bitmap rows downwards, so rows are counted from 1920: a top edge
    // at y 1500 is row 420. The copy runs from the top left of cell 0 to the bottom right of cell
    // 80 and leaves out the rest of the screen, such as the clock.
    for (int y = static_cast<int>(1920 - first.max.y); y < static_cast<int>(1920 - last.min.y); ++y)
      for (int x = static_cast<int>(first.min.x); x < static_cast<int>(last.max.x); ++x) pixels.push_back(b.At(x, y));
    return pixels;
  }
};

TEST_F(BoardAssists, MarkedDigitsAreThePlayersRightOrWrongAndTheGivensKeepTheTextColour) {
  Open(LevelFile());
  Flip(Assist::MarkDigits);
  Enter(0, 6);  // right
  Enter(1, 9);  // wrong: 3 belongs there
  ExpectInks({0, 1});
  h.Tap(CellPath(1));
  h.Tap("Tools/Eraser");
  ExpectInks({0});

  Flip(Assist::MarkDigits);
  ExpectInks({});
}

TEST_F(BoardAssists, ClashingDigitsShowInRedWhileTheClashLastsAndNeverAgainstTheSolution) {
  Open(LevelFile());  // blanks 0, 1, 2, 7, row 4 and 80; row 0 lacks 6, 3, 5 and 4
  Flip(Assist::ShowConflicts);
  Enter(0, 5);
  EXPECT_EQ(Mistakes(), "Mistakes :1/3");
  EXPECT_EQ(Reds(), std::vector<int>{}) << "a wrong digit that repeats nothing on the board";
  Enter(1, 8);
  // Cell 4 shares row 0 with cell 1. Cell 19 is row 2, column 1 (2 * 9 + 1), so it shares both the
  // column and the block.
  EXPECT_EQ(Reds(), (std::vector<int>{1, 4, 19})) << "row 0, column 1 and block 0 hold an 8 already";
  h.Tap(CellPath(1));
  h.Tap("Tools/Eraser");
  EXPECT_EQ(Reds(), std::vector<int>{});
  Enter(2, 5);
  // Cell 0 takes a 6 and cell 2 the 5, so only the first 5 is wrong; both turn red because the
  // rule looks at repeats, not at the solution.
  EXPECT_EQ(Reds(), (std::vector<int>{0, 2})) << "the right 5 too, while the wrong copy stands";

  // The 5 in cell 0 and the 8 in cell 1 were the first two mistakes. Once cell 0 is emptied, the
  // right 5 in cell 2 has no partner left.
  Enter(1, 9);  // the third mistake: game over takes the wrong digits away
  h.Step();
  ASSERT_TRUE(h.Visible("GameOverPopup"));
  EXPECT_EQ(Reds(), std::vector<int>{});
}

TEST_F(BoardAssists, RightDigitTakesItsNoteFromItsRowColumnAndBlockAndTheSaveKeepsThat) {
  Open(LevelFile());  // blanks 0, 1, 2, 7, row 4 and 80
  Notes(2, {6});
  Enter(0, 6);
  EXPECT_EQ(Note(2, 6), "6") << "off: notes are the player's alone";

  Flip(Assist::AutoNotes);
  // Notes are struck out when a digit is entered, so cell 0 is emptied here to take its 6 again
  // with the assist on.
  h.Tap(CellPath(0));
  h.Tap("Tools/Eraser");
  Notes(2, {5});  // 2 now holds 5 and 6
  Notes(7, {4, 6});
  // Cell 36 is row 4, column 0, straight below cell 0. Cell 40 is row 4, column 4 and shares no
  // row, column or block with cell 0, so its 6 must stay.
  Notes(36, {5, 6});
  Notes(40, {6});
  Enter(1, 5);  // wrong: takes nothing away
  EXPECT_EQ(Note(2, 5), "5");
  Enter(0, 6);
  EXPECT_EQ(Note(2, 6), " ") << "block and row";
  EXPECT_EQ(Note(7, 6), " ") << "row";
  EXPECT_EQ(Note(36, 6), " ") << "column";
  EXPECT_EQ(Note(40, 6), "6") << "elsewhere";
  EXPECT_EQ(Note(2, 5), "5");
  EXPECT_EQ(Note(7, 4), "4");

  Leave();
  auto lines = Lines(ReadText(PathOf(LevelFile())));
  EXPECT_EQ(lines["#square_notes:2"], "5");
  EXPECT_EQ(lines["#square_notes:7"], "4");
  EXPECT_EQ(lines["#square_notes:36"], "5");
  EXPECT_EQ(lines["#square_notes:40"], "6");
}

TEST_F(BoardAssists, RevealedDigitTakesItsNoteToo) {
  SetProfile(1000, 3);
  Open(LevelFile().Unsolved(Without({0, 2})));
  Flip(Assist::AutoNotes);
  Notes(0, {5, 6});
  Notes(2, {5, 6});
  h.Tap("Powers/MagicWand");
  // The wand may pick either blank, and 2 - revealed gives the one left: 0 leads to 2, and 2 to 0.
  // If cell 0 shows its 6, cell 2 loses the note 6 and keeps its own 5.
  const int revealed = Cell(0).GetSquareNumber() != 0 ? 0 : 2;
  const int other = 2 - revealed;
  ASSERT_EQ(Cell(other).GetSquareNumber(), 0);
  EXPECT_EQ(Note(other, Cell(revealed).correct_number_), " ");
  EXPECT_EQ(Note(other, Cell(other).correct_number_), std::to_string(Cell(other).correct_number_));
}

// A board rebuilt in place shows its own digits: nothing of the board before it, the player's entries of a
// saved game still the player's although the saved board makes them fixed.
struct RebuildCase {
  const char* name;
  // Takes the game with one right entry of the player to a new board.
  std::function<void(BoardAssists&, testing_support::GameHarness&)> rebuild;
  // True when the rebuilt board is the same saved game, so the right entry must still show in the
  // player's colour.
  bool entryStays;
};

void PrintTo(const RebuildCase& c, std::ostream* os) { *os << c.name; }

class Rebuilt : public BoardAssists, public ::testing::WithParamInterface<RebuildCase> {};

TEST_P(Rebuilt, BoardShowsItsOwnDigitsAndClashes) {
  Open(EGameMode::EASY, 5);  // the shipped level
  Flip(Assist::MarkDigits);
  Flip(Assist::ShowConflicts);
  const int entry = FirstBlank();
  Enter(entry, Cell(entry).correct_number_);
  ExpectInks({entry});

  GetParam().rebuild(*this, h);
  ASSERT_TRUE(BoardReady());
  ExpectInks(GetParam().entryStays ? std::vector<int>{entry} : std::vector<int>{});
  EXPECT_EQ(Reds(), std::vector<int>{});

  // A digit already in the blank's row.
  const int blank = FirstBlank();
  // Goes back to the first cell of the row, 36 for a blank at 40, then right to the first digit.
  // Entering that digit again is bound to clash.
  int copy = blank - blank % 9;
  while (Cell(copy).GetSquareNumber() == 0) ++copy;
  Enter(blank, Cell(copy).GetSquareNumber());
  // MarkDigits is still on as well, so red has to win over the player's colour in the entered
  // cell.
  EXPECT_EQ(Ink(blank), theme::kDanger);
  EXPECT_EQ(Ink(copy), theme::kDanger);
}

INSTANTIATE_TEST_SUITE_P(Ways, Rebuilt,
                         ::testing::Values(RebuildCase{"NextLevel",
                                                       [](BoardAssists& t, testing_support::GameHarness& h) {
                                                         // Wins the level by giving each blank its right
                                                         // digit; the wait then lets the win popup come up
                                                         // before Next is tapped.
                                                         for (int i = 0; i < 81; ++i)
                                                           if (t.Cell(i).GetSquareNumber() == 0)
                                                             t.Enter(i, t.Cell(i).correct_number_);
                                                         h.Wait(6);
                                                         h.Tap("WinPopup/Card/Next");
                                                         h.Step(2);
                                                       },
                                                       false},
                                           RebuildCase{"Restart",
                                                       [](BoardAssists&, testing_support::GameHarness& h) {
                                                         h.Tap("Info/Pause");
                                                         h.Tap("PauseScreen/Card/Restart");
                                                         h.Tap("ResetPopup/Card/Confirm");
                                                         h.Step(2);
                                                       },
                                                       false},
                                           RebuildCase{"ContinuedAfterAppRestart",
                                                       [](BoardAssists& t, testing_support::GameHarness& h) {
                                                         t.Leave();
                                                         h.Restart();
                                                         h.Step();
                                                         if (h.Visible("Tutorial")) h.Tap("Tutorial/Skip");
                                                         h.Tap("Home/ContinueButton");
                                                         // Loading may take several frames. The limit of ten
                                                         // keeps a board that never comes from hanging the
                                                         // test, and the ASSERT after the rebuild reports it.
                                                         for (int i = 0; i < 10 && !BoardAssists::BoardReady(); ++i)
                                                           h.Step();
                                                       },
                                                       true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardAssists, WithEveryAssistOffTheBoardIsDrawnAsBeforeAlsoAfterTheyWereOnAndAfterARebuild) {
  Open(EGameMode::EASY, 1);
  const std::vector<std::uint32_t> fresh = DrawnBoard();
  const int right = FirstBlank();
  Enter(right, Cell(right).correct_number_);
  const int wrong = FirstBlank();
  int copy = wrong - wrong % 9;
  while (Cell(copy).GetSquareNumber() == 0) ++copy;
  // Repeats a digit of the same row, so ShowConflicts has a clash to paint, as MarkDigits has the
  // entries above and here.
  Enter(wrong, Cell(copy).GetSquareNumber());
  Notes(FirstBlank(), {1, 2});
  ExpectInks({});
  const std::vector<std::uint32_t> played = DrawnBoard();

  Flip(Assist::MarkDigits);
  Flip(Assist::ShowConflicts);
  // Proves that the pixels react to the assists; without this the equality after switching them
  // off would say little.
  EXPECT_NE(DrawnBoard(), played) << "the assists show on the board";
  Flip(Assist::MarkDigits);
  Flip(Assist::ShowConflicts);
  EXPECT_EQ(DrawnBoard(), played);

  h.Tap("Info/Pause");
  h.Tap("PauseScreen/Card/Restart");
  h.Tap("ResetPopup/Card/Confirm");
  h.Step(2);
  // The restart drops entries and notes, so the pixels must match those taken before the first
  // move.
  EXPECT_EQ(DrawnBoard(), fresh);
}

}  // namespace
}  // namespace assists_test

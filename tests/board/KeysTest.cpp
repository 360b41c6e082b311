// Desktop keys drive the board through the same controls as taps.
#include "BoardFixture.h"

namespace board_test {
namespace {

TEST_F(BoardTest, KeysSelectEnterNoteAndEraseLikeTaps) {
  Open();
  h.Key("right");  // nothing selected: the first cell
  EXPECT_TRUE(Cell(0).IsSelected());
  h.Key("left");  // wraps to the end of the row
  EXPECT_TRUE(Cell(8).IsSelected());
  h.Key("up");  // wraps to the bottom row
  EXPECT_TRUE(Cell(80).IsSelected());
  h.Key("7");
  EXPECT_EQ(Shown(80), "7");
  h.Key("backspace");
  EXPECT_EQ(Shown(80), " ");
  h.Key("n");
  h.Key("3");
  EXPECT_EQ(Cell(80).GetSquareNotes(), NotesOf({3}));
  h.Key("delete");
  EXPECT_EQ(Cell(80).GetSquareNotes(), kNoNotes);
  h.Key("down");
  EXPECT_TRUE(Cell(8).IsSelected());
  EXPECT_FALSE(Cell(80).IsSelected());
}

TEST_F(BoardTest, DigitKeyOfAUsedUpNumberDoesNothing) {
  Open(LevelFile().Unsolved(Without({80})));
  h.Key("right");
  h.Key("left");
  h.Key("up");  // cell 80
  h.Key("3");   // every 3 is placed: its button can't be tapped
  EXPECT_EQ(Shown(80), " ");
  EXPECT_EQ(h.Text("Info/Mistakes"), "Mistakes :0/3");
}

}  // namespace
}  // namespace board_test

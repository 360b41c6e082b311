// Selection highlighting: which cells a tap paints, with the setting on and off, and the cells it skips.
#include <set>

#include "BoardFixture.h"
#include "profile/Preference.h"

namespace board_test {
namespace {

struct HighlightCase {
  const char* name;
  int tapped;
  bool highlightOn;
  std::set<int> painted;
  friend void PrintTo(const HighlightCase& c, std::ostream* os) { *os << c.name; }
};

class HighlightTest : public BoardTest, public ::testing::WithParamInterface<HighlightCase> {};

TEST_P(HighlightTest, TapPaintsRowColumnAndBlockOfTheCell) {
  const HighlightCase& c = GetParam();
  Preference::Instance().DataGame.IsHighLightArea = c.highlightOn ? 1 : 0;
  Open();
  Select(c.tapped);
  for (int i = 0; i < 81; ++i)
    EXPECT_EQ(Cell(i).colors.normalColor, c.painted.count(i) ? kHighlight : kWhite) << "cell " << i;
  EXPECT_TRUE(Cell(c.tapped).IsSelected());
  EXPECT_EQ(SudokuGrid::selectedGridSquare, &Cell(c.tapped));
}

const std::set<int> kAround0 = {1, 2, 3, 4, 5, 6, 7, 8, 9, 18, 27, 36, 45, 54, 63, 72, 10, 11, 19, 20};
const std::set<int> kAround40 = {36, 37, 38, 39, 41, 42, 43, 44, 4, 13, 22, 31, 49, 58, 67, 76, 30, 31, 32, 48, 49, 50};

INSTANTIATE_TEST_SUITE_P(Cases, HighlightTest,
                         ::testing::Values(HighlightCase{"Cell0", 0, true, kAround0},
                                           HighlightCase{"Cell40", 40, true, kAround40},
                                           HighlightCase{"Cell40SettingOff", 40, false, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A wrong digit keeps no highlight of an earlier selection, but its mistake flash runs its second out.
TEST_F(BoardTest, RepaintSkipsTheSelectedCellAndAFlashingOneNotWrongCells) {
  Open();
  Select(1);    // row 0 in the highlight colour, cell 0 included
  Enter(0, 2);  // cell 0 is selected, so it keeps that colour, and now holds a wrong 2
  Select(2);    // same row: cell 2 was painted by the last tap and is skipped now
  EXPECT_EQ(Cell(2).colors.normalColor, kHighlight);
  Select(80);
  EXPECT_EQ(Cell(0).colors.normalColor, kWhite);
  EXPECT_EQ(Cell(1).colors.normalColor, kWhite);
  EXPECT_FALSE(Cell(2).IsSelected());
  EXPECT_EQ(Cell(2).colors.normalColor, kWhite);

  SudokuGrid& board = Grid();
  board.CheckMistakes();
  const engine::Color flash = Cell(0).colors.normalColor;
  ASSERT_NE(flash, kWhite);
  Select(9);  // column 0: cell 0 is in the lines, and flashing
  EXPECT_EQ(Cell(0).colors.normalColor, flash);
  h.Wait(1.1);
  Select(18);
  EXPECT_EQ(Cell(0).colors.normalColor, kHighlight);
}

TEST_F(BoardTest, MagicEyeColoursEveryCellWithTheSelectedDigit) {
  Open();
  SudokuGrid& board = *SudokuGrid::Instance;
  board.isMagicEyeActive_ = true;
  Select(8);  // the given 9
  for (int i = 0; i < 81; ++i) {
    if (Cell(i).GetSquareNumber() == 9) {
      EXPECT_EQ(Cell(i).colors.normalColor, board.number_highlight_color) << "cell " << i;
    }
  }
  Select(40);                                      // empty: only the lines
  EXPECT_EQ(Cell(18).colors.normalColor, kWhite);  // a 9 outside row, column and block of 40
}

}  // namespace
}  // namespace board_test

// Number entry, notes, the eraser, remaining counts, game over and completion, through taps on the game scene.
#include "BoardFixture.h"
#include "flow/Lives.h"
#include "profile/Preference.h"

namespace board_test {
namespace {

constexpr const char* kClick = "Audio/click_number.wav";

// Cell 40's solution is 6. Before each case cell 41 is tapped, which paints row 4 (cell 40 included) in the
// highlight colour, so a correct entry shows by turning the cell white again.
struct EntryCase {
  const char* name;
  std::vector<int> digits;
  const char* shown;
  bool wrong;
  // Counts wrong entries made, so a later correction does not lower it: 2 then 6 still ends at
  // 1/3.
  const char* mistakes;
  // A wrong digit leaves the paint from the tap on 41 in place, so the wrong cases expect
  // kHighlight.
  engine::Color colour;
  friend void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }
};

class EntryTest : public BoardTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(EntryTest, DigitIsRightOnlyWhenItIsTheSolution) {
  const EntryCase& c = GetParam();
  Open();
  Select(41);
  Select(40);
  for (int d : c.digits) Press(d);
  EXPECT_EQ(Shown(40), c.shown);
  EXPECT_EQ(Cell(40).HasWrongValue(), c.wrong);
  EXPECT_EQ(Mistakes(), c.mistakes);
  EXPECT_EQ(Cell(40).colors.normalColor, c.colour);
}

// A wrong press costs a mistake even when it repeats the digit already there: 7, 7 gives 2/3. The
// cases stop short of a third mistake, because that would end the game and empty the wrong cell
// before the checks run.
INSTANTIATE_TEST_SUITE_P(
    Cases, EntryTest,
    ::testing::Values(EntryCase{"Correct", {6}, "6", false, "Mistakes :0/3", kWhite},
                      EntryCase{"Wrong", {2}, "2", true, "Mistakes :1/3", kHighlight},
                      EntryCase{"WrongThenCorrect", {2, 6}, "6", false, "Mistakes :1/3", kWhite},
                      EntryCase{"SameWrongDigitTwice", {7, 7}, "7", true, "Mistakes :2/3", kHighlight},
                      EntryCase{"WrongReplacedByWrong", {7, 3}, "3", true, "Mistakes :2/3", kHighlight}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardTest, GivenCellIgnoresEntryButStillClicks) {
  Open();
  Enter(8, 4);  // cell 8 holds the given 9
  EXPECT_EQ(Shown(8), "9");
  EXPECT_FALSE(Cell(8).HasWrongValue());
  EXPECT_EQ(Mistakes(), "Mistakes :0/3");
  EXPECT_EQ(Plays(kClick), 1);
}

TEST_F(BoardTest, ClickPlaysOncePerEntryNotOncePerCell) {
  Open();
  Press(5);  // nothing selected yet
  EXPECT_EQ(Plays(kClick), 1);
  Enter(40, 6);
  // Cell 40 is still selected and already right, yet this press clicks too: 1 without a selection,
  // 1 for the entry and this one make 3.
  Press(3);
  EXPECT_EQ(Plays(kClick), 3);
}

// Steps: 'N' taps the notes button, a digit taps its number button; all on cell 40 (solution 6).
struct NotesCase {
  const char* name;
  // May hold only 'N' and the digits 1 to 9, since the loop in the test turns any other character
  // into a button number.
  const char* steps;
  const char* shown;
  std::vector<std::string> notes;
  const char* mistakes;
  friend void PrintTo(const NotesCase& c, std::ostream* os) { *os << c.name; }
};

class NotesTest : public BoardTest, public ::testing::WithParamInterface<NotesCase> {};

TEST_P(NotesTest, NotesToggleOnlyWhereTheCellAllowsIt) {
  const NotesCase& c = GetParam();
  Open();
  Select(40);
  for (const char* s = c.steps; *s; ++s) {
    if (*s == 'N') {
      h.Tap("Tools/Notes");
    } else {
      Press(*s - '0');
    }
  }
  EXPECT_EQ(Shown(40), c.shown);
  EXPECT_EQ(Cell(40).GetSquareNotes(), c.notes);
  EXPECT_EQ(Mistakes(), c.mistakes);
}

// N353 adds 3 and 5, then the second 3 takes the first away, leaving 5. N14N6 leaves notes mode
// before the 6, which is then an entry and wipes notes 1 and 4. A wrong 7 refuses the note 2,
// while a correct 6 accepts it beside the digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, NotesTest,
    ::testing::Values(NotesCase{"SecondTapRemovesNote", "N353", " ", NotesOf({5}), "Mistakes :0/3"},
                      NotesCase{"NotSlotOrder", "N92", " ", NotesOf({2, 9}), "Mistakes :0/3"},
                      NotesCase{"WrongDigitBlocksNotes", "7N2", "7", kNoNotes, "Mistakes :1/3"},
                      NotesCase{"EntryClearsNotes", "N14N6", "6", kNoNotes, "Mistakes :0/3"},
                      NotesCase{"NoteBesideCorrectDigit", "6N2", "6", NotesOf({2}), "Mistakes :0/3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardTest, NotesButtonSwapsItsPictureEachTap) {
  Open();
  const engine::Image& icon = h.Component<engine::Image>("Tools/Notes/Icon");
  EXPECT_EQ(icon.picture, "notes_off");
  h.Tap("Tools/Notes");
  EXPECT_EQ(icon.picture, "notes_on");
  // The flag lives in the cells, and no cell is selected here, so the button has to reach them
  // without a selection.
  EXPECT_TRUE(Cell(0).note_active);
  h.Tap("Tools/Notes");
  EXPECT_EQ(icon.picture, "notes_off");
  EXPECT_FALSE(Cell(0).note_active);
}

TEST_F(BoardTest, EraserClearsPlayerEntryButNotGiven) {
  Open();
  Enter(40, 2);  // wrong
  h.Tap("Tools/Eraser");
  EXPECT_EQ(Shown(40), " ");
  EXPECT_FALSE(Cell(40).HasWrongValue());
  EXPECT_EQ(Cell(40).colors.normalColor, kWhite);

  Select(41);
  h.Tap("Tools/Notes");
  Press(1);
  h.Tap("Tools/Notes");
  h.Tap("Tools/Eraser");
  EXPECT_EQ(Cell(41).GetSquareNotes(), kNoNotes);

  Select(8);  // the given 9
  h.Tap("Tools/Eraser");
  EXPECT_EQ(Shown(8), "9");
  // One sound for each of the three eraser taps, the one on the given cell included, although that
  // changed nothing.
  EXPECT_EQ(Plays("Audio/erase.wav"), 3);
}

// Only cells 5 (solution 7) and 7 (solution 4) are empty: eight 4s are given.
class CountTest : public BoardTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CountTest, ButtonShowsDigitsLeftAndLooksUsedUpAtZero) {
  const bool countsShown = GetParam();
  // The value 1 makes the remaining-count label visible and 0 hides it, whatever the name
  // suggests. It is set before Open so the scene starts with it.
  Preference::Instance().DataGame.IsCountHideNum = countsShown ? 1 : 0;
  Open(LevelFile().Unsolved(Without({5, 7})));
  NumberButton& four = Button(4);
  auto expectLook = [&](const char* text, bool usable) {
    // Checked in both settings, so the count has to stay current even while its label is hidden.
    EXPECT_EQ(four.remain_num->text, text);
    EXPECT_EQ(four.IsInteractable(), usable);
    EXPECT_EQ(four.btn_num->color, usable ? four.number_enable_color : four.number_disable_color);
    EXPECT_EQ(four.remain_num->Enabled(), countsShown);
  };
  expectLook("1", true);
  Enter(7, 4);
  expectLook("0", false);
  h.Tap("Tools/Eraser");
  expectLook("1", true);
  Enter(5, 4);  // a wrong 4 counts against the 4s as well
  expectLook("0", false);
  // Cell 5 holds a 4 instead of its 7, so eight 7s are placed and 9 - 8 = 1 is left.
  EXPECT_EQ(Button(7).remain_num->text, "1");
}

INSTANTIATE_TEST_SUITE_P(CountLabel, CountTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Shown" : "Hidden"; });

TEST_F(BoardTest, WrongDigitsOnAFullBoardPushTheCountBelowZero) {
  Board b = kSolution;
  b[0] = 4;  // solutions 6 and 3
  b[1] = 4;
  Open(LevelFile().Unsolved(b));
  // The count is nine minus the copies on the board, right or wrong: nine 4s plus the two added
  // make 11, and 9 - 11 = -2. The button has to stay unusable below zero, not just at it.
  EXPECT_EQ(Button(4).remain_num->text, "-2");
  EXPECT_FALSE(Button(4).IsInteractable());
  EXPECT_EQ(Button(6).remain_num->text, "1");
}

TEST_F(BoardTest, ThirdMistakeEndsGameAndEmptiesOnlyWrongCells) {
  Open();
  // Registered after Open, so only raises that follow the opening are counted; its destructor
  // removes it when the test ends.
  EventCounter gameOver(GameEvents::OnGameOver);
  Enter(0, 2);  // wrong: 6
  Enter(1, 6);  // wrong: 3
  Enter(2, 5);  // right
  EXPECT_FALSE(h.Visible("GameOverPopup"));
  Enter(40, 7);  // wrong: 6
  EXPECT_EQ(Mistakes(), "Mistakes :3/3");
  EXPECT_EQ(gameOver.count, 1);
  EXPECT_TRUE(h.Visible("GameOverPopup"));
  EXPECT_EQ(Plays("Audio/game_over.wav"), 1);
  for (int i : {0, 1, 40}) {
    EXPECT_EQ(Shown(i), " ") << "cell " << i;
    EXPECT_FALSE(Cell(i).HasWrongValue()) << "cell " << i;
  }
  EXPECT_EQ(Shown(2), "5");
  // The highlight left by the taps has to go as well, which is why all 81 cells are checked and
  // not just the three emptied ones.
  for (int i = 0; i < 81; ++i) EXPECT_EQ(Cell(i).colors.normalColor, kWhite) << "cell " << i;

  // Gives one mistake back, 3 to 2, so a single further wrong entry ends the game again. The
  // counter is not reset, hence the 2 below.
  Lives::instance->AddLives();
  EXPECT_EQ(Mistakes(), "Mistakes :2/3");
  EXPECT_FALSE(h.Visible("GameOverPopup"));
  Enter(41, 6);  // wrong: 2
  EXPECT_EQ(gameOver.count, 2);
  EXPECT_TRUE(h.Visible("GameOverPopup"));
}

// Only cell 80 (solution 7) is empty.
struct LastCellCase {
  const char* name;
  bool notes;
  int digit;
  bool completes;
  friend void PrintTo(const LastCellCase& c, std::ostream* os) { *os << c.name; }
};

class LastCellTest : public BoardTest, public ::testing::WithParamInterface<LastCellCase> {};

TEST_P(LastCellTest, OnlyTheSolutionInTheLastCellCompletesTheBoard) {
  const LastCellCase& c = GetParam();
  Open(LevelFile().Unsolved(Without({80})));
  EventCounter completed(GameEvents::OnBoardCompleted);
  EventCounter won(GameEvents::OnGameWin);
  Select(80);
  if (c.notes) h.Tap("Tools/Notes");
  if (Button(c.digit).IsInteractable()) {
    Press(c.digit);
  } else {
    // With one cell left every other digit is used up and its button can't be tapped: send what it would.
    GameEvents::UpdateSquareNumberMethod(c.digit);
    h.Step();
  }
  EXPECT_EQ(completed.count, c.completes ? 1 : 0);
  // The || binds tighter than the ?:, so completing or taking a note expects 0/3 and only the
  // wrong number 8 expects 1/3.
  EXPECT_EQ(Mistakes(), c.completes || c.notes ? "Mistakes :0/3" : "Mistakes :1/3");
  // The completed event comes with the entry, but the win follows later: not yet at 5.4 s, raised
  // by 5.8 s. The cases that must not win wait just as long, so a late win would be caught.
  h.Wait(5.4);
  EXPECT_EQ(won.count, 0);
  h.Wait(0.4);
  EXPECT_EQ(won.count, c.completes ? 1 : 0);
  EXPECT_EQ(completed.count, c.completes ? 1 : 0);
  EXPECT_EQ(Plays("Audio/game_win.wav"), c.completes ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, LastCellTest,
                         ::testing::Values(LastCellCase{"Right", false, 7, true},
                                           LastCellCase{"Wrong", false, 8, false},
                                           LastCellCase{"RightAsNote", true, 7, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardTest, WinAnimationPopsTheRowsHalfASecondApart) {
  Open(LevelFile().Unsolved(Without({80})));
  Enter(80, 7);
  auto popping = [&](int cell) { return Cell(cell).gridAnim->Enabled(); };
  // Row 0 starts at once and row r after r * 0.5 s. The checks take the last cell of a row that
  // has started and the first of the next: 8 and 9 straddle rows 0 and 1, 17 and 18 straddle rows
  // 1 and 2.
  EXPECT_TRUE(popping(8));
  EXPECT_FALSE(popping(9));
  h.Wait(0.5);
  EXPECT_TRUE(popping(17));
  EXPECT_FALSE(popping(18));
  // Now 4.5 s have passed in all; row 8 is due at 8 * 0.5 = 4.0 s, which leaves half a second to
  // spare.
  h.Wait(4.0);
  EXPECT_TRUE(popping(80));
}

}  // namespace
}  // namespace board_test

// Number entry, notes (by the notes mode, the right button and Shift with a digit), the eraser, remaining counts, game
// over and completion, through taps on the game scene.
#include <sstream>
#include <string_view>
#include <tuple>

#include "BoardFixture.h"
#include "flow/Lives.h"
#include "profile/Assists.h"
#include "profile/Preference.h"

namespace board_test {
namespace {

constexpr const char* kClick = "Audio/click_number.wav";

// Cell 40's solution is 6. Before each case cell 41 is tapped, which paints row 4 (cell 40 included) in the
// highlight colour, so a correct entry shows by turning the cell white again.
struct EntryCase {
  const char* name;
  // Pressed in turn on the selected cell, so each digit replaces the one before while the mistakes
  // add up: {7, 3} ends as "3" with 2/3.
  std::vector<int> digits;
  const char* shown;
  bool wrong;
  const char* mistakes;
  engine::Color colour;
  // GoogleTest finds this friend by argument-dependent lookup and prints the case's name in a
  // failure instead of the raw bytes of the struct.
  friend void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }
};

// WithParamInterface adds the parameter to the plain fixture, so the value-driven tests share
// their helpers with the TEST_F(BoardTest, ...) ones.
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

// No case enters more than two wrong digits: a third would end the game and empty the wrong cells
// before they could be checked. A repeated wrong digit counts again, hence 2/3 for {7, 7}.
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
  // The one click comes from the number button, although the given refuses the digit.
  EXPECT_EQ(Plays(kClick), 1);
}

// Each press adds one click whatever it meets: 1 with no cell selected, 2 after the 6 goes into
// cell 40, 3 for a press on the cell that already holds its right digit.
TEST_F(BoardTest, ClickPlaysOncePerEntryNotOncePerCell) {
  Open();
  Press(5);  // nothing selected yet
  EXPECT_EQ(Plays(kClick), 1);
  Enter(40, 6);
  Press(3);
  EXPECT_EQ(Plays(kClick), 3);
}

// Steps: 'N' taps the notes button, a digit taps its number button; all on cell 40 (solution 6).
struct NotesCase {
  const char* name;
  // Read one character at a time, so each digit is a single press and a second 'N' switches the
  // notes mode off again.
  const char* steps;
  const char* shown;
  // All nine slots as GetSquareNotes returns them, blanks included; build them with NotesOf or
  // kNoNotes.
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

// "N353" writes 3, writes 5 and takes 3 off again, leaving 5. "N14N6" leaves the notes mode before
// the 6, which is therefore placed as a digit and clears both notes. A wrong 7 refuses the note 2,
// while a right 6 accepts it and stays on show.
INSTANTIATE_TEST_SUITE_P(
    Cases, NotesTest,
    ::testing::Values(NotesCase{"SecondTapRemovesNote", "N353", " ", NotesOf({5}), "Mistakes :0/3"},
                      NotesCase{"NotSlotOrder", "N92", " ", NotesOf({2, 9}), "Mistakes :0/3"},
                      NotesCase{"WrongDigitBlocksNotes", "7N2", "7", kNoNotes, "Mistakes :1/3"},
                      NotesCase{"EntryClearsNotes", "N14N6", "6", kNoNotes, "Mistakes :0/3"},
                      NotesCase{"NoteBesideCorrectDigit", "6N2", "6", NotesOf({2}), "Mistakes :0/3"}),
    [](const auto& info) { return std::string(info.param.name); });

// The right button on a number and Shift with its key write a note whatever the notes mode, by the notes' own
// rules. Steps, apart by spaces: "@K" taps cell K, a digit taps its number, "nK" writes the note K the way under
// test, "N" taps the notes button and "u" the undo button; cell 40 (solution 6) is selected first.
struct NoteWayCase {
  const char* name;
  const char* steps;
  // The cell checked at the end, which need not be the one selected last: "n5 @36 5" finishes on
  // cell 36 but looks at cell 40.
  int cell;
  const char* shown;
  std::vector<int> notes;  // on screen and in the saved file
  int mistakes;
  bool autoNotes = false;
  friend void PrintTo(const NoteWayCase& c, std::ostream* os) { *os << c.name; }
};

enum class NoteWay { RightButton, ShiftDigit };

class NoteWayTest : public BoardTest, public ::testing::WithParamInterface<std::tuple<NoteWayCase, NoteWay>> {
 protected:
  // Writes one note by the way under test, so the same steps and expectations serve both. The
  // right click goes through the script runner, whose output is printed if the step does not hold.
  void WriteNote(int digit) {
    if (std::get<1>(GetParam()) == NoteWay::ShiftDigit) {
      h.Key("shift+" + std::to_string(digit));
      return;
    }
    std::string out;
    EXPECT_EQ(h.Script("rtap " + NumberPath(digit) + "\n", &out), engine::ScriptRunner::kHeld) << out;
  }
};

TEST_P(NoteWayTest, ANoteWhateverTheNotesModeByTheRulesOfNotes) {
  const NoteWayCase& c = std::get<0>(GetParam());
  // Set for every case, off as well as on, and before the scene opens, so the whole game runs
  // under the setting the case asks for.
  ASSERT_TRUE(Assists::Set(Assist::AutoNotes, c.autoNotes));
  Open();
  Select(40);
  // Tests for the presence of the capital 'N', not how often it occurs, so a case may tap the
  // notes button once at most. The small 'n' of a note step does not match.
  const bool notesMode = std::string_view(c.steps).find('N') != std::string_view::npos;
  std::istringstream steps(c.steps);
  for (std::string step; steps >> step;) {
    if (step == "N")
      h.Tap("Tools/Notes");
    else if (step == "u")
      h.Tap("Powers/Undo");
    else if (step[0] == '@')
      Select(std::stoi(step.substr(1)));
    else if (step[0] == 'n')
      WriteNote(step[1] - '0');
    else
      Press(step[0] - '0');
  }
  // Spelled out because NotesOf takes an initializer_list, which a vector can't be passed as.
  // Digit d goes to slot d - 1.
  std::vector<std::string> slots = kNoNotes;
  for (int d : c.notes) slots[d - 1] = std::to_string(d);
  EXPECT_EQ(Shown(c.cell), c.shown);
  EXPECT_EQ(Cell(c.cell).GetSquareNotes(), slots);
  EXPECT_EQ(Mistakes(), "Mistakes :" + std::to_string(c.mistakes) + "/3");
  // No case taps cell 0, so its flag shows that the mode reaches cells other than the selected
  // one, and that writing a note leaves the mode alone.
  EXPECT_EQ(Cell(0).note_active, notesMode) << "the notes mode is as the notes button left it";
  // Going to the background and running a frame comes before the file is read, so the saved notes
  // are those of the finished steps. They are compared as a list of digits, {3, 5}, not as nine
  // slots.
  h.runtime().SendToBackground();
  h.Step();
  EXPECT_EQ(Config::GetGridNotes(PathOf(LevelFile()))[c.cell], c.notes) << "the saved notes";
}

// Combine pairs each of the eight cases with both ways, giving sixteen tests. In the last case 5
// is the solution of cell 36, which shares row 4 with cell 40, so with the automatic notes on the
// 5 noted in cell 40 goes.
INSTANTIATE_TEST_SUITE_P(
    Cases, NoteWayTest,
    ::testing::Combine(::testing::Values(NoteWayCase{"NotesModeOff", "n3", 40, " ", {3}, 0},
                                         NoteWayCase{"ATapAfterItStillPlacesADigit", "n3 6", 40, "6", {}, 0},
                                         NoteWayCase{"NotesModeOn", "N n3 n5", 40, " ", {3, 5}, 0},
                                         NoteWayCase{"SecondNoteTakesItOff", "n3 n5 n3", 40, " ", {5}, 0},
                                         NoteWayCase{"WrongDigitTakesNoNote", "7 n2", 40, "7", {}, 1},
                                         NoteWayCase{"GivenCellTakesNoNote", "@8 n4", 8, "9", {}, 0},
                                         NoteWayCase{"UndoTakesItBack", "n3 n5 u", 40, " ", {3}, 0},
                                         NoteWayCase{"ARightDigitAroundTakesItOut", "n5 @36 5", 40, " ", {}, 0, true}),
                       ::testing::Values(NoteWay::RightButton, NoteWay::ShiftDigit)),
    [](const auto& info) {
      // The way is added to the name because each case occurs twice and test names within a suite
      // must be unique.
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) == NoteWay::RightButton ? "ByRightButton" : "ByShiftDigit");
    });

// The right button selects a cell, as a click does, and passes every other control by.
TEST_F(BoardTest, TheRightButtonSelectsACellAndTapsNoOtherButton) {
  Open();
  std::string out;
  EXPECT_EQ(h.Script("rtap " + CellPath(40) + "\n", &out), engine::ScriptRunner::kHeld) << out;
  EXPECT_TRUE(Cell(40).IsSelected());
  EXPECT_EQ(h.Script("rtap Info/Pause\n", &out), engine::ScriptRunner::kFailed);
  EXPECT_NE(out.find("rtap refused: 'Info/Pause' takes no right button"), std::string::npos) << out;
  EXPECT_FALSE(h.Visible("PauseScreen"));
  out.clear();
  // The screen did not open, so its button is refused for being hidden; that is the reason
  // reported here, not the one about the right button.
  EXPECT_EQ(h.Script("rtap PauseScreen/Card/Resume\n", &out), engine::ScriptRunner::kFailed);
  EXPECT_NE(out.find("rtap refused: 'PauseScreen/Card/Resume' is hidden"), std::string::npos) << out;
  // Taps a point through the runtime instead of a path through a script, so the reason comes back
  // without the "rtap refused: " prefix.
  EXPECT_EQ(h.runtime().Tap(h.Get("Tools/Notes").WorldRect().Center(), engine::TapButton::Right).reason,
            "'Tools/Notes' takes no right button");
  // Runs a frame first, so that a tap that had got through would show in the flag.
  h.Step();
  EXPECT_FALSE(Cell(40).note_active);
}

TEST_F(BoardTest, NotesButtonSwapsItsPictureEachTap) {
  Open();
  // The reference is held across the taps because the button changes the picture on this same
  // component.
  const engine::Image& icon = h.Component<engine::Image>("Tools/Notes/Icon");
  EXPECT_EQ(icon.picture, "notes_off");
  h.Tap("Tools/Notes");
  EXPECT_EQ(icon.picture, "notes_on");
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
  // Back to entering digits before the eraser is used, so the notes are cleared with the notes
  // mode off.
  h.Tap("Tools/Notes");
  h.Tap("Tools/Eraser");
  EXPECT_EQ(Cell(41).GetSquareNotes(), kNoNotes);

  Select(8);  // the given 9
  h.Tap("Tools/Eraser");
  EXPECT_EQ(Shown(8), "9");
  // Three taps, three sounds: the eraser is heard on the given 9 too, though it takes nothing
  // away.
  EXPECT_EQ(Plays("Audio/erase.wav"), 3);
}

// Only cells 5 (solution 7) and 7 (solution 4) are empty: eight 4s are given.
class CountTest : public BoardTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CountTest, ButtonShowsDigitsLeftAndLooksUsedUpAtZero) {
  const bool countsShown = GetParam();
  // Despite the field's name, 1 shows the counts and 0 hides them, as expectLook checks through
  // Enabled(). It is set before the scene opens.
  Preference::Instance().DataGame.IsCountHideNum = countsShown ? 1 : 0;
  Open(LevelFile().Unsolved(Without({5, 7})));
  NumberButton& four = Button(4);
  // The text is compared even when the label is hidden, since the count is kept up to date either
  // way. Usability and the digit's colour must change together.
  auto expectLook = [&](const char* text, bool usable) {
    EXPECT_EQ(four.remain_num->text, text);
    EXPECT_EQ(four.IsInteractable(), usable);
    EXPECT_EQ(four.btn_num->color, usable ? four.number_enable_color : four.number_disable_color);
    EXPECT_EQ(four.remain_num->Enabled(), countsShown);
  };
  expectLook("1", true);
  Enter(7, 4);
  expectLook("0", false);
  // Cell 7 is still selected, so this takes its 4 out. The count returns to 1 and the button can
  // be tapped again for the entry into cell 5.
  h.Tap("Tools/Eraser");
  expectLook("1", true);
  Enter(5, 4);  // a wrong 4 counts against the 4s as well
  expectLook("0", false);
  // Cell 5 should hold the 7 but has a wrong 4, so one 7 is still to be placed.
  EXPECT_EQ(Button(7).remain_num->text, "1");
}

INSTANTIATE_TEST_SUITE_P(CountLabel, CountTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Shown" : "Hidden"; });

// The count is nine less the copies on the board, right or wrong: the two extra 4s make eleven, so
// -2. The button must therefore be disabled below zero as well as at zero. Cell 0 lost its 6,
// which leaves one 6 to place.
TEST_F(BoardTest, WrongDigitsOnAFullBoardPushTheCountBelowZero) {
  Board b = kSolution;
  b[0] = 4;  // solutions 6 and 3
  b[1] = 4;
  Open(LevelFile().Unsolved(b));
  EXPECT_EQ(Button(4).remain_num->text, "-2");
  EXPECT_FALSE(Button(4).IsInteractable());
  EXPECT_EQ(Button(6).remain_num->text, "1");
}

TEST_F(BoardTest, ThirdMistakeEndsGameAndEmptiesOnlyWrongCells) {
  Open();
  // Connected for the rest of the test; its destructor removes it from the event, which outlives
  // this scope.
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
  for (int i = 0; i < 81; ++i) EXPECT_EQ(Cell(i).colors.normalColor, kWhite) << "cell " << i;

  // Takes one mistake back, from 3 to 2, and closes the popup. The next wrong digit is then the
  // third again and ends the game a second time.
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
  // Switches the notes mode on before the digit, so that even the solution is written as a note
  // and neither completes the board nor counts as a mistake.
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
    // The event was raised directly, without a tap, so the frame is run here.
    h.Step();
  }
  EXPECT_EQ(completed.count, c.completes ? 1 : 0);
  EXPECT_EQ(Mistakes(), c.completes || c.notes ? "Mistakes :0/3" : "Mistakes :1/3");
  // Completion is signalled at once but the win comes later, between 5.4 and 5.8 seconds after the
  // digit. The two waits bracket that moment, and the repeated check of completed shows it is not
  // raised again meanwhile.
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
  // Looks at the cells on either side of a row's end: 8 closes row 0 and 9 opens row 1, then 17
  // and 18 do the same for rows 1 and 2. Row 8 starts after 8 * 0.5 = 4 seconds, so cell 80 is
  // popping at 4.5.
  auto popping = [&](int cell) { return Cell(cell).gridAnim->Enabled(); };
  EXPECT_TRUE(popping(8));
  EXPECT_FALSE(popping(9));
  h.Wait(0.5);
  EXPECT_TRUE(popping(17));
  EXPECT_FALSE(popping(18));
  h.Wait(4.0);
  EXPECT_TRUE(popping(80));
}

}  // namespace
}  // namespace board_test

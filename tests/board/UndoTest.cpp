// Undo and redo through the real game scene: the board, the counts and the saved file after every step.
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "flow/Lives.h"
#include "profile/Assists.h"

namespace board_test {
namespace {

using game_test::Lines;
using game_test::ReadText;

// Everything a step can change, as the player and the next start see it.
struct Seen {
  std::array<std::string, 81> digits;
  std::array<std::vector<std::string>, 81> notes;
  std::array<std::string, 9> counts;
  std::map<std::string, std::string> file;  // the board's lines of the level file
  bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& s) {
  for (int i = 0; i < 81; ++i) {
    out << "[" << s.digits[i];
    for (const std::string& n : s.notes[i])
      if (n != " ") out << " n" << n;
    out << "]";
  }
  for (const auto& [key, value] : s.file) out << "\n" << key << "=" << value;
  return out;
}

class UndoTest : public BoardTest {
 public:
  using BoardTest::Enter;

 protected:
  void SetUp() override { ASSERT_TRUE(Assists::Set(Assist::AutoNotes, true)); }

  // The game goes to the background, which saves it, and comes back.
  Seen Look() {
    h.runtime().SendToBackground();
    h.Step();
    h.runtime().BringToForeground();
    h.Step();
    Seen s;
    for (int i = 0; i < 81; ++i) {
      s.digits[i] = Shown(i);
      s.notes[i] = Cell(i).GetSquareNotes();
    }
    for (int d = 1; d <= 9; ++d) s.counts[d - 1] = h.Text(NumberPath(d) + "/Count");
    for (const auto& [key, value] : Lines(ReadText(PathOf(LevelFile()))))
      if (key == "#unsolved" || key.rfind("#square_notes", 0) == 0) s.file[key] = value;
    return s;
  }
  void Notes(int cell, std::initializer_list<int> digits) {
    h.Tap("Tools/Notes");
    Select(cell);
    for (int d : digits) Press(d);
    h.Tap("Tools/Notes");
  }
};

// Puzzle(): cell 0's solution is 6, cell 1's 3; cell 36 shares column 0 with cell 0.
TEST_F(UndoTest, EveryStepGoesBackAndForthWithTheBoardItsCountsAndItsFile) {
  Open();
  std::vector<Seen> seen{Look()};
  std::vector<std::string> what;
  auto step = [&](const std::string& name, auto&& act) {
    act();
    what.push_back(name);
    seen.push_back(Look());
    EXPECT_NE(seen.back(), seen[seen.size() - 2]) << name << " changed nothing";
  };
  step("note 6 in cell 1", [&] { Notes(1, {6}); });
  step("note 3 in cell 1", [&] { Notes(1, {3}); });
  step("note 6 in cell 36", [&] { Notes(36, {6}); });
  step("wrong 5 in cell 0", [&] { Enter(0, 5); });
  step("right 6 in cell 0, taking the 6s of cells 1 and 36", [&] { Press(6); });
  step("erase cell 1's note 3", [&] {
    Select(1);
    h.Tap("Tools/Eraser");
  });
  ASSERT_EQ(Mistakes(), "Mistakes :1/3");
  EXPECT_EQ(seen.back().notes[36], kNoNotes);
  EXPECT_EQ(seen.back().digits[0], "6");

  // Back to the start, by the button and by the key in turn; the mistake stays counted.
  for (std::size_t k = what.size(); k > 0; --k) {
    if (k % 2)
      h.Tap("Powers/Undo");
    else
      h.Key("ctrl+z");
    EXPECT_EQ(Look(), seen[k - 1]) << "undoing " << what[k - 1];
  }
  h.Tap("Powers/Undo");  // nothing left to undo
  EXPECT_EQ(Look(), seen.front());
  EXPECT_EQ(Mistakes(), "Mistakes :1/3");

  // Forward again, by both redo chords; the wrong 5 comes back without a second mistake.
  for (std::size_t k = 1; k <= what.size(); ++k) {
    h.Key(k % 2 ? "ctrl+y" : "ctrl+shift+z");
    EXPECT_EQ(Look(), seen[k]) << "redoing " << what[k - 1];
  }
  EXPECT_EQ(Mistakes(), "Mistakes :1/3");

  // A new move after an undo drops the steps that could have been redone.
  h.Key("ctrl+z");
  h.Key("ctrl+z");
  EXPECT_EQ(Look(), seen[what.size() - 2]);
  Notes(40, {2});
  const Seen moved = Look();
  h.Key("ctrl+y");
  EXPECT_EQ(Look(), moved);
  h.Key("ctrl+z");
  EXPECT_EQ(Look(), seen[what.size() - 2]);
}

TEST_F(UndoTest, PowerUpsFillsAndSpentUnitsAndMistakesAreNotTakenBack) {
  SetProfile(0, 1);
  Open();
  Notes(36, {5});
  Enter(0, 4);  // wrong
  Enter(0, 6);
  Select(36);
  h.Tap("Powers/Hint");  // 5, its solution, over the note
  ASSERT_EQ(Shown(36), "5");
  ASSERT_EQ(Units(Epower::HintCount), 0);

  h.Tap("Powers/Undo");  // the right 6
  EXPECT_EQ(Shown(0), "4");
  h.Tap("Powers/Undo");  // the wrong 4
  EXPECT_EQ(Shown(0), " ");
  // The note went under the hint's digit: the hint's cell keeps its digit and no note comes back.
  h.Tap("Powers/Undo");
  EXPECT_EQ(Shown(36), "5");
  EXPECT_EQ(Cell(36).GetSquareNotes(), kNoNotes);
  EXPECT_EQ(Units(Epower::HintCount), 0);
  EXPECT_EQ(Mistakes(), "Mistakes :1/3");
  EXPECT_EQ(Grid().state.mistakes, 1);
  EXPECT_EQ(Button(5).remain_num->text, "1");
}

// The history is the open game's: kept through the pause screen and the settings, gone with the board.
TEST_F(UndoTest, HistoryIsKeptThroughTheScreensOverTheBoard) {
  Open();
  Enter(0, 6);
  h.Tap("Info/Pause");
  h.Tap("PauseScreen/Card/Resume");
  h.Tap("Top/Settings");
  h.Tap("Settings/Close");
  h.Wait(0.5);
  h.Tap("Powers/Undo");
  EXPECT_EQ(Shown(0), " ");
}

struct Rebuild {
  const char* name;
  LevelFile level;
  void (*run)(UndoTest&, testing_support::GameHarness&);
};

void PrintTo(const Rebuild& r, std::ostream* out) { *out << r.name; }

class RebuildTest : public UndoTest, public ::testing::WithParamInterface<Rebuild> {};

TEST_P(RebuildTest, StartsTheHistoryAfresh) {
  Open(GetParam().level);
  Enter(40, 2);
  Enter(40, 6);
  h.Tap("Powers/Undo");
  ASSERT_TRUE(Grid().CanUndo());
  ASSERT_TRUE(Grid().CanRedo());
  GetParam().run(*this, h);
  EXPECT_FALSE(Grid().CanUndo());
  EXPECT_FALSE(Grid().CanRedo());
}

INSTANTIATE_TEST_SUITE_P(Rebuilds, RebuildTest,
                         ::testing::Values(Rebuild{"Restart", LevelFile(),
                                                   [](UndoTest&, testing_support::GameHarness& h) {
                                                     h.Tap("Info/Pause");
                                                     h.Tap("PauseScreen/Card/Restart");
                                                     h.Tap("ResetPopup/Card/Confirm");
                                                     h.Step(2);
                                                   }},
                                           // Cells 40 and 41 the only blanks: the 6 put back leaves 41 to win.
                                           Rebuild{"NextLevel", LevelFile().Unsolved(Without({40, 41})),
                                                   [](UndoTest& t, testing_support::GameHarness& h) {
                                                     h.Key("ctrl+y");
                                                     t.Enter(41, 2);
                                                     h.Wait(6);
                                                     h.Tap("WinPopup/Card/Next");
                                                     h.Step(2);
                                                   }},
                                           // The third mistake, and the second chance that a watched advert pays.
                                           Rebuild{"SecondChance", LevelFile(),
                                                   [](UndoTest& t, testing_support::GameHarness& h) {
                                                     for (int wrong : {5, 4}) t.Enter(0, wrong);
                                                     ASSERT_TRUE(h.Visible("GameOverPopup"));
                                                     h.Component<Lives>("Info").AddLives();
                                                   }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace board_test

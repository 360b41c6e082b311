// Play through the real game scene: the notes mode after a rebuilt board, a solved board, a stored lost game,
// the numbers after a second chance, notes under a digit and the cell colours under selection and pointer.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "board/GameEvents.h"
#include "board/NoteButton.h"
#include "board/NumberButton.h"
#include "engine/Ui.h"

namespace game_test {
namespace {

struct RebuildCase {
  const char* name;
  void (*rebuild)(testing_support::GameHarness& h);
};

class NotesAfterRebuild : public GameTest, public ::testing::WithParamInterface<RebuildCase> {};

// Cell 40's solution is 6; the level has no other blank.
TEST_P(NotesAfterRebuild, ButtonAndCellsAreBothInNumberMode) {
  Open(LevelFile().Level(EGameMode::EASY, 5).Unsolved(Without({40})));
  h.Tap("Tools/Notes");
  ASSERT_TRUE(h.Component<NoteButton>("Tools/Notes").active_);
  GetParam().rebuild(h);
  EXPECT_FALSE(h.Component<NoteButton>("Tools/Notes").active_);
  EXPECT_EQ(h.Component<engine::Image>("Tools/Notes/Icon").picture, h.Component<NoteButton>("Tools/Notes").off_image);
  // The first blank of the new board takes a digit as a number.
  int blank = 0;
  while (Cell(blank).GetSquareNumber() != 0) ++blank;
  Enter(blank, Cell(blank).correct_number_);
  EXPECT_EQ(Shown(blank), std::to_string(Cell(blank).correct_number_));
}

INSTANTIATE_TEST_SUITE_P(Ways, NotesAfterRebuild,
                         ::testing::Values(RebuildCase{"NextLevel",
                                                       [](testing_support::GameHarness& h) {
                                                         h.Tap("Tools/Notes");  // numbers to win
                                                         h.Tap(CellPath(40));
                                                         h.Tap(NumberPath(6));
                                                         // Clicks skip the win animation now, so the button
                                                         // goes on under it directly.
                                                         h.Component<NoteButton>("Tools/Notes").Tap();
                                                         h.Wait(6);
                                                         h.Tap("WinPopup/Card/Next");
                                                         h.Step(2);
                                                       }},
                                           RebuildCase{"Restart",
                                                       [](testing_support::GameHarness& h) {
                                                         h.Tap("Info/Pause");
                                                         h.Tap("PauseScreen/Card/Restart");
                                                         h.Tap("ResetPopup/Card/Confirm");
                                                         h.Step(2);
                                                       }}),
                         [](const auto& info) { return std::string(info.param.name); });

// During the win animation every way in is closed: digits, erasing, power-ups.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// A cell of the win animation grows over its neighbours but under the thick lines: the blocks stay apart
// while the rows pop, also on the board the next level builds in place.
TEST_F(GameTest, WinAnimationPopsTheCellsUnderTheThickLines) {
  for (int level : {1, 2}) {
    SCOPED_TRACE("level " + std::to_string(level));
    if (level == 1) {
      Open(LevelFile().Unsolved(Without({40})));
      Enter(40, 6);
    } else {
      h.Tap("WinPopup/Card/Next");
      h.Step(2);
      Grid().SolveSudoku();
    }
    h.Wait(0.12);  // the first row at the top of its pop
    const engine::Node& lines = h.Get("Board/BlockLines");
    const float pop = Cell(2).gridAnim->CurrentScale();
    ASSERT_GT(pop, 1.1f);
    // Cell 2 at its popped size reaches over the thick line on its right.
    const engine::Rect rect = Cell(2).node().WorldRect();
    const engine::Vec2 centre = rect.Center();
    const float half = rect.Width() * pop / 2;
    const engine::Rect popped{{centre.x - half, centre.y - half}, {centre.x + half, centre.y + half}};
    EXPECT_TRUE(Overlap(popped, h.Get("Board/BlockLines/Column1").WorldRect()));
    for (const GridSquare* c : Grid().grid_squares_) EXPECT_LT(c->node().SiblingIndex(), lines.SiblingIndex());
    h.Wait(6);
    ASSERT_TRUE(h.Visible("WinPopup"));
  }
}

TEST_F(GameTest, SolvedBoardTakesNoMoreInput) {
  SetProfile(1000, 3);
  Open(LevelFile().Unsolved(Without({40})));
  Enter(40, 6);
  h.Wait(0.5);
  ASSERT_FALSE(h.Visible("WinPopup"));
  h.TryTap(CellPath(40));
  // What a number button raises; with every digit placed, no button could.
  for (int wrong : {1, 2, 3}) GameEvents::UpdateSquareNumberMethod(wrong);
  h.TryTap("Tools/Eraser");
  for (const char* power : {"Powers/Hint", "Powers/MagicWand", "Powers/MagicFeather"}) h.TryTap(power);
  EXPECT_EQ(Shown(40), "6");
  EXPECT_EQ(h.Text("Info/Mistakes"), "Mistakes :0/3");
  for (Epower e : {Epower::HintCount, Epower::MagicWandCount, Epower::MagicFeatherCount}) EXPECT_EQ(Units(e), 3);
  EXPECT_EQ(Profile().Coin, 1050) << "the win's coins, and nothing spent";
  h.Wait(6);
  EXPECT_TRUE(h.Visible("WinPopup"));
  EXPECT_FALSE(h.Visible("GameOverPopup"));
}

// A second chance pays out only after its rewarded advert is watched: the house adverts, loaded.
class SecondChance : public GameTest {
 protected:
  SecondChance() : GameTest(WithAdverts()) { h.Wait(0.5); }
  static testing_support::HarnessOptions WithAdverts() {
    testing_support::HarnessOptions options;
    options.houseAdverts = engine::AdFill::Fill;
    return options;
  }
  void WatchForASecondChance() {
    h.Tap("GameOverPopup/Card/Continue");
    h.Wait(5.1);
    h.Key("escape");
  }
};

class StoredLostGame : public SecondChance, public ::testing::WithParamInterface<int> {};

TEST_P(StoredLostGame, OpensInTheGameOverState) {
  Open(LevelFile().Paused("12").Errors(GetParam()));
  h.Step();
  EXPECT_TRUE(h.Visible("GameOverPopup"));
  EXPECT_TRUE(h.Visible("GameOverPopup/Card/Continue"));
  EXPECT_EQ(h.Text("Info/Mistakes"), "Mistakes :3/3");
  WatchForASecondChance();
  EXPECT_FALSE(h.Visible("GameOverPopup"));
  EXPECT_EQ(h.Text("Info/Mistakes"), "Mistakes :2/3");
}

INSTANTIATE_TEST_SUITE_P(Errors, StoredLostGame, ::testing::Values(3, 4, 99));

// Puzzle() has seven 6s in place; two wrong 6s use the button up, and the game over clears them again.
TEST_F(SecondChance, SecondChanceRecountsTheNumbers) {
  Open(LevelFile());
  Enter(1, 6);
  Enter(2, 6);
  ASSERT_FALSE(h.Component<NumberButton>(NumberPath(6)).IsInteractable());
  Enter(7, 1);
  ASSERT_TRUE(h.Visible("GameOverPopup"));
  WatchForASecondChance();
  EXPECT_TRUE(h.Component<NumberButton>(NumberPath(6)).IsInteractable());
  Enter(40, 6);
  EXPECT_EQ(Shown(40), "6");
}

TEST_F(GameTest, NotesUnderADigitAreKeptButNotDrawn) {
  Open(LevelFile());
  Enter(40, 6);
  h.Tap("Tools/Notes");
  h.Tap(NumberPath(3));
  const engine::Label& note = h.Component<engine::Label>(CellPath(40) + "/Notes/Note3");
  EXPECT_EQ(note.text, "3");
  EXPECT_FALSE(note.Enabled());
  EXPECT_EQ(Shown(40), "6");
  // An empty cell draws its notes.
  h.Tap(CellPath(41));
  h.Tap(NumberPath(3));
  EXPECT_TRUE(h.Component<engine::Label>(CellPath(41) + "/Notes/Note3").Enabled());
}

TEST_F(GameTest, SelectionKeepsTheCellsColourAndThePointerShadesIt) {
  Open(LevelFile());
  h.Tap(CellPath(40));
  h.Tap(CellPath(41));
  h.Tap(CellPath(40));
  h.Wait(0.5);  // the press has faded
  // 41 shares the row of the selected cell: it shows the highlight.
  const engine::Color row = Cell(41).colors.normalColor;
  ASSERT_FALSE(row == engine::kWhite);
  EXPECT_EQ(Cell(40).TargetTint(), Cell(40).colors.normalColor) << "the frame shows the selection";
  const engine::Vec2 at = Cell(41).node().WorldRect().Center();
  h.runtime().SetHovered(at);
  h.Wait(0.5);
  const engine::Color hover = Cell(41).TargetTint();
  EXPECT_LT(hover.b, row.b);
  EXPECT_GT(hover.b, row.b * 0.9f);
  EXPECT_LT(hover.r, row.r + 0.001f);
  EXPECT_FALSE(hover == engine::kWhite);
}

}  // namespace
}  // namespace game_test

// Desktop keys drive the board through the same controls as taps.
#include <functional>
#include <ostream>

#include "BoardFixture.h"
#include "engine/Focus.h"
#include "engine/Ui.h"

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

// Reached with the keyboard, the board has the arrows and the ring is on no control, so Enter and Space press
// nothing the player can't see. Tab takes the ring to the controls and the next arrow back to the board; a
// popup over the board takes the arrows and the ring, and gives the board back when it closes.
TEST_F(BoardTest, ArrowsGiveTheBoardTheFocusAndTabTakesItToTheControls) {
  h.Key("tab");  // the ring shows on the menu and comes along to the game
  Open();
  engine::KeyFocus& focus = h.runtime().Focus();
  auto ringed = [&] { return focus.Ringed() ? focus.Ringed()->node().PathFromRoot() : std::string(); };
  auto stillPlaying = [&] {
    h.Step(2);
    return engine::Scenes::ActiveName() == "GameScene" && !h.Visible("PauseScreen") && !h.Visible("Settings");
  };
  EXPECT_EQ(ringed(), "");
  h.Key("return");
  h.Key("space");
  EXPECT_TRUE(stillPlaying());
  h.Key("right");
  EXPECT_TRUE(Cell(0).IsSelected());
  EXPECT_EQ(ringed(), "");
  h.Key("return");
  EXPECT_TRUE(stillPlaying());

  for (int i = 0; i < 7; ++i) h.Key("tab");
  // The top bar (back, coins, settings), the info row (Why?, Fill notes, pause), then the tools.
  EXPECT_EQ(ringed(), "Tools/Eraser");
  h.Key("down");
  EXPECT_TRUE(Cell(9).IsSelected());
  EXPECT_EQ(ringed(), "");
  h.Key("space");
  EXPECT_TRUE(stillPlaying());

  h.Key("p");
  ASSERT_TRUE(h.Visible("PauseScreen"));
  EXPECT_EQ(ringed(), "PauseScreen/Card/Resume");
  h.Key("down");
  EXPECT_EQ(ringed(), "PauseScreen/Card/Restart");
  EXPECT_TRUE(Cell(9).IsSelected());
  h.Key("up");
  h.Key("return");
  EXPECT_FALSE(h.Visible("PauseScreen"));
  EXPECT_EQ(ringed(), "");
  h.Key("down");
  EXPECT_TRUE(Cell(18).IsSelected());
}

// What the shortcuts can change: coins and units, the pause screen, the eye's button, the mistake flash on the
// wrong cell, the cells still to fill.
struct PlayState {
  int coins;
  int units[3];
  bool paused;
  bool eyeUsable;
  bool flashed;
  int unsolved;
  friend bool operator==(const PlayState&, const PlayState&) = default;
  friend void PrintTo(const PlayState& s, std::ostream* os) {
    *os << "coins " << s.coins << ", units " << s.units[0] << "/" << s.units[1] << "/" << s.units[2]
        << (s.paused ? ", paused" : "") << (s.eyeUsable ? "" : ", eye used") << (s.flashed ? ", flashed" : "")
        << ", unsolved " << s.unsolved;
  }
};

struct ShortcutCase {
  const char* name;
  const char* key;
  const char* button;  // what the key stands for
  const char* first;   // tapped before the key, or null
  bool acts;           // false: the button is out of reach and neither key nor tap does anything
  friend void PrintTo(const ShortcutCase& c, std::ostream* os) { *os << c.name; }
};

class Shortcuts : public BoardTest, public ::testing::WithParamInterface<ShortcutCase> {
 protected:
  // A fresh game with no units left, a wrong digit in the selected centre cell, then `press`.
  PlayState Play(const std::function<void()>& press) {
    SetProfile(1000, 0);
    Open();
    Enter(40, kSolution[40] % 9 + 1);
    if (const char* first = GetParam().first) h.Tap(first);
    press();
    PlayState s{Profile().Coin,
                {Units(Epower::HintCount), Units(Epower::MagicWandCount), Units(Epower::MagicFeatherCount)},
                h.Visible("PauseScreen"),
                h.Component<engine::Button>("Powers/MagicEye").IsInteractable(),
                Cell(40).colors.normalColor == Grid().cell_mistake_color,
                0};
    for (const GridSquare* c : Grid().grid_squares_) s.unsolved += !c->IsCorrectNumberSet();
    return s;
  }
};

// Each key ends in the very state its button's tap does, the purchase of a used-up unit included.
TEST_P(Shortcuts, KeyDoesWhatItsButtonDoes) {
  const ShortcutCase& c = GetParam();
  const PlayState untouched = Play([] {});
  h.Restart();
  const PlayState keyed = Play([&] { h.Key(c.key); });
  h.Restart();
  const PlayState tapped = Play([&] { h.TryTap(c.button); });
  EXPECT_EQ(keyed, tapped);
  if (c.acts)
    EXPECT_NE(keyed, untouched);
  else
    EXPECT_EQ(keyed, untouched);
}

INSTANTIATE_TEST_SUITE_P(Board, Shortcuts,
                         ::testing::Values(ShortcutCase{"PPauses", "p", "Info/Pause", nullptr, true},
                                           ShortcutCase{"PResumes", "p", "PauseScreen/Card/Resume", "Info/Pause", true},
                                           ShortcutCase{"HBuysAHint", "h", "Powers/Hint", nullptr, true},
                                           ShortcutCase{"WBuysAWand", "w", "Powers/MagicWand", nullptr, true},
                                           ShortcutCase{"FBuysAFeather", "f", "Powers/MagicFeather", nullptr, true},
                                           ShortcutCase{"EOpensTheEye", "e", "Powers/MagicEye", nullptr, true},
                                           ShortcutCase{"CChecksMistakes", "c", "Powers/CheckMistakes", nullptr, true},
                                           ShortcutCase{"HUnderThePauseScreen", "h", "Powers/Hint", "Info/Pause",
                                                        false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace board_test

// Power-ups through their buttons on the game scene: units, purchase, badges, and what each one fills or paints.
#include "GameFixture.h"
#include "board/PowerController.h"
#include "engine/KeyValueStore.h"
#include "flow/Lives.h"

namespace game_test {
namespace {

constexpr const char* kHintSound = "Audio/hint.wav";
constexpr const char* kWandSound = "Audio/magic_wand.wav";
constexpr const char* kCheckSound = "Audio/check.wav";

int Unsolved(const SudokuGrid& grid) {
  int n = 0;
  for (const GridSquare* c : grid.grid_squares_) n += !c->IsCorrectNumberSet();
  return n;
}

struct PowerCase {
  const char* name;
  const char* path;
  Epower power;
  int price;
  int filledByOneUnit;  // on Puzzle() with cell 40 selected
  const char* bought;   // the notice of a purchase
};

class BuyAndUse : public GameTest, public ::testing::WithParamInterface<PowerCase> {};

// With no units left the first press buys one and does nothing else; the second press spends it.
TEST_P(BuyAndUse, FirstPressBuysAUnitSecondPressUsesIt) {
  const PowerCase& c = GetParam();
  SetProfile(1000, 0);
  Open(LevelFile{});
  h.Tap(CellPath(40));
  const std::string path = std::string("Powers/") + c.path;
  ASSERT_TRUE(h.Visible(path + "/Price"));
  EXPECT_EQ(h.Text(path + "/Price"), std::to_string(c.price));
  EXPECT_FALSE(h.Visible(path + "/Count"));
  const int before = Unsolved(Grid());

  h.Tap(path);
  EXPECT_EQ(Profile().Coin, 1000 - c.price);
  EXPECT_EQ(h.Text("Top/Coins/Amount"), std::to_string(1000 - c.price));
  EXPECT_TRUE(h.Visible("BoughtNotice"));
  EXPECT_EQ(h.Text("BoughtNotice"), c.bought);
  EXPECT_EQ(Units(c.power), 1);
  EXPECT_TRUE(h.Visible(path + "/Count"));
  EXPECT_EQ(h.Text(path + "/Count"), "1");
  EXPECT_FALSE(h.Visible(path + "/Price"));
  EXPECT_EQ(Unsolved(Grid()), before);

  h.Tap(path);
  EXPECT_EQ(Profile().Coin, 1000 - c.price);
  EXPECT_EQ(Units(c.power), 0);
  EXPECT_TRUE(h.Visible(path + "/Price"));
  EXPECT_FALSE(h.Visible(path + "/Count"));
  EXPECT_EQ(Unsolved(Grid()), before - c.filledByOneUnit);
  EXPECT_EQ(h.Text("Info/Mistakes"), "Mistakes :0/3");

  // Both changes reached the store: a restarted game reads them back.
  h.Restart();
  EXPECT_EQ(Profile().Coin, 1000 - c.price);
  EXPECT_EQ(Units(c.power), 0);
}

// The feather fills one cell in each block that has one: blocks 0, 2, 3, 4, 5 and 8 of Puzzle().
INSTANTIATE_TEST_SUITE_P(
    Powers, BuyAndUse,
    ::testing::Values(PowerCase{"Hint", "Hint", Epower::HintCount, 100, 1, "+1 Hint"},
                      PowerCase{"MagicWand", "MagicWand", Epower::MagicWandCount, 150, 1, "+1 Wand"},
                      PowerCase{"MagicFeather", "MagicFeather", Epower::MagicFeatherCount, 300, 6, "+1 Feather"}),
    [](const auto& info) { return std::string(info.param.name); });

struct BalanceCase {
  const char* name;
  int coins;
  int coinsAfter;
  int unitsAfter;
  bool notice;
};

class Purchase : public GameTest, public ::testing::WithParamInterface<BalanceCase> {};

TEST_P(Purchase, IsRefusedOnlyWhenTheBalanceIsBelowThePrice) {
  const BalanceCase& c = GetParam();
  SetProfile(c.coins, 0);
  Open(LevelFile{});
  h.Tap(CellPath(40));
  h.Tap("Powers/Hint");  // price 100
  EXPECT_EQ(Profile().Coin, c.coinsAfter);
  EXPECT_EQ(Units(Epower::HintCount), c.unitsAfter);
  EXPECT_EQ(h.Visible("NoZindles"), c.notice);
  EXPECT_EQ(h.Visible("BoughtNotice"), !c.notice);
  EXPECT_EQ(h.Visible("Powers/Hint/Price"), !c.unitsAfter);
  EXPECT_EQ(Shown(40), " ");
  h.Wait(1.2);
  EXPECT_EQ(h.Visible("NoZindles"), c.notice);
  h.Wait(0.15);
  EXPECT_FALSE(h.Visible("NoZindles"));
}

INSTANTIATE_TEST_SUITE_P(Balances, Purchase,
                         ::testing::Values(BalanceCase{"EqualToPrice", 100, 0, 1, false},
                                           BalanceCase{"OneBelowPrice", 99, 99, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The bought notice hides itself; a second purchase while it shows gets the whole time for its own text.
TEST_F(GameTest, BoughtNoticeHidesItselfAndASecondPurchaseShowsItsOwnTextInFull) {
  SetProfile(1000, 0);
  Open(LevelFile{});
  h.Tap(CellPath(40));
  h.Tap("Powers/Hint");
  h.Wait(1.0);
  h.Tap("Powers/MagicWand");
  EXPECT_EQ(h.Text("BoughtNotice"), "+1 Wand");
  h.Wait(1.2);  // the hint's notice would have ended by now
  EXPECT_TRUE(h.Visible("BoughtNotice"));
  h.Wait(0.15);
  EXPECT_FALSE(h.Visible("BoughtNotice"));
  // Shown again after it hid itself.
  h.Tap("Powers/MagicFeather");
  EXPECT_EQ(h.Text("BoughtNotice"), "+1 Feather");
  h.Wait(1.35);
  EXPECT_FALSE(h.Visible("BoughtNotice"));
}

TEST_F(GameTest, BoughtNoticeSpeaksThePlayersLanguage) {
  engine::Prefs::SetString("PlayerLanguage", "fr");
  SetProfile(1000, 0);
  Open(LevelFile{});
  h.Tap(CellPath(40));
  h.Tap("Powers/Hint");
  EXPECT_EQ(h.Text("BoughtNotice"), "+1\u00A0Indice");
}

struct FlashCase {
  const char* name;
  const char* path;
  bool flashes;  // the hint fills the cell the player chose: nothing to point out
};

class FillFlash : public GameTest, public ::testing::WithParamInterface<FlashCase> {};

// A wrong digit among the blanks: the feather may replace it, and a replaced digit is a change too.
TEST_P(FillFlash, FlashesExactlyTheCellsThePowerUpChangedAndThenFades) {
  const FlashCase& c = GetParam();
  Open(LevelFile{});
  Enter(39, 1);  // solution 3
  h.Tap(CellPath(40));
  std::vector<std::string> before;
  for (int i = 0; i < 81; ++i) before.push_back(Shown(i));
  h.Tap(std::string("Powers/") + c.path);
  int changed = 0;
  for (int i = 0; i < 81; ++i) {
    const bool isChanged = Shown(i) != before[i];
    changed += isChanged;
    EXPECT_EQ(h.Visible(CellPath(i) + "/Flash"), isChanged && c.flashes) << i;
  }
  EXPECT_GE(changed, 1);
  h.Wait(0.85);
  for (int i = 0; i < 81; ++i) EXPECT_FALSE(h.Visible(CellPath(i) + "/Flash")) << i;
}

INSTANTIATE_TEST_SUITE_P(Powers, FillFlash,
                         ::testing::Values(FlashCase{"Hint", "Hint", false}, FlashCase{"MagicWand", "MagicWand", true},
                                           FlashCase{"MagicFeather", "MagicFeather", true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RebuildCase {
  const char* name;
  void (*rebuild)(testing_support::GameHarness&);
};

class Rebuilt : public GameTest, public ::testing::WithParamInterface<RebuildCase> {};

// The board is rebuilt in place while a flash and the bought notice still show: the new board starts clean.
TEST_P(Rebuilt, BoardKeepsNothingOfAFlashOrANotice) {
  SetProfile(1000, 1);
  Profile().Power(Epower::HintCount).powerCount = 0;
  Open(LevelFile{});
  h.Tap("Powers/MagicWand");
  h.Tap(CellPath(40));
  h.Tap("Powers/Hint");
  ASSERT_TRUE(h.Visible("BoughtNotice"));
  GetParam().rebuild(h);
  h.Step(2);
  ASSERT_TRUE(BoardReady());
  auto anyFlash = [&] {
    for (int i = 0; i < 81; ++i)
      if (h.Visible(CellPath(i) + "/Flash")) return true;
    return false;
  };
  EXPECT_FALSE(h.Visible("BoughtNotice"));
  EXPECT_FALSE(anyFlash());
  h.Wait(1.5);
  EXPECT_FALSE(h.Visible("BoughtNotice"));
  EXPECT_FALSE(anyFlash());
}

void TakeTheNextLevel(testing_support::GameHarness& g) { g.Component<SudokuGrid>("Board").NextPuzzle(); }

void RestartTheLevel(testing_support::GameHarness& g) {
  g.Tap("Info/Pause");
  g.Tap("PauseScreen/Card/Restart");
  g.Tap("ResetPopup/Card/Confirm");
}

INSTANTIATE_TEST_SUITE_P(Ways, Rebuilt,
                         ::testing::Values(RebuildCase{"NextLevel", TakeTheNextLevel},
                                           RebuildCase{"Restart", RestartTheLevel}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameTest, HintInNotesModeNotesTheSolutionAndSpendsAUnit) {
  Open(LevelFile{});
  h.Tap("Tools/Notes");
  h.Tap(CellPath(40));  // solution 6
  h.Tap("Powers/Hint");
  EXPECT_EQ(Shown(40), " ");
  EXPECT_EQ(h.Text(CellPath(40) + "/Notes/Note6"), "6");
  EXPECT_EQ(Units(Epower::HintCount), 2);
  EXPECT_EQ(h.Text("Powers/Hint/Count"), "2");
}

TEST_F(GameTest, HintReplacesAWrongDigitWithoutCountingAMistake) {
  Open(LevelFile{});
  Enter(40, 2);
  ASSERT_TRUE(Cell(40).HasWrongValue());
  h.Tap("Powers/Hint");
  EXPECT_EQ(Shown(40), "6");
  EXPECT_FALSE(Cell(40).HasWrongValue());
  EXPECT_EQ(h.Text("Info/Mistakes"), "Mistakes :1/3");
  EXPECT_EQ(Units(Epower::HintCount), 2);
}

// Without a selected unsolved cell the hint has nothing to fill: only its sound, no unit spent or bought.
TEST_F(GameTest, HintWithoutASelectedUnsolvedCellOnlyPlaysItsSound) {
  SetProfile(1000, 0);
  Open(LevelFile{});
  h.Tap("Powers/Hint");  // nothing selected
  h.Tap(CellPath(8));    // a given
  h.Tap("Powers/Hint");
  EXPECT_EQ(Plays(kHintSound), 2);
  EXPECT_EQ(Profile().Coin, 1000);
  EXPECT_EQ(Units(Epower::HintCount), 0);
}

TEST_F(GameTest, WandFillingTheLastCellWinsTheLevel) {
  Open(LevelFile().Unsolved(Without({40})));
  h.Tap("Powers/MagicWand");
  EXPECT_EQ(Shown(40), "6");
  EXPECT_EQ(Units(Epower::MagicWandCount), 2);
  EXPECT_TRUE(Config::LevelComplete(Config::path));
  h.Wait(6);
  EXPECT_TRUE(h.Visible("WinPopup"));
}

// Our choice for a board with nothing left to reveal: the wand sounds and keeps its unit.
TEST_F(GameTest, WandOnASolvedBoardKeepsItsUnit) {
  Open(LevelFile().Complete("20").Unsolved(kSolution));
  h.Tap("Powers/MagicWand");
  EXPECT_EQ(Plays(kWandSound), 1);
  EXPECT_EQ(Units(Epower::MagicWandCount), 3);
}

TEST_F(GameTest, FeatherFillsOneCellInEachBlockThatHasOne) {
  // Two blanks in every block but blocks 2 and 7, which are complete.
  const Board blanks = Without({0, 10, 3, 13, 27, 37, 30, 40, 33, 43, 54, 64, 60, 70});
  Open(LevelFile().Unsolved(blanks));
  h.Tap("Powers/MagicFeather");
  int filled = 0;
  std::array<int, 9> perBlock{};
  for (int i = 0; i < 81; ++i)
    if (blanks[i] == 0 && Shown(i) != " ") {
      ++perBlock[(i / 27) * 3 + (i % 9) / 3];
      ++filled;
    }
  EXPECT_EQ(filled, 7);
  EXPECT_EQ(perBlock, (std::array<int, 9>{1, 1, 0, 1, 1, 1, 1, 0, 1}));
  EXPECT_EQ(Units(Epower::MagicFeatherCount), 2);
}

TEST_F(GameTest, MagicEyeColoursTheSelectedDigitForTheLifeOfTheBoard) {
  Open(LevelFile{});
  h.Tap("Powers/MagicEye");
  EXPECT_FALSE(h.Component<engine::Button>("Powers/MagicEye").IsInteractable());
  const engine::Color eye = Grid().number_highlight_color;
  auto sixes = [&] {
    int painted = 0, total = 0;
    for (GridSquare* c : Grid().grid_squares_) {
      if (c->GetSquareNumber() != 6) continue;
      ++total;
      painted += c->colors.normalColor == eye;
    }
    return std::pair{painted, total};
  };
  h.Tap(CellPath(25));  // a given 6, here and in the shipped level
  auto [painted, total] = sixes();
  EXPECT_EQ(painted, total);
  EXPECT_GT(total, 1);

  h.Tap(CellPath(40));  // empty: only the row, column and block
  for (GridSquare* c : Grid().grid_squares_) EXPECT_FALSE(c->colors.normalColor == eye) << c->square_index_;

  // Restarting the level keeps the eye on.
  Grid().ResetLevel();
  h.Step(2);
  EXPECT_FALSE(h.Component<engine::Button>("Powers/MagicEye").IsInteractable());
  h.Tap(CellPath(25));
  EXPECT_EQ(sixes().first, sixes().second);
  EXPECT_GT(sixes().second, 1);
}

TEST_F(GameTest, CheckMistakesFlashesEveryWrongCellForOneSecond) {
  Open(LevelFile{});
  Enter(40, 2);
  Enter(41, 3);
  h.Tap(CellPath(0));
  h.Tap("Powers/CheckMistakes");
  const engine::Color flash = Grid().cell_mistake_color;
  EXPECT_EQ(Cell(40).colors.normalColor, flash);
  EXPECT_EQ(Cell(41).colors.normalColor, flash);
  EXPECT_FALSE(Cell(42).colors.normalColor == flash);
  EXPECT_FALSE(Grid().IsCheckMistakesPowerActive());
  h.Wait(1.05);
  EXPECT_EQ(Cell(40).colors.normalColor, (engine::Color{1, 1, 1, 1}));
  EXPECT_EQ(Cell(41).colors.normalColor, (engine::Color{1, 1, 1, 1}));
  EXPECT_EQ(h.Text("Info/Mistakes"), "Mistakes :2/3");
  EXPECT_EQ(Shown(40), "2");
}

TEST_F(GameTest, CheckMistakesWithoutWrongCellsOnlyPlaysItsSound) {
  Open(LevelFile{});
  h.Tap(CellPath(40));
  std::vector<engine::Color> before;
  for (GridSquare* c : Grid().grid_squares_) before.push_back(c->colors.normalColor);
  h.Tap("Powers/CheckMistakes");
  EXPECT_EQ(Plays(kCheckSound), 1);
  for (std::size_t i = 0; i < before.size(); ++i)
    EXPECT_EQ(Grid().grid_squares_[i]->colors.normalColor, before[i]) << i;
}

}  // namespace
}  // namespace game_test

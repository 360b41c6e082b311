// A kill at any write of an action that writes more than once: the next start finds the state before or after.
#include <functional>

#include "GameFixture.h"
#include "Kills.h"
#include "levels/LevelText.h"

namespace game_test {
namespace {

using testing_support::AtEveryWrite;
using testing_support::GameHarness;

// Each scenario is split into prepare, which builds a known state, act, which performs the
// player's action, and check, which judges what a later start finds; AtEveryWrite runs the three.
// Checks accept two outcomes, so they compare values that have to move together, such as coins
// with completion or filled cells with units spent, and fail on a mixture. The win has its own
// parameterized suite because its check depends on how the game is left; the other actions share
// KillDuring and differ only in their KillCase.
void Open(GameHarness& h, EGameMode mode, int level) {
  Config::LoadGame(mode, level);
  h.Step(3);
}

// Gives all powers the same number of units and saves, so the stored profile is the known starting
// point and not just the live record.
void SetProfile(int coins, int units) {
  Preference::Instance().DataGame.Coin = coins;
  for (PowerData& p : Preference::Instance().DataGame.powerData) p.powerCount = units;
  Preference::Instance().SaveData();
}

// How the player leaves a won game; `doubled` after the doubled coins' advert paid out.
struct WinExit {
  const char* name;
  void (*leave)(GameHarness&);
  bool doubled = false;
};

class KillDuringAWin : public ::testing::TestWithParam<WinExit> {};

TEST_P(KillDuringAWin, LeavesItNotYetMadeOrCompleteWithTheNextLevelUnlockedAndPaidOnce) {
  auto prepare = [](GameHarness& h) {
    SetProfile(1000, 3);
    // Cell 40 is the only empty one, so a single correct digit wins the game.
    LevelFile file = LevelFile().Level(EGameMode::EASY, 5).Unsolved(Without({40}));
    ASSERT_TRUE(engine::Files::WriteAllText(Config::LevelPath(EGameMode::EASY, 5), file.Text()));
    // Paused is applied to a copy, so the level's own file keeps the form without it. The continue
    // file holds the same nearly finished game.
    ASSERT_TRUE(engine::Files::WriteAllText(Config::continuepath, LevelFile(file).Paused("9").Text()));
    Open(h, EGameMode::EASY, 5);
  };
  auto act = [](GameHarness& h) {
    h.Tap(CellPath(40));
    // 6 is the solution of cell 40, so this tap wins; the way out under test comes after it.
    h.Tap(NumberPath(6));
    GetParam().leave(h);
    h.Step();
  };
  auto check = [](GameHarness& h) {
    auto won = Lines(ReadText(Config::LevelPath(EGameMode::EASY, 5)));
    const bool complete = won["#complete"] == "1";
    // Paid exactly when the completion is recorded: by the win itself, or by this start for a stop in between;
    // the advert's other 50 only on top of that.
    auto paidRight = [complete](int coins) {
      // The win pays 50, so a complete level goes with 1000 + 50 = 1050 coins, or 1100 if the
      // advert's part was saved too. An incomplete one must still have exactly 1000.
      return complete ? coins == 1050 || (GetParam().doubled && coins == 1100) : coins == 1000;
    };
    const int coins = Preference::Instance().DataGame.Coin;
    EXPECT_TRUE(paidRight(coins)) << coins << (complete ? " coins, complete" : " coins, not complete");
    // The note of a win still to be settled must be gone after this start, or a later one could
    // pay it again.
    EXPECT_FALSE(Preference::Instance().DataGame.PendingWin.has_value());
    h.Restart();
    h.Step();
    EXPECT_EQ(Preference::Instance().DataGame.Coin, coins) << "paid again by a later start";
    if (complete) {
      EXPECT_EQ(Lines(ReadText(Config::LevelPath(EGameMode::EASY, 6)))["#levelLock"], "1");
      EXPECT_FALSE(Config::GameDataFileExist()) << "a continue file of a won level";
    } else {
      // Before the win: the last digit is not in, so the game can still be won.
      EXPECT_EQ(Config::ReadGridData(Config::LevelPath(EGameMode::EASY, 5)).unsolved_data[40], 0);
    }
  };
  AtEveryWrite(prepare, act, check);
}

INSTANTIATE_TEST_SUITE_P(
    Exits, KillDuringAWin,
    ::testing::Values(WinExit{"MenuControl",
                              [](GameHarness& h) {
                                // Long enough for the win popup's menu control to be there; the
                                // next exit waits only 1 and so leaves while the animation is
                                // still running.
                                h.Wait(6);
                                h.Tap("WinPopup/Card/Menu");
                              }},
                      WinExit{"BackKeyDuringTheAnimation",
                              [](GameHarness& h) {
                                h.Wait(1);
                                h.Key("escape");
                              }},
                      WinExit{"DoubledCoinsThenBackKey",
                              [](GameHarness& h) {
                                h.Wait(6);
                                // Called directly in place of playing an advert. The back key
                                // after it makes this exit end like the one before.
                                SudokuGrid::Instance->OpenCollectX2CoinWon();
                                h.Step();
                                h.Key("escape");
                              },
                              true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KillBetweenSaves, APurchaseIsEitherNotMadeOrPaidAndDelivered) {
  auto prepare = [](GameHarness& h) {
    // With no units left, the Hint control buys one instead of filling the selected cell.
    SetProfile(1000, 0);
    ASSERT_TRUE(engine::Files::WriteAllText(Config::LevelPath(EGameMode::EASY, 1), LevelFile().Text()));
    Open(h, EGameMode::EASY, 1);
    h.Tap(CellPath(40));
  };
  auto act = [](GameHarness& h) { h.Tap("Powers/Hint"); };
  auto check = [](GameHarness&) {
    const int coins = Preference::Instance().DataGame.Coin;
    const int units = Preference::Instance().DataGame.Power(Epower::HintCount).powerCount;
    // A unit costs 100, so the pairs allowed are 1000 coins with 0 units and 900 with 1. Here 900
    // with 0 would be a lost payment, 1000 with 1 a free unit.
    EXPECT_TRUE((coins == 1000 && units == 0) || (coins == 900 && units == 1)) << coins << " coins, " << units;
  };
  AtEveryWrite(prepare, act, check);
}

}  // namespace
}  // namespace game_test

namespace game_test {
namespace {

// Cells of a board beyond the ones the puzzle gives: what a power-up filled.
int FilledBeyondThePuzzle(const std::string& path) {
  // A file that isn't there has nothing filled, so callers can ask about the continue file without
  // checking for it first.
  if (!engine::Files::Exists(path)) return 0;
  const SudokuBoardData board = Config::ReadGridData(path);
  const Board puzzle = Puzzle();
  int filled = 0;
  for (int i = 0; i < 81; ++i) filled += puzzle[i] == 0 && board.unsolved_data[i] != 0;
  return filled;
}

// The level's file and the continue file start out with the same game, so any difference between
// them later comes from the action.
void PrepareGame(GameHarness& h, const LevelFile& file) {
  SetProfile(1000, 3);
  ASSERT_TRUE(engine::Files::WriteAllText(Config::LevelPath(file.mode, file.levelNum), file.Text()));
  ASSERT_TRUE(engine::Files::WriteAllText(Config::continuepath, file.Text()));
  Open(h, file.mode, file.levelNum);
}

// A power-up's cells and its unit: either both saved or neither.
void CheckPowerUp(Epower power) {
  // The larger count of the two files is taken, so a cell saved in either one already counts as
  // the power-up having been used.
  const int filled = std::max(FilledBeyondThePuzzle(Config::LevelPath(EGameMode::EASY, 5)),
                              FilledBeyondThePuzzle(Config::continuepath));
  const int units = Preference::Instance().DataGame.Power(power).powerCount;
  // PrepareGame gives 3 units, so one use leaves 2. Filled cells with 3 units, or none filled with
  // 2, would be half a power-up.
  EXPECT_EQ(units, filled > 0 ? 2 : 3) << filled << " cells filled";
}

// A level started again, or left after a lost game: never locked, and the game on it the one before or the
// shipped level, with a continue file only of that same game.
void CheckLevelPutBack() {
  const std::string path = Config::LevelPath(EGameMode::EASY, 5);
  const auto level = Lines(ReadText(path));
  EXPECT_EQ(level.at("#levelLock"), "1");
  const SudokuBoardData board = Config::ReadGridData(path);
  const SudokuBoardData shipped = levels::ParseGrid(Shipped(EGameMode::EASY, 5));
  const Board before = Puzzle();
  // The board may be the old game or the shipped level but no mixture of them; a continue file, if
  // there is one, must then hold this same board.
  EXPECT_TRUE(board.unsolved_data == shipped.unsolved_data || board.unsolved_data == before);
  if (Config::GameDataFileExist()) {
    EXPECT_EQ(Config::ReadGridData(Config::continuepath).unsolved_data, board.unsolved_data);
  }
}

struct KillCase {
  const char* name;
  std::function<void(GameHarness&)> prepare, act, check;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages
// instead of the struct's raw bytes.
void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }

class KillDuring : public ::testing::TestWithParam<KillCase> {};

TEST_P(KillDuring, TheNextStartFindsTheStateBeforeOrAfter) {
  AtEveryWrite(GetParam().prepare, GetParam().act, GetParam().check);
}

// Shared by the cases below. They change a copy, as in LevelFile(kInProgress).Errors(2), so one
// case can't alter another's start.
const LevelFile kInProgress = LevelFile().Level(EGameMode::EASY, 5).Paused("42");

INSTANTIATE_TEST_SUITE_P(
    Actions, KillDuring,
    ::testing::Values(
        KillCase{"LevelReset", [](GameHarness& h) { PrepareGame(h, kInProgress); },
                 [](GameHarness& h) {
                   h.Tap("Info/Pause");
                   h.Tap("PauseScreen/Card/Restart");
                   h.Tap("ResetPopup/Card/Confirm");
                   h.Step(2);
                 },
                 [](GameHarness&) { CheckLevelPutBack(); }},
        KillCase{"GameOverExit", [](GameHarness& h) { PrepareGame(h, LevelFile(kInProgress).Errors(2)); },
                 [](GameHarness& h) {
                   h.Tap(CellPath(0));
                   h.Tap(NumberPath(7));  // its solution is 6: the third mistake
                   h.Tap("GameOverPopup/Card/Exit");
                   h.Step(2);
                 },
                 [](GameHarness&) { CheckLevelPutBack(); }},
        KillCase{"Hint",
                 [](GameHarness& h) {
                   PrepareGame(h, kInProgress);
                   // The hint needs a selected cell. Selecting it here keeps the action itself
                   // down to the one tap on the power.
                   h.Tap(CellPath(40));
                 },
                 [](GameHarness& h) { h.Tap("Powers/Hint"); }, [](GameHarness&) { CheckPowerUp(Epower::HintCount); }},
        KillCase{"MagicWand", [](GameHarness& h) { PrepareGame(h, kInProgress); },
                 [](GameHarness& h) { h.Tap("Powers/MagicWand"); },
                 [](GameHarness&) { CheckPowerUp(Epower::MagicWandCount); }},
        KillCase{"MagicFeather", [](GameHarness& h) { PrepareGame(h, kInProgress); },
                 [](GameHarness& h) { h.Tap("Powers/MagicFeather"); },
                 [](GameHarness&) { CheckPowerUp(Epower::MagicFeatherCount); }},
        KillCase{"LanguageChange",
                 [](GameHarness& h) {
                   // Needs no level: it goes from the tutorial of a first start to the language
                   // screen.
                   h.Tap("Tutorial/Skip");
                   h.Tap("Home/Top/Language");
                 },
                 [](GameHarness& h) { h.Tap("Language/Buttons/fr"); },
                 [](GameHarness&) {
                   const std::string code = engine::Prefs::GetString("PlayerLanguage");
                   const std::string name = engine::Prefs::GetString("NativeLanguage");
                   // Code and name are stored under separate keys but must change together; "fr"
                   // with "English" fails.
                   EXPECT_TRUE((code == "en" && name == "English") || (code == "fr" && name == "Français"))
                       << code << " named " << name;
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game_test

// A kill at any write of a win or a purchase: the next start finds a state that is the one before or the one after.
#include <climits>
#include <functional>

#include "GameFixture.h"

namespace game_test {
namespace {

using testing_support::GameHarness;

// Lets the first `allowed` writes through and refuses every later one, as a process killed after write k would.
class KillAfter {
 public:
  explicit KillAfter(int allowed) {
    engine::Files::SetWriteGate([this, allowed](const std::string&) { return writes_++ < allowed; });
  }
  ~KillAfter() { engine::Files::SetWriteGate({}); }
  int Writes() const { return writes_; }

 private:
  int writes_ = 0;
};

void Open(GameHarness& h, EGameMode mode, int level) {
  Config::LoadGame(mode, level);
  h.Step(3);
}

void SetProfile(int coins, int units) {
  Preference::Instance().DataGame.Coin = coins;
  for (PowerData& p : Preference::Instance().DataGame.powerData) p.powerCount = units;
  Preference::Instance().SaveData();
}

// Runs `act` on a fresh game once without a kill to count its writes, then once for every k with a kill after
// write k, each followed by a start on the same folder and `check`.
void AtEveryWrite(const std::function<void(GameHarness&)>& prepare, const std::function<void(GameHarness&)>& act,
                  const std::function<void(GameHarness&)>& check) {
  int total = 0;
  {
    GameHarness h;
    h.Step();
    prepare(h);
    KillAfter counting(INT_MAX);
    act(h);
    h.Shutdown();
    total = counting.Writes();
  }
  ASSERT_GT(total, 0);
  for (int k = 0; k <= total; ++k) {
    SCOPED_TRACE("killed after write " + std::to_string(k) + " of " + std::to_string(total));
    GameHarness h;
    h.Step();
    prepare(h);
    {
      KillAfter kill(k);
      act(h);
      h.Shutdown();
    }
    h.Restart();
    h.Step();
    check(h);
  }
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
    LevelFile file = LevelFile().Level(EGameMode::EASY, 5).Unsolved(Without({40}));
    ASSERT_TRUE(engine::Files::WriteAllText(Config::LevelPath(EGameMode::EASY, 5), file.Text()));
    ASSERT_TRUE(engine::Files::WriteAllText(Config::continuepath, LevelFile(file).Paused("9").Text()));
    Open(h, EGameMode::EASY, 5);
  };
  auto act = [](GameHarness& h) {
    h.Tap(CellPath(40));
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
      return complete ? coins == 1050 || (GetParam().doubled && coins == 1100) : coins == 1000;
    };
    const int coins = Preference::Instance().DataGame.Coin;
    EXPECT_TRUE(paidRight(coins)) << coins << (complete ? " coins, complete" : " coins, not complete");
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
                                SudokuGrid::Instance->OpenCollectX2CoinWon();
                                h.Step();
                                h.Key("escape");
                              },
                              true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KillBetweenSaves, APurchaseIsEitherNotMadeOrPaidAndDelivered) {
  auto prepare = [](GameHarness& h) {
    SetProfile(1000, 0);
    ASSERT_TRUE(engine::Files::WriteAllText(Config::LevelPath(EGameMode::EASY, 1), LevelFile().Text()));
    Open(h, EGameMode::EASY, 1);
    h.Tap(CellPath(40));
  };
  auto act = [](GameHarness& h) { h.Tap("Powers/Hint"); };
  auto check = [](GameHarness&) {
    const int coins = Preference::Instance().DataGame.Coin;
    const int units = Preference::Instance().DataGame.Power(Epower::HintCount).powerCount;
    EXPECT_TRUE((coins == 1000 && units == 0) || (coins == 900 && units == 1)) << coins << " coins, " << units;
  };
  AtEveryWrite(prepare, act, check);
}

}  // namespace
}  // namespace game_test

// Every grant of coins and units, one below the top of the balance: it stops at the top, saved, and nothing else
// moves. The sanitizer pass runs this too, where a wrapped count stops the run.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "Harness.h"
#include "engine/KeyValueStore.h"
#include "profile/DailyReward.h"
#include "profile/Preference.h"
#include "profile/StoreManager.h"

namespace {

using testing_support::GameHarness;

// Returns the live profile by reference, so a write through it changes the running game, while
// assigning the result to a plain DataGame takes a separate copy. The test below relies on both.
DataGame& Profile() { return Preference::Instance().DataGame; }

struct GrantCase {
  const char* name;
  // The count that the grant adds to; every other count stays at 3 units and 1000 coins.
  std::function<int&(DataGame&)> count;
  // Performs the one grant under test. The two level cases call a static method and leave the
  // harness argument unused; the others reach their component through it.
  std::function<void(GameHarness&)> grant;
};

int& Coins(DataGame& d) { return d.Coin; }
template <Epower E>
int& Units(DataGame& d) {
  return d.Power(E).powerCount;
}

template <int Multiplier>
void Gift(GameHarness& h, RewardData prize) {
  h.Component<DailyReward>("DailyReward").AddPrize(prize, Multiplier);
}

class Grant : public ::testing::TestWithParam<GrantCase> {};

TEST_P(Grant, StopsAtTheTopOfTheCountAndSavesIt) {
  GameHarness h;
  h.Step();
  h.Tap("Tutorial/Skip");
  const GrantCase& c = GetParam();
  // A copy taken before the count is raised, so it keeps the starting value of the rest. Only the
  // tested count is later set to INT_MAX in it, and comparing whole profiles then also shows a
  // grant that moved something else.
  DataGame expected = Profile();
  // One below the top: a grant of 1 lands exactly on INT_MAX, while 100 coins would run past
  // 2147483647 and must be cut off there.
  c.count(Profile()) = INT_MAX - 1;
  // Stores the raised count first, so the saved text holds INT_MAX - 1 when the grant starts. The
  // stored check at the end passes only if the profile is saved again after the count has moved.
  Preference::Instance().SaveData();
  c.grant(h);
  c.count(expected) = INT_MAX;
  EXPECT_EQ(Profile(), expected);
  EXPECT_EQ(Preference::FromXml(engine::Prefs::GetString("Sudoku")), expected) << "as stored";
}

const RewardData kCoinPrize{"Coin", "coin", "Coins", 100, 100};
// Doubling INT_MAX leaves the range of int in the product itself, before anything is added to the
// balance, so this prize exercises the multiplication as well as the sum.
const RewardData kHugeCoinPrize{"Coin", "coin", "Coins", INT_MAX, 100};
const RewardData kHintPrize{"HintCount", "hint", "Hint", 1, 100};
const RewardData kWandPrize{"MagicWandCount", "wand", "Magic Wand", 2, 100};
const RewardData kFeatherPrize{"MagicFeatherCount", "feather", "Magic Feather", INT_MAX, 100};

INSTANTIATE_TEST_SUITE_P(
    Sources, Grant,
    ::testing::Values(
        GrantCase{"WonLevel", Coins, [](GameHarness&) { StoreManager::CoinAfterLevelCompleted(1); }},
        GrantCase{"WonLevelDoubled", Coins, [](GameHarness&) { StoreManager::CoinAfterLevelCompleted(2); }},
        GrantCase{"FreeCoins", Coins,
                  [](GameHarness& h) { h.Component<StoreManager>("StoreManager").OpenClaimFreeScreen(); }},
        GrantCase{"GiftCoins", Coins, [](GameHarness& h) { Gift<1>(h, kCoinPrize); }},
        GrantCase{"GiftCoinsDoubled", Coins, [](GameHarness& h) { Gift<2>(h, kCoinPrize); }},
        GrantCase{"GiftCoinsDoubledPastTheRangeOfTheirProduct", Coins,
                  [](GameHarness& h) { Gift<2>(h, kHugeCoinPrize); }},
        GrantCase{"GiftHint", Units<Epower::HintCount>, [](GameHarness& h) { Gift<1>(h, kHintPrize); }},
        GrantCase{"GiftHintDoubled", Units<Epower::HintCount>, [](GameHarness& h) { Gift<2>(h, kHintPrize); }},
        GrantCase{"GiftWand", Units<Epower::MagicWandCount>, [](GameHarness& h) { Gift<1>(h, kWandPrize); }},
        GrantCase{"GiftWandDoubled", Units<Epower::MagicWandCount>, [](GameHarness& h) { Gift<2>(h, kWandPrize); }},
        GrantCase{"GiftFeather", Units<Epower::MagicFeatherCount>, [](GameHarness& h) { Gift<1>(h, kFeatherPrize); }},
        GrantCase{"GiftFeatherDoubled", Units<Epower::MagicFeatherCount>,
                  [](GameHarness& h) { Gift<2>(h, kFeatherPrize); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

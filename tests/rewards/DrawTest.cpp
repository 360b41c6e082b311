// The daily gift's weighted draw: the order it sorts the table into, where each u lands, and a table over 100 %.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Harness.h"
#include "profile/DailyReward.h"

namespace {

RewardData Row(const char* name, float percent) { return {name, "", "", 1, percent}; }

std::vector<std::string> Names(const std::vector<RewardData>& table) {
  std::vector<std::string> names;
  for (const RewardData& r : table) names.push_back(r.itemName);
  return names;
}

std::vector<float> Chances(const std::vector<RewardData>& table) {
  std::vector<float> p;
  for (const RewardData& r : table) p.push_back(r.Percent());
  return p;
}

TEST(RewardDataTest, ComparesByChance) {
  EXPECT_LT(Row("a", 10).CompareTo(Row("b", 30)), 0);
  EXPECT_EQ(Row("a", 30).CompareTo(Row("b", 30)), 0);
  EXPECT_GT(Row("a", 60).CompareTo(Row("b", 30)), 0);
  EXPECT_FLOAT_EQ(Row("a", 25).Percent(), 0.25f);
}

struct DrawCase {
  const char* name;
  std::vector<float> percents;  // already likeliest first
  float u;
  int index;
};

class Draw : public ::testing::TestWithParam<DrawCase> {};

TEST_P(Draw, WalksTheScaledNumberDownTheTable) {
  const DrawCase& c = GetParam();
  std::vector<float> p;
  for (float percent : c.percents) p.push_back(percent / 100);
  EXPECT_EQ(DailyReward::GetRandom(p, c.u), c.index);
}

INSTANTIATE_TEST_SUITE_P(Cases, Draw,
                         ::testing::Values(
                             // r = 0.65 > 0.6; 0.65 - 0.6 = 0.05 <= 0.3.
                             DrawCase{"PointSixFivePicksTheSecondRow", {60, 30, 10}, 0.65f, 1},
                             DrawCase{"ZeroPicksTheLikeliest", {60, 30, 10}, 0.0f, 0},
                             DrawCase{"AnEqualBoundaryGoesToTheEarlierRow", {50, 50}, 0.5f, 0},
                             DrawCase{"OnePicksTheLast", {60, 30, 10}, 1.0f, 2},
                             // Summing to 80: u is scaled by the total, so the 60 % row takes u up to 0.75.
                             DrawCase{"UnderTheTotalStillDraws", {60, 15, 5}, 0.74f, 0},
                             DrawCase{"ScaledPastTheFirstRow", {60, 15, 5}, 0.76f, 1},
                             DrawCase{"ScaledToTheEnd", {60, 15, 5}, 1.0f, 2},
                             // Float error leaves r a hair above the last chance: the last row, not "nothing".
                             DrawCase{"FloatErrorEndsOnTheLastRow", {4, 2, 1}, 1.0f, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DrawTest, ATableOver100PercentIsRefusedWithItsMessage) {
  const std::vector<float> p{0.6f, 0.3f, 0.11f};
  try {
    DailyReward::GetRandom(p, 0.5f);
    FAIL() << "no error";
  } catch (const DailyReward::OverallProbabilityError& e) {
    EXPECT_STREQ(e.what(), "Overall probability is greater than 1");
  }
}

TEST(DrawTest, ChoiceRandomSortsTheTableLikeliestFirstAndKeepsItSorted) {
  testing_support::GameHarness h(testing_support::HarnessOptions::Bare());
  std::vector<RewardData> table{Row("MagicWandCount", 10), Row("Coin", 60), Row("HintCount", 30)};
  const int drawn = DailyReward::ChoiceRandom(table);
  EXPECT_EQ(Names(table), (std::vector<std::string>{"Coin", "HintCount", "MagicWandCount"}));
  EXPECT_GE(drawn, 0);
  EXPECT_LT(drawn, 3);
}

// Over many draws a table summing to 80 % gives its 60 % row three draws in four.
TEST(DrawTest, ATableUnder100PercentSharesOutTheRestInProportion) {
  testing_support::GameHarness h(testing_support::HarnessOptions::Bare());
  std::vector<RewardData> table{Row("Coin", 60), Row("HintCount", 15), Row("MagicWandCount", 5)};
  constexpr int kDraws = 20000;
  int coins = 0;
  for (int i = 0; i < kDraws; ++i) coins += DailyReward::GetRandom(Chances(table)) == 0;
  EXPECT_NEAR(static_cast<double>(coins) / kDraws, 0.75, 0.015);
}

}  // namespace

// The statistics screen: five figures per difficulty, derived from the level files, empty when zero.
#include <array>
#include <string>
#include <vector>

#include "MenuFixture.h"

namespace menu_tests {
namespace {

struct StatsCase {
  const char* name;
  std::vector<LevelFile> files;        // written into EASY
  std::array<const char*, 5> figures;  // started, won, no mistake, best, average
};

constexpr std::array<const char*, 5> kFigures{"Started", "Won", "NoMistake", "BestTime", "AverageTime"};

class Statistics : public MenuTest, public ::testing::WithParamInterface<StatsCase> {};

TEST_P(Statistics, FiguresFollowTheLevelFiles) {
  for (const LevelFile& f : GetParam().files) WriteLevel(EGameMode::EASY, f);
  ReloadMenu();
  SkipTutorial();
  h->Tap("Home/StatisticsButton");
  for (std::size_t i = 0; i < kFigures.size(); ++i) {
    EXPECT_EQ(h->Text(std::string("Statistics/EASY/") + kFigures[i]), GetParam().figures[i]) << kFigures[i];
    EXPECT_EQ(h->Text(std::string("Statistics/MEDIUM/") + kFigures[i]), "") << "other difficulties are apart";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, Statistics,
    ::testing::Values(
        StatsCase{"NothingPlayed", {}, {"", "", "", "", ""}},
        StatsCase{"OneWonOnePaused",
                  {{1, 1, 0, 1, "412.09", 0}, {2, 1, 1, 0, "30", 0}},
                  {"2", "1", "1", "00:06:52", "00:06:52"}},
        StatsCase{"TwoWon", {{1, 1, 0, 1, "100", 0}, {7, 1, 0, 1, "200", 0}}, {"2", "2", "2", "00:01:40", "00:02:30"}},
        StatsCase{"WonWithAMistake", {{1, 1, 0, 1, "100", 1}}, {"1", "1", "", "00:01:40", "00:01:40"}},
        StatsCase{"WonWithoutTime", {{1, 1, 0, 1, "", 0}}, {"1", "1", "1", "00:00:-1", "00:00:-1"}},
        // A reset level is the shipped file again, unlocked: it no longer counts anywhere.
        StatsCase{"ResetLevelLeavesTheFigures",
                  {{1, 1, 0, 1, "200", 0}, {2, 1, 0, 0, "0", 0}},
                  {"1", "1", "1", "00:03:20", "00:03:20"}}),
    [](const auto& info) { return std::string(info.param.name); });

class StatisticsVisit : public MenuTest {};

TEST_F(StatisticsVisit, FiguresAreTakenWhenFirstShownAndRenewedWithTheScene) {
  SkipTutorial();
  h->Tap("Home/StatisticsButton");
  EXPECT_EQ(h->Text("Statistics/HARD/Won"), "");
  h->Tap("Statistics/Close");
  WriteLevel(EGameMode::HARD, {3, 1, 0, 1, "90", 0});
  h->Tap("Home/StatisticsButton");
  EXPECT_EQ(h->Text("Statistics/HARD/Won"), "") << "one fill per visit of the menu";

  ReloadMenu();
  h->Tap("Home/StatisticsButton");
  EXPECT_EQ(h->Text("Statistics/HARD/Won"), "1");
  EXPECT_EQ(h->Text("Statistics/HARD/BestTime"), "00:01:30");
}

}  // namespace
}  // namespace menu_tests

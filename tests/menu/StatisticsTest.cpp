// The statistics screen: five figures per difficulty, derived from the level files, empty when zero.
#include <array>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "engine/Ui.h"
#include "levels/StatsPictures.h"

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

// Beside the figures a square per level (won, started, untouched) and the best and average times as bars on one
// scale for every difficulty: the longest average fills its bar.
TEST_F(StatisticsVisit, PictureShowsEachLevelAndTheTimesOnOneScale) {
  WriteLevel(EGameMode::EASY, {1, 1, 0, 1, "100", 0});
  WriteLevel(EGameMode::EASY, {2, 1, 0, 1, "300", 2});
  WriteLevel(EGameMode::EASY, {3, 1, 1, 0, "40", 0});
  WriteLevel(EGameMode::EASY, {9, 0, 1, 1, "", 0});  // hand-edited: complete and paused, no time
  WriteLevel(EGameMode::HARD, {1, 1, 0, 1, "800", 0});
  ReloadMenu();
  SkipTutorial();
  h->Tap("Home/StatisticsButton");
  const auto& pictures = h->Component<StatsPictures>("Statistics");
  auto square = [&](const char* mode, int n) {
    return h->Component<engine::Image>(std::string("Statistics/") + mode + "/Levels/Level" + std::to_string(n)).color;
  };
  for (int n = 1; n <= 75; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    const engine::Color want = n == 1 || n == 2 || n == 9 ? pictures.wonColor
                               : n == 3                   ? pictures.startedColor
                                                          : pictures.untouchedColor;
    EXPECT_EQ(square("EASY", n), want);
    EXPECT_EQ(square("MEDIUM", n), pictures.untouchedColor);
  }
  EXPECT_NE(pictures.wonColor, pictures.startedColor);
  EXPECT_NE(pictures.startedColor, pictures.untouchedColor);

  auto bar = [&](const char* mode, const char* which) -> const engine::Node& {
    return h->Get(std::string("Statistics/") + mode + "/" + which + "/Fill");
  };
  const float full = pictures.barLength;
  // EASY: best 100 s... but the level without a time counts as -1 s, as in the figures: best -1, average 133 s.
  EXPECT_EQ(h->Text("Statistics/EASY/BestTime"), "00:00:-1");
  EXPECT_TRUE(bar("EASY", "BestBar").ActiveSelf());
  EXPECT_FLOAT_EQ(bar("EASY", "BestBar").layout.size.x, pictures.shortestBar) << "a bar never vanishes";
  EXPECT_NEAR(bar("EASY", "AverageBar").layout.size.x, full * (399.f / 3) / 800, 0.01f);
  EXPECT_FLOAT_EQ(bar("HARD", "BestBar").layout.size.x, full);
  EXPECT_FLOAT_EQ(bar("HARD", "AverageBar").layout.size.x, full);
  EXPECT_FALSE(bar("MEDIUM", "BestBar").ActiveSelf()) << "nothing won, no bar";
  EXPECT_FALSE(bar("MEDIUM", "AverageBar").ActiveSelf());
}

}  // namespace
}  // namespace menu_tests

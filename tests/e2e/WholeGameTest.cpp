// A whole game played through taps alone, from the first start to the statistics that follow it.
#include <gtest/gtest.h>

#include <string>

#include "Harness.h"
#include "engine/Resources.h"
#include "engine/Storage.h"
#include "engine/Ui.h"
#include "flow/GameSettings.h"
#include "levels/Config.h"
#include "levels/LevelText.h"
#include "levels/StatsPictures.h"
#include "profile/Preference.h"

namespace {

using testing_support::GameHarness;

// Drives the game by tapping nodes by path, then checks the outcome in three places: the screens,
// the level files on disk and the saved preferences. One test wins a level, follows it into the
// level list and the statistics, and then begins a second level; the other leaves a game half way
// and continues it after a restart. The steps within a test build on each other, so a tap only
// works while the screen that holds its node is open.
class WholeGameTest : public ::testing::Test {
 protected:
  void SetUp() override { h.Step(); }

  static std::string Line(const std::string& file, const std::string& key) {
    for (const std::string& line : engine::Files::ReadLines(file).value_or(std::vector<std::string>{}))
      if (line.rfind(key + ":", 0) == 0) return line.substr(key.size() + 1);
    return "<none>";
  }

  GameHarness h;
};

TEST_F(WholeGameTest, PlayingLevelOneOfEasyByTapsPaysUnlocksAndCounts) {
  // First start: the tutorial, then the home screen, the level list and level 1.
  ASSERT_TRUE(h.Visible("Tutorial"));
  h.Tap("Tutorial/Skip");
  h.Tap("Home/PlayButton");
  ASSERT_TRUE(h.Visible("Levels/Panels/EASY/Level1"));
  h.Tap("Levels/Panels/EASY/Level1");
  h.Step(2);
  ASSERT_EQ(h.runtime().ActiveSceneName(), "GameScene");

  // The shipped solution, tapped into every empty cell: a cell, then its digit.
  const auto shipped = engine::Resources::Load("LevelFiles/EASY/1");
  ASSERT_TRUE(shipped.has_value());
  const SudokuBoardData level = levels::ParseGrid(shipped->Text());
  int entered = 0;
  for (int i = 0; i < kCellCount; ++i) {
    if (level.unsolved_data[i] != 0) continue;
    h.Tap("Board/Cell" + std::to_string(i));
    h.Tap("Numbers/Number" + std::to_string(level.solved_data[i]));
    ++entered;
  }
  // Guards the loop above: a grid that parsed with few or no empty cells would otherwise let the
  // test go on after hardly playing.
  ASSERT_GT(entered, 30);
  EXPECT_EQ(h.Text("Info/Mistakes"), "Mistakes :0/3");
  EXPECT_FALSE(h.Visible("WinPopup")) << "the win animation runs first";
  h.Wait(6);
  ASSERT_TRUE(h.Visible("WinPopup"));
  EXPECT_EQ(h.Text("WinPopup/Card/Level"), "Level 1");
  // Kept from the popup, since the level list and the statistics must later show this same time as
  // the best one.
  const std::string finalTime = h.Text("WinPopup/Card/Time/Value");

  // Back to the menu: the level list of EASY opens again.
  h.Tap("WinPopup/Card/Menu");
  h.Step(2);
  ASSERT_EQ(h.runtime().ActiveSceneName(), "MainMenu");
  EXPECT_TRUE(h.Visible("Levels/Panels/EASY/Level1/Check")) << "level 1 shows its completion";
  EXPECT_EQ(h.Text("Levels/BestTime"), "Best Time: " + finalTime);

  EXPECT_EQ(Preference::Instance().DataGame.Coin, 1050);
  const std::string level1 = Config::LevelPath(EGameMode::EASY, 1);
  const std::string level2 = Config::LevelPath(EGameMode::EASY, 2);
  EXPECT_EQ(Line(level1, "#complete"), "1");
  EXPECT_EQ(Line(level1, "#levelPause"), "0");
  EXPECT_EQ(Line(level1, "#errors"), "0");
  // In this field 1 stands for unlocked, whatever the key suggests.
  EXPECT_EQ(Line(level2, "#levelLock"), "1") << "the next level is unlocked";
  EXPECT_EQ(Line(level2, "#complete"), "0");
  EXPECT_FALSE(Config::GameDataFileExist()) << "a won game leaves nothing to continue";

  // The statistics follow from the files.
  h.Tap("Levels/Top/Back");
  h.Tap("Home/StatisticsButton");
  EXPECT_EQ(h.Text("Statistics/EASY/Started"), "1");
  EXPECT_EQ(h.Text("Statistics/EASY/Won"), "1");
  EXPECT_EQ(h.Text("Statistics/EASY/NoMistake"), "1");
  EXPECT_EQ(h.Text("Statistics/EASY/BestTime"), finalTime);
  // A difficulty without a win shows an empty text, not "0".
  EXPECT_EQ(h.Text("Statistics/MEDIUM/Won"), "");
  // The colours are the scene's: taken by value, since the menu scene is built anew below.
  const StatsPictures& pictures = h.Component<StatsPictures>("Statistics");
  const engine::Color won = pictures.wonColor, started = pictures.startedColor, untouched = pictures.untouchedColor;
  // Looks the image up again on each call, so it still works after the game scene has replaced the
  // menu and a new menu has been built.
  auto square = [&](int n) {
    return h.Component<engine::Image>("Statistics/EASY/Levels/Level" + std::to_string(n)).color;
  };
  EXPECT_EQ(square(1), won);
  EXPECT_EQ(square(2), untouched) << "unlocked is not started";
  EXPECT_TRUE(h.Visible("Statistics/EASY/BestBar/Fill"));

  // Level 2 begun and left: its square shows it started when the menu comes back.
  h.Tap("Statistics/Close");
  h.Tap("Home/PlayButton");
  h.Tap("Levels/Panels/EASY/Level2");
  h.Step(2);
  ASSERT_EQ(h.runtime().ActiveSceneName(), "GameScene");
  const SudokuBoardData second = levels::ParseGrid(engine::Resources::Load("LevelFiles/EASY/2")->Text());
  // Finds the first empty cell; the loop has no bound and relies on the level having one.
  int blank = 0;
  while (second.unsolved_data[blank] != 0) ++blank;
  h.Tap("Board/Cell" + std::to_string(blank));
  // One digit is entered before leaving, so level 2 counts as begun but not won.
  h.Tap("Numbers/Number" + std::to_string(second.solved_data[blank]));
  h.Tap("Top/Back");
  h.Step(2);
  ASSERT_EQ(h.runtime().ActiveSceneName(), "MainMenu");
  h.Tap("Home/StatisticsButton");
  // Level 1 and level 2 have now both been started. The three squares below cover the three states
  // side by side: won, started and untouched.
  EXPECT_EQ(h.Text("Statistics/EASY/Started"), "2");
  EXPECT_EQ(square(1), won);
  EXPECT_EQ(square(2), started);
  EXPECT_EQ(square(3), untouched);
}

// Plays MEDIUM rather than the first tab, so continuing has to restore the difficulty as well as
// the board and the clock.
TEST_F(WholeGameTest, LeavingHalfWayOffersTheGameToContinueAfterARestart) {
  h.Tap("Tutorial/Skip");
  h.Tap("Home/PlayButton");
  h.Tap("Levels/Tabs/MEDIUM");
  h.Tap("Levels/Panels/MEDIUM/Level1");
  h.Step(2);
  const auto shipped = engine::Resources::Load("LevelFiles/MEDIUM/1");
  ASSERT_TRUE(shipped.has_value());
  const SudokuBoardData level = levels::ParseGrid(shipped->Text());
  int first = 0;
  while (level.unsolved_data[first] != 0) ++first;
  h.Tap("Board/Cell" + std::to_string(first));
  h.Tap("Numbers/Number" + std::to_string(level.solved_data[first]));
  // These two seconds are what the clock must show after the restart.
  h.Wait(2);
  h.Tap("Top/Back");
  h.Step(2);
  ASSERT_EQ(h.runtime().ActiveSceneName(), "MainMenu");

  h.Restart();  // the app closed and opened again
  h.Step(2);
  // The saved game has to outlive the restart, as the continue button depends on it.
  ASSERT_TRUE(Config::GameDataFileExist());
  EXPECT_EQ(Line(Config::LevelPath(EGameMode::MEDIUM, 1), "#levelPause"), "1");
  h.Tap("Home/ContinueButton");
  h.Step(3);
  ASSERT_EQ(h.runtime().ActiveSceneName(), "GameScene");
  EXPECT_EQ(h.Text("Board/Cell" + std::to_string(first) + "/Number"), std::to_string(level.solved_data[first]));
  EXPECT_EQ(h.Text("Top/Difficulty"), "Medium");
  // The clock goes on from the saved two seconds instead of starting at zero, and the three frames
  // since are too few to add another.
  EXPECT_EQ(h.Text("Info/Clock/Time"), "00:00:02");
}

}  // namespace

// Every screen of the menu, in every language, drawn at the window's opening size: no text runs into another
// text or a picture.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Fit.h"
#include "Harness.h"
#include "engine/Storage.h"
#include "flow/GameSettings.h"
#include "levels/Config.h"
#include "levels/LevelText.h"
#include "profile/StoreManager.h"

namespace {

using testing_support::GameHarness;

// Won levels in every difficulty, so the statistics and the level list show their times.
void WinFirstLevels() {
  for (EGameMode mode : {EGameMode::EASY, EGameMode::MEDIUM, EGameMode::HARD, EGameMode::EXPERT}) {
    const std::string path = Config::LevelPath(mode, 1);
    const SudokuBoardData board = Config::ReadGridData(path);
    const levels::LevelState state{1, 1, 0, 1, "4012.5", std::string(ToString(mode)), 0};
    ASSERT_TRUE(engine::Files::WriteAllText(path, levels::BuildLevelText(state, board, nullptr)));
  }
}

// A screen as the player reaches it from the one before, and the node whose subtree it draws.
struct Screen {
  const char* name;
  std::function<void(GameHarness&)> reach;
  const char* root;
};

void Tap(GameHarness& h, const std::string& path, double wait = 0.6) {
  h.Tap(path);
  h.Wait(wait);
}

const std::vector<Screen>& MenuScreens() {
  static const std::vector<Screen> screens = {
      {"home", [](GameHarness&) {}, "Home"},
      {"settings", [](GameHarness& h) { Tap(h, "Home/Top/Settings"); }, "Settings"},
      {"tutorial rules", [](GameHarness& h) { Tap(h, "Settings/More/Tutorial"); }, "SettingsTutorial"},
      {"tutorial digit", [](GameHarness& h) { Tap(h, "SettingsTutorial/Next"); }, "SettingsTutorial"},
      {"tutorial notes", [](GameHarness& h) { Tap(h, "SettingsTutorial/Next"); }, "SettingsTutorial"},
      {"tutorial mistakes", [](GameHarness& h) { Tap(h, "SettingsTutorial/Next"); }, "SettingsTutorial"},
      {"tutorial power-ups", [](GameHarness& h) { Tap(h, "SettingsTutorial/Tabs/PowerUps"); }, "SettingsTutorial"},
      {"tutorial coins", [](GameHarness& h) { Tap(h, "SettingsTutorial/Tabs/Coins"); }, "SettingsTutorial"},
      {"tutorial levels", [](GameHarness& h) { Tap(h, "SettingsTutorial/Tabs/Levels"); }, "SettingsTutorial"},
      {"tutorial keys", [](GameHarness& h) { Tap(h, "SettingsTutorial/Tabs/Keys"); }, "SettingsTutorial"},
      {"store",
       [](GameHarness& h) {
         Tap(h, "SettingsTutorial/Play");
         Tap(h, "Home/Top/Coins");
       },
       "Store"},
      {"free coins", [](GameHarness& h) { Tap(h, "Store/Card/FreeCoins"); }, "FreeCoins"},
      {"free coins collected",
       [](GameHarness& h) {
         StoreManager::Instance->OpenClaimFreeScreen();
         h.Wait(0.6);
       },
       "FreeCoins"},
      {"statistics",
       [](GameHarness& h) {
         Tap(h, "FreeCoins/Card/Collect");
         Tap(h, "Home/StatisticsButton");
       },
       "Statistics"},
      {"level list",
       [](GameHarness& h) {
         Tap(h, "Statistics/Close");
         Tap(h, "Home/PlayButton");
       },
       "Levels"},
      {"language",
       [](GameHarness& h) {
         Tap(h, "Levels/Top/Back");
         Tap(h, "Home/Top/Language");
       },
       "Language"},
  };
  return screens;
}

class TextFits : public ::testing::TestWithParam<const char*> {};

TEST_P(TextFits, NoTextOfTheMenuRunsIntoAnotherTextOrAPicture) {
  Config::path.clear();
  GameSettings::isMenu = false;
  GameHarness h;
  h.Step(2);
  WinFirstLevels();
  h.Tap("Tutorial/Skip");
  Tap(h, "Home/Top/Language");
  h.Tap(std::string("Language/Buttons/") + GetParam());
  Tap(h, "Language/Close");
  for (const Screen& screen : MenuScreens()) {
    SCOPED_TRACE(screen.name);
    screen.reach(h);
    ASSERT_TRUE(h.Visible(screen.root));
    for (const std::string& overlap : testing_support::TextOverlaps(h.runtime(), h.Get(screen.root)))
      ADD_FAILURE() << overlap;
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFits, ::testing::Values("en", "fr", "de", "ru", "vi", "zh-CHS"),
                         [](const auto& info) { return std::string(info.param) == "zh-CHS" ? "zh" : info.param; });

}  // namespace

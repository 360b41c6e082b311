// Navigation of the main menu: the first-run tutorial, the back-key tables, the level list after a game, quitting.
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "board/SudokuGrid.h"
#include "levels/TabButton.h"
#include "levels/TabGroup.h"

namespace menu_tests {
namespace {

// Drives the main menu with taps and the back key, and checks which screens are visible afterwards
// and which difficulty tab is selected. Two routes lead into the level list: the play button, and
// a menu reload with GameSettings::isMenu set, which opens the list directly on the stored
// difficulty. Tests of the second route set the shared game settings before the menu scene is
// built, since the menu acts on them as it starts.
std::string SelectedTab() {
  const TabGroup* group = TabGroup::Instance;
  return group && group->selectedTab ? group->selectedTab->node().Name() : "";
}

class Navigation : public MenuTest {};

TEST_F(Navigation, FirstStartShowsTheTutorialOnceAndStoresThatAtOnce) {
  EXPECT_TRUE(h->Visible("Tutorial"));
  ASSERT_TRUE(StoredProfile());
  EXPECT_EQ(StoredProfile()->FirstInstall, 1) << "stored when shown, not when finished";

  // The second start must find the stored mark, which shows that it outlives the running game and
  // not just the screen.
  h->Restart();
  h->Step();
  EXPECT_FALSE(h->Visible("Tutorial"));
  EXPECT_TRUE(h->Visible("Home"));
}

TEST_F(Navigation, SkipAndPlayBothLeaveTheTutorialForTheHomeScreen) {
  for (const char* control : {"Tutorial/Skip", "Tutorial/Play"}) {
    SCOPED_TRACE(control);
    // The first pass ends on the home screen, so the tutorial is put back by hand for the second
    // control.
    h->Get("Tutorial").SetActive(true);
    h->Get("Home").SetActive(false);
    h->Step();  // the tabs start on the tutorial's first frame
    // Play is the last tab's button.
    if (std::string(control) == "Tutorial/Play") h->Tap("Tutorial/Tabs/Keys");
    h->Tap(control);
    EXPECT_FALSE(h->Visible("Tutorial"));
    EXPECT_TRUE(h->Visible("Home"));
  }
}

// What one press of the back key does, by the screen that is open.
struct BackCase {
  const char* name;
  std::vector<std::string> open;  // taps from the home screen
  const char* hidden;             // closed by the key
  const char* shown;              // open after it
  bool quitPopup;
};

// Runs the same key press once for each screen in the table below.
class BackKey : public MenuTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackKey, ClosesTheTopScreenOnly) {
  const BackCase& c = GetParam();
  SkipTutorial();
  for (const std::string& tap : c.open) h->Tap(tap);
  // Without this check, a screen that never opened would pass the later test that it is closed.
  // Home has nothing to close, so its entry is null.
  if (c.hidden) {
    ASSERT_TRUE(h->Visible(c.hidden));
  }
  h->Key("escape");
  // Leaves time for a screen that closes with a delay: the settings screen takes a fifth of a
  // second after its close button.
  h->Wait(0.3);
  if (c.hidden) {
    EXPECT_FALSE(h->Visible(c.hidden));
  }
  EXPECT_TRUE(h->Visible(c.shown));
  EXPECT_EQ(h->Visible("QuitPopup"), c.quitPopup);
}

// The taps run in order from the home screen, so Credits and SettingsTutorial pass through
// Settings first. For these two the key must go back one level, to Settings and not to Home. The
// quit popup is expected only where no other screen is open.
INSTANTIATE_TEST_SUITE_P(
    Screens, BackKey,
    ::testing::Values(BackCase{"Home", {}, nullptr, "Home", true},
                      BackCase{"Statistics", {"Home/StatisticsButton"}, "Statistics", "Home", false},
                      BackCase{"Levels", {"Home/PlayButton"}, "Levels", "Home", false},
                      BackCase{"Settings", {"Home/Top/Settings"}, "Settings", "Home", false},
                      BackCase{"Credits", {"Home/Top/Settings", "Settings/More/Credits"}, "Credits", "Settings", false},
                      BackCase{"SettingsTutorial",
                               {"Home/Top/Settings", "Settings/More/Tutorial"},
                               "SettingsTutorial",
                               "Settings",
                               false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Navigation, QuitPopupStaysOnAnotherBackKeyAndResumeHidesIt) {
  SkipTutorial();
  h->Key("escape");
  // A second press must not toggle the popup away.
  h->Key("escape");
  EXPECT_TRUE(h->Visible("QuitPopup"));
  h->Tap("QuitPopup/Card/Resume");
  EXPECT_FALSE(h->Visible("QuitPopup"));
  // Resume closed the popup, so it has to be opened again before Quit can be tapped.
  h->Key("escape");
  h->Tap("QuitPopup/Card/Quit");
  EXPECT_TRUE(h->runtime().Finished());
}

TEST_F(Navigation, LeavingTheLevelListRefreshesTheCoinLabel) {
  SkipTutorial();
  EXPECT_EQ(h->Text("Home/Top/Coins/Amount"), "1000");
  h->Tap("Home/PlayButton");
  // The balance changes while the home screen is hidden, so its label can only reach 1250 if going
  // back refreshes it.
  Preference::Instance().DataGame.Coin = 1250;
  h->Tap("Levels/Top/Back");
  EXPECT_TRUE(h->Visible("Home"));
  EXPECT_EQ(h->Text("Home/Top/Coins/Amount"), "1250");
}

TEST_F(Navigation, MenuAfterAGameWithIsMenuOpensTheListOnThePlayedDifficulty) {
  GameSettings::Instance->SetGameMode(EGameMode::HARD);
  GameSettings::isMenu = true;
  ReloadMenu();
  EXPECT_TRUE(h->Visible("Levels"));
  EXPECT_FALSE(h->Visible("Home"));
  EXPECT_EQ(SelectedTab(), "HARD");
  EXPECT_TRUE(h->Visible("Levels/Panels/HARD"));
  EXPECT_FALSE(h->Visible("Levels/Panels/EASY"));
}

TEST_F(Navigation, LeavingAGameThroughTheGameOverExitReopensItsDifficulty) {
  SkipTutorial();
  ASSERT_EQ(h->Script("play HARD 1\n"), engine::ScriptRunner::kHeld);
  ASSERT_NE(SudokuGrid::Instance, nullptr);
  // Takes the game's own way out, so the flag and the difficulty are set by the game and not by
  // the test as above.
  SudokuGrid::Instance->GameOverMenu();
  h->Step(2);
  ASSERT_EQ(engine::Scenes::ActiveName(), scenes::kMainMenu);
  EXPECT_TRUE(h->Visible("Levels"));
  EXPECT_FALSE(h->Visible("Home"));
  EXPECT_EQ(SelectedTab(), "HARD");
}

TEST_F(Navigation, MenuWithIsMenuButNoDifficultyOpensTheListWithNoTab) {
  // No difficulty has been chosen since the start, so the list has nothing to select and stays
  // without a tab.
  GameSettings::isMenu = true;
  ReloadMenu();
  EXPECT_TRUE(h->Visible("Levels"));
  EXPECT_EQ(SelectedTab(), "");
}

TEST_F(Navigation, WholeRoundThroughTapsComesBackHomeAndTheListStartsOnEasy) {
  OpenLevels();
  h->Tap("Levels/Tabs/MEDIUM");
  h->Tap("Levels/Tabs/EASY");
  h->Tap("Levels/Panels/EASY/Level1");
  ASSERT_EQ(engine::Scenes::ActiveName(), scenes::kGameScene);
  // Starting a level from the list leaves the flag off, which is why the back button below leads
  // to Home and not to the list.
  EXPECT_FALSE(GameSettings::isMenu);

  h->Tap("Top/Back");
  h->Step();
  ASSERT_EQ(engine::Scenes::ActiveName(), scenes::kMainMenu);
  EXPECT_TRUE(h->Visible("Home"));
  EXPECT_FALSE(h->Visible("Levels"));
  h->Tap("Home/PlayButton");
  h->Step();
  EXPECT_EQ(SelectedTab(), "EASY");
}

}  // namespace
}  // namespace menu_tests

// The handlers of MenuButtons in the game scene: sounds, difficulty, pause, leaving a game, the coin label.
#include <algorithm>
#include <string>

#include "MenuFixture.h"
#include "engine/Platform.h"
#include "shell/MenuButtons.h"
#include "shell/SoundManager.h"

namespace menu_tests {
namespace {

// Plays EASY level 1 and calls the MenuButtons handlers directly, then reads their effects from
// the recorded sounds, the game settings, the screen sleep mode and the stored profile. SetUp must
// enter the game scene first, as the handlers are reached through MenuButtons::instance, and it
// ends by clearing the sound record so that click counts start at zero. Tests that load a scene
// step one frame before checking which one is active.
class MenuButtonsInGame : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    ASSERT_EQ(h->Script("play EASY 1\n"), engine::ScriptRunner::kHeld);
    h->Step();
    ASSERT_NE(MenuButtons::instance, nullptr);
    h->audio().Clear();
  }
  long Clicks() const {
    // Holding the clips in one variable makes begin and end belong to the same container.
    auto clips = h->audio().Clips();
    return std::count(clips.begin(), clips.end(), shell::kClickClip);
  }
};

TEST_F(MenuButtonsInGame, ActivateClicksAndDeActivateIsSilent) {
  engine::Node& popup = h->Get("GameOverPopup");
  MenuButtons::instance->ActivateObject(popup);
  EXPECT_TRUE(popup.ActiveSelf());
  EXPECT_EQ(Clicks(), 1);
  MenuButtons::instance->DeActivateObject(popup);
  EXPECT_FALSE(popup.ActiveSelf());
  EXPECT_EQ(Clicks(), 1);
}

TEST_F(MenuButtonsInGame, BackFromGameClicksTwiceUnpausesAndLoadsTheMenuHome) {
  EXPECT_EQ(h->host().screenSleep, engine::ScreenSleep::Never) << "the game scene's settings keep it awake";
  MenuButtons::instance->SetPause(true);
  // Drops any sound from pausing, so the two clicks counted below belong to BackFromGame.
  h->audio().Clear();
  MenuButtons::instance->BackFromGame();
  EXPECT_EQ(Clicks(), 2);
  EXPECT_FALSE(GameSettings::Instance->GetPaused());
  EXPECT_EQ(h->host().screenSleep, engine::ScreenSleep::System);
  h->Step();
  EXPECT_EQ(engine::Scenes::ActiveName(), scenes::kMainMenu);
  EXPECT_TRUE(h->Visible("Home"));
}

TEST_F(MenuButtonsInGame, LoadGameAtADifficultySetsItBeforeTheLoad) {
  MenuButtons::instance->LoadHardGame(scenes::kMainMenu);
  // Checked before the step, so the difficulty is known to be set before the menu scene runs.
  EXPECT_EQ(GameSettings::Instance->GetGameMode(), "HARD");
  h->Step();
  EXPECT_EQ(engine::Scenes::ActiveName(), scenes::kMainMenu);
}

TEST_F(MenuButtonsInGame, CoinLabelShowsTheBalanceAndSaves) {
  Preference::Instance().DataGame.Coin = 42;
  MenuButtons::instance->UpdateCoinText();
  EXPECT_EQ(MenuButtons::instance->coinText->text, "42");
  EXPECT_EQ(StoredProfile()->Coin, 42);
}

TEST_F(MenuButtonsInGame, ExitFlagsClearTheContinueFlag) {
  GameSettings::Instance->SetContinuePreviousGame(true);
  MenuButtons::instance->ExitAfterGameOver();
  EXPECT_TRUE(GameSettings::Instance->GetExitAfterGameOver());
  EXPECT_FALSE(GameSettings::Instance->GetContinuePreviousGame());
  // The first exit cleared the flag; without setting it again the last check would pass even if
  // ExitAfterWon left it alone.
  GameSettings::Instance->SetContinuePreviousGame(true);
  MenuButtons::instance->ExitAfterWon();
  EXPECT_TRUE(GameSettings::Instance->GetExitAfterWon());
  EXPECT_FALSE(GameSettings::Instance->GetContinuePreviousGame());
}

}  // namespace
}  // namespace menu_tests

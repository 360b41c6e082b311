// Plain handlers that the controls of both scenes call.
#include "shell/MenuButtons.h"

#include "board/GameEvents.h"
#include "common/Adverts.h"
#include "common/PlayState.h"
#include "common/SceneNames.h"
#include "common/StoreCalls.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "profile/Preference.h"
#include "shell/Screens.h"
#include "shell/SoundManager.h"

namespace {

// The lower subsystems reach the live one through common/.
const Outlet<MenuActions>::Provider kMenuActionsOutlet([]() -> MenuActions* { return MenuButtons::instance; });

using scenes::kMainMenu;

using shell::Click;
void SetMode(EGameMode mode) { CrossScene().SetGameMode(mode); }

}  // namespace

void MenuButtons::OnCreated() { instance = this; }

// Bound to the enabled state, so a disabled component no longer reacts to a completed board;
// OnDisabled must name the same object and method to undo this.
void MenuButtons::OnEnabled() { GameEvents::OnBoardCompleted.Add(this, &MenuButtons::ExitAfterWon); }

void MenuButtons::OnDisabled() { GameEvents::OnBoardCompleted.Remove(this, &MenuButtons::ExitAfterWon); }

void MenuButtons::LoadScene(const std::string& name) { engine::Scenes::Load(name); }

void MenuButtons::LoadEasyGame(const std::string& name) {
  // The mode is written to the cross-scene state before the load is requested, so it is already in
  // place when the new scene comes up. The three handlers below keep the same order.
  SetMode(EGameMode::EASY);
  LoadScene(name);
}

void MenuButtons::LoadMediumGame(const std::string& name) {
  SetMode(EGameMode::MEDIUM);
  LoadScene(name);
}

void MenuButtons::LoadHardGame(const std::string& name) {
  SetMode(EGameMode::HARD);
  LoadScene(name);
}

void MenuButtons::LoadExpertGame(const std::string& name) {
  SetMode(EGameMode::EXPERT);
  LoadScene(name);
}

void MenuButtons::ActivateObject(engine::Node& obj) {
  Click();
  obj.SetActive(true);
}

void MenuButtons::DeActivateObject(engine::Node& obj) { obj.SetActive(false); }

void MenuButtons::SetPause(bool paused) {
  Click();
  CrossScene().SetPaused(paused);
}

// Only records the choice; the scene load is a separate call.
void MenuButtons::ContinuePreviousGame(bool continue_game) { CrossScene().SetContinuePreviousGame(continue_game); }

void MenuButtons::BackFromGame() {
  engine::App::SetScreenSleep(engine::ScreenSleep::System);
  Click();
  Ads().ShowInterstitialAd();
  // The paused flag is cross-scene state: left set, it would outlive the game scene and still be
  // there in the menu.
  SetPause(false);
  LoadScene(kMainMenu);
}

void MenuButtons::ExitAfterWon() {
  CoinStore().UpdateStoreCoinText();
  CrossScene().SetExitAterWon(true);
}

void MenuButtons::ExitAfterGameOver() {
  Ads().ShowInterstitialAd();
  CrossScene().SetExitAterGameOver(true);
}

void MenuButtons::ContinueAfterGameOver() { Ads().ShowRewardedAd("AddLives"); }

void MenuButtons::WatchAdForLevelCoin() { Ads().ShowRewardedAd("LevelCoin"); }

void MenuButtons::UpdateCoinText() {
  Preference& profile = Preference::Instance();
  // The label is optional, but the save below is not tied to it: with no label assigned, the
  // profile is still written. ShowCoins is the variant that touches the label alone.
  if (coinText) coinText->text = std::to_string(profile.DataGame.Coin);
  profile.SaveData();
}

// Plain handlers that the controls of both scenes call.
#include "shell/MenuButtons.h"

#include "board/GameEvents.h"
#include "common/SceneNames.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "flow/GameSettings.h"
#include "profile/Preference.h"
#include "profile/StoreManager.h"
#include "services/AdManager.h"
#include "shell/Screens.h"
#include "shell/SoundManager.h"

namespace {

// The lower subsystems reach the live one through common/.
const Outlet<MenuActions>::Provider kMenuActionsOutlet([]() -> MenuActions* { return MenuButtons::instance; });

using scenes::kMainMenu;

using shell::Click;
void SetMode(EGameMode mode) {
  if (GameSettings::Instance) GameSettings::Instance->SetGameMode(mode);
}

}  // namespace

void MenuButtons::OnCreated() { instance = this; }

void MenuButtons::OnEnabled() { GameEvents::OnBoardCompleted.Add(this, &MenuButtons::ExitAfterWon); }

void MenuButtons::OnDisabled() { GameEvents::OnBoardCompleted.Remove(this, &MenuButtons::ExitAfterWon); }

void MenuButtons::LoadScene(const std::string& name) { engine::Scenes::Load(name); }

void MenuButtons::LoadEasyGame(const std::string& name) {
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
  if (GameSettings::Instance) GameSettings::Instance->SetPaused(paused);
}

void MenuButtons::ContinuePreviousGame(bool continue_game) {
  if (GameSettings::Instance) GameSettings::Instance->SetContinuePreviousGame(continue_game);
}

void MenuButtons::BackFromGame() {
  engine::App::SetScreenSleep(engine::ScreenSleep::System);
  Click();
  if (AdManager::Instance) AdManager::Instance->ShowInterstitialAd();
  SetPause(false);
  LoadScene(kMainMenu);
}

void MenuButtons::ExitAfterWon() {
  if (StoreManager::Instance) StoreManager::Instance->UpdateStoreCoinText();
  if (GameSettings::Instance) GameSettings::Instance->SetExitAterWon(true);
}

void MenuButtons::ExitAfterGameOver() {
  if (AdManager::Instance) AdManager::Instance->ShowInterstitialAd();
  if (GameSettings::Instance) GameSettings::Instance->SetExitAterGameOver(true);
}

void MenuButtons::ContinueAfterGameOver() {
  if (AdManager::Instance) AdManager::Instance->ShowRewardedAd("AddLives");
}

void MenuButtons::WatchAdForLevelCoin() {
  if (AdManager::Instance) AdManager::Instance->ShowRewardedAd("LevelCoin");
}

void MenuButtons::UpdateCoinText() {
  Preference& profile = Preference::Instance();
  if (coinText) coinText->text = std::to_string(profile.DataGame.Coin);
  profile.SaveData();
}

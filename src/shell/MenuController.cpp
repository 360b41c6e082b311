// Navigation of the main menu scene.
#include "shell/MenuController.h"

#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "flow/GameSettings.h"
#include "levels/TabButton.h"
#include "levels/TabGroup.h"
#include "profile/Preference.h"
#include "profile/StoreManager.h"
#include "services/AdManager.h"
#include "shell/SettingManager.h"
#include "shell/SoundManager.h"

namespace {

bool Shown(const engine::Node* screen) { return screen && screen->ActiveInTree(); }

void Show(engine::Node* screen, bool shown) {
  if (screen) screen->SetActive(shown);
}

void Click() {
  if (SoundManager::Instance) SoundManager::Instance->ClickSound();
}

void HideBanner() {
  if (AdManager::Instance) AdManager::Instance->HideBannerAd();
}

void LowPriorityInterstitial() {
  if (AdManager::Instance) AdManager::Instance->ShowInterstitialAdWithLowPriority();
}

}  // namespace

void MenuController::OnInstanceCreated() {
  // The hook holds no state of its own and finds the live controller when it runs, so it is set once and
  // left in place; a hook already there (a test's) is kept.
  if (!GameSettings::openLevelListHook) {
    GameSettings::openLevelListHook = [] {
      if (MenuController* menu = MenuController::InstanceAwake()) menu->Menu();
    };
  }
}

void MenuController::OnStarted() {
  UpdateCoinText();
  CheckForTutorial();
}

void MenuController::CheckForTutorial() {
  Preference& profile = Preference::Instance();
  if (profile.DataGame.FirstInstall != 0) {
    Show(tutorialScreen, false);
    return;
  }
  HideBanner();
  Show(tutorialScreen, true);
  profile.DataGame.FirstInstall = 1;
  profile.SaveData();
}

void MenuController::OnFrame(float) {
  if (!engine::Input::BackKeyDown()) return;
  if (Shown(statisticsScreen)) {
    OnClick_CloseStatisticsScreen();
  } else if (Shown(levelScreen)) {
    BackFromLevel();
  } else if (Shown(homeScreen)) {
    // The settings manager handles the back key on the screens floating over the home screen.
    const SettingManager* settings = SettingManager::Instance;
    if (!settings || !settings->FloatingScreenShown()) Show(quitPopup, true);
  }
}

void MenuController::BackFromLevel() {
  Click();
  LowPriorityInterstitial();
  HideBanner();
  UpdateCoinText();
  Show(homeScreen, true);
  Show(levelScreen, false);
}

void MenuController::Menu() {
  Show(homeScreen, false);
  Show(levelScreen, true);
  if (!GameSettings::Instance) return;
  TabButton* tab = nullptr;
  switch (GameSettings::Instance->_GameMode) {
    case EGameMode::EASY: tab = tabButtons[0]; break;
    case EGameMode::MEDIUM: tab = tabButtons[1]; break;
    case EGameMode::HARD: tab = tabButtons[2]; break;
    case EGameMode::EXPERT: tab = tabButtons[3]; break;
    default: break;
  }
  if (tab && tab->tabGroup) tab->tabGroup->OnTabSelected(*tab);
}

void MenuController::OnClick_Statistics() {
  Click();
  Show(statisticsScreen, true);
}

void MenuController::OnClick_CloseStatisticsScreen() {
  Click();
  Show(statisticsScreen, false);
  LowPriorityInterstitial();
}

void MenuController::OnClick_Settings() {
  SettingManager* settings = SettingManager::Instance;
  if (!settings) return;
  settings->UpdateGamePlaySprite();
  settings->OnClick_Settings();
}

void MenuController::OpenLanguage() {}

void MenuController::CloseLanguage() { RefreshLanguage("Main"); }

void MenuController::OpenStorePanel() {
  if (StoreManager* store = StoreManager::InstanceAwake()) store->OpenStore();
}

void MenuController::RefreshLanguage(const std::string&) {}

void MenuController::Resume() { Show(quitPopup, false); }

void MenuController::Quit() { engine::App::Quit(); }

void MenuController::LoadScene(const std::string& name) { engine::Scenes::Load(name); }

void MenuController::ContinuePreviousGame(bool continue_game) {
  if (GameSettings::Instance) GameSettings::Instance->SetContinuePreviousGame(continue_game);
}

void MenuController::ActivateObject(engine::Node& obj) { obj.SetActive(true); }

void MenuController::DeActivateObject(engine::Node& obj) { obj.SetActive(false); }

void MenuController::UpdateCoinText() {
  if (coinText) coinText->text = std::to_string(Preference::Instance().DataGame.Coin);
}

void MenuController::Skip() {
  Show(tutorialScreen, false);
  Show(homeScreen, true);
}

void MenuController::Play() { Skip(); }

void MenuController::Next() {}

void MenuController::FixRefs(const engine::CloneMap& map) {
  map.Fix(tutorialScreen);
  map.Fix(nextBtn);
  map.Fix(playBtn);
  map.Fix(homeScreen);
  map.Fix(quitPopup);
  map.Fix(coinText);
  map.Fix(levelScreen);
  for (TabButton*& tab : tabButtons) map.Fix(tab);
  map.Fix(statisticsScreen);
}

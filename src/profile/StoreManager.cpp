// The store's coin label, the level reward and opening the store panel.
#include "profile/StoreManager.h"

#include <string>

#include "engine/Runtime.h"
#include "profile/Preference.h"
#include "shell/MenuButtons.h"
#include "shell/SoundManager.h"

namespace {

constexpr int kLevelReward = 50;
constexpr const char* kGameScene = "GameScene";

}  // namespace

void StoreManager::CoinAfterLevelCompleted(int multiplier) {
  Preference& profile = Preference::Instance();
  profile.DataGame.Coin += kLevelReward * multiplier;
  profile.SaveData();
}

void StoreManager::UpdateStoreCoinText() {
  if (coinText) coinText->text = std::to_string(Preference::Instance().DataGame.Coin);
}

void StoreManager::OpenStore() {
  if (!storePanel) return;
  if (engine::Scenes::ActiveName() == kGameScene && MenuButtons::instance) MenuButtons::instance->SetPause(true);
  if (SoundManager::Instance) SoundManager::Instance->ClickSound();
  storePanel->SetActive(true);
  UpdateStoreCoinText();
}

void StoreManager::FixRefs(const engine::CloneMap& map) {
  map.Fix(storePanel);
  map.Fix(coinText);
  map.Fix(freeCoinScreen);
  map.Fix(getCoinObj);
  map.Fix(collectCoinObj);
}

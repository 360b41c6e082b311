// The store's coin label, the level reward and opening the store panel.
#include "profile/StoreManager.h"

#include <string>

#include "common/MenuActions.h"
#include "common/SoundEffects.h"
#include "engine/Runtime.h"
#include "profile/Preference.h"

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
  if (engine::Scenes::ActiveName() == kGameScene) Menus().SetPause(true);
  Sounds().ClickSound();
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

// The store panel, the free-coin screen and the level reward.
#include "profile/StoreManager.h"

#include <string>

#include "common/MenuActions.h"
#include "common/RewardCalls.h"
#include "common/SceneNames.h"
#include "common/SoundEffects.h"
#include "engine/Runtime.h"
#include "profile/Preference.h"

namespace {

// The menus, the board and the adverts reach the live one through common/.
const Outlet<StoreScreens>::Provider kStoreScreensOutlet([]() -> StoreScreens* { return StoreManager::Instance; });

constexpr int kLevelReward = 50;
constexpr int kFreeCoins = 50;
constexpr double kCloseDelay = 0.4;
using scenes::kGameScene;

bool InGame() { return engine::Scenes::ActiveName() == kGameScene; }

void Click() { Sounds().ClickSound(); }

void Show(engine::Node* node, bool shown) {
  if (node) node->SetActive(shown);
}

}  // namespace

// Pays 50 coins times `multiplier`, so 2 pays 100, and saves at once. The product is widened first
// so that it can't overflow before AddCoins limits the total. No coin text is refreshed here.
void StoreManager::CoinAfterLevelCompleted(int multiplier) {
  Preference& profile = Preference::Instance();
  profile.DataGame.AddCoins(static_cast<long long>(kLevelReward) * multiplier);
  profile.SaveData();
}

void StoreManager::UpdateStoreCoinText() {
  if (coinText) coinText->text = std::to_string(Preference::Instance().DataGame.Coin);
}

// Without a panel this returns before pausing, or the board would be paused with nothing on screen
// to close.
void StoreManager::OpenStore() {
  if (!storePanel) return;
  if (InGame()) Menus().SetPause(true);
  Click();
  storePanel->SetActive(true);
  UpdateStoreCoinText();
}

void StoreManager::OpenFreeCoinScreen() {
  Click();
  Show(freeCoinScreen, true);
  Show(getCoinObj, true);
  Show(collectCoinObj, false);
}

void StoreManager::WatchCoinAd() { RewardedAds().ShowRewardedAd("Coins"); }

// Touches only the profile, so it can pay even when no store is left.
void StoreManager::GrantFreeCoins() {
  Preference& profile = Preference::Instance();
  profile.DataGame.AddCoins(kFreeCoins);
  profile.SaveData();
}

// The grant may run after this store is gone, so it holds a Ref and tests it when called. Either
// branch pays the 50 coins once; only the first shows the screen.
RewardGrant StoreManager::FreeCoinsGrant() {
  engine::Ref<StoreManager> store = this;
  return [store] {
    if (store)
      store->OpenClaimFreeScreen();
    else
      GrantFreeCoins();
  };
}

// The coins are paid and saved before the collect button appears, so CollectAdCoin only has to
// close the screen.
void StoreManager::OpenClaimFreeScreen() {
  GrantFreeCoins();
  Show(freeCoinScreen, true);
  Show(getCoinObj, false);
  Show(collectCoinObj, true);
}

void StoreManager::CollectAdCoin() { CloseFreeCoinScreen(); }

void StoreManager::CloseFreeCoinScreen() {
  // The screen stays up for 0.4 s: a second tap or back key in that time must not resume or refresh twice.
  if (closing_) return;
  closing_ = true;
  Click();
  CallAfter(kCloseDelay, [this] { CloseFreeCoin(); });
  // The game resumes and the counts refresh now, while the screen itself goes 0.4 s later.
  if (InGame()) {
    Menus().SetPause(false);
    Menus().UpdateCoinText();
    PowerButtons().OnUpdatePowerMethod();
  } else {
    MenuCoins().UpdateCoinText();
  }
}

// Ends the delayed close: clearing the flag lets the next close through, and the store panel goes
// together with the free-coin screen.
void StoreManager::CloseFreeCoin() {
  closing_ = false;
  Show(freeCoinScreen, false);
  Show(storePanel, false);
}

void StoreManager::CloseStorePanel() { Show(storePanel, false); }

void StoreManager::OnClick_CloseStore() {
  CloseStorePanel();
  if (InGame())
    Menus().SetPause(false);
  else
    Click();
}

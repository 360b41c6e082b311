// The free-coin store: the store panel with its coin label, the free-coin screen fed by a rewarded advert, and
// the coins a won level pays.
#pragma once

#include "common/Singleton.h"
#include "common/StoreCalls.h"
#include "engine/Node.h"
#include "engine/Ui.h"

// Until a scene sets storePanel, opening the store does nothing at all (a pause with no panel to close would hold
// the game for good). In the game scene the store pauses play; closing the free-coin screen, or the store's own
// close control, resumes it.
class StoreManager : public engine::Copyable<StoreManager, Singleton<StoreManager>>, public StoreScreens {
 public:
  engine::Ref<engine::Node> storePanel;
  engine::Ref<engine::Label> coinText;
  engine::Ref<engine::Node> freeCoinScreen;
  engine::Ref<engine::Node> getCoinObj;
  engine::Ref<engine::Node> collectCoinObj;

  // Coin += 50 x multiplier, saved at once; no label is refreshed. Static: a won level is paid whether or not
  // the scene carries a store.
  static void CoinAfterLevelCompleted(int multiplier);
  // Writes the balance into the store panel's label.
  void UpdateStoreCoinText() override;
  // In the game scene it pauses play first; then the click sound, the panel and its balance.
  void OpenStore() override;
  // The offer view: the watch control.
  void OpenFreeCoinScreen();
  // Asks for the rewarded advert whose reward is "Coins".
  void WatchCoinAd();
  // The advert's reward: +50 coins, saved, and only then the collect view.
  void OpenClaimFreeScreen() override;
  RewardGrant FreeCoinsGrant() override;
  // The free coins alone, saved: the advert's reward once its store has gone.
  static void GrantFreeCoins();
  // Collecting adds nothing more: the coins are in the balance already.
  void CollectAdCoin();
  // Both screens close 0.4 s later; the balance where the player is refreshes now, and in the game scene play
  // resumes and the power-up buttons redraw. A second call while closing does nothing.
  void CloseFreeCoinScreen();
  void CloseFreeCoin();
  // Only hides the panel: in the game scene play stays paused.
  void CloseStorePanel();
  // The panel's close control: CloseStorePanel, and in the game scene play resumes, so the store always has a
  // way back to the board.
  void OnClick_CloseStore();

 private:
  bool closing_ = false;
};

// The store's controller: its coin label, the coins a won level pays, and opening the store panel.
#pragma once

#include "common/Singleton.h"
#include "engine/Node.h"
#include "engine/Ui.h"

// The free-coin screens join later; until a scene sets storePanel, opening the store does nothing at all (a
// pause with no panel to close would hold the game for good).
class StoreManager : public engine::Copyable<StoreManager, Singleton<StoreManager>> {
 public:
  engine::Node* storePanel = nullptr;
  engine::Label* coinText = nullptr;
  engine::Node* freeCoinScreen = nullptr;
  engine::Node* getCoinObj = nullptr;
  engine::Node* collectCoinObj = nullptr;

  // Coin += 50 x multiplier, saved at once; no label is refreshed. Static: a won level is paid whether or not
  // the scene carries a store.
  static void CoinAfterLevelCompleted(int multiplier);
  // Writes the balance into the store panel's label.
  void UpdateStoreCoinText();
  // In the game scene it pauses play first; then the click sound, the panel and its balance.
  void OpenStore();

  void FixRefs(const engine::CloneMap& map) override;
};

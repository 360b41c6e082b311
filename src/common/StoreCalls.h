// What the menus, the board's controls, the daily gift and a watched advert call in the coin store, and the
// doubled prizes a watched advert grants (profile's StoreManager and DailyReward, board's SudokuGrid).
#pragma once

#include <functional>

#include "common/Outlet.h"

// What a watched advert grants, bound when the advert is shown to the screen that asked for it, and run when the
// reward arrives: the screen may have closed by then, and another one may be live in its place. Empty: nothing.
using RewardGrant = std::function<void()>;

class StoreScreens {
 public:
  // Writes the balance into the store panel's label.
  virtual void UpdateStoreCoinText() {}
  virtual void OpenStore() {}
  // The free-coin advert's reward: the coins, then the collect view.
  virtual void OpenClaimFreeScreen() {}
  // OpenClaimFreeScreen of this store; with the store gone by then, the coins alone.
  virtual RewardGrant FreeCoinsGrant() { return {}; }

 protected:
  ~StoreScreens() = default;
};

// The daily gift claimed twice over.
class DoubledGift {
 public:
  virtual void ClaimX2Prize() {}
  // ClaimX2Prize of the gift shown now; with its panel gone by then, the prize twice over all the same.
  virtual RewardGrant DoubledGiftGrant() { return {}; }

 protected:
  ~DoubledGift() = default;
};

// A won level's coins doubled: the collect view of the win popup.
class DoubledWinCoins {
 public:
  virtual void OpenCollectX2CoinWon() {}
  // OpenCollectX2CoinWon of this board's win; with the board gone or on another level by then, the coins alone.
  virtual RewardGrant DoubledWinGrant() { return {}; }

 protected:
  ~DoubledWinCoins() = default;
};

// Each does nothing when the scene has none.
inline StoreScreens& CoinStore() { return Outlet<StoreScreens>::Get(); }
inline DoubledGift& DailyGift() { return Outlet<DoubledGift>::Get(); }
inline DoubledWinCoins& WonLevelCoins() { return Outlet<DoubledWinCoins>::Get(); }

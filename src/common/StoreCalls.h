// What the menus, the board's controls, the daily gift and a watched advert call in the coin store, and the
// doubled prizes a watched advert grants (profile's StoreManager and DailyReward, board's SudokuGrid).
#pragma once

#include "common/Outlet.h"

class StoreScreens {
 public:
  // Writes the balance into the store panel's label.
  virtual void UpdateStoreCoinText() {}
  virtual void OpenStore() {}
  // The free-coin advert's reward: the coins, then the collect view.
  virtual void OpenClaimFreeScreen() {}

 protected:
  ~StoreScreens() = default;
};

// The daily gift claimed twice over.
class DoubledGift {
 public:
  virtual void ClaimX2Prize() {}

 protected:
  ~DoubledGift() = default;
};

// A won level's coins doubled: the collect view of the win popup.
class DoubledWinCoins {
 public:
  virtual void OpenCollectX2CoinWon() {}

 protected:
  ~DoubledWinCoins() = default;
};

// Each does nothing when the scene has none.
inline StoreScreens& CoinStore() { return Outlet<StoreScreens>::Get(); }
inline DoubledGift& DailyGift() { return Outlet<DoubledGift>::Get(); }
inline DoubledWinCoins& WonLevelCoins() { return Outlet<DoubledWinCoins>::Get(); }

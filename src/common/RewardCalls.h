// What the store and the daily gift call in later subsystems: the main menu's coin label (shell's
// MenuController), the board's power-refresh event (board's event hub) and rewarded adverts (services'
// AdManager). The scenes provide them.
#pragma once

#include <string>

#include "common/Outlet.h"

class MenuCoinLabel {
 public:
  virtual void UpdateCoinText() {}

 protected:
  ~MenuCoinLabel() = default;
};

class PowerRefresh {
 public:
  // The power-up buttons redraw their counts and prices.
  virtual void OnUpdatePowerMethod() {}

 protected:
  ~PowerRefresh() = default;
};

class RewardedAdverts {
 public:
  // Sets the pending reward name, then shows a rewarded advert; nothing happens when none is ready.
  virtual void ShowRewardedAd(const std::string& /*rewardName*/) {}

 protected:
  ~RewardedAdverts() = default;
};

inline MenuCoinLabel& MenuCoins() { return Outlet<MenuCoinLabel>::Get(); }
inline PowerRefresh& PowerButtons() { return Outlet<PowerRefresh>::Get(); }
inline RewardedAdverts& RewardedAds() { return Outlet<RewardedAdverts>::Get(); }

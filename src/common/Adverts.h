// The adverts the board and the menus ask for (services' AdManager).
#pragma once

#include <string>

#include "common/Outlet.h"

class Adverts {
 public:
  virtual void ShowBannerAd() {}
  virtual void HideBannerAd() {}
  virtual void ShowInterstitialAd() {}
  virtual void ShowInterstitialAdWithLowPriority() {}
  // Shows a rewarded advert that grants `rewardName` once watched; nothing happens when none is ready.
  virtual void ShowRewardedAd(const std::string& /*rewardName*/) {}

 protected:
  ~Adverts() = default;
};

// The advertising manager; nothing is shown when there is none.
inline Adverts& Ads() { return Outlet<Adverts>::Get(); }

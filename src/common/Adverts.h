// The adverts the board asks for (services' AdManager).
#pragma once

#include "common/Outlet.h"

class Adverts {
 public:
  virtual void ShowBannerAd() {}
  virtual void ShowInterstitialAd() {}
  virtual void ShowInterstitialAdWithLowPriority() {}

 protected:
  ~Adverts() = default;
};

// The advertising manager; nothing is shown when there is none.
inline Adverts& Ads() { return Outlet<Adverts>::Get(); }

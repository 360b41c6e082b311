// The advertising manager: banner, interstitial and rewarded adverts over the platform's advert service.
#pragma once

#include "common/Singleton.h"
#include "engine/Component.h"

class AdManager : public engine::Copyable<AdManager, Singleton<AdManager>> {
 public:
  // Shows the banner when one is loaded; nothing is loaded until the advert service is wired up.
  void ShowBannerAd();
  // Like the banner: safe to call, nothing to show until the advert service is wired up.
  void HideBannerAd();
  void ShowInterstitialAd();
  void ShowInterstitialAdWithLowPriority();
};

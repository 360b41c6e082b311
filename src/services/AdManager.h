// The advertising manager: banner, interstitial and rewarded adverts, and the dispatch of earned rewards.
#pragma once

#include <string>

#include "common/Adverts.h"
#include "common/Singleton.h"
#include "engine/Component.h"
#include "engine/Routine.h"

// The desktop build has no advert service, so nothing is ever loaded: the banner and the interstitials are
// safe to ask for and show nothing, and a rewarded advert is "not ready" (logged, nothing granted) - except
// the doubled level reward, whose advert completes at once so that the offer on the win popup still pays.
class AdManager : public engine::Copyable<AdManager, Singleton<AdManager>>, public Adverts {
 public:
  static constexpr int AD_SHOW_INTERVAL = 5;
  // The reward the next earned rewarded advert grants; "" when none is pending.
  std::string RewardName;
  int adShowCounter = 0;

  void ShowBannerAd() override;
  void HideBannerAd();
  void ShowInterstitialAd() override;
  // The occasional interstitial: never in the first five chances after a show, then with a chance of 70 %.
  void ShowInterstitialAdWithLowPriority() override;
  // Shows the rewarded advert for RewardName, which the caller sets first.
  void ShowRewardedAd();
  // Sets RewardName, then ShowRewardedAd().
  void ShowRewardedAd(const std::string& rewardName);

 private:
  // 0.01 s after the reward: the grant named by RewardName, then RewardName is cleared.
  engine::Routine CollectReward();
};

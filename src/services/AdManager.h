// The advertising manager: banner, interstitial and rewarded adverts, and the dispatch of earned rewards.
#pragma once

#include <memory>
#include <string>

#include "common/Adverts.h"
#include "common/Singleton.h"
#include "common/StoreCalls.h"
#include "engine/Adverts.h"
#include "engine/Component.h"
#include "engine/Routine.h"

// Talks to the runtime's advert service (engine::Adverts). Without one (the game run with `--ads off`) nothing
// is loaded: the banner calls do nothing visible and every advert is "not ready".
// The manager owns the handles the service gives it and destroys them when it goes.
class AdManager : public Singleton<AdManager>, public Adverts {
 public:
  static constexpr int AD_SHOW_INTERVAL = 5;

  // --- identifiers of the deployment (scene settings); only the three Android unit identifiers are used.
  std::string appIdAndroid;
  std::string appIdiOS;
  std::string android_BannerAdId;
  std::string android_RewardVideoAdId;
  std::string android_IntertitialAdId;
  std::string iOS_BannerAdId;
  std::string iOS_RewardVideoAdId;
  std::string iOS_IntertitialAdId;
  std::string appIdtest;
  std::string bannerIdtest;
  std::string rewardVideoIdtest;
  std::string interstialIdtest;
  // Two test devices, 32 hexadecimal digits each.
  std::string testDeviceId1;
  std::string testDeviceId2;

  // Working copies of the Android identifiers, taken at start.
  std::string _AppId;
  std::string _BannerId;
  std::string _RewardVideoId;
  std::string _InterstialId;

  std::unique_ptr<engine::BannerView> _bannerView;
  std::unique_ptr<engine::InterstitialAd> _interstitialAd;
  std::unique_ptr<engine::RewardedAd> _rewardedAd;

  // The reward the next earned rewarded advert grants; "" when none is pending.
  std::string RewardName;
  int adShowCounter = 0;

  AdManager() = default;
  // A copy takes the settings, not the adverts.
  AdManager(const AdManager& other);
  std::unique_ptr<engine::Component> Copy() const override { return std::make_unique<AdManager>(*this); }

  void ShowBannerAd() override;
  void HideBannerAd() override;
  void ShowInterstitialAd() override;
  // The occasional interstitial: never in the first five chances after a show, then with a chance of 70 %.
  void ShowInterstitialAdWithLowPriority() override;
  // The same with the draw r (0 to 99) given.
  void ShowInterstitialAdWithLowPriority(int r);
  // Shows the rewarded advert for RewardName, which the caller sets first.
  void ShowRewardedAd();
  // Sets RewardName, then ShowRewardedAd().
  void ShowRewardedAd(const std::string& rewardName) override;

  void LoadBannerAd();
  void LoadInterstitialAd();
  void LoadRewardedAd();

 protected:
  void OnInstanceCreated() override;
  void OnInstanceDestroyed() override;

 private:
  // The reward an advert was shown for: its name and its grant, bound to what asked for it at the show.
  struct PendingReward {
    std::string name;
    RewardGrant grant;
  };
  // 0.01 s after the reward: the advert's grant, then RewardName is cleared.
  engine::Routine CollectReward(PendingReward pending);
  void OnInterstitialClosed();
  void SubscribeRewardedEvents();

  // Callbacks of the service hold this, not the manager: they find out that the manager is gone.
  std::shared_ptr<AdManager*> self_;
};

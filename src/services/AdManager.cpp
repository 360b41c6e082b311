// The advertising manager over the runtime's advert service.
#include "services/AdManager.h"

#include <exception>
#include <sstream>

#include "common/StoreCalls.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "flow/Clock.h"
#include "flow/Lives.h"

namespace {

// The lower subsystems reach the live one through common/.
const Outlet<Adverts>::Provider kAdvertsOutlet([]() -> Adverts* { return AdManager::Instance; });

// Compared with a draw from 0 to 99: 0 to 69 lets the interstitial through, 70 to 99 holds it
// back.
constexpr int kShowChancePercent = 70;
constexpr double kRewardDelay = 0.01;

// What each reward name grants, in the order the names are compared. Each binds its grant to what asked for the
// advert when the advert is shown, so the reward reaches that screen or, when it has gone, is paid without it.
struct Grant {
  const char* name;
  // A plain function pointer is enough because no binder captures anything, and it lets the table
  // be constexpr. Whatever the grant must remember is captured by the RewardGrant that the binder
  // returns.
  RewardGrant (*bind)();
};
constexpr Grant kGrants[] = {
    {"Coins", [] { return CoinStore().FreeCoinsGrant(); }},
    {"SingleGift", [] { return DailyGift().DoubledGiftGrant(); }},
    {"LevelCoin", [] { return WonLevelCoins().DoubledWinGrant(); }},
    {"AddLives",
     []() -> RewardGrant {
       // Read when the advert is shown and captured below, so the extra lives go to the game that
       // asked and not to whichever one Lives::instance names when the reward arrives.
       engine::Ref<Lives> lives = Lives::instance;
       return [lives] {
         // A second chance is for the game that was lost; there is nothing to give it to once that is gone.
         if (!lives) {
           engine::Log::Info("Second chance dropped: its game is no longer open");
           return;
         }
         lives->AddLives();
         // The game over stopped the clock; a second chance plays on, so the clock runs on too.
         if (Clock::instance) Clock::instance->StartClock();
       };
     }},
};

// The match is exact, including case. A name outside the table gives an empty grant, which
// CollectReward tests for before calling.
RewardGrant Bind(const std::string& rewardName) {
  for (const Grant& g : kGrants)
    if (rewardName == g.name) return g.bind();
  return {};
}

// A double as C# writes it: 1 as "1", 2.5 as "2.5".
std::string Number(double v) {
  std::ostringstream s;
  // Default stream formatting drops trailing zeros, where std::to_string would write 1 as
  // "1.000000".
  s << v;
  return s.str();
}

// Null when the game runs without adverts, so callers test the result before using it.
engine::AdvertService* Service() { return engine::Adverts::Service(); }

}  // namespace

// The handles are unique_ptrs, so the copy has to be spelled out, and a new setting must be added
// to this list by hand. The handles, self_, RewardName, the counter and the working identifiers
// start at their defaults; sharing self_ would let one manager's callbacks reach the other.
AdManager::AdManager(const AdManager& other)
    : Singleton<AdManager>(other),
      Adverts(other),
      appIdAndroid(other.appIdAndroid),
      appIdiOS(other.appIdiOS),
      android_BannerAdId(other.android_BannerAdId),
      android_RewardVideoAdId(other.android_RewardVideoAdId),
      android_IntertitialAdId(other.android_IntertitialAdId),
      iOS_BannerAdId(other.iOS_BannerAdId),
      iOS_RewardVideoAdId(other.iOS_RewardVideoAdId),
      iOS_IntertitialAdId(other.iOS_IntertitialAdId),
      appIdtest(other.appIdtest),
      bannerIdtest(other.bannerIdtest),
      rewardVideoIdtest(other.rewardVideoIdtest),
      interstialIdtest(other.interstialIdtest),
      testDeviceId1(other.testDeviceId1),
      testDeviceId2(other.testDeviceId2) {}

void AdManager::OnInstanceCreated() {
  // Made before any load, because each load takes its weak_ptr from here. It owns only a pointer
  // to the manager, not the manager itself.
  self_ = std::make_shared<AdManager*>(this);
  _AppId = appIdAndroid;
  _BannerId = android_BannerAdId;
  _RewardVideoId = android_RewardVideoAdId;
  _InterstialId = android_IntertitialAdId;
  engine::AdvertService* service = Service();
  if (!service) return;
  service->Initialize([] {});
  engine::RequestConfiguration configuration;
  // Set before the first loads below, so the test devices are already known when those requests go
  // out.
  configuration.testDeviceIds = {testDeviceId1, testDeviceId2};
  service->SetRequestConfiguration(configuration);
  service->SetiOSAppPauseOnBackground(true);
  // The load and close callbacks change the manager's handles without a lock, so they depend on
  // running on the main thread.
  service->SetRaiseAdEventsOnMainThread(true);
  // Not waiting for the initialisation: the service queues the loads until it is ready.
  LoadBannerAd();
  LoadInterstitialAd();
  LoadRewardedAd();
}

void AdManager::OnInstanceDestroyed() {
  // Dropped first, so a callback raised by the Destroy calls below, or arriving later, fails to
  // lock and can't start another load.
  self_.reset();
  // Whatever a handle's service does on destruction has nobody left to tell.
  try {
    if (_bannerView) _bannerView->Destroy();
    if (_interstitialAd) _interstitialAd->Destroy();
    if (_rewardedAd) _rewardedAd->Destroy();
  } catch (const std::exception& e) {
    engine::Log::Info(std::string("interstitial ex") + e.what());
  }
  // Outside the try, so all three handles are released even when a Destroy throws.
  _bannerView.reset();
  _interstitialAd.reset();
  _rewardedAd.reset();
}

// ---------------------------------------------------------------- banner

void AdManager::LoadBannerAd() {
  engine::AdvertService* service = Service();
  if (!service) return;
  // The old banner goes before its successor is created, so a reload doesn't leave two at the
  // bottom of the screen.
  if (_bannerView) {
    _bannerView->Destroy();
    _bannerView.reset();
  }
  _bannerView = service->CreateBanner(android_BannerAdId, service->AnchoredAdaptiveBannerSizeFullWidth(),
                                      engine::AdPosition::Bottom);
  engine::Log::Info("Loading banner ad.");
  _bannerView->LoadAd(engine::AdRequest{});
  // Loading must not put the banner on screen; it stays hidden until ShowBannerAd.
  HideBannerAd();
}

void AdManager::ShowBannerAd() {
  engine::Log::Info("Show Banner Ad");
  if (_bannerView) _bannerView->Show();
}

void AdManager::HideBannerAd() {
  if (!_bannerView) return;
  engine::Log::Info("Hide Banner Ad");
  _bannerView->Hide();
}

// ---------------------------------------------------------------- interstitial

void AdManager::LoadInterstitialAd() {
  if (_interstitialAd) {
    _interstitialAd->Destroy();
    _interstitialAd.reset();
  }
  engine::AdvertService* service = Service();
  if (!service) return;
  engine::Log::Info("Loading the interstitial ad.");
  std::weak_ptr<AdManager*> self = self_;
  service->LoadInterstitial(
      android_IntertitialAdId, engine::AdRequest{},
      [self](std::unique_ptr<engine::InterstitialAd> ad, std::optional<engine::AdError> error) {
        auto alive = self.lock();
        if (!alive) return;
        AdManager& manager = **alive;
        // A failed load leaves _interstitialAd empty, so ShowInterstitialAd reports "not ready"
        // until a later load succeeds.
        if (!ad || error) {
          engine::Log::Error("interstitial ad failed to load an ad with error : " + (error ? error->message : ""));
          return;
        }
        engine::Log::Info("Interstitial ad loaded with response : " + ad->ResponseInfo());
        // Attached before the handle is stored, so the advert can't be shown without its close
        // handler.
        ad->OnAdFullScreenContentClosed = [self] {
          if (auto m = self.lock()) (*m)->OnInterstitialClosed();
        };
        manager._interstitialAd = std::move(ad);
      });
}

void AdManager::OnInterstitialClosed() {
  try {
    // An exception here is only logged, so the reset and the load of the next interstitial still
    // happen.
    if (_interstitialAd) _interstitialAd->Destroy();
  } catch (const std::exception& e) {
    engine::Log::Info(std::string("interstitial ex") + e.what());
  }
  _interstitialAd.reset();
  LoadInterstitialAd();
}

void AdManager::ShowInterstitialAd() {
  if (_interstitialAd && _interstitialAd->CanShowAd()) {
    engine::Log::Info("Showing interstitial ad.");
    _interstitialAd->Show();
    return;
  }
  engine::Log::Error("Interstitial ad is not ready yet.");
}

void AdManager::ShowInterstitialAdWithLowPriority() {
  ShowInterstitialAdWithLowPriority(engine::App::RandomRange(0, 100));
}

void AdManager::ShowInterstitialAdWithLowPriority(int r) {
  // From a counter of 0, the first five calls only count, whatever r is. On the sixth the counter
  // is 5: r = 69 shows an advert, while r = 70 raises it to 6 and leaves the next call eligible.
  if (r >= kShowChancePercent || adShowCounter < AD_SHOW_INTERVAL) {
    ++adShowCounter;
    return;
  }
  Ads().ShowInterstitialAd();
  // Reset even if no advert was ready, so the next five calls are quiet either way.
  adShowCounter = 0;
}

// ---------------------------------------------------------------- rewarded

void AdManager::LoadRewardedAd() {
  // The stale handle stays until the answer replaces it: it can't be shown any more.
  if (_rewardedAd) _rewardedAd->Destroy();
  engine::AdvertService* service = Service();
  if (!service) return;
  engine::Log::Info("Loading rewarded ad.");
  std::weak_ptr<AdManager*> self = self_;
  service->LoadRewarded(
      android_RewardVideoAdId, engine::AdRequest{},
      [self](std::unique_ptr<engine::RewardedAd> ad, std::optional<engine::AdError> error) {
        auto alive = self.lock();
        if (!alive) return;
        AdManager& manager = **alive;
        // On either failure the old, destroyed handle stays in place, and the CanShowAd test in
        // ShowRewardedAd turns requests away.
        if (error) {
          engine::Log::Error("Rewarded ad failed to load an ad with error : " + error->message);
          return;
        }
        if (!ad) {
          engine::Log::Error("Unexpected error: Rewarded load event fired with null ad and null error.");
          return;
        }
        engine::Log::Info("Rewarded ad loaded with response : " + ad->ResponseInfo());
        manager._rewardedAd = std::move(ad);
        // Must follow the move: SubscribeRewardedEvents dereferences _rewardedAd without a test
        // and has to reach the new advert.
        manager.SubscribeRewardedEvents();
      });
}

void AdManager::SubscribeRewardedEvents() {
  engine::RewardedAd& ad = *_rewardedAd;
  std::weak_ptr<AdManager*> self = self_;
  ad.OnAdPaid = [](const engine::AdValue& v) {
    engine::Log::Info("Rewarded ad paid " + std::to_string(v.value) + " " + v.currencyCode + ".");
  };
  ad.OnAdImpressionRecorded = [] { engine::Log::Info("Rewarded ad recorded an impression."); };
  ad.OnAdClicked = [] { engine::Log::Info("Rewarded ad was clicked."); };
  ad.OnAdFullScreenContentOpened = [] { engine::Log::Info("Rewarded ad full screen content opened."); };
  // A rewarded advert serves one showing, so closing it fetches the next.
  ad.OnAdFullScreenContentClosed = [self] {
    if (auto m = self.lock()) (*m)->LoadRewardedAd();
    engine::Log::Info("Rewarded ad full screen content closed.");
  };
  ad.OnAdFullScreenContentFailed = [](const engine::AdError& e) {
    engine::Log::Error("Rewarded ad failed to open full screen content with error : " + e.message);
  };
}

void AdManager::ShowRewardedAd() {
  if (!_rewardedAd || !_rewardedAd->CanShowAd()) {
    engine::Log::Error("Rewarded ad is not ready yet.");
    return;
  }
  engine::Log::Info("Showing rewarded ad.");
  std::weak_ptr<AdManager*> self = self_;
  // Name and grant are fixed before the advert opens. If it is shown for "Coins" and RewardName
  // changes to "AddLives" while it plays, the coins are still what is paid.
  PendingReward pending{RewardName, Bind(RewardName)};
  _rewardedAd->Show([self, pending](const engine::AdReward& reward) {
    engine::Log::Info("Rewarded ad granted a reward: " + Number(reward.amount) + " " + reward.type);
    // The grant runs as a routine of the manager, so nothing is paid if the manager has gone by
    // then.
    if (auto m = self.lock()) (*m)->StartRoutine((*m)->CollectReward(pending));
  });
}

void AdManager::ShowRewardedAd(const std::string& rewardName) {
  RewardName = rewardName;
  ShowRewardedAd();
}

// Taken by value so that the routine keeps its own copy across the wait; a reference could outlive
// the callback that started it.
engine::Routine AdManager::CollectReward(PendingReward pending) {
  co_await engine::Wait(kRewardDelay);
  engine::Log::Info("RewardName:" + pending.name);
  if (pending.grant) pending.grant();
  RewardName = "";
}

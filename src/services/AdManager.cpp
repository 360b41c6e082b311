// The advertising manager without an advert service: requests are logged, rewarded adverts complete at once.
#include "services/AdManager.h"

#include "board/SudokuGrid.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "flow/Clock.h"
#include "flow/Lives.h"

namespace {

// The lower subsystems reach the live one through common/.
const Outlet<Adverts>::Provider kAdvertsOutlet([]() -> Adverts* { return AdManager::Instance; });

constexpr const char* kLevelCoin = "LevelCoin";
constexpr const char* kAddLives = "AddLives";
constexpr int kShowChancePercent = 70;
constexpr double kRewardDelay = 0.01;

}  // namespace

void AdManager::ShowBannerAd() { engine::Log::Info("Show Banner Ad"); }

// No banner is ever created, so there is none to hide.
void AdManager::HideBannerAd() {}

void AdManager::ShowInterstitialAd() { engine::Log::Error("Interstitial ad is not ready yet."); }

void AdManager::ShowInterstitialAdWithLowPriority() {
  const int r = engine::App::RandomRange(0, 100);
  if (r >= kShowChancePercent || adShowCounter < AD_SHOW_INTERVAL) {
    ++adShowCounter;
    return;
  }
  ShowInterstitialAd();
  adShowCounter = 0;
}

// The desktop has no advert network: a rewarded advert whose reward the game knows "completes" at once, so the
// player is never shown an offer that can't pay out.
void AdManager::ShowRewardedAd() {
  if (RewardName != kLevelCoin && RewardName != kAddLives) {
    engine::Log::Error("Rewarded ad is not ready yet.");
    return;
  }
  engine::Log::Info("No advert service: the rewarded ad for " + RewardName + " completes at once.");
  StartRoutine(CollectReward());
}

void AdManager::ShowRewardedAd(const std::string& rewardName) {
  RewardName = rewardName;
  ShowRewardedAd();
}

engine::Routine AdManager::CollectReward() {
  co_await engine::Wait(kRewardDelay);
  engine::Log::Info("RewardName:" + RewardName);
  // The free-coin store ("Coins") and the daily gift ("SingleGift") add their grants when they join the game.
  if (RewardName == kLevelCoin) {
    if (SudokuGrid::Instance) SudokuGrid::Instance->OpenCollectX2CoinWon();
  } else if (RewardName == kAddLives) {
    if (Lives::instance) Lives::instance->AddLives();
    // The game over stopped the clock; a second chance plays on, so the clock runs on too.
    if (Clock::instance) Clock::instance->StartClock();
  }
  RewardName = "";
}

// The advertising service the game asks for banners, interstitials and rewarded adverts, and which one the
// running game has.
//
// The game owns the handles it is given (banner, interstitial, rewarded) and calls Destroy on them when it is
// done; a service that goes away first leaves its handles harmless (they can't be shown and do nothing).
// Callbacks and events run on the main thread; with SetRaiseAdEventsOnMainThread(true) they are delivered
// from the frame loop, never inside the call that caused them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct AdRequest {};  // a default request: no targeting

struct AdError {
  std::string message;
};

struct AdReward {
  double amount = 0;
  std::string type;
};

struct AdValue {
  std::int64_t value = 0;
  std::string currencyCode;
};

struct AdSize {
  float width = 0;  // canvas units
  float height = 0;
};

enum class AdPosition { Bottom };

struct RequestConfiguration {
  std::vector<std::string> testDeviceIds;
};

class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual bool CanShowAd() const = 0;
  virtual void Show() = 0;
  // May throw (std::exception) when the service can't let go of the advert.
  virtual void Destroy() = 0;
  virtual std::string ResponseInfo() const = 0;

  std::function<void()> OnAdFullScreenContentClosed;
};

class RewardedAd {
 public:
  virtual ~RewardedAd() = default;
  virtual bool CanShowAd() const = 0;
  // `onReward` runs when the player has earned the reward (watched long enough).
  virtual void Show(std::function<void(const AdReward&)> onReward) = 0;
  virtual void Destroy() = 0;
  virtual std::string ResponseInfo() const = 0;

  std::function<void(const AdValue&)> OnAdPaid;
  std::function<void()> OnAdImpressionRecorded;
  std::function<void()> OnAdClicked;
  std::function<void()> OnAdFullScreenContentOpened;
  std::function<void()> OnAdFullScreenContentClosed;
  std::function<void(const AdError&)> OnAdFullScreenContentFailed;
};

class AdvertService {
 public:
  virtual ~AdvertService() = default;

  // The game ignores how initialisation went.
  virtual void Initialize(std::function<void()> onInitialized) = 0;
  virtual void SetRequestConfiguration(const RequestConfiguration& configuration) = 0;
  virtual void SetiOSAppPauseOnBackground(bool pause) = 0;
  virtual void SetRaiseAdEventsOnMainThread(bool onMainThread) = 0;

  // The anchored adaptive banner size for the current orientation at full screen width.
  virtual AdSize AnchoredAdaptiveBannerSizeFullWidth() = 0;
  virtual std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size, AdPosition position) = 0;

  // Exactly one of the two is set on a proper answer; a service may also answer with neither.
  using InterstitialLoaded = std::function<void(std::unique_ptr<InterstitialAd>, std::optional<AdError>)>;
  using RewardedLoaded = std::function<void(std::unique_ptr<RewardedAd>, std::optional<AdError>)>;
  virtual void LoadInterstitial(const std::string& unitId, const AdRequest& request, InterstitialLoaded done) = 0;
  virtual void LoadRewarded(const std::string& unitId, const AdRequest& request, RewardedLoaded done) = 0;
};

// How a simulated service (the desktop's house adverts, the tests' recording one) answers the loads that
// follow: `--ads` at start and the script command `ads`. Game code never sets it.
enum class AdFill {
  Fill,    // every load succeeds
  NoFill,  // every load answers with neither an advert nor an error
  Fail,    // every load fails with an error text
};

class AdvertSimulation {
 public:
  virtual ~AdvertSimulation() = default;
  virtual void SetFill(AdFill fill) = 0;
};

// "fill", "none", "fail"; nullopt for anything else.
std::optional<AdFill> ParseAdFill(const std::string& text);

// The running game's advert service: none unless one was installed for the current runtime.
class Adverts {
 public:
  static AdvertService* Service();
  // Installs `service` for the current runtime (null removes it). Whoever installs it removes it before the
  // service goes away; a later runtime never sees it.
  static void Use(AdvertService* service);
};

}  // namespace engine

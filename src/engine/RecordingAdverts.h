// An advert service for tests: it records what the game asks, answers loads when the test says so, and lets
// the test play the adverts it handed out (earn the reward, close, fail to open, the other events).
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/Adverts.h"

namespace engine {

class RecordingAdverts final : public AdvertService, public AdvertSimulation {
 public:
  class Banner;
  class Interstitial;
  class Rewarded;

  RecordingAdverts();
  ~RecordingAdverts() override;
  RecordingAdverts(const RecordingAdverts&) = delete;
  RecordingAdverts& operator=(const RecordingAdverts&) = delete;

  // Every call of the game, in order: "Initialize", "LoadInterstitial UNIT", "Interstitial.Show", ...
  std::vector<std::string> calls;
  // How the next answered loads go, and the texts they carry.
  AdFill fill = AdFill::Fill;
  std::string failText = "No fill from the test";
  std::string response = "test response";
  AdSize bannerSize{1080, 150};
  // Interstitial.Destroy throws (std::runtime_error with this text) when set.
  std::string destroyThrows;

  void SetFill(AdFill f) override { fill = f; }

  // Answers the oldest waiting load with `fill`; false when none waits.
  bool AnswerInterstitial();
  bool AnswerRewarded();
  std::size_t WaitingInterstitials() const { return interstitialLoads_.size(); }
  std::size_t WaitingRewarded() const { return rewardedLoads_.size(); }
  int Count(const std::string& call) const;

  // The newest handle of each kind the game still holds, or null.
  Banner* banner() const;
  Interstitial* interstitial() const;
  Rewarded* rewarded() const;

  // --- AdvertService
  void Initialize(std::function<void()> onInitialized) override;
  void SetRequestConfiguration(const RequestConfiguration& configuration) override;
  void SetiOSAppPauseOnBackground(bool pause) override;
  void SetRaiseAdEventsOnMainThread(bool onMainThread) override;
  AdSize AnchoredAdaptiveBannerSizeFullWidth() override;
  std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size, AdPosition position) override;
  void LoadInterstitial(const std::string& unitId, const AdRequest& request, InterstitialLoaded done) override;
  void LoadRewarded(const std::string& unitId, const AdRequest& request, RewardedLoaded done) override;

  class Banner final : public BannerView {
   public:
    explicit Banner(RecordingAdverts& owner);
    ~Banner() override;
    bool shown = false;
    bool destroyed = false;
    void LoadAd(const AdRequest&) override;
    void Show() override;
    void Hide() override;
    void Destroy() override;

   private:
    std::weak_ptr<RecordingAdverts*> owner_;
  };

  class Interstitial final : public InterstitialAd {
   public:
    explicit Interstitial(RecordingAdverts& owner);
    ~Interstitial() override;
    bool shown = false;
    bool destroyed = false;
    bool CanShowAd() const override { return !shown && !destroyed; }
    void Show() override;
    void Destroy() override;
    std::string ResponseInfo() const override { return response_; }
    // The player closes it. Nothing of the handle is used after the handler, which may free it.
    void Close();

   private:
    std::weak_ptr<RecordingAdverts*> owner_;
    std::string response_;
  };

  class Rewarded final : public RewardedAd {
   public:
    explicit Rewarded(RecordingAdverts& owner);
    ~Rewarded() override;
    bool shown = false;
    bool destroyed = false;
    bool CanShowAd() const override { return !shown && !destroyed; }
    void Show(std::function<void(const AdReward&)> onReward) override;
    void Destroy() override;
    std::string ResponseInfo() const override { return response_; }
    // The player plays it. Each runs the game's handler last, so the handler may free the handle.
    void Earn(double amount, const std::string& type);
    void Open();
    void Impression();
    void Click();
    void Paid(std::int64_t value, const std::string& currencyCode);
    void Close();
    void FailToOpen(const std::string& error);

   private:
    std::weak_ptr<RecordingAdverts*> owner_;
    std::string response_;
    std::function<void(const AdReward&)> onReward_;
  };

 private:
  void Record(std::string call) { calls.push_back(std::move(call)); }
  template <class T>
  static void Forget(std::vector<T*>& list, T* item);

  std::shared_ptr<RecordingAdverts*> self_;
  std::deque<InterstitialLoaded> interstitialLoads_;
  std::deque<RewardedLoaded> rewardedLoads_;
  std::vector<Banner*> banners_;
  std::vector<Interstitial*> interstitials_;
  std::vector<Rewarded*> rewardeds_;
};

}  // namespace engine

// The desktop's advert service: house adverts, the game's own cards, drawn over the game by our painter.
//
// A banner strip along the bottom of the canvas, under the number pad; a full-screen card for interstitials,
// whose close button works after 3 s, and for rewarded adverts, which pay after 5 s ("Reward in 5") and can
// be skipped before that for nothing. While a card is up the game is held (engine::Runtime::SetCovered): the
// clock stands still, taps reach only the card and the back key only closes it once its close button works.
// Loads take half a second of game time and answer as the fill says; events reach the game from the frame
// loop. Node paths: "Banner", "Advert", "Advert/Countdown", "Advert/Close", "Advert/Skip".
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Adverts.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"

class HouseAdverts final : public engine::Component, public engine::AdvertService, public engine::AdvertSimulation {
 public:
  static constexpr double kLoadSeconds = 0.5;
  static constexpr int kCloseAfterSeconds = 3;
  static constexpr int kRewardAfterSeconds = 5;
  static constexpr float kBannerHeight = 150;
  static constexpr double kRewardAmount = 1;
  static constexpr const char* kRewardType = "reward";

  class Banner;
  class Interstitial;
  class Rewarded;

  // Puts the service on the nodes kept across scenes of `runtime` and makes it the runtime's advert service.
  // Call it before the first scene loads; it goes with the runtime.
  static HouseAdverts& Install(engine::Runtime& runtime, engine::AdFill fill);

  explicit HouseAdverts(engine::AdFill fill = engine::AdFill::Fill) : fill_(fill) {}
  ~HouseAdverts() override;
  std::unique_ptr<engine::Component> Copy() const override { return std::make_unique<HouseAdverts>(fill_); }

  engine::AdFill Fill() const { return fill_; }
  bool CardShown() const;

  // --- AdvertSimulation
  void SetFill(engine::AdFill fill) override { fill_ = fill; }

  // --- AdvertService
  void Initialize(std::function<void()> onInitialized) override;
  void SetRequestConfiguration(const engine::RequestConfiguration&) override {}
  void SetiOSAppPauseOnBackground(bool) override {}
  void SetRaiseAdEventsOnMainThread(bool onMainThread) override { eventsOnFrames_ = onMainThread; }
  engine::AdSize AnchoredAdaptiveBannerSizeFullWidth() override;
  std::unique_ptr<engine::BannerView> CreateBanner(const std::string& unitId, engine::AdSize size,
                                                   engine::AdPosition position) override;
  void LoadInterstitial(const std::string& unitId, const engine::AdRequest& request, InterstitialLoaded done) override;
  void LoadRewarded(const std::string& unitId, const engine::AdRequest& request, RewardedLoaded done) override;

 protected:
  void OnCreated() override;
  void OnFrame(float dt) override;
  void OnDestroyed() override;

 private:
  enum class CardKind { None, Interstitial, Rewarded };
  struct Load {
    double left;
    std::function<void()> answer;
  };

  // Runs `event` from the next frame when events go through the frame loop, else at once.
  void Raise(std::function<void()> event);
  void BuildNodes();
  void ShowBanner();
  void OpenCard(CardKind kind, int content);
  void CloseCard(bool tellTheGame);
  void UpdateCard();
  void Forget(const Banner* banner);
  void Forget(const Interstitial* ad);
  void Forget(const Rewarded* ad);
  int NextContent() { return nextContent_++; }
  std::string Response(const std::string& unitId, int content) const;

  engine::AdFill fill_;
  bool eventsOnFrames_ = false;
  std::shared_ptr<HouseAdverts*> self_;
  std::vector<Load> loads_;
  std::vector<std::function<void()>> events_;
  int nextContent_ = 0;

  engine::Node* banner_ = nullptr;
  engine::Label* bannerTitle_ = nullptr;
  engine::Label* bannerText_ = nullptr;
  Banner* shownBanner_ = nullptr;  // the banner that owns the strip
  std::string bannerLanguage_;     // the language its texts were last taken in

  engine::Node* advert_ = nullptr;
  engine::Label* cardTitle_ = nullptr;
  engine::Label* cardText_ = nullptr;
  engine::Image* cardPicture_ = nullptr;
  engine::Label* countdown_ = nullptr;
  engine::Button* close_ = nullptr;
  engine::Node* skip_ = nullptr;
  CardKind card_ = CardKind::None;
  double cardTime_ = 0;
  bool closeActive_ = false;
  Interstitial* showingInterstitial_ = nullptr;
  Rewarded* showingRewarded_ = nullptr;
};

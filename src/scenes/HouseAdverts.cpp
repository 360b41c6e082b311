// House adverts: the banner strip, the full-screen card with its countdowns, simulated loads and events.
#include "scenes/HouseAdverts.h"

#include <cmath>

#include "engine/Localization.h"
#include "scenes/Theme.h"

namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;

// What the house advertises: the game itself. English texts stand in where a language table lacks the key.
struct Text {
  const char* key;
  const char* english;
};
struct Content {
  Text title;
  Text text;
  const char* picture;
};
constexpr Content kContents[] = {
    {{"Text_ad_expert_title", "Try the Expert levels"},
     {"Text_ad_expert_text", "Seventy-five puzzles for the sharpest minds."},
     "star"},
    {{"Text_ad_gifts_title", "Daily gifts every 24 hours"},
     {"Text_ad_gifts_text", "Come back tomorrow for coins and power-ups."},
     "gift"},
    {{"Text_ad_notes_title", "Notes: tap the pencil"},
     {"Text_ad_notes_text", "Pencil in the candidates and keep track of every cell."},
     "notes_on"},
    {{"Text_ad_hint_title", "Stuck? Take a hint"},
     {"Text_ad_hint_text", "A hint fills the selected cell with its digit."},
     "hint"},
    {{"Text_ad_eye_title", "The magic eye"},
     {"Text_ad_eye_text", "See every cell of the digit you picked at a glance."},
     "eye"},
};
constexpr int kContentCount = static_cast<int>(std::size(kContents));
// NextContent only counts up, and the remainder turns that count into a round trip through the
// table: with five entries, 0 to 4 pick each once and 7 picks entry 2, the notes.
const Content& ContentAt(int i) { return kContents[i % kContentCount]; }

constexpr Text kAdBadge{"Text_ad_badge", "Ad"};
// The no-break space keeps the number and its unit on one line.
constexpr Text kCloseIn{"Text_ad_close_in", "Close in {0}\u00A0s"};
constexpr Text kRewardIn{"Text_ad_reward_in", "Reward in {0}\u00A0s"};
constexpr Text kRewardEarned{"Text_ad_reward_earned", "Reward earned"};
constexpr Text kSkip{"Text_ad_skip", "Skip, no reward"};
constexpr const char* kAction = "Sudoku Zindles";
constexpr const char* kFailText = "Request Error: No house advert could be loaded.";
constexpr const char* kBusyText = "Another advert is showing.";

// The text in the player's language.
std::string Say(const Text& t) {
  const engine::LocalizationManager* manager = engine::LocalizationManager::Find();
  // The English text serves both when there is no manager and when its tables lack the key, so a
  // missing translation does not leave a blank.
  return manager && manager->HasText(t.key) ? manager->GetText(t.key) : t.english;
}

std::string LanguageNow() {
  const engine::LocalizationManager* manager = engine::LocalizationManager::Find();
  return manager ? manager->CurrentLanguage() : std::string();
}

constexpr Color kCardBackdrop = Color::Rgba8(24, 31, 52);  // opaque: the advert is all there is
constexpr Color kBannerFill = Color::Rgba8(255, 248, 234);
constexpr Color kBannerLine = Color::Rgba8(236, 214, 170);

constexpr Vec2 kCardSize{900, 1180};
constexpr float kTopRowY = 860;

// "Reward in 5 s": the whole seconds left, rounded up, in the template's "{0}".
std::string CountdownText(const Text& what, double left) {
  // Rounding up means 4.2 s left reads 5, and the text does not reach 0 while time remains. The
  // tiny subtraction keeps a rounding error from adding a second: 2.0000000001 reads 2, not 3.
  const std::string seconds = std::to_string(static_cast<int>(std::ceil(left - 1e-9)));
  return engine::FormatText(Say(what), std::span(&seconds, 1));
}

engine::Label& Label(Node& parent, const std::string& name, const std::string& text, Vec2 at, Vec2 size, float fontSize,
                     Color color, bool bold = false, engine::TextAlign align = engine::TextAlign::Center) {
  engine::Label& label = theme::TextLabel(parent, name, text, fontSize, color, align, bold);
  label.node().Place(at, size);
  return label;
}

// The small "Ad" mark every house advert carries.
void Badge(Node& parent, Vec2 at) {
  Node& badge = theme::Panel(parent, "Badge", at, {170, 52}, theme::kAccent, 12);
  badge.Get<engine::Image>()->catchesTaps = false;
  Label(badge, "Text", Say(kAdBadge), {0, 0}, {170, 52}, 28, theme::kText, true);
}

}  // namespace

// ---------------------------------------------------------------- handles

// Each handle carries a token: events queued for it are dropped once the game has let it go.
class HouseAdverts::Banner final : public engine::BannerView {
 public:
  explicit Banner(HouseAdverts& house) : house_(house.self_) {}
  ~Banner() override {
    if (auto h = house_.lock()) (*h)->Forget(this);
  }
  void LoadAd(const engine::AdRequest&) override {
    auto h = house_.lock();
    if (!h || destroyed) return;
    HouseAdverts& house = **h;
    // Fill and content are fixed when the load is asked for, so a SetFill during the half second
    // changes only later requests. The content is used up even if the load then brings nothing.
    const engine::AdFill fill = house.fill_;
    const int next = house.NextContent();
    std::weak_ptr<int> me = token;
    house.loads_.push_back({kLoadSeconds, [this, me, fill, next] {
                              // The token must be checked before any member is touched: once it
                              // has expired, `this` is gone.
                              if (me.expired()) return;
                              // NoFill and Fail both just clear the flag, so a reload that brings
                              // nothing also takes down a strip that was up.
                              loaded = fill == engine::AdFill::Fill;
                              content = next;
                              if (auto hh = house_.lock()) (*hh)->ShowBanner();
                            }});
  }
  void Show() override { SetShown(true); }
  void Hide() override { SetShown(false); }
  void Destroy() override {
    destroyed = true;
    shown = false;
    if (auto h = house_.lock()) (*h)->Forget(this);
  }
  // Show may come before the load has answered; the strip appears once both have happened, in
  // either order.
  bool Visible() const { return shown && loaded && !destroyed; }

  bool shown = false;
  bool loaded = false;
  bool destroyed = false;
  int content = 0;
  // The number inside means nothing. Only the lifetime counts: the token dies with the handle, and
  // the weak copies in queued work can tell from that.
  std::shared_ptr<int> token = std::make_shared<int>(0);

 private:
  void SetShown(bool s) {
    shown = s && !destroyed;
    if (auto h = house_.lock()) (*h)->ShowBanner();
  }
  // Weak, since the game may keep a handle longer than the service lives; OnDestroyed resets
  // self_, and locking then fails.
  std::weak_ptr<HouseAdverts*> house_;
};

class HouseAdverts::Interstitial final : public engine::InterstitialAd {
 public:
  Interstitial(HouseAdverts& house, std::string response, int content)
      : content(content), house_(house.self_), response_(std::move(response)) {}
  ~Interstitial() override {
    if (auto h = house_.lock()) (*h)->Forget(this);
  }
  bool CanShowAd() const override {
    auto h = house_.lock();
    return h && !shown && !destroyed && !(*h)->CardShown();
  }
  void Show() override {
    // A refused interstitial just returns, with no event; the rewarded one reports a failure
    // instead.
    if (!CanShowAd()) return;
    shown = true;
    HouseAdverts& house = **house_.lock();
    house.showingInterstitial_ = this;
    house.OpenCard(CardKind::Interstitial, content);
  }
  void Destroy() override {
    destroyed = true;
    if (auto h = house_.lock()) (*h)->Forget(this);
  }
  std::string ResponseInfo() const override { return response_; }

  bool shown = false;
  bool destroyed = false;
  int content;
  std::shared_ptr<int> token = std::make_shared<int>(0);

 private:
  std::weak_ptr<HouseAdverts*> house_;
  std::string response_;
};

class HouseAdverts::Rewarded final : public engine::RewardedAd {
 public:
  Rewarded(HouseAdverts& house, std::string response, int content)
      : content(content), house_(house.self_), response_(std::move(response)) {}
  ~Rewarded() override {
    if (auto h = house_.lock()) (*h)->Forget(this);
  }
  bool CanShowAd() const override {
    auto h = house_.lock();
    return h && !shown && !destroyed && !(*h)->CardShown();
  }
  void Show(std::function<void(const engine::AdReward&)> reward) override {
    auto h = house_.lock();
    if (!h) return;
    HouseAdverts& house = **h;
    if (!CanShowAd()) {
      // The refusal goes out as an event, so a game waiting for the reward learns that no card
      // opened. `reward` is dropped unused.
      house.Raise(Event(&RewardedAd::OnAdFullScreenContentFailed, engine::AdError{kBusyText}));
      return;
    }
    shown = true;
    onReward = std::move(reward);
    house.showingRewarded_ = this;
    house.OpenCard(CardKind::Rewarded, content);
    house.Raise(Event(&RewardedAd::OnAdFullScreenContentOpened));
    house.Raise(Event(&RewardedAd::OnAdImpressionRecorded));
  }
  void Destroy() override {
    destroyed = true;
    if (auto h = house_.lock()) (*h)->Forget(this);
  }
  std::string ResponseInfo() const override { return response_; }

  // One of the game's handlers as an event for the queue, run from a copy: it may free this handle.
  template <class Handler, class... Args>
  std::function<void()> Event(Handler RewardedAd::*member, Args... args) {
    std::weak_ptr<int> me = token;
    return [this, me, member, args...] {
      if (me.expired()) return;
      // The handler is read when the event runs, not when it is raised, so one the game sets in
      // between is still used.
      Handler handler = this->*member;
      if (handler) handler(args...);
    };
  }
  // Pays kRewardAmount of kRewardType through the callback given to Show, copied first because the
  // game may free this handle inside it.
  std::function<void()> RewardEvent() {
    std::weak_ptr<int> me = token;
    return [this, me] {
      if (me.expired()) return;
      auto handler = onReward;
      if (handler) handler(engine::AdReward{kRewardAmount, kRewardType});
    };
  }

  bool shown = false;
  bool destroyed = false;
  int content;
  std::function<void(const engine::AdReward&)> onReward;
  std::shared_ptr<int> token = std::make_shared<int>(0);

 private:
  std::weak_ptr<HouseAdverts*> house_;
  std::string response_;
};

// ---------------------------------------------------------------- the service

HouseAdverts& HouseAdverts::Install(engine::Runtime& runtime, engine::AdFill fill) {
  return runtime.KeptRoot().AddChild("HouseAdverts").Add<HouseAdverts>(fill);
}

HouseAdverts::~HouseAdverts() {
  // Unregisters only itself: a service put in place since then stays.
  if (engine::Adverts::Service() == this) engine::Adverts::Use(nullptr);
}

void HouseAdverts::OnCreated() {
  // Handles hold weak references to this shared pointer. It owns just a pointer to the service,
  // not the service itself.
  self_ = std::make_shared<HouseAdverts*>(this);
  BuildNodes();
  // Registered last, because CreateBanner and OpenCard use the nodes without checking that they
  // exist.
  engine::Adverts::Use(this);
}

void HouseAdverts::OnDestroyed() {
  // The handles the game still holds go quiet; the nodes go with the runtime's kept nodes.
  self_.reset();
  // Loads still waiting are dropped unanswered.
  loads_.clear();
  events_.clear();
  // CloseCard is not run here, so the hold that a showing card has on the game must be lifted
  // separately.
  if (card_ != CardKind::None) engine::Runtime::Current().SetCovered(false);
  if (engine::Adverts::Service() == this) engine::Adverts::Use(nullptr);
}

bool HouseAdverts::CardShown() const { return card_ != CardKind::None; }

void HouseAdverts::Initialize(std::function<void()> onInitialized) {
  if (onInitialized) Raise(std::move(onInitialized));
}

engine::AdSize HouseAdverts::AnchoredAdaptiveBannerSizeFullWidth() {
  // The tall canvas's width: on a wide canvas the strip keeps it, under the menus or in the game's column.
  return {engine::Runtime::Current().Options().canvasSize.x, kBannerHeight};
}

std::unique_ptr<engine::BannerView> HouseAdverts::CreateBanner(const std::string&, engine::AdSize size,
                                                               engine::AdPosition) {
  auto banner = std::make_unique<Banner>(*this);
  // The newest banner takes the strip. An older one may live on, but its Show and Hide no longer
  // affect what is seen, and its Forget leaves the strip alone.
  shownBanner_ = banner.get();
  banner_->layout.size = {size.width, size.height};
  ShowBanner();
  return banner;
}

std::string HouseAdverts::Response(const std::string& unitId, int content) const {
  return "house advert \"" + std::string(ContentAt(content).title.english) + "\" for " + unitId;
}

void HouseAdverts::LoadInterstitial(const std::string& unitId, const engine::AdRequest&, InterstitialLoaded done) {
  const engine::AdFill fill = fill_;
  const int content = NextContent();
  // The queue belongs to the service and is cleared in OnDestroyed, so the answer can use `this`
  // without a token. Ownership of the new handle passes to `done`.
  loads_.push_back({kLoadSeconds, [this, fill, content, unitId, done = std::move(done)] {
                      switch (fill) {
                        case engine::AdFill::Fill:
                          done(std::make_unique<Interstitial>(*this, Response(unitId, content), content), std::nullopt);
                          break;
                        // No fill is a null advert without an error, so the caller must test the
                        // pointer and not just the error.
                        case engine::AdFill::NoFill: done(nullptr, std::nullopt); break;
                        case engine::AdFill::Fail: done(nullptr, engine::AdError{kFailText}); break;
                      }
                    }});
}

void HouseAdverts::LoadRewarded(const std::string& unitId, const engine::AdRequest&, RewardedLoaded done) {
  const engine::AdFill fill = fill_;
  const int content = NextContent();
  loads_.push_back({kLoadSeconds, [this, fill, content, unitId, done = std::move(done)] {
                      switch (fill) {
                        case engine::AdFill::Fill:
                          done(std::make_unique<Rewarded>(*this, Response(unitId, content), content), std::nullopt);
                          break;
                        case engine::AdFill::NoFill: done(nullptr, std::nullopt); break;
                        case engine::AdFill::Fail: done(nullptr, engine::AdError{kFailText}); break;
                      }
                    }});
}

void HouseAdverts::Raise(std::function<void()> event) {
  if (eventsOnFrames_) {
    events_.push_back(std::move(event));
  } else {
    // Run at once, a handler may free its handle or close the card before the raising method
    // continues.
    event();
  }
}

void HouseAdverts::OnFrame(float dt) {
  // Loads answer in the frame their time is up; an answer may ask for more loads, which wait their own time.
  std::vector<Load> due;
  for (auto it = loads_.begin(); it != loads_.end();) {
    it->left -= dt;
    // The tolerance absorbs rounding left by the float steps. With frames of 0.125 s, a load of
    // 0.5 s answers in the fourth.
    if (it->left <= 1e-9) {
      // Due loads leave the queue before any is answered: an answer may push to loads_, which
      // would invalidate the iterator. Those due together keep their request order.
      due.push_back(std::move(*it));
      it = loads_.erase(it);
    } else {
      ++it;
    }
  }
  for (Load& load : due) load.answer();

  // The strip stays up while the player picks another language: its texts follow.
  if (banner_ && banner_->ActiveSelf() && LanguageNow() != bannerLanguage_) ShowBanner();

  if (card_ != CardKind::None) {
    cardTime_ += dt;
    UpdateCard();
    // UpdateCard may have run the reward handler at once, and that may have destroyed the advert
    // and closed its card, so card_ is tested again.
    if (closeActive_ && card_ != CardKind::None && engine::Runtime::Current().KeyDown("escape")) CloseCard(true);
  }

  std::vector<std::function<void()>> batch;
  // Swapping first lets handlers raise further events without disturbing this loop; those wait for
  // the next frame. Events queued earlier in this call, such as the reward, run now.
  batch.swap(events_);
  for (auto& event : batch) event();
}

// ---------------------------------------------------------------- nodes

void HouseAdverts::BuildNodes() {
  // The strip and the card become siblings of this component's node, which therefore must have a
  // parent.
  Node& top = *node().Parent();

  Node& banner = top.AddChild("Banner");
  // Anchor and pivot are both at the bottom middle: the strip stands on the bottom edge, and
  // CreateBanner can change its size without moving it off.
  banner.layout.anchorMin = banner.layout.anchorMax = {0.5f, 0};
  banner.layout.pivot = {0.5f, 0};
  banner.layout.size = {1080, kBannerHeight};
  // A strip, not a control: it takes no taps from the game.
  auto& strip = banner.Add<engine::Image>();
  strip.color = kBannerFill;
  strip.outlineColor = kBannerLine;
  strip.outlineWidth = 3;
  strip.catchesTaps = false;
  Badge(banner, {-440, 30});
  theme::Picture(banner, "Picture", "star", {-440, -32}, 56, theme::kAccent);
  bannerTitle_ = &Label(banner, "Title", "", {80, 28}, {760, 56}, theme::kSmallSize + 2, theme::kText, true,
                        engine::TextAlign::Left);
  bannerText_ = &Label(banner, "Text", "", {80, -30}, {760, 48}, theme::kSmallSize - 6, theme::kMutedText, false,
                       engine::TextAlign::Left);
  banner.SetActive(false);
  banner_ = &banner;

  Node& advert = top.AddChild("Advert");
  advert.Fill();
  // The backdrop takes every tap that misses the card's own controls: the game beneath gets none.
  auto& backdrop = advert.Add<engine::Image>();
  backdrop.color = kCardBackdrop;
  backdrop.catchesTaps = true;
  Badge(advert, {-440, kTopRowY});

  Node& card = theme::Panel(advert, "Card", {0, 20}, kCardSize, theme::kSurface, theme::kCornerRadius);
  // The whole card is the click target; the plate and the action pill let taps through to it. Only
  // a rewarded advert reports the click.
  card.Add<engine::Button>().onClick.Add(this, [](HouseAdverts& ads) {
    if (ads.showingRewarded_) ads.Raise(ads.showingRewarded_->Event(&engine::RewardedAd::OnAdClicked));
  });
  Node& plate = theme::Panel(card, "Plate", {0, 250}, {420, 420}, theme::kSurfaceAlt, 210);
  plate.Get<engine::Image>()->shape = engine::Shape::Circle;
  plate.Get<engine::Image>()->catchesTaps = false;
  cardPicture_ = &theme::Picture(card, "Picture", "star", {0, 250}, 260, theme::kPrimary);
  cardTitle_ = &Label(card, "Title", "", {0, -55}, {820, 160}, theme::kHeadingSize - 8, theme::kText, true);
  cardText_ = &Label(card, "Text", "", {0, -215}, {780, 110}, theme::kBodySize - 6, theme::kMutedText);
  Node& cta = theme::Panel(card, "Action", {0, -390}, {560, 130}, theme::kPrimary, 65);
  cta.Get<engine::Image>()->catchesTaps = false;
  Label(cta, "Text", kAction, {0, 0}, {560, 130}, theme::kButtonTextSize - 4, theme::kOnPrimary, true);

  // The text ends at 120 + 220 = 340 and the close button starts at 440 - 60 = 380, so the two do
  // not touch.
  countdown_ = &Label(advert, "Countdown", "", {120, kTopRowY}, {440, 90}, theme::kBodySize, theme::kOnPrimary, true,
                      engine::TextAlign::Right);
  close_ = &theme::IconButton(advert, "Close", "close", {440, kTopRowY}, {120, 120}, theme::kText, theme::kSurface);
  close_->onClick.Add(this, [](HouseAdverts& ads) {
    if (ads.closeActive_) ads.CloseCard(true);
  });
  engine::Button& skip = theme::SecondaryButton(advert, "Skip", Say(kSkip), {0, -760}, {760, 120});
  theme::ButtonText(skip).fontSize = theme::kBodySize - 4;
  // Skipping closes the card before the countdown has raised the reward event, so the game gets
  // the closed event and no reward.
  skip.onClick.Add(this, [](HouseAdverts& ads) {
    if (ads.card_ == CardKind::Rewarded && !ads.closeActive_) ads.CloseCard(true);
  });
  skip_ = &skip.node();
  advert.SetActive(false);
  advert_ = &advert;
}

// Brings the strip in line with the banner that owns it, texts included. Load answers, Show, Hide,
// Destroy and a change of language all end here.
void HouseAdverts::ShowBanner() {
  if (!banner_) return;
  const bool visible = shownBanner_ && shownBanner_->Visible();
  if (visible) {
    const Content& c = ContentAt(shownBanner_->content);
    bannerTitle_->text = Say(c.title);
    bannerText_->text = Say(c.text);
    bannerLanguage_ = LanguageNow();
    theme::Required<engine::Label>(*banner_, "Badge/Text").text = Say(kAdBadge);
    theme::Required<engine::Image>(*banner_, "Picture").picture = c.picture;
  }
  banner_->SetActive(visible);
}

void HouseAdverts::OpenCard(CardKind kind, int content) {
  const Content& c = ContentAt(content);
  cardTitle_->text = Say(c.title);
  cardText_->text = Say(c.text);
  // The language may have changed since the card was built.
  theme::Required<engine::Label>(*advert_, "Badge/Text").text = Say(kAdBadge);
  theme::Required<engine::Label>(*skip_, "Text").text = Say(kSkip);
  cardPicture_->picture = c.picture;
  card_ = kind;
  cardTime_ = 0;
  // On a rewarded card a leftover true would block the skip button and make UpdateCard return
  // without paying when the time is up.
  closeActive_ = false;
  // Filled in before the card is activated, so it comes up already reading 3 or 5 seconds, with
  // the right buttons.
  UpdateCard();
  advert_->SetAsLastSibling();
  advert_->SetActive(true);
  engine::Runtime::Current().SetCovered(true);
}

void HouseAdverts::UpdateCard() {
  if (card_ == CardKind::Interstitial) {
    const double left = kCloseAfterSeconds - cardTime_;
    closeActive_ = left <= 1e-9;
    countdown_->text = closeActive_ ? " " : CountdownText(kCloseIn, left);
    // An interstitial's close button is in view from the start but inert until the time is up: at
    // 1.2 s, 1.8 s are left and the text reads 2.
    close_->SetInteractable(closeActive_);
    close_->node().SetActive(true);
    skip_->SetActive(false);
    return;
  }
  const double left = kRewardAfterSeconds - cardTime_;
  if (left > 1e-9) {
    countdown_->text = CountdownText(kRewardIn, left);
    close_->node().SetActive(false);
    skip_->SetActive(true);
    return;
  }
  if (closeActive_) return;
  // The reward is earned once, in the frame the countdown runs out.
  closeActive_ = true;
  countdown_->text = Say(kRewardEarned);
  close_->SetInteractable(true);
  close_->node().SetActive(true);
  skip_->SetActive(false);
  // Raised after the state is set, since a handler run at once may destroy the advert and close
  // the card from inside this call.
  if (showingRewarded_) Raise(showingRewarded_->RewardEvent());
}

void HouseAdverts::CloseCard(bool tellTheGame) {
  if (card_ == CardKind::None) return;
  // Cleared first, so a closed handler that destroys its advert and comes back here through Forget
  // returns at the check above.
  card_ = CardKind::None;
  closeActive_ = false;
  advert_->SetActive(false);
  engine::Runtime::Current().SetCovered(false);
  if (tellTheGame && showingInterstitial_) {
    Interstitial* ad = showingInterstitial_;
    std::weak_ptr<int> me = ad->token;
    Raise([ad, me] {
      if (me.expired()) return;
      // A copy, because the handler may free the advert that holds the original.
      auto handler = ad->OnAdFullScreenContentClosed;
      if (handler) handler();
    });
  }
  if (tellTheGame && showingRewarded_) Raise(showingRewarded_->Event(&engine::RewardedAd::OnAdFullScreenContentClosed));
  showingInterstitial_ = nullptr;
  showingRewarded_ = nullptr;
}

void HouseAdverts::Forget(const Banner* banner) {
  if (shownBanner_ != banner) return;
  shownBanner_ = nullptr;
  ShowBanner();
}

void HouseAdverts::Forget(const Interstitial* ad) {
  // The game let the advert go itself, so the card closes without a closed event; an advert that
  // is not on show changes nothing.
  if (showingInterstitial_ == ad) CloseCard(false);
}

void HouseAdverts::Forget(const Rewarded* ad) {
  if (showingRewarded_ == ad) CloseCard(false);
}

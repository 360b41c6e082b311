// The recording advert service: calls as text, loads answered on request, adverts played by the test.
#include "engine/RecordingAdverts.h"

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {

// Records requests such as loads and shows as text in `calls`, and queues load callbacks until the
// test answers them. An answer hands the game an owned handle; the service keeps just a raw
// pointer, listed by the handle's constructor and taken out by its destructor. Handles reach back
// through a weak pointer to `self_`, so one that outlives the service still works but records
// nothing. The test then plays a handle by calling its event methods, which run the handlers the
// game set.
const char* OnOff(bool b) { return b ? "true" : "false"; }

// Whole numbers keep the text easy to match in Count: {1080, 150} gives "1080x150". A fraction is
// cut off, not rounded.
std::string SizeText(AdSize s) {
  return std::to_string(static_cast<int>(s.width)) + "x" + std::to_string(static_cast<int>(s.height));
}

// Runs a handler from a copy: the handler may free the object that holds it.
template <class F, class... Args>
void Raise(const F& handler, Args&&... args) {
  if (!handler) return;
  F copy = handler;
  copy(std::forward<Args>(args)...);
}

}  // namespace

// Handles lock weak copies of this shared cell. It expires with the service, so a late handle gets
// a failed lock() instead of a dangling address. Copying is deleted, which keeps the stored `this`
// valid.
RecordingAdverts::RecordingAdverts() : self_(std::make_shared<RecordingAdverts*>(this)) {}

RecordingAdverts::~RecordingAdverts() = default;

template <class T>
void RecordingAdverts::Forget(std::vector<T*>& list, T* item) {
  // Erasing keeps the order of the rest, so back() is still the newest handle left.
  std::erase(list, item);
}

int RecordingAdverts::Count(const std::string& call) const {
  // Compares whole texts: "LoadInterstitial" does not count "LoadInterstitial UNIT".
  return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

// Once the newest handle is freed, the one made before it is returned. A handle that was destroyed
// but not freed still counts.
RecordingAdverts::Banner* RecordingAdverts::banner() const { return banners_.empty() ? nullptr : banners_.back(); }
RecordingAdverts::Interstitial* RecordingAdverts::interstitial() const {
  return interstitials_.empty() ? nullptr : interstitials_.back();
}
RecordingAdverts::Rewarded* RecordingAdverts::rewarded() const {
  return rewardeds_.empty() ? nullptr : rewardeds_.back();
}

void RecordingAdverts::Initialize(std::function<void()> onInitialized) {
  Record("Initialize");
  // Runs before Initialize returns, but after the record, so "Initialize" precedes whatever the
  // callback asks for.
  Raise(onInitialized);
}

void RecordingAdverts::SetRequestConfiguration(const RequestConfiguration& configuration) {
  std::string ids;
  for (const std::string& id : configuration.testDeviceIds) ids += (ids.empty() ? "" : ",") + id;
  Record("SetRequestConfiguration " + ids);
}

void RecordingAdverts::SetiOSAppPauseOnBackground(bool pause) {
  Record(std::string("SetiOSAppPauseOnBackground ") + OnOff(pause));
}

void RecordingAdverts::SetRaiseAdEventsOnMainThread(bool onMainThread) {
  Record(std::string("SetRaiseAdEventsOnMainThread ") + OnOff(onMainThread));
}

AdSize RecordingAdverts::AnchoredAdaptiveBannerSizeFullWidth() {
  Record("AnchoredAdaptiveBannerSizeFullWidth");
  return bannerSize;
}

std::unique_ptr<BannerView> RecordingAdverts::CreateBanner(const std::string& unitId, AdSize size,
                                                           AdPosition position) {
  // Bottom is the one position written out, as in "CreateBanner UNIT 1080x150 Bottom"; another
  // position adds nothing.
  Record("CreateBanner " + unitId + " " + SizeText(size) + (position == AdPosition::Bottom ? " Bottom" : ""));
  return std::make_unique<Banner>(*this);
}

void RecordingAdverts::LoadInterstitial(const std::string& unitId, const AdRequest&, InterstitialLoaded done) {
  Record("LoadInterstitial " + unitId);
  interstitialLoads_.push_back(std::move(done));
}

void RecordingAdverts::LoadRewarded(const std::string& unitId, const AdRequest&, RewardedLoaded done) {
  Record("LoadRewarded " + unitId);
  rewardedLoads_.push_back(std::move(done));
}

bool RecordingAdverts::AnswerInterstitial() {
  if (interstitialLoads_.empty()) return false;
  // Taken off the queue before it runs, so a callback that loads again joins the end and waits for
  // its own answer.
  InterstitialLoaded done = std::move(interstitialLoads_.front());
  interstitialLoads_.pop_front();
  // `fill` is read now, not when the load was asked for. NoFill and Fail both pass a null handle;
  // the error text tells them apart.
  switch (fill) {
    case AdFill::Fill: done(std::make_unique<Interstitial>(*this), std::nullopt); break;
    case AdFill::NoFill: done(nullptr, std::nullopt); break;
    case AdFill::Fail: done(nullptr, AdError{failText}); break;
  }
  return true;
}

bool RecordingAdverts::AnswerRewarded() {
  if (rewardedLoads_.empty()) return false;
  RewardedLoaded done = std::move(rewardedLoads_.front());
  // The same order as for interstitials, on a separate queue but with the same `fill` and
  // `failText`.
  rewardedLoads_.pop_front();
  switch (fill) {
    case AdFill::Fill: done(std::make_unique<Rewarded>(*this), std::nullopt); break;
    case AdFill::NoFill: done(nullptr, std::nullopt); break;
    case AdFill::Fail: done(nullptr, AdError{failText}); break;
  }
  return true;
}

// ---------------------------------------------------------------- banner

RecordingAdverts::Banner::Banner(RecordingAdverts& owner) : owner_(owner.self_) { owner.banners_.push_back(this); }

RecordingAdverts::Banner::~Banner() {
  if (auto o = owner_.lock()) Forget((*o)->banners_, this);
}

void RecordingAdverts::Banner::LoadAd(const AdRequest&) {
  if (auto o = owner_.lock()) (*o)->Record("Banner.LoadAd");
}

void RecordingAdverts::Banner::Show() {
  shown = true;
  if (auto o = owner_.lock()) (*o)->Record("Banner.Show");
}

void RecordingAdverts::Banner::Hide() {
  shown = false;
  if (auto o = owner_.lock()) (*o)->Record("Banner.Hide");
}

void RecordingAdverts::Banner::Destroy() {
  // Marks the handle but does not free it; its owner does that, and until then banner() still
  // returns it.
  destroyed = true;
  shown = false;
  if (auto o = owner_.lock()) (*o)->Record("Banner.Destroy");
}

// ---------------------------------------------------------------- interstitial

RecordingAdverts::Interstitial::Interstitial(RecordingAdverts& owner) : owner_(owner.self_), response_(owner.response) {
  // `response_` was copied above, so changing `response` later affects later adverts, not this
  // one.
  owner.interstitials_.push_back(this);
}

RecordingAdverts::Interstitial::~Interstitial() {
  if (auto o = owner_.lock()) Forget((*o)->interstitials_, this);
}

void RecordingAdverts::Interstitial::Show() {
  shown = true;
  if (auto o = owner_.lock()) (*o)->Record("Interstitial.Show");
}

void RecordingAdverts::Interstitial::Destroy() {
  // Flag and record come before the throw, so a test of the failing path still sees both. Without
  // the service there is no text to throw, and Destroy returns normally.
  destroyed = true;
  auto o = owner_.lock();
  if (o) (*o)->Record("Interstitial.Destroy");
  if (o && !(*o)->destroyThrows.empty()) throw std::runtime_error((*o)->destroyThrows);
}

void RecordingAdverts::Interstitial::Close() { Raise(OnAdFullScreenContentClosed); }

// ---------------------------------------------------------------- rewarded

RecordingAdverts::Rewarded::Rewarded(RecordingAdverts& owner) : owner_(owner.self_), response_(owner.response) {
  owner.rewardeds_.push_back(this);
}

RecordingAdverts::Rewarded::~Rewarded() {
  if (auto o = owner_.lock()) Forget((*o)->rewardeds_, this);
}

void RecordingAdverts::Rewarded::Show(std::function<void(const AdReward&)> onReward) {
  shown = true;
  // Kept for Earn, which does nothing before the first Show.
  onReward_ = std::move(onReward);
  if (auto o = owner_.lock()) (*o)->Record("Rewarded.Show");
}

void RecordingAdverts::Rewarded::Destroy() {
  destroyed = true;
  if (auto o = owner_.lock()) (*o)->Record("Rewarded.Destroy");
}

void RecordingAdverts::Rewarded::Earn(double amount, const std::string& type) {
  // The handler is not cleared, so two calls give two rewards.
  Raise(onReward_, AdReward{amount, type});
}
void RecordingAdverts::Rewarded::Open() { Raise(OnAdFullScreenContentOpened); }
void RecordingAdverts::Rewarded::Impression() { Raise(OnAdImpressionRecorded); }
void RecordingAdverts::Rewarded::Click() { Raise(OnAdClicked); }
void RecordingAdverts::Rewarded::Paid(std::int64_t value, const std::string& currencyCode) {
  Raise(OnAdPaid, AdValue{value, currencyCode});
}
void RecordingAdverts::Rewarded::Close() { Raise(OnAdFullScreenContentClosed); }
void RecordingAdverts::Rewarded::FailToOpen(const std::string& error) {
  // `shown` stays as Show left it, so CanShowAd does not turn true again after a failed opening.
  Raise(OnAdFullScreenContentFailed, AdError{error});
}

}  // namespace engine

// The advertising manager over a recording service: start, the occasional-interstitial count, loads and their
// failures, the rewarded advert's reward and events, and a manager that is gone before its answers arrive.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Harness.h"
#include "engine/Log.h"
#include "engine/RecordingAdverts.h"
#include "services/AdManager.h"

namespace {

using engine::AdFill;
using engine::LogLevel;

// Level and text must both match exactly. Each match adds 1, so an expected count of 1 also proves
// that the line was not logged twice.
int Logged(LogLevel level, const std::string& text) {
  int n = 0;
  for (const engine::LogEntry& e : engine::Log::Recent()) n += e.level == level && e.text == text;
  return n;
}

class Manager : public ::testing::Test {
 protected:
  // Declared before the harness, so it is destroyed after it: the harness is given a plain pointer
  // to this service and may use it while shutting down.
  engine::RecordingAdverts service;
  std::unique_ptr<testing_support::GameHarness> h;

  // The log is cleared before the scene loads, so the counts in the tests include the lines
  // written by the manager's start. After the final step the start's two full-screen loads are
  // requested but still unanswered, which lets each test choose when and how they are answered.
  Manager() {
    engine::Log::Clear();
    auto options = testing_support::HarnessOptions::Bare();
    options.adverts = &service;
    h = std::make_unique<testing_support::GameHarness>(options);
    h->runtime().RegisterScene("Ads", [](engine::Node& root) {
      auto& ads = root.AddChild("AdManager").Add<AdManager>();
      ads.android_BannerAdId = "banner-unit";
      ads.android_IntertitialAdId = "interstitial-unit";
      ads.android_RewardVideoAdId = "rewarded-unit";
      ads.testDeviceId1 = "00112233445566778899AABBCCDDEEFF";
      ads.testDeviceId2 = "FFEEDDCCBBAA99887766554433221100";
    });
    h->runtime().RegisterScene("Empty", [](engine::Node&) {});
    h->runtime().LoadSceneNow("Ads");
    h->Step();
  }

  // Valid only while a scene with a manager is loaded; once the "Empty" scene has replaced it,
  // Instance is null.
  AdManager& ads() { return *AdManager::Instance; }
  // Answers the start's loads, so both full-screen adverts are ready.
  void Ready() {
    // A failed assertion here leaves only this helper, and the calling test carries on.
    ASSERT_TRUE(service.AnswerInterstitial());
    ASSERT_TRUE(service.AnswerRewarded());
  }
};

TEST_F(Manager, StartConfiguresTheServiceThenLoadsBannerInterstitialAndRewardedWithTheBannerHidden) {
  const std::vector<std::string> expected = {
      "Initialize",
      "SetRequestConfiguration 00112233445566778899AABBCCDDEEFF,FFEEDDCCBBAA99887766554433221100",
      "SetiOSAppPauseOnBackground true",
      "SetRaiseAdEventsOnMainThread true",
      "AnchoredAdaptiveBannerSizeFullWidth",
      "CreateBanner banner-unit 1080x150 Bottom",
      "Banner.LoadAd",
      "Banner.Hide",
      "LoadInterstitial interstitial-unit",
      "LoadRewarded rewarded-unit",
  };
  // The whole list is compared, so a changed order or an extra call fails as well as a missing
  // one.
  EXPECT_EQ(service.calls, expected);
  for (const char* line :
       {"Loading banner ad.", "Hide Banner Ad", "Loading the interstitial ad.", "Loading rewarded ad."})
    EXPECT_EQ(Logged(LogLevel::Info, line), 1) << line;

  ads().ShowBannerAd();
  EXPECT_TRUE(service.banner()->shown);
  EXPECT_EQ(Logged(LogLevel::Info, "Show Banner Ad"), 1);
  ads().HideBannerAd();
  EXPECT_FALSE(service.banner()->shown);
  // The first of the two hides came from the start, the second from the call above.
  EXPECT_EQ(Logged(LogLevel::Info, "Hide Banner Ad"), 2);
}

// Loading "Two" replaces the fixture's scene, so its first manager becomes the instance and the
// second is the rejected one. Counts of 1 instead of 2 show that the rejected manager never
// reached the service.
TEST_F(Manager, ASecondManagerThatTheSingleInstanceRejectsAsksTheServiceForNothing) {
  h->runtime().RegisterScene("Two", [](engine::Node& root) {
    root.AddChild("First").Add<AdManager>();
    root.AddChild("Second").Add<AdManager>();
  });
  // The fixture's own manager has already initialized the service, and its calls must not be
  // counted here.
  service.calls.clear();
  h->runtime().LoadSceneNow("Two");
  h->Step();
  EXPECT_EQ(service.Count("Initialize"), 1);
  EXPECT_EQ(service.Count("LoadRewarded "), 1);
}

// One call with a known draw: counter is the value before it, r the draw passed in, and ready says
// whether the loads were answered first. shows and counterAfter are the expected results.
struct ChanceCase {
  const char* name;
  int counter;
  int r;
  bool ready;
  bool shows;
  int counterAfter;
};

class Chance : public Manager, public ::testing::WithParamInterface<ChanceCase> {};

// Passing the draw in keeps the result repeatable. From counter 5, a draw of 69 shows the advert
// and resets the counter to 0, while 70 shows nothing and moves it to 6.
TEST_P(Chance, OccasionalInterstitialCountsItsChancesAndShowsOnlyFromTheSixthWithSeventyPercent) {
  const ChanceCase& c = GetParam();
  if (c.ready) Ready();
  ads().adShowCounter = c.counter;
  ads().ShowInterstitialAdWithLowPriority(c.r);
  EXPECT_EQ(service.Count("Interstitial.Show"), c.shows ? 1 : 0);
  EXPECT_EQ(ads().adShowCounter, c.counterAfter);
  // A failed draw always raises the counter, so 0 afterwards means the draw succeeded, even when
  // no advert was ready. Only that combination logs the error.
  const bool drewAShow = c.counterAfter == 0;
  EXPECT_EQ(Logged(LogLevel::Error, "Interstitial ad is not ready yet."), drewAShow && !c.ready ? 1 : 0);
  EXPECT_EQ(Logged(LogLevel::Info, "Showing interstitial ad."), c.shows ? 1 : 0);
}

// The cases sit on both sides of each limit: counter 4 against 5, and draw 69 against 70. The last
// one shows that a successful draw uses up the count even with nothing loaded.
INSTANTIATE_TEST_SUITE_P(Counter, Chance,
                         ::testing::Values(ChanceCase{"FourNeverShows", 4, 0, true, false, 5},
                                           ChanceCase{"FiveWith69Shows", 5, 69, true, true, 0},
                                           ChanceCase{"FiveWith70Waits", 5, 70, true, false, 6},
                                           ChanceCase{"GrowsPastFiveWhileTheDrawFails", 9, 99, true, false, 10},
                                           ChanceCase{"NotReadyStillResets", 5, 0, false, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// An empty destroyThrows means that destroying the advert succeeds; otherwise it is the text of
// the exception thrown.
struct CloseCase {
  const char* name;
  std::string destroyThrows;
};

class InterstitialClose : public Manager, public ::testing::WithParamInterface<CloseCase> {};

// Runs once with a normal destroy and once with a throwing one. In both cases the closed advert
// must be released and the next load requested, so an exception cannot stop the supply of adverts.
TEST_P(InterstitialClose, ClosingLoadsTheNextWhichTheNextShowShows) {
  service.destroyThrows = GetParam().destroyThrows;
  Ready();
  EXPECT_EQ(Logged(LogLevel::Info, "Interstitial ad loaded with response : test response"), 1);
  ads().ShowInterstitialAd();
  EXPECT_EQ(Logged(LogLevel::Info, "Showing interstitial ad."), 1);
  service.interstitial()->Close();
  EXPECT_EQ(service.Count("Interstitial.Destroy"), 1);
  EXPECT_EQ(service.interstitial(), nullptr) << "the closed advert is let go";
  if (!GetParam().destroyThrows.empty()) {
    // The prefix and the exception text are joined without a space, giving "interstitial exhandle
    // already gone".
    EXPECT_EQ(Logged(LogLevel::Info, "interstitial ex" + GetParam().destroyThrows), 1);
  }
  // One load from the start and one from the close.
  EXPECT_EQ(service.Count("LoadInterstitial interstitial-unit"), 2);

  ads().ShowInterstitialAd();
  EXPECT_EQ(Logged(LogLevel::Error, "Interstitial ad is not ready yet."), 1) << "the next one is still loading";
  ASSERT_TRUE(service.AnswerInterstitial());
  ads().ShowInterstitialAd();
  // Three shows were requested, but the middle one came while the load was unanswered and only
  // logged an error.
  EXPECT_EQ(service.Count("Interstitial.Show"), 2);
}

INSTANTIATE_TEST_SUITE_P(Destroy, InterstitialClose,
                         ::testing::Values(CloseCase{"Clean", ""}, CloseCase{"Throws", "handle already gone"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FailureCase {
  const char* name;
  AdFill fill;
  const char* interstitialLine;
  const char* rewardedLine;
};

class LoadFailure : public Manager, public ::testing::WithParamInterface<FailureCase> {};

// The loads were requested in the fixture's constructor, before fill is set, so fill decides the
// answer and not the request. Ready() still succeeds, since a failure is an answer too.
TEST_P(LoadFailure, IsLoggedAsAnErrorNeverRetriedAndLeavesNothingToShow) {
  const FailureCase& c = GetParam();
  service.fill = c.fill;
  Ready();
  // Gives a delayed retry time to appear before the counts below rule one out.
  h->Wait(2);
  EXPECT_EQ(Logged(LogLevel::Error, c.interstitialLine), 1);
  EXPECT_EQ(Logged(LogLevel::Error, c.rewardedLine), 1);
  EXPECT_EQ(service.WaitingInterstitials() + service.WaitingRewarded(), 0u) << "no load was asked again";
  EXPECT_EQ(service.Count("LoadInterstitial interstitial-unit"), 1);
  EXPECT_EQ(service.Count("LoadRewarded rewarded-unit"), 1);

  ads().ShowInterstitialAd();
  ads().ShowRewardedAd("AddLives");
  EXPECT_EQ(Logged(LogLevel::Error, "Interstitial ad is not ready yet."), 1);
  EXPECT_EQ(Logged(LogLevel::Error, "Rewarded ad is not ready yet."), 1);
  EXPECT_EQ(ads().RewardName, "AddLives") << "the name stays as the caller set it";
  EXPECT_EQ(service.Count("Interstitial.Show") + service.Count("Rewarded.Show"), 0);
}

// With neither an advert nor an error, the interstitial line ends after its colon, while the
// rewarded advert has a separate message for that case.
INSTANTIATE_TEST_SUITE_P(
    Answers, LoadFailure,
    ::testing::Values(FailureCase{"Error", AdFill::Fail,
                                  "interstitial ad failed to load an ad with error : No fill from the test",
                                  "Rewarded ad failed to load an ad with error : No fill from the test"},
                      FailureCase{"NeitherAdNorError", AdFill::NoFill,
                                  "interstitial ad failed to load an ad with error : ",
                                  "Unexpected error: Rewarded load event fired with null ad and null error."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Manager, RewardIsCollectedOnceAHundredthOfASecondAfterItIsEarnedAndClosingLoadsTheNext) {
  Ready();
  EXPECT_EQ(Logged(LogLevel::Info, "Rewarded ad loaded with response : test response"), 1);
  ads().ShowRewardedAd("LevelCoin");
  EXPECT_EQ(Logged(LogLevel::Info, "Showing rewarded ad."), 1);
  service.rewarded()->Earn(1, "reward");
  EXPECT_EQ(Logged(LogLevel::Info, "Rewarded ad granted a reward: 1 reward"), 1);

  // The wait counts from the frame after the callback: 0.008 s is too early, 0.012 s is late enough.
  h->runtime().Step(0.004f);
  h->runtime().Step(0.004f);
  // Until the wait is over the reward is neither logged nor cleared, so RewardName still tells
  // which reward is due.
  EXPECT_EQ(Logged(LogLevel::Info, "RewardName:LevelCoin"), 0);
  EXPECT_EQ(ads().RewardName, "LevelCoin");
  h->runtime().Step(0.004f);
  EXPECT_EQ(Logged(LogLevel::Info, "RewardName:LevelCoin"), 1);
  // Collecting clears the name, so the longer wait that follows must not produce a second log
  // line.
  EXPECT_EQ(ads().RewardName, "");
  h->Wait(1);
  EXPECT_EQ(Logged(LogLevel::Info, "RewardName:LevelCoin"), 1) << "collected once";

  service.rewarded()->Close();
  EXPECT_EQ(Logged(LogLevel::Info, "Rewarded ad full screen content closed."), 1);
  EXPECT_EQ(service.Count("Rewarded.Destroy"), 1);
  // The start's load plus the one requested on closing.
  EXPECT_EQ(service.Count("LoadRewarded rewarded-unit"), 2);
  ASSERT_TRUE(service.AnswerRewarded());
  ads().ShowRewardedAd("AddLives");
  EXPECT_EQ(service.Count("Rewarded.Show"), 2) << "the new one shows";
}

TEST_F(Manager, RewardedEventsAreLoggedAndAFailureToOpenLoadsNothing) {
  Ready();
  ads().ShowRewardedAd("LevelCoin");
  engine::RecordingAdverts::Rewarded& ad = *service.rewarded();
  ad.Open();
  ad.Impression();
  ad.Click();
  ad.Paid(1200, "EUR");
  ad.FailToOpen("no window");
  EXPECT_EQ(Logged(LogLevel::Info, "Rewarded ad full screen content opened."), 1);
  EXPECT_EQ(Logged(LogLevel::Info, "Rewarded ad recorded an impression."), 1);
  EXPECT_EQ(Logged(LogLevel::Info, "Rewarded ad was clicked."), 1);
  EXPECT_EQ(Logged(LogLevel::Info, "Rewarded ad paid 1200 EUR."), 1);
  EXPECT_EQ(Logged(LogLevel::Error, "Rewarded ad failed to open full screen content with error : no window"), 1);
  // Still only the start's load: unlike closing, a failure to open does not request another
  // advert.
  EXPECT_EQ(service.Count("LoadRewarded rewarded-unit"), 1);
}

// The service outlives the manager and still holds the two loads from its start, so both can be
// answered after the scene change. The late adverts must be neither kept nor logged.
TEST_F(Manager, AnswersAndRewardsThatArriveAfterTheManagerIsGoneReachNobody) {
  ads().ShowRewardedAd("LevelCoin");  // nothing loaded yet
  h->runtime().LoadSceneNow("Empty");
  EXPECT_EQ(AdManager::Instance, nullptr);
  EXPECT_EQ(service.Count("Banner.Destroy"), 1) << "the manager let go of its banner";
  // Clears the lines from the start and from the early show, so the final check covers only what
  // the late answers cause.
  engine::Log::Clear();
  ASSERT_TRUE(service.AnswerInterstitial());
  ASSERT_TRUE(service.AnswerRewarded());
  // Longer than the hundredth of a second a reward waits, so a delayed collection would have shown
  // up by now.
  h->Wait(0.1);
  EXPECT_EQ(service.interstitial(), nullptr);
  EXPECT_EQ(service.rewarded(), nullptr);
  EXPECT_TRUE(engine::Log::Recent().empty());
}

}  // namespace

// House adverts through the real scenes: the banner's place, the cards and how they hold the game, and each
// reward with a watched advert and with none.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/RecordingAdverts.h"
#include "engine/Ui.h"
#include "profile/DailyReward.h"
#include "profile/Ticks.h"
#include "services/AdManager.h"

namespace {

using engine::AdFill;
using engine::LogLevel;
using game_test::CellPath;
using game_test::LevelFile;
using game_test::NumberPath;
using game_test::Without;

// Drives the game through its harness and judges adverts by what is visible, what is stored and
// what was logged. HouseAds starts the game with house adverts that load or fail; its tests follow
// the banner, the countdowns and the holding of the game, and Reward runs one tap-watch-check path
// over a table of offers. GoneBeforeTheReward swaps in a recording service, so that a reward can
// be earned and the screen left before it arrives. The log is shared by the whole process and
// matched by exact text, so both option builders clear it before a game starts.
int Logged(LogLevel level, const std::string& text) {
  int n = 0;
  for (const engine::LogEntry& e : engine::Log::Recent()) n += e.level == level && e.text == text;
  return n;
}

// A fixed start time lets the gift cases place the last visit exactly two days earlier.
const engine::UtcTime kStart =
    std::chrono::sys_days{std::chrono::year{2026} / std::chrono::December / 23} + std::chrono::hours{10};

// Evaluated as the argument of the GameTest base, so the log is already empty when the game starts
// and its start-up lines are counted too.
testing_support::HarnessOptions WithHouseAdverts(AdFill fill) {
  engine::Log::Clear();
  testing_support::HarnessOptions options;
  options.houseAdverts = fill;
  options.now = kStart;
  return options;
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap: a control
// that ends at y = 100 is clear of a strip that starts there.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

class HouseAds : public game_test::GameTest {
 protected:
  // TEST_F needs a constructor without arguments, which the default gives; Reward passes the fill
  // of its case instead.
  explicit HouseAds(AdFill fill = AdFill::Fill) : GameTest(WithHouseAdverts(fill)) {}

  // Every control of the scene that the banner's strip lies over where a tap would reach it (the strip takes
  // none): a control that a popup covers there is out of the player's reach with or without the banner.
  std::vector<std::string> ControlsUnderTheBanner() {
    std::vector<std::string> covered;
    const engine::Rect banner = h.Get("Banner").WorldRect();
    std::vector<engine::Selectable*> controls;
    h.runtime().SceneRoot()->CollectInTree(controls);
    for (engine::Selectable* c : controls) {
      const engine::Rect r = c->node().WorldRect();
      // The overlap test must come before the midpoint below, which lies inside both rectangles
      // only when they intersect.
      if (!c->Live() || !Overlap(r, banner)) continue;
      // The middle of the shared area: a control over x 0–100 and a strip over 60–200 share
      // 60–100, so x is 80.
      const engine::Vec2 inside{(std::max(r.min.x, banner.min.x) + std::min(r.max.x, banner.max.x)) / 2,
                                (std::max(r.min.y, banner.min.y) + std::min(r.max.y, banner.max.y)) / 2};
      // The hit test returns some other control, or none, when something lies above this one at
      // that point, and such a control is not reported.
      if (h.runtime().ControlAt(inside) == c) covered.push_back(c->node().PathFromRoot());
    }
    return covered;
  }

  void LoseTheGame() { PlayToGameOver(1); }
  void WinTheGame() { PlayToWin(); }

  // Watches the rewarded card to its end and closes it.
  void Watch() {
    // A failed ASSERT leaves this helper only; the calling test carries on after it.
    ASSERT_TRUE(h.Visible("Advert"));
    EXPECT_EQ(h.Text("Advert/Countdown"), "Reward in 5\u00A0s");
    // A tenth of a second more than the five-second countdown, so the text has changed by the time
    // it is read.
    h.Wait(5.1);
    EXPECT_EQ(h.Text("Advert/Countdown"), "Reward earned");
    h.Tap("Advert/Close");
    EXPECT_FALSE(h.Visible("Advert"));
  }
};

// Visits four places in one run: the game, the settings, the credits and the level list. Comparing
// the covered controls with an empty list, rather than testing a count, makes a failure print
// their paths.
TEST_F(HouseAds, BannerShowsUnderTheNumberPadAndOverTheLevelListWithoutCoveringAControl) {
  Open(LevelFile());
  h.Wait(0.6);
  ASSERT_TRUE(h.Visible("Banner"));
  EXPECT_EQ(ControlsUnderTheBanner(), std::vector<std::string>{});

  h.Tap("Top/Settings");
  EXPECT_FALSE(h.Visible("Banner")) << "the settings screen hides it";
  h.Tap("Settings/More/Credits");
  EXPECT_TRUE(h.Visible("Banner")) << "the credits show it";
  EXPECT_EQ(ControlsUnderTheBanner(), std::vector<std::string>{});

  // Back in the menu after a win the level list opens with the banner still up.
  GameSettings::isMenu = true;
  Config::LoadGame(EGameMode::EASY, 1);
  h.Step(3);
  h.Tap("Top/Back");
  // Outlasts the interstitial's three-second countdown; the back key does not close the card
  // before that.
  h.Wait(3.1);
  h.Key("escape");  // the interstitial that leaving shows
  // Stops here if the card is still up, because it would swallow the taps on the home screen that
  // follow.
  ASSERT_FALSE(h.Visible("Advert"));
  h.Tap("Home/PlayButton");
  ASSERT_TRUE(h.Visible("Levels"));
  ASSERT_TRUE(h.Visible("Banner"));
  EXPECT_EQ(ControlsUnderTheBanner(), std::vector<std::string>{});
  h.Tap("Levels/Top/Back");
  EXPECT_FALSE(h.Visible("Banner")) << "back on the home screen it goes";
}

// Back from a game the strip is still up on the home screen: a language chosen there reaches its texts at once.
TEST_F(HouseAds, BannerFollowsALanguageChosenWhileItShows) {
  Config::LoadGame(EGameMode::EASY, 1);
  h.Step(3);
  h.Tap("Top/Back");
  h.Wait(3.1);
  // Conditional, unlike in the test above: this test is about the banner, so it runs with or
  // without a card.
  if (h.Visible("Advert")) h.Key("escape");  // the interstitial that leaving may show
  ASSERT_TRUE(h.Visible("Banner"));
  // Kept from before the change, so the title only has to differ afterwards and its French wording
  // is not fixed here; the badge is compared with exact texts.
  const std::string english = h.Text("Banner/Title");
  ASSERT_EQ(h.Text("Banner/Badge/Text"), "Ad");
  h.Tap("Home/Top/Language");
  h.Tap("Language/Buttons/fr");
  ASSERT_TRUE(h.Visible("Banner"));
  // One frame is all the banner gets to take over the new language.
  h.Step();
  EXPECT_EQ(h.Text("Banner/Badge/Text"), "Pub");
  EXPECT_NE(h.Text("Banner/Title"), english);
}

// Follows one card along its countdown: 3 at first, 2 after a second, closable after 3.1 seconds
// in all. Taps and the back key are tried before that point to show that neither closes the card
// nor reaches the menu.
TEST_F(HouseAds, InterstitialOverTheMenuClosesOnlyAfterItsCountdownAndTheNextOneLoads) {
  Open(LevelFile());
  h.Wait(0.6);
  h.Tap("Top/Back");
  h.Step();
  ASSERT_EQ(engine::Scenes::ActiveName(), "MainMenu");
  ASSERT_TRUE(h.Visible("Advert"));
  EXPECT_EQ(h.Text("Advert/Countdown"), "Close in 3\u00A0s");
  EXPECT_FALSE(h.TryTap("Home/PlayButton").delivered) << "taps reach only the card";
  h.Wait(1);
  EXPECT_EQ(h.Text("Advert/Countdown"), "Close in 2\u00A0s");
  EXPECT_FALSE(h.TryTap("Advert/Close").delivered) << "not before its countdown";
  h.Key("escape");
  EXPECT_TRUE(h.Visible("Advert")) << "the back key waits for the close button too";
  EXPECT_FALSE(h.Visible("QuitPopup")) << "and the menu beneath never hears it";

  // Together with the second already waited this makes 3.1, just past the countdown of 3.
  h.Wait(2.1);
  h.Key("escape");
  EXPECT_FALSE(h.Visible("Advert"));
  EXPECT_FALSE(h.Visible("QuitPopup"));
  h.Wait(0.6);
  EXPECT_EQ(Logged(LogLevel::Info, "Showing interstitial ad."), 1);
  // Two loads against one showing: the first supplied the card just closed, the second its
  // successor.
  EXPECT_EQ(Logged(LogLevel::Info, "Loading the interstitial ad."), 2);
  // Asks the manager directly, so no second trip through a game is needed to reach an
  // interstitial.
  AdManager::Instance->ShowInterstitialAd();
  h.Step();
  EXPECT_TRUE(h.Visible("Advert")) << "the next one is ready";
}

TEST_F(HouseAds, RewardedCardHoldsTheClockAndTheBoardUntilItCloses) {
  LoseTheGame();
  h.Tap("GameOverPopup/Card/Continue");
  ASSERT_TRUE(h.Visible("Advert"));
  // Read with the card already up, so an equal text later on means that no time was counted in
  // between.
  const std::string clock = h.Text("Info/Clock/Time");
  h.Wait(2);
  EXPECT_EQ(h.Text("Advert/Countdown"), "Reward in 3\u00A0s");
  EXPECT_FALSE(h.TryTap("GameOverPopup/Card/Exit").delivered);
  h.Key("escape");
  EXPECT_TRUE(h.Visible("Advert"));
  EXPECT_EQ(engine::Scenes::ActiveName(), "GameScene") << "the back key did not leave the game";
  // 2 + 3.1 seconds pass the five-second mark while the card stays open, which separates the
  // moment of the grant from the moment of closing.
  h.Wait(3.1);
  EXPECT_FALSE(h.Visible("GameOverPopup")) << "granted while the card is still up";
  EXPECT_EQ(h.Text("Info/Clock/Time"), clock) << "held while the card is up";
  h.Key("escape");
  EXPECT_FALSE(h.Visible("Advert"));
  // Long enough for a clock that shows whole seconds to change.
  h.Wait(2);
  EXPECT_NE(h.Text("Info/Clock/Time"), clock) << "running again on the second chance";
}

// Skips at two of five seconds, then checks both results: the game is still lost, and the next
// offer finds no advert because the reload failed.
TEST_F(HouseAds, RewardedCardSkippedBeforeItsEndGrantsNothingAndAFailedReloadLeavesNoneReady) {
  LoseTheGame();
  h.Tap("GameOverPopup/Card/Continue");
  h.Wait(2);
  // Given while the card is up, so it hits the reload that follows closing and not the advert
  // being shown.
  ASSERT_EQ(h.Script("ads fail"), engine::ScriptRunner::kHeld);
  h.Tap("Advert/Skip");
  EXPECT_FALSE(h.Visible("Advert"));
  h.Wait(1);
  EXPECT_TRUE(h.Visible("GameOverPopup"));
  EXPECT_EQ(h.Text("Info/Mistakes"), "Mistakes :3/3");
  EXPECT_EQ(Logged(LogLevel::Info, "RewardName:AddLives"), 0);
  EXPECT_EQ(Logged(LogLevel::Info, "Rewarded ad full screen content closed."), 1);
  EXPECT_EQ(Logged(LogLevel::Error,
                   "Rewarded ad failed to load an ad with error : Request Error: No house advert could be loaded."),
            1);

  // A second try at the same offer: it must log the refusal and leave the popup usable, which the
  // tap on Exit then proves.
  h.Tap("GameOverPopup/Card/Continue");
  EXPECT_FALSE(h.Visible("Advert"));
  EXPECT_EQ(Logged(LogLevel::Error, "Rewarded ad is not ready yet."), 1);
  h.Tap("GameOverPopup/Card/Exit");
  h.Step(2);
  EXPECT_EQ(engine::Scenes::ActiveName(), "MainMenu") << "the player may still leave";
}

TEST_F(HouseAds, WatchedAdvertWithNoRewardNameGrantsNothing) {
  LoseTheGame();
  AdManager::Instance->RewardName = "";
  // Called on the manager rather than through the popup's Continue, so the name set above is the
  // one in force when the advert ends.
  AdManager::Instance->ShowRewardedAd();
  h.Step();
  Watch();
  h.Wait(0.1);
  // Logged compares whole texts, so a line such as "RewardName:AddLives" would not be counted
  // here.
  EXPECT_EQ(Logged(LogLevel::Info, "RewardName:"), 1);
  EXPECT_TRUE(h.Visible("GameOverPopup"));
}

// Each reward through the control that offers it, with an advert to watch and with none.
class Reward;
// One row of the table: `reach` plays up to the screen with the offer, `offer` is the control to
// tap there, and `check` compares the outcome with whether an advert was watched. `name` becomes
// the end of the test's name.
struct RewardCase {
  const char* name;
  AdFill fill;
  std::function<void(Reward&)> reach;
  const char* offer;
  std::function<void(Reward&, bool watched)> check;
};

// Makes the protected steps of HouseAds public, because the table points to them as members and
// the check functions stand outside the class.
class Reward : public HouseAds, public ::testing::WithParamInterface<RewardCase> {
 protected:
  // GoogleTest sets the parameter before it builds the fixture, so the fill can be chosen before
  // the game starts.
  Reward() : HouseAds(GetParam().fill) {}

 public:
  testing_support::GameHarness& harness() { return h; }
  void Lose() { LoseTheGame(); }
  void Win() { WinTheGame(); }
  // The free-coin screen, from the store of the game scene.
  void FreeCoins() {
    // Fixes the purse at 1000 coins, the amount the expected totals are built on.
    SetProfile(1000, 3);
    Open(LevelFile());
    h.Wait(1);
    h.Tap("Top/Coins");
    h.Tap("Store/Card/FreeCoins");
  }
  // A day and more since the last visit: the menu opens on the gift, here 100 coins.
  void Gift() {
    SetProfile(1000, 3);
    Profile().LastDate = TickTimestamp::Format(kStart - std::chrono::days{2});
    // Must come before the restart, so that the changed last visit is in the stored profile.
    Preference::Instance().SaveData();
    h.RestartAt(kStart);
    // Set after the restart, on the component of the new run, and with a single entry, so the gift
    // is 100 coins whatever the day.
    h.Component<DailyReward>("DailyReward").rewards = {{"Coin", "coin", "Coins", 100, 100}};
    h.Wait(1);
    ASSERT_TRUE(h.Visible("DailyGift"));
  }
};

TEST_P(Reward, IsGrantedOnlyAfterTheAdvertWasWatched) {
  const RewardCase& c = GetParam();
  c.reach(*this);
  h.Tap(c.offer);
  const bool watched = c.fill == AdFill::Fill;
  if (watched) {
    Watch();
  } else {
    EXPECT_FALSE(h.Visible("Advert"));
    EXPECT_EQ(Logged(LogLevel::Error, "Rewarded ad is not ready yet."), 1);
  }
  // Gives a reward time to arrive after the card closes, and a wrongly granted one time to show
  // itself.
  h.Wait(0.1);
  c.check(*this, watched);
}

// A grant takes one mistake back, 3/3 to 2/3, and closes the popup; without an advert both stay as
// they were.
void CheckSecondChance(Reward& t, bool watched) {
  auto& h = t.harness();
  EXPECT_EQ(h.Visible("GameOverPopup"), !watched);
  EXPECT_EQ(h.Text("Info/Mistakes"), watched ? "Mistakes :2/3" : "Mistakes :3/3");
}

void CheckDoubledCoins(Reward& t, bool watched) {
  auto& h = t.harness();
  ASSERT_EQ(h.Visible("X2Collect"), watched);
  // Without the advert there is no collecting popup to read or tap.
  if (!watched) return;
  EXPECT_EQ(h.Text("X2Collect/Card/Amount"), "100");
  h.Tap("X2Collect/Card/Collect");
  EXPECT_EQ(Preference::Instance().DataGame.Coin, 1100);
}

// The 50 coins are in the purse as soon as Collect replaces Watch, before Collect is tapped: 1000
// + 50 = 1050.
void CheckFreeCoins(Reward& t, bool watched) {
  auto& h = t.harness();
  EXPECT_EQ(h.Visible("FreeCoins/Card/Collect"), watched);
  EXPECT_EQ(h.Visible("FreeCoins/Card/Watch"), !watched);
  EXPECT_EQ(Preference::Instance().DataGame.Coin, watched ? 1050 : 1000);
}

// Doubled, the gift pays 2 × 100 on top of 1000. Without an advert it stays open and unpaid, so
// the player can still take it.
void CheckDoubledGift(Reward& t, bool watched) {
  auto& h = t.harness();
  EXPECT_EQ(h.Visible("DailyGift"), !watched);
  EXPECT_EQ(Preference::Instance().DataGame.Coin, watched ? 1200 : 1000);
}

// Four offers, each with an advert and without. GoogleTest needs the names to be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Grants, Reward,
    ::testing::Values(
        RewardCase{"AddLivesWatched", AdFill::Fill, &Reward::Lose, "GameOverPopup/Card/Continue", CheckSecondChance},
        RewardCase{"AddLivesNoAdvert", AdFill::NoFill, &Reward::Lose, "GameOverPopup/Card/Continue", CheckSecondChance},
        RewardCase{"LevelCoinWatched", AdFill::Fill, &Reward::Win, "WinPopup/Card/DoubleCoins", CheckDoubledCoins},
        RewardCase{"LevelCoinNoAdvert", AdFill::NoFill, &Reward::Win, "WinPopup/Card/DoubleCoins", CheckDoubledCoins},
        RewardCase{"CoinsWatched", AdFill::Fill, &Reward::FreeCoins, "FreeCoins/Card/Watch", CheckFreeCoins},
        RewardCase{"CoinsNoAdvert", AdFill::NoFill, &Reward::FreeCoins, "FreeCoins/Card/Watch", CheckFreeCoins},
        RewardCase{"SingleGiftWatched", AdFill::Fill, &Reward::Gift, "DailyGift/Card/Double", CheckDoubledGift},
        RewardCase{"SingleGiftNoAdvert", AdFill::NoFill, &Reward::Gift, "DailyGift/Card/Double", CheckDoubledGift}),
    [](const auto& info) { return std::string(info.param.name); });

// Each reward whose screen is gone, or has moved on, between the watched advert and the reward's arrival: it
// goes to what asked for it, not to the screen that is live in its place. Coins are paid all the same; a second
// chance for a game that is no longer open is dropped, saying so. A recording service lets the test leave the
// screen in that hundredth of a second.
struct RecordingService {
  // Held in a base class listed before GameTest, so the service exists before the game receives
  // its address and is destroyed after the game.
  engine::RecordingAdverts service;
};

class GoneBeforeTheReward;
struct GoneCase {
  const char* name;
  std::function<void(GoneBeforeTheReward&)> reach;
  const char* offer;
  std::function<void(testing_support::GameHarness&)> away;
  // The expected total in the purse, not the amount of the reward.
  int coins;
  bool dropped = false;  // with its one line
};

// Switches scenes directly, with no tap that an open card could catch.
void BackToTheMenu(testing_support::GameHarness& h) { h.runtime().LoadSceneNow("MainMenu"); }

class GoneBeforeTheReward : public RecordingService,
                            public game_test::GameTest,
                            public ::testing::WithParamInterface<GoneCase> {
 protected:
  GoneBeforeTheReward() : GameTest(WithService(service)) {}
  // Static because it runs before the GameTest base exists; it may touch nothing of the fixture
  // except the service passed in.
  static testing_support::HarnessOptions WithService(engine::RecordingAdverts& service) {
    engine::Log::Clear();
    testing_support::HarnessOptions options;
    options.adverts = &service;
    options.now = kStart;
    return options;
  }

 public:
  void Lose() { PlayToGameOver(); }
  void Win() { PlayToWin(); }
  void FreeCoins() {
    SetProfile(1000, 3);
    Open(LevelFile());
    h.Tap("Top/Coins");
    h.Tap("Store/Card/FreeCoins");
  }
  void Gift() {
    SetProfile(1000, 3);
    Profile().LastDate = TickTimestamp::Format(kStart - std::chrono::days{2});
    Preference::Instance().SaveData();
    h.RestartAt(kStart);
    h.Component<DailyReward>("DailyReward").rewards = {{"Coin", "coin", "Coins", 100, 100}};
    h.Wait(1);
    ASSERT_TRUE(h.Visible("DailyGift"));
  }
  testing_support::GameHarness& harness() { return h; }
};

TEST_P(GoneBeforeTheReward, GoesToWhatAskedForIt) {
  const GoneCase& c = GetParam();
  c.reach(*this);
  // Repeats until no request is answered any more, so an advert is ready before the offer is
  // tapped.
  while (service.AnswerRewarded()) {
  }
  h.Tap(c.offer);
  ASSERT_NE(service.rewarded(), nullptr);
  ASSERT_TRUE(service.rewarded()->shown);
  // No frame runs between earning the reward and leaving the screen, so the reward arrives during
  // the wait below, when its screen has gone.
  service.rewarded()->Earn(1, "reward");
  c.away(h);
  h.Wait(0.1);
  EXPECT_EQ(Profile().Coin, c.coins);
  // Reads the saved profile back as well: coins added in memory alone would be lost at the next
  // start.
  EXPECT_EQ(Preference::FromXml(engine::Prefs::GetString("Sudoku"))->Coin, c.coins) << "as stored";
  // Nothing live in the place of the screen that asked was handed the reward.
  for (const char* screen : {"FreeCoins", "DailyGift", "X2Collect", "GameOverPopup"})
    EXPECT_FALSE(h.Find(screen) && h.Visible(screen)) << screen;
  // Checked for the coin cases too, where the line must not appear.
  EXPECT_EQ(Logged(LogLevel::Info, "Second chance dropped: its game is no longer open"), c.dropped ? 1 : 0);
}

// The totals start from 1000: 50 free coins, a gift of 2 × 100, or 100 more for a win; the dropped
// second chance leaves 1000. One win case goes on to the next puzzle instead of the menu.
INSTANTIATE_TEST_SUITE_P(
    Rewards, GoneBeforeTheReward,
    ::testing::Values(
        GoneCase{"FreeCoins", &GoneBeforeTheReward::FreeCoins, "FreeCoins/Card/Watch", BackToTheMenu, 1050},
        GoneCase{"DoubledGift", &GoneBeforeTheReward::Gift, "DailyGift/Card/Double", BackToTheMenu, 1200},
        GoneCase{"DoubledWinCoins", &GoneBeforeTheReward::Win, "WinPopup/Card/DoubleCoins", BackToTheMenu, 1100},
        GoneCase{"DoubledWinCoinsOnTheNextLevel", &GoneBeforeTheReward::Win, "WinPopup/Card/DoubleCoins",
                 [](testing_support::GameHarness&) { SudokuGrid::Instance->NextPuzzle(); }, 1100},
        GoneCase{"SecondChance", &GoneBeforeTheReward::Lose, "GameOverPopup/Card/Continue", BackToTheMenu, 1000,
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

// Uses the default harness options, with no fill or service chosen. The banner and the card must
// be absent from the scene, not merely hidden, and the script command must fail with its reason in
// the output.
TEST(HouseAdsOff, WithoutAnAdvertServiceNothingShowsAndTheScriptSaysWhyItCantChooseAnswers) {
  testing_support::GameHarness h;
  h.Step();
  std::string out;
  EXPECT_EQ(h.Script("ads none", &out), engine::ScriptRunner::kFailed);
  EXPECT_NE(out.find("ads: the game runs without an advert service (--ads off)"), std::string::npos) << out;
  EXPECT_EQ(h.Find("Banner"), nullptr);
  EXPECT_EQ(h.Find("Advert"), nullptr);
}

}  // namespace

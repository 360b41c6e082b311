// The free-coin store through the real scenes: the panel's balance, the free-coin screen, pausing in play and
// the back key.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/KeyValueStore.h"
#include "profile/StoreManager.h"

namespace {

using testing_support::GameHarness;

// Plays the store through a running harness: tests tap nodes by path, then read visibility, label
// text and the profile, first from the home screen and then inside a level. The profile is shared
// global state, so a test can change a balance or a power behind the screens and see which later
// step redraws it. The advert's end is played by calling OpenClaimFreeScreen on the live manager.
// In a level the pause flag is watched too, as it must hold from opening the store until a closing
// control releases it.
constexpr const char* kClick = "Audio/click.wav";

DataGame& Profile() { return Preference::Instance().DataGame; }

// Counts over the whole clip list, so a test that expects exactly one click has to clear the list
// just before the tap it measures.
int Clicks(GameHarness& h) {
  int n = 0;
  for (const std::string& c : h.audio().Clips()) n += c == kClick;
  return n;
}

class MenuStoreTest : public ::testing::Test {
 protected:
  MenuStoreTest() {
    // One frame runs before the tap, then the tutorial is skipped so that the home controls used
    // below can be reached.
    h.Step();
    h.Tap("Tutorial/Skip");
  }
  StoreManager& Store() { return h.Component<StoreManager>("StoreManager"); }
  GameHarness h;
};

TEST_F(MenuStoreTest, OpeningShowsTheBalanceOfNowWithAClick) {
  Profile().Coin = 1234;  // granted since the home screen's label was last written
  h.audio().Clear();
  h.Tap("Home/Top/Coins");
  EXPECT_TRUE(h.Visible("Store"));
  EXPECT_EQ(h.Text("Store/Card/Coins/Amount"), "1234");
  EXPECT_EQ(Clicks(h), 1);
  h.Tap("Store/Card/Close");
  EXPECT_FALSE(h.Visible("Store"));
  // A delivered tap shows that the closed store no longer covers the home screen's controls.
  EXPECT_TRUE(h.Tap("Home/PlayButton").delivered);
}

TEST_F(MenuStoreTest, TheAdvertsRewardAdds50BeforeTheCollectViewAndCollectingAddsNothing) {
  h.Tap("Home/Top/Coins");
  h.audio().Clear();
  h.Tap("Store/Card/FreeCoins");
  EXPECT_EQ(Clicks(h), 1);
  ASSERT_TRUE(h.Visible("FreeCoins/Card/Watch"));
  EXPECT_FALSE(h.Visible("FreeCoins/Card/Collect"));
  // The grant happens here, 1000 + 50 = 1050, and is in the saved text at once, so it does not
  // depend on the player pressing Collect.
  Store().OpenClaimFreeScreen();
  EXPECT_EQ(Profile().Coin, 1050);
  EXPECT_NE(engine::Prefs::GetString("Sudoku").find("<Coin>1050</Coin>"), std::string::npos);
  EXPECT_FALSE(h.Visible("FreeCoins/Card/Watch"));
  EXPECT_TRUE(h.Visible("FreeCoins/Card/Collect"));
  h.audio().Clear();
  h.Tap("FreeCoins/Card/Collect");
  EXPECT_EQ(Clicks(h), 1);
  EXPECT_EQ(Profile().Coin, 1050);
  EXPECT_EQ(h.Text("Home/Top/Coins/Amount"), "1050");
  // Still shown after 0.3 s and gone 0.1 s later: closing takes time, which leaves room for the
  // second tap.
  h.Wait(0.3);
  EXPECT_TRUE(h.Visible("FreeCoins"));
  // A second tap while the screen closes neither clicks nor closes twice.
  h.Tap("FreeCoins/Card/Collect");
  EXPECT_EQ(Clicks(h), 1);
  h.Wait(0.1);
  EXPECT_FALSE(h.Visible("FreeCoins"));
  EXPECT_FALSE(h.Visible("Store"));
  EXPECT_EQ(Profile().Coin, 1050);
}

TEST_F(MenuStoreTest, TheBackKeyGoesFromTheStoreToTheOfferAndThenClosesBoth) {
  h.Tap("Home/Top/Coins");
  h.Key("escape");
  EXPECT_TRUE(h.Visible("FreeCoins/Card/Watch"));
  EXPECT_FALSE(h.Visible("QuitPopup"));
  // Changed behind the screens, so the label can read 1500 only if the closing key refreshes it,
  // and it does so before the closing delay has passed.
  Profile().Coin = 1500;
  h.Key("escape");
  EXPECT_EQ(h.Text("Home/Top/Coins/Amount"), "1500");
  h.Wait(0.4);
  EXPECT_FALSE(h.Visible("FreeCoins"));
  EXPECT_FALSE(h.Visible("Store"));
  EXPECT_FALSE(h.Visible("QuitPopup"));
  h.Key("escape");
  EXPECT_TRUE(h.Visible("QuitPopup"));
}

// No advert is ready without an advert service: the offer stays and nothing is granted.
TEST_F(MenuStoreTest, WatchingWithNoAdvertReadyLeavesTheOffer) {
  h.Tap("Home/Top/Coins");
  h.Tap("Store/Card/FreeCoins");
  h.Tap("FreeCoins/Card/Watch");
  h.Wait(0.1);
  EXPECT_TRUE(h.Visible("FreeCoins/Card/Watch"));
  EXPECT_EQ(Profile().Coin, 1000);
  h.Tap("FreeCoins/Card/Close");
  h.Wait(0.4);
  EXPECT_FALSE(h.Visible("Store"));
}

class GameStoreTest : public game_test::GameTest {
 protected:
  static bool Paused() { return GameSettings::Instance->GetPaused(); }
  StoreManager& Store() { return h.Component<StoreManager>("StoreManager"); }
};

TEST_F(GameStoreTest, TheStoreHoldsPlayAndClosingTheFreeCoinScreenResumesAndRefreshes) {
  Open(game_test::LevelFile());
  h.Wait(1);
  h.Tap("Top/Coins");
  EXPECT_TRUE(h.Visible("Store"));
  EXPECT_TRUE(Paused());
  const std::string held = h.Text("Info/Clock/Time");
  h.Wait(2);
  EXPECT_EQ(h.Text("Info/Clock/Time"), held);
  // Used up while the store is open: only the refresh on closing shows the price.
  Profile().Power(Epower::HintCount).powerCount = 0;
  h.Tap("Store/Card/FreeCoins");
  Store().OpenClaimFreeScreen();
  h.Tap("FreeCoins/Card/Collect");
  // Play resumes with the tap itself, while the screens still need up to 0.4 s to go.
  EXPECT_FALSE(Paused());
  EXPECT_EQ(h.Text("Top/Coins/Amount"), "1050");
  EXPECT_TRUE(h.Visible("Powers/Hint/Price"));
  EXPECT_FALSE(h.Visible("Powers/Hint/Count"));
  h.Wait(0.4);
  EXPECT_FALSE(h.Visible("FreeCoins"));
  EXPECT_FALSE(h.Visible("Store"));
  EXPECT_EQ(engine::Scenes::ActiveName(), "GameScene");
}

TEST_F(GameStoreTest, CloseStorePanelAloneLeavesPlayHeldAndTheCloseControlResumes) {
  Open(game_test::LevelFile());
  h.Tap("Top/Coins");
  Store().CloseStorePanel();
  EXPECT_FALSE(h.Visible("Store"));
  EXPECT_TRUE(Paused());
  h.Tap("Top/Coins");
  h.Tap("Store/Card/Close");
  EXPECT_FALSE(h.Visible("Store"));
  EXPECT_FALSE(Paused());
}

TEST_F(GameStoreTest, TheBackKeyInPlayWalksTheStoreAndStaysInTheGame) {
  Open(game_test::LevelFile());
  h.Tap("Top/Coins");
  h.Key("escape");
  EXPECT_TRUE(h.Visible("FreeCoins/Card/Watch"));
  EXPECT_EQ(engine::Scenes::ActiveName(), "GameScene");
  h.Key("escape");
  EXPECT_FALSE(Paused());
  h.Wait(0.4);
  EXPECT_FALSE(h.Visible("Store"));
  EXPECT_EQ(engine::Scenes::ActiveName(), "GameScene");
  h.Key("escape");
  // The scene's name is read one frame after the key.
  h.Step();
  EXPECT_EQ(engine::Scenes::ActiveName(), "MainMenu");
}

}  // namespace

// The cross-scene settings: the mode texts, the flags, the one surviving instance and its menu hook.
#include <gtest/gtest.h>

#include <memory>

#include "LevelFiles.h"
#include "scenes/Scenes.h"

namespace level_tests {
namespace {

// Checks how GameSettings turns texts into modes, how its flags affect each other, and how one
// instance lives through scene changes. The mode and flag tests use local objects, while the
// SurvivingSettings tests boot a whole game and go through the static GameSettings::Instance. That
// instance exists before the first frame; the first frame starts it and clears its mode and
// continue flag, so values meant to last are set after a step. The static isMenu and
// openLevelListHook are shared between tests and are reset by the fixture.
struct ModeCase {
  const char* text;
  EGameMode mode;
  const char* shown;
};

class ModeText : public ::testing::TestWithParam<ModeCase> {};

// HARD is set first so that a refused text is seen to reset the mode: "Medium" leaves NOT_SET,
// shown as a single space, and not the earlier HARD.
TEST_P(ModeText, OnlyExactUpperCaseNamesSetAMode) {
  GameSettings settings;
  settings.SetGameMode(EGameMode::HARD);
  settings.SetGameMode(std::string(GetParam().text));
  EXPECT_EQ(settings._GameMode, GetParam().mode);
  EXPECT_EQ(settings.GetGameMode(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ModeText,
    ::testing::Values(ModeCase{"EASY", EGameMode::EASY, "EASY"}, ModeCase{"MEDIUM", EGameMode::MEDIUM, "MEDIUM"},
                      ModeCase{"HARD", EGameMode::HARD, "HARD"}, ModeCase{"EXPERT", EGameMode::EXPERT, "EXPERT"},
                      ModeCase{"Medium", EGameMode::NOT_SET, " "}, ModeCase{"NOT_SET", EGameMode::NOT_SET, " "},
                      ModeCase{"EASY ", EGameMode::NOT_SET, " "}, ModeCase{"", EGameMode::NOT_SET, " "}));

TEST(GameSettingsFlags, ModeOutsideTheDifficultiesShowsASpace) {
  GameSettings settings;
  settings.SetGameMode(static_cast<EGameMode>(9));
  EXPECT_EQ(settings.GetGameMode(), " ");
}

// The call itself clears the continue flag, whatever value it passes: false does so here just as
// true does below.
TEST(GameSettingsFlags, SettingEitherExitFlagClearsTheContinueFlag) {
  GameSettings settings;
  settings.SetContinuePreviousGame(true);
  settings.SetExitAterWon(false);
  EXPECT_FALSE(settings.GetContinuePreviousGame());
  EXPECT_FALSE(settings.GetExitAfterWon());

  settings.SetContinuePreviousGame(true);
  settings.SetExitAterGameOver(true);
  EXPECT_FALSE(settings.GetContinuePreviousGame());
  EXPECT_TRUE(settings.GetExitAfterGameOver());

  settings.SetPaused(true);
  EXPECT_TRUE(settings.GetPaused());
}

// The game booted on its menu, after the shared state is reset.
class SurvivingSettings : public LevelFolder {
 protected:
  void SetUp() override {
    LevelFolder::SetUp();
    harness_ = std::make_unique<testing_support::GameHarness>();
    h = harness_.get();
  }
  void TearDown() override {
    harness_.reset();
    LevelFolder::TearDown();
  }
  std::unique_ptr<testing_support::GameHarness> harness_;
  testing_support::GameHarness* h = nullptr;
};

// The game scene brings its own settings object under Systems. It has to give way to the first
// one, which is found at the top level and keeps its address and values.
TEST_F(SurvivingSettings, FirstInstanceOutlivesSceneChangesWithItsValuesAndLaterOnesAreDiscarded) {
  h->Step();
  GameSettings* first = GameSettings::Instance;
  ASSERT_NE(first, nullptr);
  first->SetGameMode(EGameMode::MEDIUM);
  first->SetContinuePreviousGame(true);
  first->SetPaused(true);

  engine::Scenes::Load(scenes::kGameScene);
  h->Step(2);
  EXPECT_EQ(GameSettings::Instance, first);
  EXPECT_EQ(first->GetGameMode(), "MEDIUM");
  EXPECT_TRUE(first->GetContinuePreviousGame()) << "the instance starts once per run";
  EXPECT_TRUE(first->GetPaused()) << "only a new instance's creation clears the pause";
  EXPECT_EQ(h->Find("Systems/GameSettings"), nullptr) << "the game scene's own copy is gone";
  EXPECT_EQ(&h->Component<GameSettings>("GameSettings"), first);

  // Shutdown ends the surviving instance too, so first must not be used after this call.
  h->Shutdown();
  EXPECT_EQ(GameSettings::Instance, nullptr);
}

// The values are set before the first frame on purpose, so the step that starts the instance has
// something to clear.
TEST_F(SurvivingSettings, StartOfTheRunClearsTheModeAndTheContinueFlag) {
  GameSettings::Instance->SetGameMode(EGameMode::EXPERT);
  GameSettings::Instance->SetContinuePreviousGame(true);
  h->Step();
  EXPECT_EQ(GameSettings::Instance->GetGameMode(), " ");
  EXPECT_FALSE(GameSettings::Instance->GetContinuePreviousGame());
}

TEST_F(SurvivingSettings, MenuLoadOpensTheLevelListOnlyWhenAskedTo) {
  int opened = 0;
  // The hook holds a reference to a local variable, so no menu may load once the test body has
  // ended; TearDown drops the hook. It is set before the first step so that an unwanted call at
  // boot would be counted as well.
  GameSettings::openLevelListHook = [&opened] { ++opened; };
  h->Step();
  engine::Scenes::Load(scenes::kGameScene);
  h->Step();
  engine::Scenes::Load(scenes::kMainMenu);
  h->Step();
  EXPECT_EQ(opened, 0);

  // The same menu load that left the count at 0 now calls the hook once.
  GameSettings::isMenu = true;
  engine::Scenes::Load(scenes::kMainMenu);
  h->Step();
  EXPECT_EQ(opened, 1);
}

}  // namespace
}  // namespace level_tests

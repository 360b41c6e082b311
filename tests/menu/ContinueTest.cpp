// The continue button: greyed without a saved game, the saved time and difficulty with one, and resuming it.
#include "MenuFixture.h"
#include "engine/Ui.h"
#include "shell/DisableText.h"

namespace menu_tests {
namespace {

// Both tests look at the same button: first as the menu builds it without a file, then after a
// file is written and the menu is loaded again.
class Continue : public MenuTest {};

TEST_F(Continue, WithoutAContinueFileTheButtonIsGreyedAndBlank) {
  ASSERT_FALSE(Config::GameDataFileExist());
  SkipTutorial();
  EXPECT_FALSE(h->Component<engine::Button>("Home/ContinueButton").IsInteractable());
  // The blank is one space, not an empty string, here and for the level.
  EXPECT_EQ(h->Text("Home/ContinueButton/Time"), " ");
  EXPECT_EQ(h->Text("Home/ContinueButton/Level"), " ");
  EXPECT_EQ(h->Component<engine::Label>("Home/ContinueButton/Text").color,
            h->Component<DisableText>("Home/ContinueButton").myClr);
  // The tap must not arrive, and the scene check below shows that it started nothing either.
  EXPECT_FALSE(h->TryTap("Home/ContinueButton").delivered);
  EXPECT_EQ(engine::Scenes::ActiveName(), scenes::kMainMenu);
}

TEST_F(Continue, SavedGameShowsItsTimeAndDifficultyAndResumesIt) {
  // 754.5 seconds are 12 * 60 + 34.5. The label shows 00:12:34, so the half second is dropped and
  // not rounded up.
  WriteContinueFile(EGameMode::MEDIUM, 5, "754.5");
  // The menu on screen was built before the file existed, so it has to be loaded again to show the
  // saved game.
  ReloadMenu();
  SkipTutorial();
  EXPECT_TRUE(h->Component<engine::Button>("Home/ContinueButton").IsInteractable());
  EXPECT_EQ(h->Text("Home/ContinueButton/Time"), "00:12:34");
  EXPECT_EQ(h->Text("Home/ContinueButton/Level"), "MEDIUM");

  h->Tap("Home/ContinueButton");
  EXPECT_EQ(engine::Scenes::ActiveName(), scenes::kGameScene);
  EXPECT_EQ(GameSettings::Instance->GetGameMode(), "MEDIUM");
  EXPECT_TRUE(GameSettings::Instance->GetContinuePreviousGame());
}

}  // namespace
}  // namespace menu_tests

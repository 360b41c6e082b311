// Showing and resuming the saved game.
#include "levels/ContinueButton.h"

#include "common/ButtonTextColour.h"
#include "common/PlayState.h"
#include "engine/Localization.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "levels/Config.h"

namespace {

// Turns the continue file into the button's state when the component starts, and hands the stored
// difficulty on when SetGameData is called. The keys follow EGameMode's order from EASY, whose
// value 1 picks entry 0.
constexpr const char* kDifficultyKeys[] = {"Text_label_easy", "Text_label_medium", "Text_label_hard",
                                           "Text_label_expert"};

}  // namespace

void ContinueButton::OnStarted() {
  // Asked before any read, because it may run the pending library check, which can move aside or
  // delete the continue file.
  if (!Config::GameDataFileExist()) {
    if (auto* button = node().Get<engine::Selectable>()) button->SetInteractable(false);
    if (auto* colours = node().Get<ButtonTextColour>()) colours->DisableTextColor();
    if (timeText) timeText->text = " ";
    if (levelText) levelText->text = " ";
    return;
  }
  // ReadGameTime gives -1 without a "#time" line, so the sum can be negative.
  const float time = Config::ReadGameTime(Config::continuepath) + engine::Runtime::Current().FrameTime();
  if (timeText) timeText->text = Config::ShowClockText(time);
  // The difficulty as the level tabs name it; a value no tab has is shown as stored.
  if (levelText) {
    const std::string stored = Config::GameMode(Config::continuepath);
    const EGameMode mode = ParseGameMode(stored).value_or(EGameMode::NOT_SET);
    // NOT_SET and MINE have no entry in kDifficultyKeys and must be handled before the index is
    // formed.
    if (mode == EGameMode::NOT_SET)
      levelText->text = stored;
    else if (mode == EGameMode::MINE)
      engine::LocalizedText::Show(*levelText, "Text_mypuzzle_title");
    else
      engine::LocalizedText::Show(*levelText, kDifficultyKeys[static_cast<int>(mode) - 1]);
  }
}

void ContinueButton::SetGameData() {
  // A missing or unknown mode becomes NOT_SET; the continue flag is left as it was.
  CrossScene().SetGameMode(ParseGameMode(Config::GameMode(Config::continuepath)).value_or(EGameMode::NOT_SET));
}

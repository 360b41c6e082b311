// Showing and resuming the saved game.
#include "levels/ContinueButton.h"

#include "common/ButtonTextColour.h"
#include "common/PlayState.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "levels/Config.h"

void ContinueButton::OnStarted() {
  // Returning early also keeps the readers below from logging an error for a file that isn't
  // there.
  if (!Config::GameDataFileExist()) {
    if (auto* button = node().Get<engine::Selectable>()) button->SetInteractable(false);
    if (auto* colours = node().Get<ButtonTextColour>()) colours->DisableTextColor();
    if (timeText) timeText->text = " ";
    if (levelText) levelText->text = " ";
    return;
  }
  // One frame's time is added to the stored time: 83.70 plus 0.016 gives 83.716, shown as
  // 00:01:23.
  const float time = Config::ReadGameTime(Config::continuepath) + engine::Runtime::Current().FrameTime();
  if (timeText) timeText->text = Config::ShowClockText(time);
  if (levelText) levelText->text = Config::GameMode(Config::continuepath);
}

// Sets only the difficulty, not the continue flag; a save without a mode line reads as " " and
// ends as NOT_SET.
void ContinueButton::SetGameData() {
  CrossScene().SetGameMode(ParseGameMode(Config::GameMode(Config::continuepath)).value_or(EGameMode::NOT_SET));
}

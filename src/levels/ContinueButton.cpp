// Showing and resuming the saved game.
#include "levels/ContinueButton.h"

#include "engine/Node.h"
#include "engine/Runtime.h"
#include "flow/GameSettings.h"
#include "levels/Config.h"
#include "shell/DisableText.h"

void ContinueButton::OnStarted() {
  if (!Config::GameDataFileExist()) {
    if (auto* button = node().Get<engine::Selectable>()) button->SetInteractable(false);
    if (auto* colours = node().Get<DisableText>()) colours->DisableTextColor();
    if (timeText) timeText->text = " ";
    if (levelText) levelText->text = " ";
    return;
  }
  const float time = Config::ReadGameTime(Config::continuepath) + engine::Runtime::Current().FrameTime();
  if (timeText) timeText->text = Config::ShowClockText(time);
  if (levelText) levelText->text = Config::GameMode(Config::continuepath);
}

void ContinueButton::SetGameData() {
  if (GameSettings::Instance) GameSettings::Instance->SetGameMode(Config::GameMode(Config::continuepath));
}

void ContinueButton::FixRefs(const engine::CloneMap& map) {
  map.Fix(timeText);
  map.Fix(levelText);
}

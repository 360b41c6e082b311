// The game-over popup's texts.
#include "flow/GameOverMenu.h"

#include <string>

#include "engine/Localization.h"
#include "flow/Clock.h"
#include "levels/Config.h"

// Takes the clock's text and the level number as they stand when the popup is enabled; without a
// clock, textClock keeps its old text.
void GameOverMenu::OnEnabled() {
  const engine::Label* clock = Clock::instance ? Clock::instance->GetCurrentTimeText() : nullptr;
  if (textClock && clock) textClock->text = clock->text;
  if (levelText)
    engine::LocalizedText::Show(*levelText, "Text_level_number", {std::to_string(Config::LevelNumber(Config::path))});
}

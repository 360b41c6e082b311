// The pause screen's time label.
#include "flow/PauseMenu.h"

#include "flow/Clock.h"

void PauseMenu::DisplayTIme() {
  const engine::Label* clock = Clock::instance ? Clock::instance->GetCurrentTimeText() : nullptr;
  if (time_text && clock) time_text->text = clock->text;
}

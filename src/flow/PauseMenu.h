// The pause screen's time label.
#pragma once

#include "engine/Component.h"
#include "engine/Ui.h"

class PauseMenu : public engine::Copyable<PauseMenu> {
 public:
  engine::Ref<engine::Label> time_text;

  // Copies the clock's current text; the control that opens the screen calls it.
  void DisplayTIme();
};

// The pause screen's time label.
#pragma once

#include "engine/Component.h"
#include "engine/Ui.h"

class PauseMenu : public engine::Copyable<PauseMenu> {
 public:
  engine::Label* time_text = nullptr;

  // Copies the clock's current text; the control that opens the screen calls it.
  void DisplayTIme();

  void FixRefs(const engine::CloneMap& map) override { map.Fix(time_text); }
};

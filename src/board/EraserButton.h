// The eraser button: clears the selected cell unless it is a given.
#pragma once

#include "engine/Ui.h"

class EraserButton : public engine::Copyable<EraserButton, engine::Selectable> {
 protected:
  void OnTap() override;
};

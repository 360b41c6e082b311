// The undo button: takes back the player's last step on the board.
#pragma once

#include "engine/Ui.h"

class UndoButton : public engine::Copyable<UndoButton, engine::Selectable> {
 protected:
  void OnTap() override;
};

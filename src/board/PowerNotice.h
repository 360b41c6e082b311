// The short notice that tells the player a power-up unit was bought ("+1 Hint"), so the coins that went are
// explained; it hides itself a moment later.
#pragma once

#include <array>
#include <string>

#include "common/Types.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Ui.h"

class PowerNotice : public engine::Copyable<PowerNotice> {
 public:
  // One per counted power-up, by Epower: the string-table key and the text to show without a table.
  struct Message {
    std::string key;
    std::string text;
  };
  std::array<Message, 3> messages{};
  engine::Ref<engine::Label> label;
  double seconds = 1.3;

  // Shows the power-up's message on this component's node for `seconds`; a second purchase meanwhile shows its
  // own message for the whole time again.
  void Show(Epower power);
  // Hides the notice at once (the board it spoke of is being replaced).
  void Hide();

 private:
  engine::Routine HideLater();
};

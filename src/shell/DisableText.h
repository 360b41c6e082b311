// Greys a button's labels while the button can't be tapped.
#pragma once

#include "common/ButtonTextColour.h"
#include "engine/Component.h"
#include "engine/Math.h"

// Sits on the button's own node; only the node's direct children that carry a label are coloured.
class DisableText : public engine::Copyable<DisableText>, public ButtonTextColour {
 public:
  engine::Color myClr{0.5f, 0.5f, 0.5f, 1};

  // myClr while the button is not interactable, white otherwise (never an earlier colour).
  void DisableTextColor() override;
};

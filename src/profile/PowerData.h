// One counted power-up and how many units of it the player owns.
#pragma once

#include "common/Types.h"

struct PowerData {
  Epower epower = Epower::HintCount;
  int powerCount = 3;

  bool operator==(const PowerData&) const = default;
};

// What the level library's start-up check calls in the profile: a power-up unit whose filled cells were saved
// with the game but whose count was not (profile's Preference).
#pragma once

#include "common/Outlet.h"

class SpentUnits {
 public:
  // Spends the unit now unless the profile already holds spend `serial` (or a later one); false when it was due
  // and could not be saved.
  virtual bool Settle(int /*serial*/, int /*power*/) { return true; }

 protected:
  ~SpentUnits() = default;
};

inline SpentUnits& UnitLedger() { return Outlet<SpentUnits>::Get(); }

// The player profile record: coins, power-up counts, the first-run flag, two timestamps and six switches.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>

#include "common/Types.h"
#include "profile/PowerData.h"

inline constexpr std::size_t kPowerKinds = 3;

// Fields are in the order of the stored document's elements. The six switches hold 1 (on) or 0 (off); readers
// leave their state alone for any other value.
class DataGame {
 public:
  int Coin = 1000;
  // Always one entry per power, in Epower order, so that powerData[e] is the count of power e.
  std::array<PowerData, kPowerKinds> powerData{{
      {Epower::HintCount, 3},
      {Epower::MagicWandCount, 3},
      {Epower::MagicFeatherCount, 3},
  }};
  int FirstInstall = 0;
  // Tick timestamps (see profile/Ticks.h); absent until first set.
  std::optional<std::string> LastDate;
  std::optional<std::string> LastOpen;
  // 1 means the clock is shown: the name reads the other way round.
  int IsHideTimer = 1;
  int IsCountHideNum = 1;
  int IsHighLightArea = 1;
  int IsSound = 1;
  int IsMusic = 1;
  int IsNotifyOn = 1;
  // A won level whose coins are being paid (its file under the level library, "EASY/5.txt"), noted before the
  // level is marked complete and cleared in the save that pays. Absent the rest of the time.
  std::optional<std::string> PendingWin;

  PowerData& Power(Epower e) { return powerData[static_cast<std::size_t>(e)]; }
  // Every grant goes through these: a count at the top of its range stays there instead of wrapping round to a
  // debt (coins) or to nothing (units). `amount` is the product of the grant's count and multiplier.
  void AddCoins(long long amount) { Coin = Saturated(Coin, amount); }
  void AddUnits(Epower e, long long amount) { Power(e).powerCount = Saturated(Power(e).powerCount, amount); }
  static int Saturated(int value, long long amount) {
    return static_cast<int>(std::clamp<long long>(value + amount, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
  }
  const PowerData& Power(Epower e) const { return powerData[static_cast<std::size_t>(e)]; }

  bool operator==(const DataGame&) const = default;
};

// One row of the daily gift's prize table.
#pragma once

#include <string>

// Rows are scene data; the table as a whole needs at least one row, item names that are "Coin" or an Epower
// name, and chances that add up to at most 100 %.
struct RewardData {
  // "Coin" for coins, otherwise the name of a counted power ("HintCount", "MagicWandCount", "MagicFeatherCount").
  std::string itemName;
  // The picture the gift panel shows for this prize (a picture id our painter draws).
  std::string rewardIcon;
  // What the panel calls the prize under its amount: a string-table key ("Text_gift_coins"), or the text itself
  // where the panel's label doesn't follow the language.
  std::string caption;
  // The amount a plain claim grants.
  int rewardCount = 0;
  // The chance of this prize, in percent.
  float ProbabilityPercent = 0;

  float Percent() const { return ProbabilityPercent / 100; }
  // Negative, zero or positive as this row's chance is less than, equal to or greater than the other's.
  int CompareTo(const RewardData& other) const {
    const float mine = Percent(), theirs = other.Percent();
    return mine < theirs ? -1 : (mine > theirs ? 1 : 0);
  }
};

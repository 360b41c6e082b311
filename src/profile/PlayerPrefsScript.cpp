// The first-run seeding pass and the single-entry writers.
#include "profile/PlayerPrefsScript.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "engine/KeyValueStore.h"
#include "engine/Runtime.h"

// Each key is tested by itself, so a key added to the table also reaches installs that already
// hold the others. When every key is present, the list handed to SetAll is empty.
void PlayerPrefsScript::Seed() {
  struct Seeded {
    std::string_view key;
    int value;
  };
  static constexpr Seeded kSeeds[] = {
      {KeyTutorial, 1},      {KeySound, 1},        {KeyMusic, 1},        {KeyNotification, 1},
      {KeyHighlightArea, 1}, {KeyHideTimer, 1},    {KeyCoundHideNum, 1}, {KeyHint, 3},
      {KeyMagicWand, 3},     {KeyMagicFeather, 3}, {KeyCoins, 1000},
  };
  // One transaction: a first start pays for one sync, not one per key.
  std::vector<engine::KeyValueStore::Entry> missing;
  for (const Seeded& s : kSeeds)
    if (!engine::Prefs::HasKey(s.key)) missing.push_back({s.key, s.value});
  engine::Prefs::SetAll(missing);
  m_Initialized = true;
}

// The sum is taken in long long because overflowing an int is undefined; the clamp then brings it
// back into range, so 2147483647 plus 50 stays 2147483647. A negative `coin` subtracts, and
// nothing stops the entry going below zero.
void PlayerPrefsScript::AddCoin(int coin) {
  const long long coins = static_cast<long long>(engine::Prefs::GetInt(KeyCoins)) + coin;
  engine::Prefs::SetInt(KeyCoins, static_cast<int>(std::clamp<long long>(coins, INT_MIN, INT_MAX)));
}

void PlayerPrefsScript::SavePref(std::string_view key, std::string_view value) { engine::Prefs::SetString(key, value); }
void PlayerPrefsScript::SavePref(std::string_view key, int value) { engine::Prefs::SetInt(key, value); }
void PlayerPrefsScript::SavePref(std::string_view key, float value) { engine::Prefs::SetFloat(key, value); }

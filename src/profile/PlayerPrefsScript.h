// Seeds the first-run integer entries of the key-value store and writes single entries.
#pragma once

#include <string_view>

#include "common/Singleton.h"
#include "engine/Component.h"
#include "engine/PerRuntime.h"

// Nothing reads these entries back: the live settings, coins and power counts are those of the profile
// (Preference). They are kept because earlier installs have them.
class PlayerPrefsScript : public engine::Copyable<PlayerPrefsScript, Singleton<PlayerPrefsScript>> {
 public:
  static constexpr std::string_view KeyTutorial = "AskTutorial";
  static constexpr std::string_view KeySound = "IsSoundOn";
  static constexpr std::string_view KeyMusic = "IsMusicOn";
  static constexpr std::string_view KeyNotification = "IsNotifyOn";
  static constexpr std::string_view KeyHighlightArea = "IsHighLightOn";
  static constexpr std::string_view KeyHideTimer = "IsHideTimer";
  static constexpr std::string_view KeyCoundHideNum = "IsCountHide";
  static constexpr std::string_view KeyHint = "HINT";
  static constexpr std::string_view KeyMagicWand = "MAGICWAND";
  static constexpr std::string_view KeyMagicFeather = "MAGICFEATHER";
  static constexpr std::string_view KeyCoins = "Coins";

  // True once a seeding pass has run in this runtime.
  static inline engine::PerRuntime<bool> m_Initialized{false};

  // Writes each missing key of the table with its seeded value; existing entries are left as they are.
  static void Seed();
  // Adds to the integer entry "Coins" (0 when absent).
  static void AddCoin(int coin);
  static void SavePref(std::string_view key, std::string_view value);
  static void SavePref(std::string_view key, int value);
  static void SavePref(std::string_view key, float value);

 protected:
  void OnInstanceCreated() override { Seed(); }
};

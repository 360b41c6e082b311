// The chosen interface language, kept under two string keys of the key-value store.
#pragma once

#include <string>
#include <string_view>

#include "engine/PerRuntime.h"

class PlayerData {
 public:
  static constexpr std::string_view KeyDefaultLanguage = "PlayerLanguage";
  static constexpr std::string_view KeyNativeLanguage = "NativeLanguage";

  // The chosen language's code and display name, process-wide.
  // The interface language as this runtime read it from the store.
  static inline engine::PerRuntime<std::string> DefaultLanguage{"en"};
  static inline engine::PerRuntime<std::string> NativeLanguage{"English"};

  // Writes DefaultLanguage, then NativeLanguage.
  static void SaveDefaultLanguage();
  static void SavePref(std::string_view key, std::string_view value);
  static std::string LoadPref(std::string_view key, std::string_view default_value = "");
  // Deletes every entry of the store, the stored profile included (the live record stays as it is).
  static void Clear();

  PlayerData() = delete;
};

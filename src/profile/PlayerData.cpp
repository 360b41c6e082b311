// The interface language entries of the key-value store.
#include "profile/PlayerData.h"

#include "engine/KeyValueStore.h"

// Passes the two language strings to the key-value store as separate entries; a change to the
// static fields is stored once SaveDefaultLanguage runs, and LoadPref returns text without
// touching them.
void PlayerData::SaveDefaultLanguage() {
  engine::Prefs::SetString(KeyDefaultLanguage, DefaultLanguage);
  engine::Prefs::SetString(KeyNativeLanguage, NativeLanguage);
}

void PlayerData::SavePref(std::string_view key, std::string_view value) { engine::Prefs::SetString(key, value); }

std::string PlayerData::LoadPref(std::string_view key, std::string_view default_value) {
  return engine::Prefs::GetString(key, default_value);
}

void PlayerData::Clear() { engine::Prefs::DeleteAll(); }

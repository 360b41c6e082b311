// The interface language entries of the key-value store.
#include "profile/PlayerData.h"

#include "engine/KeyValueStore.h"

void PlayerData::SaveDefaultLanguage() {
  // Together: a code with another language's name would name the wrong language on the settings screen.
  const engine::KeyValueStore::Entry entries[] = {{KeyDefaultLanguage, std::string_view(DefaultLanguage.Value())},
                                                  {KeyNativeLanguage, std::string_view(NativeLanguage.Value())}};
  engine::Prefs::SetAll(entries);
}

void PlayerData::SavePref(std::string_view key, std::string_view value) { engine::Prefs::SetString(key, value); }

std::string PlayerData::LoadPref(std::string_view key, std::string_view default_value) {
  return engine::Prefs::GetString(key, default_value);
}

void PlayerData::Clear() { engine::Prefs::DeleteAll(); }

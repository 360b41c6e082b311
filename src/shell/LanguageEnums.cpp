// Culture codes by language id and back.
#include "shell/LanguageEnums.h"

std::string LanguageEnums::GetLanguageKey(LanguageId id) {
  // The enum's value is the index into LanguageKey, so French (2) gives "fr"; at() throws
  // std::out_of_range for a value outside 0 to 5.
  return std::string(LanguageKey.at(static_cast<std::size_t>(id)));
}

LanguageEnums::LanguageId LanguageEnums::GetLanguageId(std::string_view language_code) {
  for (std::size_t i = 0; i < LanguageKey.size(); ++i)
    if (LanguageKey[i] == language_code) return static_cast<LanguageId>(i);
  return LanguageId::English;
}

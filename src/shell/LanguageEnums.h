// The interface languages the game knows: ids and their culture codes.
#pragma once

#include <array>
#include <string>
#include <string_view>

class LanguageEnums {
 public:
  enum class LanguageId { Chinese = 0, English = 1, French = 2, German = 3, Russian = 4, Vietnamese = 5 };

  static constexpr std::array<std::string_view, 6> LanguageKey{"zh-CHS", "en", "fr", "de", "ru", "vi"};

  static std::string GetLanguageKey(LanguageId id);
  // The first id whose code equals `language_code` exactly; English for any other code.
  static LanguageId GetLanguageId(std::string_view language_code);

  LanguageEnums() = delete;
};

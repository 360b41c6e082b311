// The shipped string tables: every language of the list has a readable table with every English key, no
// empty text and the same placeholders; a damaged table is caught here, never at run time.
#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <set>
#include <string>

#include "EmbeddedAssets.h"
#include "engine/Localization.h"

namespace {

// Checks the embedded string tables against the English one, which sets the keys and placeholders
// the others must have. Shipped finds a file's bytes by name and gives an empty view if there is
// none; the table parser refuses that, so Table reports a missing file as a failure. Most checks
// run over the shipped language list, and the last but one goes the other way, from files to list.
// Plural variants are kept apart from plain keys, because which of them a table needs depends on
// its language.
std::string_view Shipped(std::string_view name) {
  for (const engine::EmbeddedFile& f : EmbeddedAssets())
    if (std::string_view(f.name) == name) return {reinterpret_cast<const char*>(f.data), f.size};
  return {};
}

// A failed parse is recorded but does not stop the test: the caller goes on with an empty table.
engine::StringTable Table(const std::string& code) {
  std::string error;
  const std::string name = "Strings/" + code + ".json";
  std::optional<engine::StringTable> table = engine::ParseStringTable(Shipped(name), error);
  EXPECT_TRUE(table) << name << ": " << error;
  return table.value_or(engine::StringTable{});
}

// "{0}", "{1}" and printf-style "%d", "%s": what a formatter would replace.
std::multiset<std::string> Placeholders(const std::string& text) {
  static const std::regex kPlaceholder(R"(\{[0-9]+\}|%[ds])");
  std::multiset<std::string> found;
  // A multiset ignores order but keeps repeats: "{1} of {0}" matches "{0} of {1}", while a text
  // that uses {0} twice does not match one that uses it once.
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kPlaceholder); it != std::sregex_iterator(); ++it)
    found.insert(it->str());
  return found;
}

std::vector<engine::LanguageInfo> ShippedLanguages() {
  std::string error;
  auto list = engine::ParseLanguageList(Shipped("Strings/languages.json"), error);
  EXPECT_TRUE(list) << error;
  return list.value_or(std::vector<engine::LanguageInfo>{});
}

// The vectors are compared whole, so the order of the list counts as well as its codes.
TEST(StringTablesTest, TheListHoldsTheSixLanguagesWithTheirNativeNames) {
  std::vector<std::string> codes;
  for (const engine::LanguageInfo& language : ShippedLanguages()) {
    codes.push_back(language.code);
    EXPECT_FALSE(language.nativeName.empty()) << language.code;
    EXPECT_FALSE(language.englishName.empty()) << language.code;
    EXPECT_FALSE(language.rightToLeft) << language.code;
  }
  EXPECT_EQ(codes, (std::vector<std::string>{"zh-CHS", "en", "fr", "de", "ru", "vi"}));
}

// A text with a count has its plain key (the "other" form) and, beside it, "<key>_one" and so on: English
// names its count texts by having "_one".
constexpr std::string_view kOneSuffix = "_one";

// "Text_gift_coins_one" yields "Text_gift_coins". A key that is nothing but the suffix is left
// out, as its base would be empty.
std::set<std::string> CountTexts(const engine::StringTable& english) {
  std::set<std::string> bases;
  for (const auto& [key, text] : english)
    if (key.size() > kOneSuffix.size() && key.ends_with(kOneSuffix))
      bases.insert(key.substr(0, key.size() - kOneSuffix.size()));
  return bases;
}

// The count text `key` is a plural variant of, if any.
std::optional<std::string> VariantOf(const std::string& key, const std::set<std::string>& countTexts) {
  // Other is not tried, since its text sits under the plain key. A suffix alone is not enough: the
  // rest must be a known count text, so an ordinary key that happens to end in "_one" or "_many"
  // gives nothing.
  for (engine::PluralForm form : {engine::PluralForm::One, engine::PluralForm::Few, engine::PluralForm::Many}) {
    const std::string suffix = "_" + std::string(engine::PluralName(form));
    if (key.ends_with(suffix) && countTexts.count(key.substr(0, key.size() - suffix.size())))
      return key.substr(0, key.size() - suffix.size());
  }
  return std::nullopt;
}

TEST(StringTablesTest, EveryTableHasEveryEnglishKeyWithTextAndTheSamePlaceholders) {
  const engine::StringTable english = Table("en");
  // Every comparison below loops over English, so a nearly empty table would let them pass without
  // checking much.
  ASSERT_GT(english.size(), 31u);
  const std::set<std::string> countTexts = CountTexts(english);
  for (const engine::LanguageInfo& language : ShippedLanguages()) {
    SCOPED_TRACE(language.code);
    const engine::StringTable table = Table(language.code);
    for (const auto& [key, text] : english) {
      if (VariantOf(key, countTexts)) continue;  // the next test's
      auto it = table.find(key);
      if (it == table.end()) {
        ADD_FAILURE() << "missing key " << key;
        continue;
      }
      EXPECT_FALSE(it->second.empty()) << key;
      // An empty text expects npos, so it is reported once, by the line above. A text of blanks
      // alone also yields npos, but fails here because 0 is expected.
      EXPECT_EQ(it->second.find_first_not_of(" \t\n"), it->second.empty() ? std::string::npos : 0u)
          << key << " starts with a blank";
      EXPECT_EQ(Placeholders(it->second), Placeholders(text)) << key;
    }
    // The reverse direction finds leftover keys. Variants such as "_few" are let through, though
    // English need not have them.
    for (const auto& [key, text] : table)
      EXPECT_TRUE(english.count(key) || VariantOf(key, countTexts)) << "key unknown to English: " << key;
  }
}

TEST(StringTablesTest, CountTextsHaveTheVariantsOfTheirLanguagesPluralForms) {
  const engine::StringTable english = Table("en");
  const std::set<std::string> countTexts = CountTexts(english);
  // With no count texts at all, `wanted` would be empty and the loops would pass without checking
  // anything.
  ASSERT_TRUE(countTexts.count("Text_gift_coins"));
  for (const engine::LanguageInfo& language : ShippedLanguages()) {
    SCOPED_TRACE(language.code);
    const engine::StringTable table = Table(language.code);
    std::set<std::string> wanted;
    for (const std::string& base : countTexts)
      for (engine::PluralForm form : engine::PluralVariants(language.code))
        wanted.insert(base + "_" + std::string(engine::PluralName(form)));
    for (const std::string& key : wanted) {
      auto it = table.find(key);
      if (it == table.end()) {
        ADD_FAILURE() << "missing plural variant " << key;
        continue;
      }
      // Dereferencing relies on PluralVariants giving only forms that VariantOf knows: One, Few
      // and Many.
      const std::string base = *VariantOf(key, countTexts);
      EXPECT_FALSE(it->second.empty()) << key;
      // Compared with the English plain text, since English may have no variant of the same form.
      // `at` throws if a count text lacks its plain key.
      EXPECT_EQ(Placeholders(it->second), Placeholders(english.at(base))) << key;
    }
    for (const auto& [key, text] : table)
      EXPECT_TRUE(!VariantOf(key, countTexts) || wanted.count(key)) << key << ": no count takes this form here";
  }
}

// French sets its double marks off with a narrow no-break space, and keeps a number with the word after it.
TEST(StringTablesTest, FrenchTypographyKeepsMarksAndNumbersOnTheirLine) {
  // Matches a digit or a placeholder, an ordinary space, then anything but a space or digit: "3
  // pièces" is caught, "10 000" is not.
  const std::regex kBrokenNumber(R"((\d|\{\d+\}) [^ 0-9])");
  for (const auto& [key, text] : Table("fr")) {
    // The narrow no-break space takes three bytes in UTF-8, hence the step back by three; `at >=
    // 3` keeps it from going before the start of the text. Each mark is checked for itself, so two
    // in a row would each need the space.
    for (std::size_t at = text.find_first_of(":;!?"); at != std::string::npos; at = text.find_first_of(":;!?", at + 1))
      EXPECT_TRUE(at >= 3 && text.compare(at - 3, 3, "\u202F") == 0)
          << key << ": no narrow no-break space before '" << text[at] << "' in \"" << text << '"';
    EXPECT_FALSE(std::regex_search(text, kBrokenNumber)) << key << ": a breakable space after a number in \"" << text
                                                          << '"';
  }
}

TEST(StringTablesTest, EveryTableFileIsAListedLanguage) {
  std::set<std::string> listed;
  for (const engine::LanguageInfo& language : ShippedLanguages()) listed.insert(language.code + ".json");
  for (const engine::EmbeddedFile& f : EmbeddedAssets()) {
    std::string_view name(f.name);
    // "Strings/" is eight characters, so "Strings/fr.json" leaves "fr.json" to look up.
    if (name.substr(0, 8) != "Strings/" || name == "Strings/languages.json") continue;
    EXPECT_TRUE(listed.count(std::string(name.substr(8)))) << name << " is not in languages.json";
  }
}

struct DamagedCase {
  const char* what;
  const char* json;
};

TEST(StringTablesTest, DamagedDocumentsAreRefusedWithAReason) {
  const DamagedCase tables[] = {
      {"cut off", R"({"Text_label_play": "Play)"},
      {"not an object", R"(["Play"])"},
      {"a number for a text", R"({"Text_label_play": 3})"},
      {"empty file", ""},
  };
  for (const DamagedCase& c : tables) {
    // A new string for each case, so that a reason left by an earlier one cannot pass for this
    // one's.
    std::string error;
    EXPECT_FALSE(engine::ParseStringTable(c.json, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
  // "rightToLeft" may be left out, as in the list of LocalizationTest.cpp, but text in its place
  // is refused.
  const DamagedCase lists[] = {
      {"an object", R"({"code": "en"})"},
      {"no native name", R"([{"code": "en", "englishName": "English"}])"},
      {"empty code", R"([{"code": "", "englishName": "X", "nativeName": "X"}])"},
      {"text for a flag", R"([{"code": "en", "englishName": "E", "nativeName": "E", "rightToLeft": "no"}])"},
  };
  for (const DamagedCase& c : lists) {
    std::string error;
    EXPECT_FALSE(engine::ParseLanguageList(c.json, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

}  // namespace

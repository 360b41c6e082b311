// String tables by culture code, the list of available languages, and labels that follow the language.
//
// The tables are embedded resources: "Strings/<code>.json" (one flat JSON object, key to text) and
// "Strings/languages.json" (a JSON array of {code, englishName, nativeName, rightToLeft}). Game code reaches
// them only through the LocalizationManager placed in its scene.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Resources.h"
#include "engine/Signal.h"

namespace engine {

class Label;

struct LanguageInfo {
  std::string code;  // culture code, also the table's file name: "zh-CHS", "fr"
  std::string englishName;
  std::string nativeName;
  bool rightToLeft = false;
};

using StringTable = std::map<std::string, std::string, std::less<>>;

// The readers of the two files; on a damaged or ill-shaped document they return nothing and say why in
// `error`. Nothing here throws.
std::optional<StringTable> ParseStringTable(std::string_view json, std::string& error);
std::optional<std::vector<LanguageInfo>> ParseLanguageList(std::string_view json, std::string& error);

// The plural form a whole count takes in a language, by the language's own rules: English, French and German
// have one and other (French counts 0 as one), Russian one, few and many ("1 монета", "2 монеты", "5 монет"),
// Vietnamese and Chinese only other.
enum class PluralForm { One, Few, Many, Other };
PluralForm PluralFormOf(std::string_view code, long long count);
// The forms other than `Other` that the language's counts take; a text with a count has a variant for each.
std::span<const PluralForm> PluralVariants(std::string_view code);
// "one", "few", "many", "other": a variant's key is the text's key, '_' and this.
std::string_view PluralName(PluralForm form);

// `text` with "{0}", "{1}" … replaced by `args` in order; a placeholder without an argument stays as it is.
std::string FormatText(std::string_view text, std::span<const std::string> args);

class LocalizationManager;

// The text of `key` in the table of `code` among `files` (embedded resources, read with no runtime), else its
// English text; empty when neither table has it. For a process that shows a text with no scene running.
std::string StandaloneText(std::span<const EmbeddedFile> files, std::string_view code, std::string_view key);

// The scene's localization manager. Switching is synchronous: the language-changed listeners have run when
// SetLanguage returns.
class LocalizationManager : public Copyable<LocalizationManager> {
 public:
  std::string folder = "Strings";

  LocalizationManager() = default;
  // A copy has the tables but none of the listeners.
  LocalizationManager(const LocalizationManager& other);

  // The first manager of the live scenes, or nullptr.
  static LocalizationManager* Find();

  // Reads the list of available languages; false (and one error line) when it is missing or damaged.
  bool LoadLanguages();
  const std::vector<LanguageInfo>& Languages() const { return languages_; }

  // Loads the table of `code` and notifies the listeners. Without a readable table for it: one error line,
  // and the current table, the code and the listeners are left alone.
  bool SetLanguage(std::string_view code);
  // The culture code of the loaded table; empty before the first switch.
  const std::string& CurrentLanguage() const { return code_; }
  // The text of `key` in the loaded table. A key the table lacks gets the English text and one warning naming
  // it (one per key and table); a key no table has gets nothing.
  std::string GetText(std::string_view key) const;
  // The same with "{0}", "{1}" … replaced by `args`.
  std::string GetText(std::string_view key, std::span<const std::string> args) const;
  // The text of `key` for `count` things: the variant "<key>_one", "_few" or "_many" of the count's plural form
  // where the table has it, else the plain key (which holds the other form); "{0}" is the count.
  std::string GetCountText(std::string_view key, long long count) const;
  // Every key code or a label has asked a manager of this runtime for, its text found or not: what the tests
  // hold against the tables to find keys nothing uses.
  // StandaloneText's keys count too.
  static const std::set<std::string, std::less<>>& KeysAsked();
  // Whether the loaded table itself has `key` (no English stand-in).
  bool HasText(std::string_view key) const { return table_.find(key) != table_.end(); }
  // Whether the loaded table or the English one has `key`.
  bool HasAnyText(std::string_view key) const { return HasText(key) || English().count(key) > 0; }

  // Heard after each switch while the returned connection lives; dropping it after the manager is gone does
  // nothing, so holders need not outlive or track the manager.
  [[nodiscard]] Connection AddLanguageChangedListener(std::function<void(LocalizationManager&)> listener) {
    return languageChanged_.Listen(std::move(listener));
  }

 private:
  std::optional<std::string> Lookup(std::string_view key) const;
  const StringTable& English() const;

  std::vector<LanguageInfo> languages_;
  StringTable table_;
  std::string code_;
  // Read when a key is first missing; the keys already reported for the loaded table.
  mutable std::optional<StringTable> english_;
  mutable std::set<std::string, std::less<>> reported_;
  Signal<LocalizationManager&> languageChanged_;
};

// The text of `key` in the language of the scene's manager, with `args` in its placeholders; the English
// text without a manager. For code that builds a text itself (a notification, the share text).
std::string Localize(std::string_view key, std::span<const std::string> args = {});
std::string Localize(std::string_view key, std::initializer_list<std::string> args);
std::string LocalizeCount(std::string_view key, long long count);

// Keeps the Label on its node showing the text of `key` in the current language: set when it becomes live
// and at each language change while live. With `args` their values fill the placeholders; with `count` the
// count's plural variant is shown. Without a manager, or with a key no table has, the label keeps the text
// the scene gave it.
class LocalizedText : public Copyable<LocalizedText> {
 public:
  std::string key;
  std::vector<std::string> args;
  std::optional<long long> count;

  LocalizedText() = default;
  LocalizedText(const LocalizedText& other)
      : Copyable(other), key(other.key), args(other.args), count(other.count) {}

  // Puts `label` on `key` (adding the component to its node where it has none) and shows the text now: a
  // label that code fills keeps following the language.
  static LocalizedText& Show(Label& label, std::string key, std::vector<std::string> args = {});
  static LocalizedText& ShowCount(Label& label, std::string key, long long count);

  // Shows the key's text of the scene's manager now.
  void Refresh();

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void Show(const LocalizationManager& manager);
  Connection listener_;
};

}  // namespace engine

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
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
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

class LocalizationManager;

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
  // The text of `key` in the loaded table; empty when the table lacks it.
  std::string GetText(std::string_view key) const;
  bool HasText(std::string_view key) const { return table_.find(key) != table_.end(); }

  // Heard after each switch while the returned connection lives; dropping it after the manager is gone does
  // nothing, so holders need not outlive or track the manager.
  [[nodiscard]] Connection AddLanguageChangedListener(std::function<void(LocalizationManager&)> listener) {
    return languageChanged_.Listen(std::move(listener));
  }

 private:
  std::vector<LanguageInfo> languages_;
  StringTable table_;
  std::string code_;
  Signal<LocalizationManager&> languageChanged_;
};

// Keeps the Label on its node showing the text of `key` in the current language: set when it becomes live
// and at each language change while live. Without a manager, or with a key the table lacks, the label keeps
// the text the scene gave it.
class LocalizedText : public Copyable<LocalizedText> {
 public:
  std::string key;

  LocalizedText() = default;
  LocalizedText(const LocalizedText& other) : Copyable(other), key(other.key) {}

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

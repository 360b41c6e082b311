// The string tables and the language list, read with nlohmann-json from the embedded resources.
#include "engine/Localization.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"

namespace engine {
namespace {

std::optional<nlohmann::json> ParseDocument(std::string_view text, std::string& error) {
  nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    error = "not a JSON document";
    return std::nullopt;
  }
  return doc;
}

const std::string* StringField(const nlohmann::json& entry, const char* name) {
  auto it = entry.find(name);
  return it != entry.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
}

}  // namespace

std::optional<StringTable> ParseStringTable(std::string_view json, std::string& error) {
  std::optional<nlohmann::json> doc = ParseDocument(json, error);
  if (!doc) return std::nullopt;
  if (!doc->is_object()) {
    error = "the table is not a JSON object";
    return std::nullopt;
  }
  StringTable table;
  for (const auto& [key, value] : doc->items()) {
    if (!value.is_string()) {
      error = "the text of \"" + key + "\" is not a string";
      return std::nullopt;
    }
    table.emplace(key, value.get<std::string>());
  }
  return table;
}

std::optional<std::vector<LanguageInfo>> ParseLanguageList(std::string_view json, std::string& error) {
  std::optional<nlohmann::json> doc = ParseDocument(json, error);
  if (!doc) return std::nullopt;
  if (!doc->is_array()) {
    error = "the language list is not a JSON array";
    return std::nullopt;
  }
  std::vector<LanguageInfo> languages;
  for (const nlohmann::json& entry : *doc) {
    const std::string* code = entry.is_object() ? StringField(entry, "code") : nullptr;
    const std::string* english = code ? StringField(entry, "englishName") : nullptr;
    const std::string* native = code ? StringField(entry, "nativeName") : nullptr;
    auto rtl = code ? entry.find("rightToLeft") : entry.end();
    if (!code || code->empty() || !english || !native || (rtl != entry.end() && !rtl->is_boolean())) {
      error = "language " + std::to_string(languages.size() + 1) +
              " needs a code, an englishName, a nativeName and a boolean rightToLeft";
      return std::nullopt;
    }
    languages.push_back({*code, *english, *native, rtl != entry.end() && rtl->get<bool>()});
  }
  return languages;
}

LocalizationManager::LocalizationManager(const LocalizationManager& other)
    : Copyable(other), folder(other.folder), languages_(other.languages_), table_(other.table_), code_(other.code_) {}

LocalizationManager* LocalizationManager::Find() {
  return Runtime::HasCurrent() ? Runtime::Current().FindFirst<LocalizationManager>() : nullptr;
}

bool LocalizationManager::LoadLanguages() {
  const std::string name = folder + "/languages";
  std::optional<Resource> file = Resources::Load(name);
  if (!file) {
    Log::Error("Localization: no language list " + name);
    return false;
  }
  std::string error;
  std::optional<std::vector<LanguageInfo>> list = ParseLanguageList(file->Text(), error);
  if (!list) {
    Log::Error("Localization: the language list " + name + " is damaged: " + error);
    return false;
  }
  languages_ = std::move(*list);
  return true;
}

bool LocalizationManager::SetLanguage(std::string_view code) {
  const std::string name = folder + "/" + std::string(code);
  // The list file shares the folder; it is no language.
  std::optional<Resource> file = code.empty() || code == "languages" ? std::nullopt : Resources::Load(name);
  if (!file) {
    Log::Error("Localization: no string table for the language \"" + std::string(code) + "\"");
    return false;
  }
  std::string error;
  std::optional<StringTable> table = ParseStringTable(file->Text(), error);
  if (!table) {
    Log::Error("Localization: the string table " + name + " is damaged: " + error);
    return false;
  }
  table_ = std::move(*table);
  code_ = std::string(code);
  languageChanged_.Raise(*this);
  return true;
}

std::string LocalizationManager::GetText(std::string_view key) const {
  auto it = table_.find(key);
  return it == table_.end() ? std::string() : it->second;
}

void LocalizedText::Refresh() {
  if (LocalizationManager* manager = LocalizationManager::Find()) Show(*manager);
}

void LocalizedText::Show(const LocalizationManager& manager) {
  if (!manager.HasText(key)) return;
  if (Label* label = node().Get<Label>()) label->text = manager.GetText(key);
}

void LocalizedText::OnEnabled() {
  LocalizationManager* manager = LocalizationManager::Find();
  if (!manager) return;
  listener_ = manager->AddLanguageChangedListener([this](LocalizationManager& changed) { Show(changed); });
  Show(*manager);
}

void LocalizedText::OnDisabled() { listener_.Disconnect(); }

}  // namespace engine

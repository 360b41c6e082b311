// The string tables and the language list, read with nlohmann-json from the embedded resources.
#include "engine/Localization.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/PerRuntime.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"

namespace engine {
namespace {

std::optional<nlohmann::json> ParseDocument(std::string_view text, std::string& error) {
  nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  // With exceptions off, a syntax error comes back as a discarded value, which must be caught here
  // before anyone reads it as a document.
  if (doc.is_discarded()) {
    error = "not a JSON document";
    return std::nullopt;
  }
  return doc;
}

// The pointer goes into `entry`, so it is good only while the parsed document lives. A missing
// field and one of another type both give null.
const std::string* StringField(const nlohmann::json& entry, const char* name) {
  auto it = entry.find(name);
  return it != entry.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
}

constexpr const char* kFallbackCode = "en";

// The transparent comparison lets a string_view be looked up without building a string first.
PerRuntime<std::set<std::string, std::less<>>> keysAsked;

void NoteAsked(std::string_view key) {
  if (!keysAsked->contains(key)) keysAsked->emplace(key);
}

// "zh-CHS" → "zh".
std::string_view BaseLanguage(std::string_view code) { return code.substr(0, code.find('-')); }

// A missing and a damaged table both give nothing; only `error` tells them apart.
std::optional<StringTable> ReadTable(const std::string& name, std::string& error) {
  std::optional<Resource> file = Resources::Load(name);
  if (!file) {
    error = "missing";
    return std::nullopt;
  }
  return ParseStringTable(file->Text(), error);
}

}  // namespace

PluralForm PluralFormOf(std::string_view code, long long count) {
  const std::string_view language = BaseLanguage(code);
  // The sign is dropped in unsigned arithmetic because the lowest long long has no positive
  // counterpart.
  const unsigned long long n = count < 0 ? 0ULL - static_cast<unsigned long long>(count) : count;
  if (language == "zh" || language == "vi") return PluralForm::Other;
  if (language == "ru") {
    // The last two digits overrule the last one: 21 is One and 22 is Few, but 11 and 12 are Many.
    const unsigned long long ones = n % 10, tens = n % 100;
    if (ones == 1 && tens != 11) return PluralForm::One;
    if (ones >= 2 && ones <= 4 && (tens < 12 || tens > 14)) return PluralForm::Few;
    return PluralForm::Many;
  }
  if (language == "fr") return n <= 1 ? PluralForm::One : PluralForm::Other;
  return n == 1 ? PluralForm::One : PluralForm::Other;
}

// Must stay in step with PluralFormOf: a form returned there but absent here would be a variant
// nobody is told to supply. The arrays are static, so the span outlives the call.
std::span<const PluralForm> PluralVariants(std::string_view code) {
  static constexpr PluralForm kOne[] = {PluralForm::One};
  static constexpr PluralForm kRussian[] = {PluralForm::One, PluralForm::Few, PluralForm::Many};
  const std::string_view language = BaseLanguage(code);
  if (language == "zh" || language == "vi") return {};
  if (language == "ru") return kRussian;
  return kOne;
}

std::string_view PluralName(PluralForm form) {
  switch (form) {
    case PluralForm::One:
      return "one";
    case PluralForm::Few:
      return "few";
    case PluralForm::Many:
      return "many";
    case PluralForm::Other:
      break;
  }
  return "other";
}

// One pass from left to right. Inserted arguments are not scanned again, so an argument that
// itself contains "{0}" appears literally. "{0}/{1}" with "3" and "10" gives "3/10".
std::string FormatText(std::string_view text, std::span<const std::string> args) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    std::size_t close = text[i] == '{' ? text.find('}', i + 1) : std::string_view::npos;
    if (close != std::string_view::npos && close > i + 1) {
      std::string_view digits = text.substr(i + 1, close - i - 1);
      std::size_t index = 0;
      // At most three digits count as a placeholder, which keeps the index small. For other
      // contents the index may wrap, but it is then not used.
      bool number = digits.size() <= 3;
      for (char c : digits) {
        number = number && c >= '0' && c <= '9';
        index = index * 10 + static_cast<std::size_t>(c - '0');
      }
      if (number && index < args.size()) {
        out += args[index];
        i = close + 1;
        continue;
      }
    }
    // Only one character is copied before the search resumes, so in "{{0}" the first brace stays
    // and the "{0}" after it is still replaced.
    out += text[i++];
  }
  return out;
}

// Parses the table anew at each call and keeps nothing between calls.
std::string StandaloneText(std::span<const EmbeddedFile> files, std::string_view code, std::string_view key) {
  NoteAsked(key);
  for (std::string_view language : {code, std::string_view(kFallbackCode)}) {
    const std::string name = "Strings/" + std::string(language) + ".json";
    for (const EmbeddedFile& f : files) {
      if (name != f.name) continue;
      std::string error;
      std::optional<StringTable> table =
          ParseStringTable({reinterpret_cast<const char*>(f.data), f.size}, error);
      // Leaves only the file loop: a damaged table, like one without the key, leads on to the
      // English one.
      if (!table) break;
      if (auto it = table->find(key); it != table->end()) return it->second;
      break;
    }
  }
  return {};
}

// All or nothing: a single value that is not a string rejects the whole table.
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
    // A null `code` also stands for an entry that is no object, and keeps the lookups below from
    // running on it.
    const std::string* code = entry.is_object() ? StringField(entry, "code") : nullptr;
    const std::string* english = code ? StringField(entry, "englishName") : nullptr;
    const std::string* native = code ? StringField(entry, "nativeName") : nullptr;
    auto rtl = code ? entry.find("rightToLeft") : entry.end();
    if (!code || code->empty() || !english || !native || (rtl != entry.end() && !rtl->is_boolean())) {
      // Entries before this one were all accepted, so the list size plus one is its position
      // counted from 1.
      error = "language " + std::to_string(languages.size() + 1) +
              " needs a code, an englishName, a nativeName and a boolean rightToLeft";
      return std::nullopt;
    }
    languages.push_back({*code, *english, *native, rtl != entry.end() && rtl->get<bool>()});
  }
  return languages;
}

// The cached English table and the reported keys start empty too, so a copy reads English again
// when needed and warns afresh.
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
  // Reached only with a complete list; after a failure the previous one is still there.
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
  // Table and code change before the signal, since listeners read both through the manager.
  // Clearing the reported keys gives the new table its own warnings. Choosing the current language
  // again reloads it and notifies as well.
  table_ = std::move(*table);
  code_ = std::string(code);
  reported_.clear();
  languageChanged_.Raise(*this);
  return true;
}

const std::set<std::string, std::less<>>& LocalizationManager::KeysAsked() { return keysAsked.Value(); }

const StringTable& LocalizationManager::English() const {
  if (!english_) {
    std::string error;
    // Read once. A missing or damaged table is kept as an empty one, so later misses do not load
    // it again.
    english_ = ReadTable(folder + "/" + kFallbackCode, error).value_or(StringTable{});
  }
  return *english_;
}

std::optional<std::string> LocalizationManager::Lookup(std::string_view key) const {
  NoteAsked(key);
  if (auto it = table_.find(key); it != table_.end()) return it->second;
  const StringTable& english = English();
  auto it = english.find(key);
  // The insertion succeeds only the first time, which limits the warning to one per key until the
  // next switch.
  if (reported_.insert(std::string(key)).second) {
    const std::string table = code_.empty() ? std::string("no table") : "the \"" + code_ + "\" table";
    Log::Warning("Localization: " + table + " has no text for \"" + std::string(key) + "\"" +
                 (it != english.end() ? ": showing the English text" : ", nor has the English one"));
  }
  if (it == english.end()) return std::nullopt;
  return it->second;
}

std::string LocalizationManager::GetText(std::string_view key) const { return Lookup(key).value_or(std::string()); }

std::string LocalizationManager::GetText(std::string_view key, std::span<const std::string> args) const {
  return FormatText(GetText(key), args);
}

// In Russian, 3 coins under the key "coins" look for "coins_few", then "coins". Only the loaded
// table is asked for the variant, so a translation without it shows its own plain text.
std::string LocalizationManager::GetCountText(std::string_view key, long long count) const {
  const PluralForm form = PluralFormOf(code_.empty() ? kFallbackCode : code_, count);
  std::string variant(key);
  if (form != PluralForm::Other) {
    variant += '_';
    variant += PluralName(form);
  }
  // Needs a name of its own because the span below points at it.
  const std::string number = std::to_string(count);
  return FormatText(GetText(HasText(variant) ? std::string_view(variant) : key), std::span(&number, 1));
}

namespace {

// The English table of the embedded resources, for code running where no scene has a manager.
const LocalizationManager& EnglishOnly() {
  if (!Runtime::HasCurrent()) {
    // No language is ever set on this one, so its lookups go straight to the English table.
    static const LocalizationManager kNone;
    return kNone;
  }
  static PerRuntime<std::shared_ptr<LocalizationManager>> english;
  // Made at the first use in each runtime, then shared by later calls there.
  if (!english.Value()) {
    english = std::make_shared<LocalizationManager>();
    english.Value()->SetLanguage(kFallbackCode);
  }
  return *english.Value();
}

// A scene being built before its manager has loaded a table speaks English until the table comes.
const LocalizationManager& Current() {
  const LocalizationManager* manager = LocalizationManager::Find();
  return manager && !manager->CurrentLanguage().empty() ? *manager : EnglishOnly();
}

}  // namespace

std::string Localize(std::string_view key, std::span<const std::string> args) {
  return Current().GetText(key, args);
}

std::string Localize(std::string_view key, std::initializer_list<std::string> args) {
  // The span borrows the caller's list, which lives until the call ends; the result is a string of
  // its own.
  return Current().GetText(key, std::span(args.begin(), args.size()));
}

std::string LocalizeCount(std::string_view key, long long count) { return Current().GetCountText(key, count); }

LocalizedText& LocalizedText::Show(Label& label, std::string key, std::vector<std::string> args) {
  LocalizedText* localized = label.node().Get<LocalizedText>();
  // A label already localized is put on the new key instead of getting a second component. A new
  // component has an empty key until the next lines, so becoming live in between leaves the text
  // alone.
  if (!localized) localized = &label.node().Add<LocalizedText>();
  localized->key = std::move(key);
  localized->args = std::move(args);
  // A count left from ShowCount would win over the arguments at the next language change.
  localized->count.reset();
  label.text = Localize(localized->key, localized->args);
  return *localized;
}

LocalizedText& LocalizedText::ShowCount(Label& label, std::string key, long long count) {
  LocalizedText* localized = label.node().Get<LocalizedText>();
  if (!localized) localized = &label.node().Add<LocalizedText>();
  localized->key = std::move(key);
  localized->args.clear();
  localized->count = count;
  label.text = LocalizeCount(localized->key, count);
  return *localized;
}

void LocalizedText::Refresh() {
  if (LocalizationManager* manager = LocalizationManager::Find()) Show(*manager);
}

void LocalizedText::Show(const LocalizationManager& manager) {
  // Before the first table (or with no table at all), and on a label not given its key yet, the text stays.
  if (manager.CurrentLanguage().empty() || key.empty()) return;
  Label* label = node().Get<Label>();
  if (!label) return;
  if (count) {
    label->text = manager.GetCountText(key, *count);
    return;
  }
  // Asked first because GetText returns an empty string for an unknown key, which would wipe the
  // label's text.
  if (!manager.HasAnyText(key)) {
    manager.GetText(key);  // says which key no table has
    return;
  }
  label->text = manager.GetText(key, args);
}

void LocalizedText::OnEnabled() {
  LocalizationManager* manager = LocalizationManager::Find();
  if (!manager) return;
  // The listener captures `this`, so the connection must not outlast the time the component is
  // enabled; OnDisabled drops it.
  listener_ = manager->AddLanguageChangedListener([this](LocalizationManager& changed) { Show(changed); });
  // Catches up with switches made while the component was not listening.
  Show(*manager);
}

void LocalizedText::OnDisabled() { listener_.Disconnect(); }

}  // namespace engine

// Start-up language, the static texts and switching.
#include "shell/ApplicationLanguage.h"

#include <cstdint>

#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "profile/PlayerData.h"
#include "shell/ActionEventDispatcher.h"

namespace {

// Keeps the static interface texts in step with the localization manager. OnInstanceCreated finds
// the manager, subscribes to its language changes and then applies the stored code. A change
// arrives in OnChangeLanguage, and LoadLanguage copies the new table into the static fields and
// posts RefreshLanguage on the action bus. ChangeLanguage enters the same path through the manager
// and also stores the choice. The subscription has to exist before the first SetLanguage, or the
// start-up texts would not be loaded by it.
struct LabelKey {
  // Passed to GetText as it stands, so spelling and capitals must match the string tables.
  const char* key;
  // Address of the static field that LoadLanguage overwrites; the row stays constant while the
  // text behind it changes.
  engine::PerRuntime<std::string>* text;
};

// In table order; "Text_label_Time" has its capital T in the tables, not in the field.
const LabelKey kLabelKeys[] = {
    {"Text_label_play", &ApplicationLanguage::Text_label_play},
    {"Text_label_continue", &ApplicationLanguage::Text_label_continue},
    {"Text_label_level", &ApplicationLanguage::Text_label_level},
    {"Text_label_Time", &ApplicationLanguage::Text_label_time},
    {"Text_label_easy", &ApplicationLanguage::Text_label_easy},
    {"Text_label_medium", &ApplicationLanguage::Text_label_medium},
    {"Text_label_hard", &ApplicationLanguage::Text_label_hard},
    {"Text_label_expert", &ApplicationLanguage::Text_label_expert},
    {"Text_label_language", &ApplicationLanguage::Text_label_language},
    {"Text_label_selectlanguage", &ApplicationLanguage::Text_label_selectlanguage},
    {"Text_label_settings", &ApplicationLanguage::Text_label_settings},
    {"Text_label_music", &ApplicationLanguage::Text_label_music},
    {"Text_label_soundeffects", &ApplicationLanguage::Text_label_soundeffects},
    {"Text_label_gameplay", &ApplicationLanguage::Text_label_gameplay},
    {"Text_label_highlightarea", &ApplicationLanguage::Text_label_highlightarea},
    {"Text_label_hidetimer", &ApplicationLanguage::Text_label_hidetimer},
    {"Text_label_counthidenum", &ApplicationLanguage::Text_label_counthidenum},
    {"Text_label_social", &ApplicationLanguage::Text_label_social},
    {"Text_label_facebook", &ApplicationLanguage::Text_label_facebook},
    {"Text_label_twitter", &ApplicationLanguage::Text_label_twitter},
    {"Text_label_share", &ApplicationLanguage::Text_label_share},
    {"Text_label_other", &ApplicationLanguage::Text_label_other},
    {"Text_label_rateus", &ApplicationLanguage::Text_label_rateus},
    {"Text_label_privacypolicy", &ApplicationLanguage::Text_label_privacypolicy},
    {"Text_label_credits", &ApplicationLanguage::Text_label_credits},
    {"Text_Label_Statistics", &ApplicationLanguage::Text_Label_Statistics},
    {"Text_Label_Started", &ApplicationLanguage::Text_Label_Started},
    {"Text_Label_Won", &ApplicationLanguage::Text_Label_Won},
    {"Text_Label_Nomistakes", &ApplicationLanguage::Text_Label_Nomistakes},
    {"Text_Label_Best", &ApplicationLanguage::Text_Label_Best},
    {"Text_Label_Average", &ApplicationLanguage::Text_Label_Average},
};

// Keys count from 1 up to and including `count`: the prefix "Text_title_notification_" with a
// count of 3 reads the keys ending in _1, _2 and _3. A count of 0 gives an empty list.
std::vector<std::string> Numbered(const engine::LocalizationManager& table, const std::string& prefix, int count) {
  std::vector<std::string> texts;
  for (int i = 1; i <= count; ++i) texts.push_back(table.GetText(prefix + std::to_string(i)));
  return texts;
}

// The size is the upper bound of the draw and must itself stay excluded: with 3 texts the usable
// indexes are 0 to 2. The empty case returns first because there would be no index to draw.
std::string Draw(const std::vector<std::string>& texts) {
  if (texts.empty()) return {};
  return texts[static_cast<std::size_t>(engine::App::RandomRange(0, static_cast<int>(texts.size())))];
}

// Tried at start-up when the manager refuses the stored code; it is not written to the
// preferences.
constexpr const char* kFallbackLanguage = "en";

}  // namespace

// Leaves listener_ out of the list, so it starts unconnected. A new field that copies should keep
// must be added here by hand.
ApplicationLanguage::ApplicationLanguage(const ApplicationLanguage& other)
    : Copyable(other),
      share_instance(other.share_instance),
      size_title_notification(other.size_title_notification),
      size_description_notification(other.size_description_notification) {}

// Without a manager this stops before the preferences are touched, so the stored choice is neither
// read nor created.
void ApplicationLanguage::OnInstanceCreated() {
  // A manager assigned beforehand is kept; the scene is searched only when there is none.
  if (!share_instance) share_instance = engine::LocalizationManager::Find();
  if (!share_instance) {
    engine::Log::Error("ApplicationLanguage: no localization manager in the scene");
    return;
  }
  share_instance->LoadLanguages();
  // The callback captures `this`, so the connection must not outlive the object;
  // OnInstanceDestroyed cuts it.
  listener_ = share_instance->AddLanguageChangedListener(
      [this](engine::LocalizationManager& language) { OnChangeLanguage(language); });

  for (auto [key, value] : {std::pair{PlayerData::KeyDefaultLanguage, &PlayerData::DefaultLanguage},
                            std::pair{PlayerData::KeyNativeLanguage, &PlayerData::NativeLanguage}}) {
    // On a first run the key is missing, so the value's current content is stored before LoadPref
    // reads it back. An existing entry is left alone and replaces the value in memory.
    if (!engine::Prefs::HasKey(key)) PlayerData::SavePref(key, value->Value());
    *value = PlayerData::LoadPref(key, value->Value());
  }
  // A stored code without a table (an older or damaged entry) still gives readable texts; the entry stays.
  if (!share_instance->SetLanguage(PlayerData::DefaultLanguage.Value())) share_instance->SetLanguage(kFallbackLanguage);
}

void ApplicationLanguage::OnInstanceDestroyed() { listener_.Disconnect(); }

void ApplicationLanguage::OnChangeLanguage(engine::LocalizationManager& /*language*/) { LoadLanguage(); }

// Fills the labels and both notification lists from the manager's current language; without a
// manager the old texts stay.
void ApplicationLanguage::LoadLanguage() {
  if (!share_instance) return;
  for (const LabelKey& k : kLabelKeys) *k.text = share_instance->GetText(k.key);
  Text_title_notification = Numbered(*share_instance, "Text_title_notification_", size_title_notification);
  Text_description_notification =
      Numbered(*share_instance, "Text_description_notification_", size_description_notification);
  // Posted last, so that callbacks reading the static fields find the whole new set and not a mix
  // of two languages.
  ActionManagerExtension::PostActionEvent(*this, ActionEnums::ActionID::RefreshLanguage);
}

// The result of SetLanguage is not checked: a code without a table is stored too, and a later
// start that still finds no table for it uses the fallback.
void ApplicationLanguage::ChangeLanguage(const std::string& language_Code) {
  if (share_instance) share_instance->SetLanguage(language_Code);
  PlayerData::DefaultLanguage = language_Code;
  PlayerData::SaveDefaultLanguage();
}

void ApplicationLanguage::ChangeLanguage(LanguageEnums::LanguageId id) {
  ChangeLanguage(LanguageEnums::GetLanguageKey(id));
}

// Returns a reference, so the empty list is static and stays valid after the call.
const std::vector<engine::LanguageInfo>& ApplicationLanguage::GetSupportLanguage() const {
  static const std::vector<engine::LanguageInfo> kNone;
  return share_instance ? share_instance->Languages() : kNone;
}

// Title and description are drawn separately, so their numbers need not match.
std::string ApplicationLanguage::GetRandomTitleNotification() const { return Draw(Text_title_notification); }

std::string ApplicationLanguage::GetRandomDescriptionNotification() const {
  return Draw(Text_description_notification);
}

// Building, marking and closing the language screen.
#include "shell/UILanguageManager.h"

#include "profile/PlayerData.h"
#include "shell/ApplicationLanguage.h"
#include "shell/LanguageDetails.h"

namespace {

constexpr double kCloseDelay = 0.5;

// Counts from 1, so the initial InstanceId of 0 matches no button. Rebuilt buttons get new ids,
// which is why InitButton sets InstanceId again.
int NextInstanceId() {
  static int next = 0;
  return ++next;
}

}  // namespace

void UILanguageManager::ClearButtons() {
  if (!_GroupButtonLanguage) return;
  for (const auto& child : _GroupButtonLanguage->Children()) {
    // Out of sight and out of the way of lookups by name until the end of the frame removes it.
    child->SetActive(false);
    child->SetName(child->Name() + " (removed)");
    child->Destroy();
  }
  // The three lists share one index per button, so they are emptied and filled together.
  _ListLanguages.clear();
  buttonIds_.clear();
  buttonCodes_.clear();
}

void UILanguageManager::EnableHud() {
  // A close still waiting would otherwise take the reopened screen down with it.
  StopRoutines();
  closing_ = false;
  ClearButtons();
  if (_TransformHub) _TransformHub->SetActive(true);
  InitButton();
  RefreshLanguage();
}

void UILanguageManager::DisableHud() {
  closing_ = true;
  // The buttons are cleared inside the delayed call, so they and a newly moved tick stay visible
  // until the screen closes.
  CallAfter(kCloseDelay, [this] {
    ClearButtons();
    if (_TransformHub) _TransformHub->SetActive(false);
    closing_ = false;
  });
}

// Does not remove buttons already in the group; EnableHud calls ClearButtons first for that.
// Without a language source, group or template it leaves the lists empty.
void UILanguageManager::InitButton() {
  _ListLanguages.clear();
  buttonIds_.clear();
  buttonCodes_.clear();
  ApplicationLanguage* language = ApplicationLanguage::InstanceAwake();
  if (!language || !_GroupButtonLanguage || !_TransformButtonLanguage) return;
  const auto& languages = language->GetSupportLanguage();
  if (auto* grid = _GroupButtonLanguage->Get<engine::GridLayout>())
    grid->constraintCount = static_cast<int>(languages.size());
  for (const engine::LanguageInfo& info : languages) {
    std::unique_ptr<engine::Node> copy = _TransformButtonLanguage->node().Clone();
    copy->SetName(info.code);
    // The template is kept hidden, so its copy has to be switched on.
    copy->SetActive(true);
    engine::Node& node = _GroupButtonLanguage->AddChild(std::move(copy));
    auto* button = node.Get<engine::Button>();
    // A copy without a button stays in the group but enters none of the lists, which keeps their
    // indexes aligned.
    if (!button) continue;
    const int id = NextInstanceId();
    if (auto* details = node.Get<LanguageDetails>(); details && details->_languageName)
      details->_languageName->text = info.nativeName;
    // Code and name are captured by value, because the handler runs long after this loop's info
    // reference is gone.
    button->onClick.Add(this, [code = info.code, name = info.nativeName, id](UILanguageManager& languages) {
      languages.ChooseLanguage(code, name, id);
    });
    _ListLanguages.push_back(button);
    buttonIds_.push_back(id);
    buttonCodes_.push_back(info.code);
    if (info.code == PlayerData::DefaultLanguage) InstanceId = id;
  }
  ShowCurrentMark();
}

// The language changes first, since both the tick and the labels are then read back from the
// language state.
void UILanguageManager::ChooseLanguage(const std::string& code, const std::string& nativeName, int instanceId) {
  PlayerData::NativeLanguage = nativeName;
  if (ApplicationLanguage* language = ApplicationLanguage::InstanceAwake()) language->ChangeLanguage(code);
  if (Instance) Instance->InstanceId = instanceId;
  ShowCurrentMark();
  RefreshLanguage();
}

void UILanguageManager::ShowCurrentMark() {
  // The tick goes to the language whose texts are shown: a stored or chosen language without a readable table
  // leaves another one on screen.
  const ApplicationLanguage* language = ApplicationLanguage::InstanceAwake();
  // Empty when there is no language object to ask; the tick then falls back to the button id.
  const std::string shown =
      language && language->share_instance ? language->share_instance->CurrentLanguage() : std::string();
  for (std::size_t i = 0; i < _ListLanguages.size(); ++i) {
    auto* details = _ListLanguages[i]->node().Get<LanguageDetails>();
    if (!details || !details->_currentMark) continue;
    // If "fr" was chosen but "en" is what is shown, the "en" button gets the tick, even though
    // InstanceId holds the id of "fr". Every other mark is switched off in the same pass.
    const bool current = shown.empty() ? buttonIds_[i] == InstanceId : buttonCodes_[i] == shown;
    details->_currentMark->SetActive(current);
  }
}

// Copies the texts as they are now, so it has to run again after each language change.
void UILanguageManager::RefreshLanguage() {
  if (_LabelLanguage) _LabelLanguage->text = ApplicationLanguage::Text_label_language;
  if (_LabelSelectLanguage) _LabelSelectLanguage->text = ApplicationLanguage::Text_label_selectlanguage;
}

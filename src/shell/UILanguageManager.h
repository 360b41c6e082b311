// The language screen: one button per available language, copied from a template, the current one marked.
#pragma once

#include <vector>

#include "common/Singleton.h"
#include "engine/Node.h"
#include "engine/Ui.h"

class UILanguageManager : public engine::Copyable<UILanguageManager, Singleton<UILanguageManager>> {
 public:
  engine::Ref<engine::Node> _TransformHub;
  engine::Ref<engine::Node> _GroupButtonLanguage;
  // Copied once per language; kept hidden outside the group.
  engine::Ref<engine::Button> _TransformButtonLanguage;
  engine::Ref<engine::Label> _LabelLanguage;
  engine::Ref<engine::Label> _LabelSelectLanguage;
  std::vector<engine::Ref<engine::Button>> _ListLanguages;
  // The id of the current language's button; ids are unique among the buttons of the run.
  int InstanceId = 0;

  // Opens the screen with freshly built buttons.
  void EnableHud();
  // Closes the screen half a second later (its buttons go with it).
  void DisableHud();
  void RefreshLanguage();
  void InitButton();

 private:
  void ClearButtons();
  void ChooseLanguage(const std::string& code, const std::string& nativeName, int instanceId);
  void ShowCurrentMark();

  std::vector<int> buttonIds_;
  std::vector<std::string> buttonCodes_;
  bool closing_ = false;
};

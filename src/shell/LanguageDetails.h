// On the language button template: the label that shows the language's native name.
#pragma once

#include "engine/Component.h"
#include "engine/Ui.h"

class LanguageDetails : public engine::Copyable<LanguageDetails> {
 public:
  engine::Label* _languageName = nullptr;
  // Shown on the button of the current language only.
  engine::Node* _currentMark = nullptr;

  void FixRefs(const engine::CloneMap& map) override {
    map.Fix(_languageName);
    map.Fix(_currentMark);
  }
};

// On the language button template: the label that shows the language's native name.
#pragma once

#include "engine/Component.h"
#include "engine/Ui.h"

class LanguageDetails : public engine::Copyable<LanguageDetails> {
 public:
  engine::Ref<engine::Label> _languageName;
  // Shown on the button of the current language only.
  engine::Ref<engine::Node> _currentMark;
};

// One tab of the tutorial.
#pragma once

#include "engine/Component.h"
#include "engine/Ui.h"

class TabGropTutorial;

// When it starts it binds its own button to its group and subscribes; the tab named "GamePlay" then selects
// itself, so it is the one selected when the tabs are first shown.
class TabButtonTutorial : public engine::Copyable<TabButtonTutorial> {
 public:
  engine::Ref<TabGropTutorial> tabGroup;
  engine::Ref<engine::Button> button;
  engine::ClickEvent onTabSelected;
  engine::ClickEvent onTabDeSelected;

 protected:
  void OnStarted() override;
};

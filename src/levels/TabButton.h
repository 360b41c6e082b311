// One difficulty tab of the level screen.
#pragma once

#include "common/Types.h"
#include "engine/Component.h"
#include "engine/Ui.h"

class TabGroup;

// When it starts it binds its own button to its group and subscribes; the tab named "EASY" then selects
// itself, unless the menu is reopening the level list on the played difficulty (CrossSceneSettings::isMenu).
class TabButton : public engine::Copyable<TabButton> {
 public:
  EGameMode gameMode = EGameMode::NOT_SET;
  engine::Ref<TabGroup> tabGroup;
  engine::Ref<engine::Image> background;
  engine::Ref<engine::Label> tabText;
  engine::Ref<engine::Button> button;
  engine::ClickEvent onTabSelected;
  engine::ClickEvent onTabDeSelected;

  void Select() { onTabSelected.Raise(); }
  void DeSelect() { onTabDeSelected.Raise(); }

 protected:
  void OnStarted() override;
};

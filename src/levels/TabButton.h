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
  TabGroup* tabGroup = nullptr;
  engine::Image* background = nullptr;
  engine::Label* tabText = nullptr;
  engine::Button* button = nullptr;
  engine::ClickEvent onTabSelected;
  engine::ClickEvent onTabDeSelected;

  void Select() { onTabSelected.Invoke(); }
  void DeSelect() { onTabDeSelected.Invoke(); }

  void FixRefs(const engine::CloneMap& map) override;

 protected:
  void OnStarted() override;
};

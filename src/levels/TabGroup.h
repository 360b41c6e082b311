// The difficulty tabs of the level screen: which one is selected, its look, and the level panel it shows.
#pragma once

#include <vector>

#include "common/Singleton.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Ui.h"
#include "levels/TabButton.h"

// The tabs sit under one parent behind one other child (child 0, for example the sliding highlight): the tab
// at child position k shows objectToSwap[k - 1]. tabIdle and tabActive are the fills of a tab's background.
class TabGroup : public engine::Copyable<TabGroup, Singleton<TabGroup>> {
 public:
  std::vector<engine::Ref<TabButton>> tabButtons;
  engine::Color tabIdle{};
  engine::Color tabActive{};
  engine::Color tabIdleClr{};
  engine::Color tabActiveClr{};
  engine::Ref<TabButton> selectedTab;
  engine::Ref<engine::Node> tabToggleImg;
  std::vector<engine::Ref<engine::Node>> objectToSwap;

  void Subscribe(TabButton& button);
  // Selecting the selected tab again re-reads its panel from the level files.
  void OnTabSelected(TabButton& button);
  void ResetTabs();
};

// The tutorial's tabs: which one is selected, the page it shows, the sliding highlight and the next/play buttons.
#pragma once

#include <span>
#include <vector>

#include "engine/Node.h"
#include "engine/PageView.h"
#include "engine/Ui.h"
#include "shell/TabButtonTutorial.h"

// The tabs sit under one parent behind one other child (child 0, for example the highlight): the tab at child
// position k shows objectToSwap[k - 1], and the tab of the last page swaps the next button for the play button
// (in the tutorial opened from the settings it only hides the next button).
class TabGropTutorial : public engine::Copyable<TabGropTutorial> {
 public:
  std::vector<engine::Ref<TabButtonTutorial>> tabButtons;
  engine::Ref<TabButtonTutorial> selectedTab;
  engine::Ref<engine::Node> tabToggleImg;
  std::vector<engine::Ref<engine::Node>> objectToSwap;

  static constexpr float kSlideSeconds = 0.2f;

  void Subscribe(TabButtonTutorial& button);
  void OnTabSelected(TabButtonTutorial& button);
};

// The next button of either tutorial: on the first tab it walks the page view through its first four pages,
// then (and on every later tab) it selects the following tab; on the last tab it does nothing.
void TutorialNextStep(std::span<const engine::Ref<TabButtonTutorial>> tabButtonTuts, engine::PageView* ssr);

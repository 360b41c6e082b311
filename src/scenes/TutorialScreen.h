// The tutorial screens: tabs over pages that teach the game, with a swipeable first tab.
#pragma once

#include <span>
#include <vector>

#include "engine/Node.h"
#include "engine/PageView.h"

class TabButtonTutorial;

namespace scenes {

// What a tutorial's owner keeps of it.
struct TutorialParts {
  std::vector<engine::Ref<TabButtonTutorial>> tabs;
  engine::Ref<engine::PageView> view;
};

// Builds under `screen` the tabs "Tabs/GamePlay", "Tabs/PowerUps", "Tabs/Coins", "Tabs/Levels", "Tabs/Keys"
// (behind the sliding "Tabs/Highlight"), their pages "Pages/GamePlay" ... "Pages/Keys", and in the first one the page
// view "Pages/GamePlay/View" with "View/Page0" ... "Page3" and the dots "Pages/GamePlay/Dots/Dot0" ... "Dot3".
TutorialParts BuildTutorialTabs(engine::Node& screen);

}  // namespace scenes

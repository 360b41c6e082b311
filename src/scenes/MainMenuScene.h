// The main menu scene: home, level list, statistics, first-run tutorial, quit popup and the settings screen.
#pragma once

#include "engine/Node.h"

namespace scenes {

// Builds "MainMenu" under `root`. Tap paths (docs/automation.md, Main menu): "Home/PlayButton",
// "Home/ContinueButton", "Home/StatisticsButton", "Home/Top/Settings", "Levels/Top/Back", "Levels/Tabs/EASY" ...
// "Levels/Tabs/EXPERT", "Levels/Panels/EASY/Level1" ... "Levels/Panels/EXPERT/Level75", "Statistics/Close",
// "Tutorial/Skip", "Tutorial/Next", "Tutorial/Play" (the tabs and pages of scenes/TutorialScreen.h under
// "Tutorial"), "QuitPopup/Card/Resume", "QuitPopup/Card/Quit", and the settings screen's.
void BuildMainMenuScene(engine::Node& root);

}  // namespace scenes

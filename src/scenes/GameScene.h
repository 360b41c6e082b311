// The game scene: the board with its cells, the number pad, notes and eraser, power-ups, mistakes and clock.
#pragma once

#include "engine/Node.h"

namespace scenes {

// Builds "GameScene" under `root`. Script paths: "Board/Cell0" ... "Board/Cell80" (row by row),
// "Numbers/Number1" ... "Numbers/Number9", "Tools/Notes", "Tools/Eraser", "Powers/Hint", "Powers/MagicWand",
// "Powers/MagicFeather", "Powers/MagicEye", "Powers/CheckMistakes", "Info/Mistakes", "Info/Clock/Time",
// "Top/Back", "Top/Settings", "Info/Pause", "GameOverPopup" (docs/automation.md, Cells).
void BuildGameScene(engine::Node& root);

}  // namespace scenes

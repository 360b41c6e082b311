// The game scene's screens around the board: power-up wiring, the popups, the pause screen and the controllers.
#pragma once

#include "engine/Node.h"

class SudokuGrid;

namespace scenes {

// Builds them under `root` of "GameScene", after the board, the tools and the game-over popup: the popups are
// added last so they draw over everything. Wires the power-up buttons, the pause, settings, back and coin
// controls of the top rows and the game-over popup's two controls. Tap paths (docs/automation.md, In-game
// screens): "WinPopup/Card/Next", "WinPopup/Card/Menu", "WinPopup/Card/DoubleCoins", "X2Collect/Card/Collect",
// "PauseScreen/Card/Resume", "PauseScreen/Card/Restart", "PauseScreen/Card/Menu", "ResetPopup/Card/Confirm",
// "ResetPopup/Card/Cancel", "GameOverPopup/Card/Continue", "GameOverPopup/Card/Exit", "Top/Coins"; the notice
// "NoZindles" and the settings screen's own paths.
void BuildGameScreens(engine::Node& root, SudokuGrid& grid);

}  // namespace scenes

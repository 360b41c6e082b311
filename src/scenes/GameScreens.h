// The game scene's screens around the board: power-up wiring, the popups, the pause screen and the controllers.
#pragma once

#include "engine/Node.h"
#include "engine/Ui.h"

class SudokuGrid;

namespace scenes {

// A counted power-up's button with its two badges: the units left and, once used up, the price.
struct CountedPowerNodes {
  engine::Node& node;
  engine::Button& button;
  engine::Node& count;
  engine::Label& countText;
  engine::Node& price;
  engine::Label& priceText;
};

// The game-over popup with the texts it fills and its two controls.
struct GameOverNodes {
  engine::Node& root;
  engine::Label& levelText;
  engine::Label& timeText;
  engine::Button& secondChance;
  engine::Button& exit;
};

// The controls BuildGameScene lays out and BuildGameScreens wires.
struct GameSceneNodes {
  SudokuGrid& grid;
  engine::Button& back;
  engine::Button& settings;
  engine::Button& coins;
  engine::Button& pause;
  CountedPowerNodes hint;
  CountedPowerNodes wand;
  CountedPowerNodes feather;
  engine::Button& eye;
  engine::Button& checkMistakes;
  GameOverNodes gameOver;
};

// Builds them under `root` of "GameScene", after the board, the tools and the game-over popup: the popups are
// added last so they draw over everything. Wires the power-up buttons, the pause, settings, back and coin
// controls of the top rows and the game-over popup's two controls. Tap paths (docs/automation.md, In-game
// screens): "WinPopup/Card/Next", "WinPopup/Card/Menu", "WinPopup/Card/DoubleCoins", "X2Collect/Card/Collect",
// "PauseScreen/Card/Resume", "PauseScreen/Card/Restart", "PauseScreen/Card/Menu", "ResetPopup/Card/Confirm",
// "ResetPopup/Card/Cancel", "GameOverPopup/Card/Continue", "GameOverPopup/Card/Exit", "Top/Coins"; the notices
// "NoZindles" and "BoughtNotice" and the settings screen's own paths.
void BuildGameScreens(engine::Node& root, const GameSceneNodes& nodes);

}  // namespace scenes

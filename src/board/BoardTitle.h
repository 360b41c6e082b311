// The game screen's heading: the difficulty and the number of the level on the board.
#pragma once

#include "engine/Component.h"
#include "engine/Ui.h"

// The scene calls Refresh from the board's onBoardLoaded, so the heading always names the level on the board.
class BoardTitle : public engine::Copyable<BoardTitle> {
 public:
  engine::Ref<engine::Label> difficultyText;
  engine::Ref<engine::Label> levelText;

  void Refresh();
};

// The game screen's heading: the difficulty and the number of the level on the board.
#pragma once

#include "engine/Component.h"
#include "engine/Ui.h"

// Sits after the board in the scene, so that it starts, and hears each next level, after the board has
// loaded the level it names.
class BoardTitle : public engine::Copyable<BoardTitle> {
 public:
  engine::Label* difficultyText = nullptr;
  engine::Label* levelText = nullptr;

  void Refresh();

  void FixRefs(const engine::CloneMap& map) override;

 protected:
  void OnEnabled() override;
  void OnStarted() override { Refresh(); }
  void OnDisabled() override;
};

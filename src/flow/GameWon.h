// The win popup: the level number, the final time and the best time of the difficulty.
#pragma once

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ui.h"

// Shown when the board's win animation has ended (hub OnGameWin), hidden when the next level starts.
class GameWon : public engine::Copyable<GameWon> {
 public:
  engine::Node* winPopup = nullptr;
  engine::Label* clockText = nullptr;
  engine::Label* bestTimeText = nullptr;
  engine::Label* levelText = nullptr;

  void OnBoardCompleted();
  void DiactivateGameWon();

  void FixRefs(const engine::CloneMap& map) override;

 protected:
  void OnEnabled() override;
  void OnStarted() override;
  void OnDisabled() override;
};

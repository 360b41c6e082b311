// The win popup: the level number, the final time and the best time of the difficulty.
#pragma once

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ui.h"

// Shown when the board's win animation has ended (hub OnGameWin), hidden when the next level starts.
class GameWon : public engine::Copyable<GameWon> {
 public:
  engine::Ref<engine::Node> winPopup;
  engine::Ref<engine::Label> clockText;
  engine::Ref<engine::Label> bestTimeText;
  engine::Ref<engine::Label> levelText;

  void OnBoardCompleted();
  void DiactivateGameWon();

 protected:
  void OnEnabled() override;
  void OnStarted() override;
  void OnDisabled() override;
};

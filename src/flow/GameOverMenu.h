// The game-over popup's texts: the time at which the game was lost and the level number.
#pragma once

#include "engine/Component.h"
#include "engine/Ui.h"

// Lives on the popup itself, so it fills the texts each time the popup is shown.
class GameOverMenu : public engine::Copyable<GameOverMenu> {
 public:
  engine::Ref<engine::Label> textClock;
  engine::Ref<engine::Label> levelText;

 protected:
  void OnEnabled() override;
};

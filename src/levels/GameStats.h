// One difficulty's figures on the statistics screen: started, won, won without a mistake, best and average time.
#pragma once

#include "common/Types.h"
#include "engine/Component.h"
#include "engine/Ui.h"

// Fills its labels once, when it starts: the first time its screen is shown during a visit of the main menu.
// A figure of 0 shows as an empty text.
class GameStats : public engine::Copyable<GameStats> {
 public:
  EGameMode gameMode = EGameMode::NOT_SET;
  engine::Ref<engine::Label> _started;
  engine::Ref<engine::Label> _won;
  engine::Ref<engine::Label> _NoMistake;
  engine::Ref<engine::Label> _bestTime;
  engine::Ref<engine::Label> _averageTime;

 protected:
  void OnStarted() override;
};

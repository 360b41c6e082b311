// One button of the level list: the level number, the paused and completion marks, the completion time.
#pragma once

#include "common/Types.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Ui.h"

// levelSelected and levelDeselected are the two fills of the button's image (our pictures are flat fills).
class LevelData : public engine::Copyable<LevelData> {
 public:
  engine::Ref<engine::Label> levelNumText;
  engine::Ref<engine::Node> check;
  engine::Ref<engine::Node> pause;
  // Shown while the level is locked (optional).
  engine::Ref<engine::Node> lock;
  engine::Ref<engine::Label> timeText;
  engine::Ref<engine::Button> levelBtn;
  engine::Ref<engine::Image> levelImg;
  engine::Color levelSelected{};
  engine::Color levelDeselected{};
  int levelNum = 0;
  EGameMode gameMode = EGameMode::NOT_SET;

  // A fill may run many times on the same button: the click handler is replaced, never stacked.
  void SetLevelData(int levelNum, bool levelUnlock, bool levelComplete, bool levelPause, EGameMode gamemode,
                    float time);
};

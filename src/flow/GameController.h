// The game scene's controller: the reset popup, the settings and store buttons, and the back key.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ui.h"

class GameController : public engine::Copyable<GameController> {
 public:
  engine::Ref<engine::Node> resetPopUp;
  engine::Ref<engine::Label> resetText;
  // The message when the level is already complete, and otherwise; texts of the scene.
  std::string resetComMsg;
  std::string resetMsg;

  // Opens the reset popup with the message that fits the level, and pauses play.
  void OnClick_Reset();
  void OnClick_CloseReset();
  void OnClick_Settings();
  void OpenStorePanel();

 protected:
  // The screen stays awake while a level is played, however the game scene was reached.
  void OnStarted() override;
  // The back key closes the reset popup, or leaves the game unless a screen with its own back key is shown.
  void OnFrame(float dt) override;
};

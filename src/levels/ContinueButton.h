// The home screen's continue button: the saved game's play time and difficulty, read from the continue file.
#pragma once

#include "engine/Component.h"
#include "engine/Ui.h"

// Without a continue file the button is not interactable, greyed, and both labels hold a single space.
class ContinueButton : public engine::Copyable<ContinueButton> {
 public:
  engine::Ref<engine::Label> timeText;
  engine::Ref<engine::Label> levelText;

  // The cross-scene difficulty from the continue file's "#eGameMode" value.
  void SetGameData();

 protected:
  void OnStarted() override;
};

// The mistakes counter: three wrong digits end the game and show the game-over popup.
#pragma once

#include <string>

#include "common/PlayState.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ui.h"

class Lives : public engine::Copyable<Lives>, public MistakeCounter {
 public:
  engine::Ref<engine::Node> game_over_popup;
  int lives_ = 3;
  int error_number_ = 0;
  static inline engine::Ref<Lives> instance;
  engine::Ref<engine::Label> livesText;

  // Counts for the game that starts: 0 for a fresh level, the saved count for a continued, paused or
  // completed one.
  void StartGame();
  void WrongNumber();
  void checkForGameOver();
  void ResetLives();
  // Takes one mistake back after a game over and hides the popup.
  void AddLives();
  int GetErrorNumber() const override { return error_number_; }

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnStarted() override { StartGame(); }
  void OnDisabled() override;

 private:
  void ShowCount();
};

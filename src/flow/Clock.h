// The game clock: play time of the current level, its label, and the time text a save writes.
#pragma once

#include <string>

#include "common/PlayState.h"
#include "engine/Component.h"

namespace engine {
class Animator;
class Label;
class Node;
}  // namespace engine

// One per game scene. Counts frame time into delta_Time unless stopped (game over, board completed, a completed
// level shown again) or held (GameSettings paused).
class Clock : public engine::Copyable<Clock>, public PlayClock {
 public:
  engine::Ref<engine::Label> textClock;
  engine::Ref<engine::Node> timerClock;  // icon and label, hidden when the player turns the timer off
  float delta_Time = 0;
  bool stop_clock_ = false;
  engine::Ref<engine::Animator> clock;  // the icon's animation: on while the clock runs
  static inline engine::Ref<Clock> instance;

  // Sets the clock up for the level that starts: continued, paused, fresh, or completed (frozen).
  void StartGame();
  // Shows or hides the clock block after the player's timer setting.
  void SetTimer();
  void OnGameOver() { stop_clock_ = true; }
  void StartClock() { stop_clock_ = false; }
  // delta_Time of the instance in general format, at most seven significant digits, in the current locale;
  // "0" when no clock runs.
  static std::string GetCurrentTime();
  std::string CurrentTime() const override { return GetCurrentTime(); }
  engine::Label* GetCurrentTimeText() const { return textClock; }
  static std::string LeadingZero(int n);

 protected:
  void OnCreated() override;
  void OnStarted() override { SetTimer(); }
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame(float dt) override;
};

// What the board and the level library read and set of the game in play: the settings that travel between the
// scenes, the clock and the mistakes counter (flow's GameSettings, Clock and Lives).
#pragma once

#include <string>

#include "common/Outlet.h"
#include "common/Types.h"
#include "engine/PerRuntime.h"

class CrossSceneSettings {
 public:
  // When the main menu loads, open the level list instead of the home screen.
  static inline engine::PerRuntime<bool> isMenu{false};

  virtual void SetGameMode(EGameMode) {}
  // "EASY" ... "EXPERT", or " " when no difficulty is set.
  virtual std::string GetGameMode() const { return " "; }
  virtual void SetContinuePreviousGame(bool) {}
  virtual bool GetContinuePreviousGame() const { return false; }
  virtual void SetExitAterWon(bool) {}
  virtual bool GetExitAfterWon() const { return false; }
  virtual void SetExitAterGameOver(bool) {}
  virtual bool GetExitAfterGameOver() const { return false; }
  virtual void SetPaused(bool) {}

 protected:
  ~CrossSceneSettings() = default;
};

class PlayClock {
 public:
  // The play time as a level file stores it; "0" without a clock.
  virtual std::string CurrentTime() const { return "0"; }

 protected:
  ~PlayClock() = default;
};

class MistakeCounter {
 public:
  virtual int GetErrorNumber() const { return 0; }

 protected:
  ~MistakeCounter() = default;
};

inline CrossSceneSettings& CrossScene() { return Outlet<CrossSceneSettings>::Get(); }
// The game in play was opened with the continue button.
inline bool ContinuingPreviousGame() { return CrossScene().GetContinuePreviousGame(); }
// The difficulty in play: "EASY" ... "EXPERT", or " " when none is set.
inline std::string DifficultyText() { return CrossScene().GetGameMode(); }
inline const PlayClock& GameClock() { return Outlet<PlayClock>::Get(); }
inline const MistakeCounter& Mistakes() { return Outlet<MistakeCounter>::Get(); }

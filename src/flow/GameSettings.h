// The settings that travel between the two scenes: difficulty, continue, exit and pause flags.
#pragma once

#include <functional>
#include <string>

#include "common/PlayState.h"
#include "common/Types.h"
#include "engine/Component.h"
#include "engine/PerRuntime.h"
#include "engine/Signal.h"

// The first GameSettings created lives on across every scene load as `Instance`; one created later (each
// scene may carry its own) is removed with its node. Nothing of it is stored on the device.
class GameSettings : public engine::Copyable<GameSettings>, public CrossSceneSettings {
 public:
  static inline engine::Ref<GameSettings> Instance;
  // isMenu (when the main menu loads, open the level list instead of the home screen) comes with the base.
  // Opens the level list on the current difficulty's tab (MenuController.Menu through its single instance).
  // The main menu controller sets it; until then a menu load with isMenu set has nothing to open.
  static inline engine::PerRuntime<std::function<void()>> openLevelListHook;
  // Heard each time the paused flag changes, with its new value: play is held while it is set.
  static inline engine::PerRuntime<engine::Signal<bool>> OnPausedChanged{
      engine::Signal<bool>(engine::Owners::UntilDisabled)};

  EGameMode _GameMode = EGameMode::NOT_SET;
  bool _continuePreviousGame = false;
  bool _exitAfterWon = false;
  bool _exitAfterGameOver = false;
  bool _Paused = false;

  void SetGameMode(EGameMode mode) override { _GameMode = mode; }
  // Exact upper-case names only; anything else is NOT_SET.
  void SetGameMode(const std::string& mode);
  // "EASY" ... "EXPERT", or " " for NOT_SET and any other value.
  std::string GetGameMode() const override;
  void SetContinuePreviousGame(bool continue_game) override { _continuePreviousGame = continue_game; }
  bool GetContinuePreviousGame() const override { return _continuePreviousGame; }
  void SetExitAterWon(bool set) override;
  bool GetExitAfterWon() const override { return _exitAfterWon; }
  void SetExitAterGameOver(bool set) override;
  bool GetExitAfterGameOver() const override { return _exitAfterGameOver; }
  void SetPaused(bool paused) override;
  bool GetPaused() const { return _Paused; }

 protected:
  void OnCreated() override;
  void OnStarted() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnSceneLoaded(const std::string& scene);

  bool duplicate_ = false;
};

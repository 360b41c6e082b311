// The shell's handlers that the board, the game-scene controller and the store call: the coin label, pausing,
// leaving a game, and the settings screen (shell's MenuButtons and SettingManager).
#pragma once

#include "common/Outlet.h"

class MenuActions {
 public:
  // Writes the coin balance into the coin label, then saves the profile.
  virtual void UpdateCoinText() {}
  // Writes `coins` into the coin label, without a save.
  virtual void ShowCoins(int /*coins*/) {}
  virtual void SetPause(bool) {}
  // Refreshes the coin label and marks the game as won for the save on leaving.
  virtual void ExitAfterWon() {}
  virtual void BackFromGame() {}

 protected:
  ~MenuActions() = default;
};

class SettingsPanel {
 public:
  virtual void OnClick_Settings() {}
  // One of the screens that close with their own back key is showing.
  virtual bool FloatingScreenShown() const { return false; }

 protected:
  ~SettingsPanel() = default;
};

inline MenuActions& Menus() { return Outlet<MenuActions>::Get(); }
inline SettingsPanel& Settings() { return Outlet<SettingsPanel>::Get(); }

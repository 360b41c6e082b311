// The sound effects the board, the level list, the mistakes counter, the store and the menus play, and the two
// sound switches of the settings screen (shell's SoundManager).
#pragma once

#include "common/Outlet.h"

class SoundEffects {
 public:
  virtual void ClickSound() {}
  virtual void ClickNumberSound() {}
  virtual void EraseSound() {}
  virtual void NoteSound() {}
  virtual void HintSound() {}
  virtual void MagicWandSound() {}
  virtual void MagicFeatherSound() {}
  virtual void CheckMistakeSound() {}
  virtual void GameWinSound() {}
  virtual void GameOverSound() {}
  virtual void SwitchSound() {}
  // The switches: each plays the switch sound, then flips its setting.
  virtual void TurnSoundOnOff() {}
  virtual void TurnMusicOnOff() {}

 protected:
  ~SoundEffects() = default;
};

// The scene's sound manager; silent when the scene has none.
inline SoundEffects& Sounds() { return Outlet<SoundEffects>::Get(); }

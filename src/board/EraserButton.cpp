// The eraser button.
#include "board/EraserButton.h"

#include "board/GameEvents.h"
#include "shell/SoundManager.h"

void EraserButton::OnTap() {
  if (SoundManager::Instance) SoundManager::Instance->EraseSound();
  GameEvents::OnClearNumberMethod();
}

// The eraser button.
#include "board/EraserButton.h"

#include "board/GameEvents.h"
#include "common/SoundEffects.h"

// The sound comes first, whatever the cells do with the event.
void EraserButton::OnTap() {
  Sounds().EraseSound();
  GameEvents::OnClearNumberMethod();
}

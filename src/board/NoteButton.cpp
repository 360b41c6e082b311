// The notes button.
#include "board/NoteButton.h"

#include "board/GameEvents.h"
#include "shell/SoundManager.h"

void NoteButton::OnTap() {
  if (SoundManager::Instance) SoundManager::Instance->NoteSound();
  active_ = !active_;
  if (icon) icon->picture = active_ ? on_image : off_image;
  GameEvents::OnNoteActiveMethod(active_);
}

void NoteButton::FixRefs(const engine::CloneMap& map) {
  Selectable::FixRefs(map);
  map.Fix(icon);
}

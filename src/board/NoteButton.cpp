// The notes button.
#include "board/NoteButton.h"

#include "board/GameEvents.h"
#include "common/SoundEffects.h"

void NoteButton::OnTap() {
  Sounds().NoteSound();
  active_ = !active_;
  if (icon) icon->picture = active_ ? on_image : off_image;
  GameEvents::OnNoteActiveMethod(active_);
}

void NoteButton::FixRefs(const engine::CloneMap& map) {
  Selectable::FixRefs(map);
  map.Fix(icon);
}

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

void NoteButton::SetOff() {
  active_ = false;
  if (icon) icon->picture = off_image;
}

// The board rebuilt for a next level or a restart has its cells in number mode: the button must say so too.
void NoteButton::OnEnabled() { GameEvents::startNextLevel.Add(this, &NoteButton::SetOff); }
void NoteButton::OnDisabled() {
  GameEvents::startNextLevel.Remove(this, &NoteButton::SetOff);
  Selectable::OnDisabled();
}

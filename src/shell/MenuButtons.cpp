// Plain handlers that the controls of both scenes call.
#include "shell/MenuButtons.h"

void MenuButtons::OnCreated() { instance = this; }

void MenuButtons::OnDestroyed() {
  if (instance == this) instance = nullptr;
}

void MenuButtons::UpdateCoinText() {}

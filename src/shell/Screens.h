// What the menu controllers and the shell's handlers share: showing and testing screens, the click sound.
#pragma once

#include "common/SoundEffects.h"
#include "engine/Node.h"

namespace shell {

inline bool Shown(const engine::Node* screen) { return screen && screen->ActiveInTree(); }

inline void Show(engine::Node* screen, bool shown) {
  if (screen) screen->SetActive(shown);
}

inline void Click() { Sounds().ClickSound(); }

}  // namespace shell

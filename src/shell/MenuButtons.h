// Plain handlers that the controls of both scenes call: scene loads, pausing, leaving a game, the coin label.
#pragma once

#include "engine/Component.h"
#include "engine/Ui.h"

class MenuButtons : public engine::Copyable<MenuButtons> {
 public:
  // The most recently created MenuButtons; no duplicate check.
  static inline MenuButtons* instance = nullptr;

  engine::Label* coinText = nullptr;

  // Writes the coin balance into coinText; the balance has no source yet, so nothing is written.
  void UpdateCoinText();

 protected:
  void OnCreated() override;
  void OnDestroyed() override;
};

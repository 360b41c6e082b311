// A glow over a cell that a power-up filled by itself (the wand, the feather), so the player sees which cells
// changed: it shows once and fades out.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/Ui.h"

class RevealFlash : public engine::Copyable<RevealFlash> {
 public:
  engine::Ref<engine::Image> image;
  // The colour at the start of the flash; its alpha falls to nothing over `seconds`.
  engine::Color color{1, 1, 1, 1};
  double seconds = 0.8;

  // Shows the flash on this component's node from the start; it hides the node again when it has faded.
  void Play();

 private:
  engine::Routine Fade();
};

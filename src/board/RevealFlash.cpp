// The fading glow over a cell filled by a power-up.
#include "board/RevealFlash.h"

#include "engine/Node.h"

namespace {

// The fade goes in small steps of game time: smooth at the usual frame rate, and over on time at a slow one.
constexpr int kSteps = 16;

}  // namespace

void RevealFlash::Play() {
  node().SetActive(true);
  StopRoutines();
  StartRoutine(Fade());
}

engine::Routine RevealFlash::Fade() {
  for (int step = 0; step < kSteps; ++step) {
    if (image) image->color = {color.r, color.g, color.b, color.a * (kSteps - step) / kSteps};
    co_await engine::Wait(seconds / kSteps);
  }
  node().SetActive(false);
}

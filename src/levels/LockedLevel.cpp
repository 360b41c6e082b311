// The shake of a locked level button.
#include "levels/LockedLevel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Runtime.h"

// A tap starts a countdown that OnFrame runs down, while OnLayout adds a fading sine offset to the
// target.
float LockedLevel::Offset() const {
  if (left_ <= 0) return 0;
  const float done = 1 - left_ / kShakeSeconds;
  // With 0.3 s left, done is 0.25 and the offset is 16 * 0.75 * sin(1.5 pi) = -12.
  return kShakeDistance * (1 - done) * std::sin(2 * std::numbers::pi_v<float> * kShakeSwings * done);
}

void LockedLevel::OnFrame(float dt) {
  Selectable::OnFrame(dt);
  if (left_ <= 0) return;
  left_ = std::max(0.f, left_ - dt);
  engine::Runtime::Current().RequestFrameWithin(0);
}

void LockedLevel::OnLayout() {
  if (target) target->layout.position.x += Offset();
}

void LockedLevel::OnDisabled() {
  left_ = 0;
  Selectable::OnDisabled();
}

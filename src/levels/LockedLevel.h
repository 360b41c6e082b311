// The lock of a locked level button: it takes the taps the locked button refuses and shakes the button.
#pragma once

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ui.h"

// Sits on the lock mark, a child that covers its level button and is shown only while the level is locked (the
// level's own button then can't be tapped), so a tap on a locked level shows the player that it is closed
// instead of seeming lost. It opens nothing.
//
// The level button's position belongs to the panel's grid layout, which sets it again at every layout pass;
// the shake is added after that pass (the grid is live before the buttons below it), so it never builds up
// and the button is back in its place when the shake ends.
class LockedLevel : public engine::Copyable<LockedLevel, engine::Selectable> {
 public:
  static constexpr float kShakeSeconds = 0.4f;
  static constexpr float kShakeDistance = 16;  // canvas units, at the start; it dies away
  static constexpr int kShakeSwings = 3;

  engine::Ref<engine::Node> target;  // the level button

  void Shake() { left_ = kShakeSeconds; }
  bool Shaking() const { return left_ > 0; }
  // The shake's sideways offset now.
  float Offset() const;

 protected:
  void OnTap() override { Shake(); }
  void OnFrame(float dt) override;
  void OnLayout() override;
  void OnDisabled() override;

 private:
  float left_ = 0;
};

// Control states and tints, click lists, picture sizes, the scale animator, grid layout and the move tween.
#include "engine/Ui.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/Runtime.h"

namespace engine {

// ---------------------------------------------------------------- Selectable

ControlState Selectable::State() const {
  if (!interactable_) return ControlState::Disabled;
  // The flash left by a tap is checked before the runtime, so a tapped control shows as pressed
  // even when no runtime is current.
  if (pressedLeft_ > 0) return ControlState::Pressed;
  if (Runtime::HasCurrent()) {
    const Runtime& rt = Runtime::Current();
    if (rt.PressedControl() == this) return ControlState::Pressed;
    if (rt.SelectedControl() == this) return ControlState::Selected;
    if (rt.HoveredControl() == this) return ControlState::Highlighted;
  }
  return ControlState::Normal;
}

Color Selectable::TargetTint() const {
  Color c = colors.normalColor;
  switch (State()) {
    case ControlState::Normal: c = colors.normalColor; break;
    case ControlState::Highlighted: c = colors.highlightedColor; break;
    case ControlState::Pressed: c = colors.pressedColor; break;
    case ControlState::Selected: c = colors.selectedColor; break;
    case ControlState::Disabled: c = colors.disabledColor; break;
  }
  // A channel of 0.8 with a multiplier of 1.5 comes to 1.2 and is held at 1.
  Color m = c * colors.colorMultiplier;
  return {std::min(m.r, 1.f), std::min(m.g, 1.f), std::min(m.b, 1.f), std::min(m.a, 1.f)};
}

void Selectable::Tap() {
  // Set before the handler runs, so that a handler which gets the control disabled leaves the time
  // cleared by OnDisabled.
  pressedLeft_ = 0.12f;
  OnTap();
}

void Selectable::RightTap() {
  pressedLeft_ = 0.12f;
  OnRightTap();
}

void Selectable::OnCreated() {
  if (!targetGraphic.Value()) targetGraphic = node().Get<Image>();
  displayedTint_ = TargetTint();
}

void Selectable::OnFrame(float dt) {
  if (pressedLeft_ > 0) {
    pressedLeft_ = std::max(0.f, pressedLeft_ - dt);
    // Asks for a frame at the moment the press runs out, so that the tint can start back without
    // other activity.
    Runtime::Current().RequestFrameWithin(pressedLeft_);
  }
  Color target = TargetTint();
  if (displayedTint_ == target) return;
  if (colors.fadeDuration <= 0) {
    displayedTint_ = target;
    return;
  }
  // Each step covers a share of the gap that is left: with a fade of 0.1 s and steps of 0.025 s
  // the gap shrinks from 1 to 0.75 to 0.5625.
  float t = std::min(1.f, dt / colors.fadeDuration);
  displayedTint_ = LerpColor(displayedTint_, target, t);
  // Such shrinking steps only creep up on the target. Snapping once all four channels are within
  // 0.004 lets Fading turn false and ends the requests for frames.
  auto near = [](float a, float b) { return std::abs(a - b) < 0.004f; };
  if (near(displayedTint_.r, target.r) && near(displayedTint_.g, target.g) && near(displayedTint_.b, target.b) &&
      near(displayedTint_.a, target.a))
    displayedTint_ = target;
  Runtime::Current().RequestFrameWithin(0);
}

void Selectable::OnDisabled() {
  // Cleared before TargetTint, which reads it through State; the control then comes back without
  // an old press or a half-done fade.
  pressedLeft_ = 0;
  displayedTint_ = TargetTint();
}

// ---------------------------------------------------------------- pictures

namespace {
std::map<std::string, Vec2>& PictureSizes() {
  static std::map<std::string, Vec2> sizes;
  return sizes;
}
}  // namespace

void Pictures::SetSize(const std::string& picture, Vec2 size) { PictureSizes()[picture] = size; }

bool Pictures::SizeOf(const std::string& picture, Vec2& size) {
  auto it = PictureSizes().find(picture);
  if (it == PictureSizes().end()) return false;
  size = it->second;
  return true;
}

void Image::SetNativeSize() {
  Vec2 size;
  if (Pictures::SizeOf(picture, size)) node().layout.size = size;
}

// ---------------------------------------------------------------- Animator

float Animator::ScaleAt(float time) const {
  const std::vector<Key>& k = keys;
  if (k.empty()) return 1;
  // With the last key at 2 s, a looping time of 5 s becomes 1 s; exactly 2 s still shows the last
  // key.
  if (loop && k.back().time > 0 && time > k.back().time) time = std::fmod(time, k.back().time);
  if (time <= k.front().time) return k.front().scale;
  // Needs keys in ascending time order. Between (0, 1) and (0.5, 2), a time of 0.25 gives t = 0.5
  // and a scale of 1.5.
  for (std::size_t i = 1; i < k.size(); ++i) {
    if (time <= k[i].time) {
      float span = k[i].time - k[i - 1].time;
      float t = span > 0 ? (time - k[i - 1].time) / span : 1;
      return k[i - 1].scale + (k[i].scale - k[i - 1].scale) * t;
    }
  }
  return k.back().scale;
}

bool Animator::Playing() const { return Live() && !keys->empty() && (loop || time_ < keys->back().time); }

void Animator::OnFrame(float dt) {
  if (keys->empty()) return;
  // Taken before the time advances, so that the one step that ends the animation can be told from
  // the steps after it.
  bool wasPlaying = Playing();
  time_ += dt;
  // A last key at time 0 would keep the subtraction below from ever ending.
  if (loop && keys->back().time > 0) {
    while (time_ > keys->back().time) time_ -= keys->back().time;
  }
  if (!wasPlaying) return;
  // Its last step settles the scale where nobody follows it any more.
  if (!Playing()) NoteDrawnChange(this);
}

// ---------------------------------------------------------------- GridLayout

void GridLayout::Arrange() {
  int index = 0;
  int count = std::max(1, constraintCount);
  for (auto& child : node().Children()) {
    if (!child->ActiveSelf()) continue;
    // With a count of 3, index 5 lands in column 2, row 1 for fixed columns, and in column 1, row
    // 2 for fixed rows.
    int col = constraint == Constraint::FixedColumnCount ? index % count : index / count;
    int row = constraint == Constraint::FixedColumnCount ? index / count : index % count;
    Layout& l = child->layout;
    l.anchorMin = l.anchorMax = {0, 1};
    l.pivot = {0, 1};
    l.size = cellSize;
    // Rows go down from the top left anchor, so y is negative: cells 100 high with a spacing of 10
    // put row 2 at -220.
    l.position = {col * (cellSize.x + spacing.x), -row * (cellSize.y + spacing.y)};
    ++index;
  }
}

// ---------------------------------------------------------------- MoveTween

MoveTween& MoveTween::Move(Node& node, Vec2 target, float duration) {
  MoveTween* tween = node.Get<MoveTween>();
  if (!tween) tween = &node.Add<MoveTween>();
  tween->from_ = node.layout.position;
  tween->to_ = target;
  tween->duration_ = duration;
  tween->elapsed_ = 0;
  tween->running_ = true;
  // Finishing here also keeps a zero duration away from the division in OnFrame.
  if (duration <= 0 || !tween->Live()) {
    node.layout.position = target;
    tween->running_ = false;
  }
  return *tween;
}

void MoveTween::OnFrame(float dt) {
  if (!running_) return;
  elapsed_ += dt;
  float t = std::min(1.f, elapsed_ / duration_);
  // Fast at first, slow at the end: half the time covers 0.875 of the way.
  float eased = 1 - (1 - t) * (1 - t) * (1 - t);
  node().layout.position = Lerp(from_, to_, eased);
  if (t >= 1) {
    running_ = false;
  } else {
    Runtime::Current().RequestFrameWithin(0);
  }
}

}  // namespace engine

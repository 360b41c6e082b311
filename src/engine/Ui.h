// The interface model: controls with colour blocks, buttons, labels, images, animators, grid layouts, tweens.
// Everything here is plain state on nodes; a renderer draws it by walking the tree, and headless runs ignore it.
// What a renderer reads is held in Drawn fields, which count their own changes (Drawn.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Drawn.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Signal.h"

namespace engine {

class Image;

// How a selectable control tints its target image in each of its states.
struct ColorBlock {
  Color normalColor = kWhite;
  Color highlightedColor = Color::Rgba8(245, 245, 245);
  Color pressedColor = Color::Rgba8(200, 200, 200);
  Color selectedColor = Color::Rgba8(245, 245, 245);
  Color disabledColor = Color::Rgba8(200, 200, 200, 128);
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;
};

enum class ControlState { Normal, Highlighted, Pressed, Selected, Disabled };

// A control that takes taps. Its state colour multiplies the colour of its target image.
class Selectable : public Copyable<Selectable> {
 public:
  ColorBlock colors;
  Drawn<Ref<Image>> targetGraphic;  // the image it tints; its own node's image when not set
  // Off for a control that only answers taps meant for another (a locked level's lock): the keyboard passes it.
  bool takesKeyFocus = true;
  // The safe choice of its screen or popup: the focus lands here, rather than on the first control, when it
  // has to move into the screen (a popup opened over the focused control, or a key pressed with none focused).
  bool keyFocusDefault = false;

  bool IsInteractable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }

  ControlState State() const;
  Color TargetTint() const;
  // The tint being shown, fading towards TargetTint over the fade duration.
  Color DisplayedTint() const { return displayedTint_; }
  bool Fading() const { return !(displayedTint_ == TargetTint()); }

  // Delivers a tap (the runtime calls this after hit testing). Subclasses act in OnTap.
  void Tap();
  // The right mouse button: only a control that answers it is tapped with it (OnRightTap); it passes every
  // other control by, as a desktop's buttons do.
  virtual bool TakesRightTap() const { return false; }
  void RightTap();

 protected:
  virtual void OnTap() {}
  virtual void OnRightTap() {}
  void OnCreated() override;
  void OnFrame(float dt) override;
  void OnDisabled() override;

 private:
  bool interactable_ = true;
  Drawn<Color> displayedTint_{kWhite};
  float pressedLeft_ = 0;
};

class Button : public Copyable<Button, Selectable> {
 public:
  ClickEvent onClick;

 protected:
  void OnTap() override { onClick.Raise(); }
};

// Takes drags of the pointer: a press over its node (or a descendant) that moved past the drag distance.
// Points are canvas points; the velocity on release is in canvas units per second.
class Draggable : public Copyable<Draggable> {
 public:
  virtual void OnBeginDrag(Vec2 /*point*/) {}
  virtual void OnDrag(Vec2 /*point*/, Vec2 /*delta*/) {}
  virtual void OnEndDrag(Vec2 /*point*/, Vec2 /*velocity*/) {}
  // The mouse wheel over its node: `steps` notches, positive away from the player (up), fractions from a
  // touchpad. True when it took them; else they go on to a drag target further up the tree.
  virtual bool OnWheel(Vec2 /*point*/, float /*steps*/) { return false; }
};

enum class TextAlign { Left, Center, Right };

// A text label. Hidden while disabled.
class Label : public Copyable<Label> {
 public:
  Label() { TakeNoSteps(); }
  Drawn<std::string> text;
  Drawn<Color> color{Color{0, 0, 0, 1}};
  Drawn<float> fontSize{40};
  Drawn<TextAlign> alignment{TextAlign::Center};
  Drawn<bool> bold{false};
  // Icon labels draw their text with the icon font (the text is then an icon's code point).
  Drawn<bool> icon{false};

 protected:
  void OnFrame(float) final {}
  void OnLayout() final {}
};

enum class Shape { Rect, RoundedRect, Circle };

// A filled shape or a picture. A picture id names an icon or drawing known to the renderer.
class Image : public Copyable<Image> {
 public:
  Image() { TakeNoSteps(); }
  Drawn<std::string> picture;
  Drawn<Color> color{kWhite};
  Drawn<Shape> shape{Shape::Rect};
  Drawn<float> cornerRadius{0};
  Drawn<Color> outlineColor{kClear};
  Drawn<float> outlineWidth{0};
  bool catchesTaps = true;  // an image covers what lies beneath it for taps

  // Sizes the node to the picture's own size (pictures without a size keep the node's).
  void SetNativeSize();

 protected:
  void OnFrame(float) final {}
  void OnLayout() final {}
};

// Registered picture sizes, for Image::SetNativeSize.
class Pictures {
 public:
  static void SetSize(const std::string& picture, Vec2 size);
  static bool SizeOf(const std::string& picture, Vec2& size);
};

// Plays a scale animation on its node while enabled: keys of (time, scale), held at the last key. While it plays,
// its scale is not counted as a drawn change at each step, nor does it ask for frames: a renderer follows playing
// animators itself, and knows when their next step shows (the window wakes for it). The step that ends the
// animation is a drawn change.
class Animator : public Copyable<Animator> {
 public:
  struct Key {
    float time;
    float scale;
    friend bool operator==(const Key&, const Key&) = default;
  };
  Drawn<std::vector<Key>> keys;
  Drawn<bool> loop{false};

  float Time() const { return time_; }
  float CurrentScale() const { return ScaleAt(time_); }
  // The scale `time` seconds into the animation; a looping one wraps round.
  float ScaleAt(float time) const;
  bool Playing() const;

 protected:
  void OnEnabled() override { time_ = 0; }
  void OnFrame(float dt) override;

 private:
  float time_ = 0;
};

// Arranges the node's active children in a grid with a fixed number of columns or rows.
class GridLayout : public Copyable<GridLayout> {
 public:
  enum class Constraint { FixedColumnCount, FixedRowCount };
  Constraint constraint = Constraint::FixedColumnCount;
  int constraintCount = 3;
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};

  void Arrange();

 protected:
  void OnLayout() override { Arrange(); }
};

// Moves its node's local position to a target over a duration (smoothly), then rests.
class MoveTween : public Copyable<MoveTween> {
 public:
  // Starts (or restarts) a move of `node` to `target`; adds the tween to the node when it has none.
  static MoveTween& Move(Node& node, Vec2 target, float duration);
  bool Running() const { return running_; }
  Vec2 Target() const { return to_; }

 protected:
  void OnFrame(float dt) override;

 private:
  Vec2 from_{}, to_{};
  float duration_ = 0, elapsed_ = 0;
  bool running_ = false;
};

}  // namespace engine

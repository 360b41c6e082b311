// Keyboard focus: the control that Tab, Shift+Tab and the arrows move to and Enter or Space activate, and its ring.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class Runtime;
class Selectable;
class Node;

// Marks a part of the screen that moves about with the arrow keys by itself (a board whose cells the arrows
// select): while a tap could reach its centre the arrows are its own, and Tab passes over the controls inside
// it. An arrow pressed there gives the focus to the area: the ring leaves the controls, so Enter and Space press
// nothing the player can't see, until Tab takes the focus back to the controls.
//
// A sideways area (a page view) keeps only Left and Right, and leaves the focus where it is: the ring stays
// on its control for Enter, and Up, Down and Tab move it as anywhere else. The area reads the two keys itself.
class ArrowKeyArea : public Copyable<ArrowKeyArea> {
 public:
  bool sideways = false;
};

// Owned by the runtime. Only controls a tap could reach are focused: shown, interactable and not covered at
// their centre, so the focus stays on the top-most screen or popup by itself. The ring shows from the first
// focus key on and hides with the next press of the pointer: mouse and finger play never see it.
class KeyFocus {
 public:
  explicit KeyFocus(Runtime& runtime) : runtime_(runtime) {}

  // Acts on this frame's keys: "tab" and "shift+tab" walk the controls in reading order (round at the ends),
  // the arrows move to the nearest control that way (or, over an arrow area, give it the focus), "return" and
  // "space" tap the focused control. A key moves from the focused control, or starts at the screen's default
  // control, else at the first (Shift+Tab: the last), when none can be reached.
  void HandleKeys();
  // At the end of a frame, while the ring shows: a focus that can no longer be reached (a popup opened over
  // it, its screen closed) goes back to the latest earlier one that can, else to the screen's default control,
  // else to an arrow area that has the arrows (a board just opened), else to the first control.
  void Settle();
  void HideRing() { ringShown_ = false; }
  bool RingShown() const { return ringShown_; }
  // Null while no control has the focus, an arrow area's included.
  Selectable* Focused() const { return focused_.get(); }
  // The arrow area that has the focus, or null.
  const ArrowKeyArea* FocusedArea() const { return area_.get(); }
  // The control the ring is drawn around: the focused one while the ring shows and a tap could reach it.
  const Selectable* Ringed() const;
  // The controls Tab walks, in reading order: rows from the top, each from the left.
  std::vector<Selectable*> Order() const;
  // Moves the focus to a control and shows the ring (tests, and a game that wants a default).
  void FocusOn(Selectable& control);
  // A control shown in the place of another that is hidden (a next button that becomes a play button): while
  // the focus is on `from` it moves to `to`, the ring shown or not as it was.
  void HandOver(const Selectable& from, Selectable& to);

  // Enter or Space of this frame tapped a focused control: the key was its, and is no one else's.
  bool PressedThisFrame() const;
  // Whether the arrows are the area's own now: it is live and nothing drawn over its centre takes taps.
  bool HasArrows(const ArrowKeyArea& area) const { return Reachable(area); }

  // Forgets the focus and its history (a scene change).
  void Clear();

 private:
  bool Reachable(const Selectable& control) const;
  bool Reachable(const ArrowKeyArea& area) const;
  bool Focusable(const Component& focus) const;
  // The arrow area a tap could reach, which takes the arrows; null when there is none. Sideways areas only
  // when `sideways`, else only the others.
  ArrowKeyArea* AreaWithArrows(bool sideways = false) const;
  static Selectable* DefaultOf(const std::vector<Selectable*>& order);
  Selectable* Step(int by) const;
  Selectable* Towards(Vec2 direction) const;
  Component* Current() const;
  // Drops `focus` from the history of earlier ones, with those that are gone.
  void Forget(const Component* focus);
  // Puts the current focus last in that history.
  void Remember();
  void MoveTo(Selectable* control);
  void MoveTo(ArrowKeyArea* area);

  Runtime& runtime_;
  // At most one of the two: a control, or an arrow area (the ring on no control). Weak: what goes away reads
  // null.
  Ref<Selectable> focused_;
  Ref<ArrowKeyArea> area_;
  bool ringShown_ = false;
  std::optional<std::uint64_t> pressedIn_;  // the frame of the last such press
  // Controls and arrow areas focused before, latest last: where the focus goes back to when a popup over them
  // closes.
  std::vector<Ref<Component>> earlier_;
};

}  // namespace engine

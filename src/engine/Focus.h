// Keyboard focus: the control that Tab, Shift+Tab and the arrows move to and Enter or Space activate, and its ring.
#pragma once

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
// select): while a tap could reach its centre the arrows are its own and leave the focus where it is, and
// Tab passes over the controls inside it.
class ArrowKeyArea : public Copyable<ArrowKeyArea> {};

// Owned by the runtime. Only controls a tap could reach are focused: shown, interactable and not covered at
// their centre, so the focus stays on the top-most screen or popup by itself. The ring shows from the first
// focus key on and hides with the next press of the pointer: mouse and finger play never see it.
class KeyFocus {
 public:
  explicit KeyFocus(Runtime& runtime) : runtime_(runtime) {}

  // Acts on this frame's keys: "tab" and "shift+tab" walk the controls in reading order (round at the ends),
  // the arrows move to the nearest control that way, "return" and "space" tap the focused control. A key
  // moves from the focused control, or starts at the first (Shift+Tab: the last) when none can be reached.
  void HandleKeys();
  // At the end of a frame, while the ring shows: a focused control that can no longer be reached (a popup
  // opened over it, its screen closed) hands the focus to the latest earlier one that can, else to the first.
  void Settle();
  void HideRing() { ringShown_ = false; }
  bool RingShown() const { return ringShown_; }
  Selectable* Focused() const { return focused_.get(); }
  // The control the ring is drawn around: the focused one while the ring shows and a tap could reach it.
  const Selectable* Ringed() const;
  // The controls Tab walks, in reading order: rows from the top, each from the left.
  std::vector<Selectable*> Order() const;
  // Moves the focus to a control and shows the ring (tests, and a game that wants a default).
  void FocusOn(Selectable& control);

  // Forgets the focus and its history (a scene change).
  void Clear();

 private:
  bool Reachable(const Selectable& control) const;
  bool ArrowsTaken() const;
  Selectable* Step(int by) const;
  Selectable* Towards(Vec2 direction) const;
  void MoveTo(Selectable* control);
  // Puts a control last in the history of earlier ones (dropping those that are gone).
  void Remember(Selectable* control);

  Runtime& runtime_;
  // Weak: a control that goes away reads null.
  Ref<Selectable> focused_;
  bool ringShown_ = false;
  // Controls focused before, latest last: where the focus goes back to when a popup over them closes.
  std::vector<Ref<Selectable>> earlier_;
};

}  // namespace engine

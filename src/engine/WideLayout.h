// The wide layout of a node: the same node in another place while the canvas is wide (Runtime::FitWindow).
#pragma once

#include <optional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Runtime.h"

namespace engine {

// The plain values of a Layout, kept aside while the other one is shown.
struct Placing {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 position{};
  Vec2 size{100, 100};
  Vec2 scale{1, 1};

  static Placing Of(const Layout& layout);
  void ApplyTo(Layout& layout) const;
  friend bool operator==(const Placing&, const Placing&) = default;
};

// While the canvas is wide the node shows `wide`; when it turns tall again, the layout it had before comes back
// (the builder's, or what the game made of it since). It follows the canvas while it is live and catches up
// when it becomes live again (a popup shown after the window changed shape), so a node hidden during a switch
// shows in the right place. Only its node's layout changes: its place in the tree, its children and their
// state stay. Nodes without one keep their layout in both shapes: a centred node stays in the middle of the
// wider canvas, a node that fills its parent stretches with it.
class WideLayout : public Copyable<WideLayout> {
 public:
  WideLayout() { TakeNoSteps(); }
  Placing wide;

  // Puts the node in the layout of `shape`.
  void Follow(CanvasShape shape);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame(float) final {}
  void OnLayout() final {}

 private:
  std::optional<Placing> tall_;  // what to put back, while `wide` is shown
};

// The node's WideLayout (added when it has none), starting from the node's layout now; the overloads then place
// it as Node::Place does (at `position` from the anchor point, the pivot in the middle), with `scale`.
WideLayout& PlaceWide(Node& node);
WideLayout& PlaceWide(Node& node, Vec2 position, Vec2 size, Vec2 anchor = {0.5f, 0.5f}, float scale = 1);
// Only moved, and scaled by `scale`: the size stays as built.
WideLayout& MoveWide(Node& node, Vec2 position, float scale = 1);

}  // namespace engine

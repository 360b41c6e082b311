// The wide layout of a node and its builders.
#include "engine/WideLayout.h"

namespace engine {

// The values are matched by position, so their order must stay that of Placing's fields.
Placing Placing::Of(const Layout& l) { return {l.anchorMin, l.anchorMax, l.pivot, l.position, l.size, l.scale}; }

void Placing::ApplyTo(Layout& l) const {
  l.anchorMin = anchorMin;
  l.anchorMax = anchorMax;
  l.pivot = pivot;
  l.position = position;
  l.size = size;
  l.scale = scale;
}

void WideLayout::Follow(CanvasShape shape) {
  if (shape == CanvasShape::Wide) {
    // Saved only on the first call while wide: OnEnabled may call again with `wide` already
    // applied, and saving then would lose the tall layout.
    if (!tall_) tall_ = Placing::Of(node().layout);
    wide.ApplyTo(node().layout);
  } else if (tall_) {
    tall_->ApplyTo(node().layout);
    // Emptied so that the next switch to wide saves the layout as it is by then.
    tall_.reset();
  }
}

void WideLayout::OnEnabled() {
  Runtime& runtime = Runtime::Current();
  runtime.CanvasChanged().Add(this, &WideLayout::Follow);
  Follow(runtime.Shape());
}

void WideLayout::OnDisabled() { Runtime::Current().CanvasChanged().Remove(this, &WideLayout::Follow); }

WideLayout& PlaceWide(Node& node) {
  // A node that has one keeps its wide values, so a later MoveWide changes position and scale and
  // leaves the size and anchors set earlier.
  if (WideLayout* had = node.Get<WideLayout>()) return *had;
  WideLayout& added = node.Add<WideLayout>();
  added.wide = Placing::Of(node.layout);
  return added;
}

WideLayout& PlaceWide(Node& node, Vec2 position, Vec2 size, Vec2 anchor, float scale) {
  WideLayout& w = PlaceWide(node);
  w.wide.anchorMin = w.wide.anchorMax = anchor;
  w.wide.position = position;
  w.wide.size = size;
  w.wide.scale = {scale, scale};
  return w;
}

WideLayout& MoveWide(Node& node, Vec2 position, float scale) {
  WideLayout& w = PlaceWide(node);
  w.wide.position = position;
  w.wide.scale = {scale, scale};
  return w;
}

}  // namespace engine

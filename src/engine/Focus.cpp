// Keyboard focus: the walk over the reachable controls, the arrow moves and the activation by Enter or Space.
#include "engine/Focus.h"

#include <algorithm>
#include <cmath>

#include "engine/Runtime.h"
#include "engine/Ui.h"

namespace engine {
namespace {

// Enough to go back through a few popups opened over one another.
constexpr std::size_t kEarlierKept = 16;

bool InArrowArea(const Node& node) {
  for (const Node* n = &node; n; n = n->Parent())
    if (const auto* area = n->Get<ArrowKeyArea>(); area && area->Live() && !area->sideways) return true;
  return false;
}

// Whether `hit` is drawn over `node` and lies outside it: later in the tree's drawing order, not inside it.
// Nodes kept across loads lie over the scene.
bool DrawnOver(const Node& hit, const Node& node, const Node& keptRoot) {
  auto chain = [](const Node& n) {
    std::vector<const Node*> up;
    for (const Node* at = &n; at; at = at->Parent()) up.push_back(at);
    std::reverse(up.begin(), up.end());
    return up;
  };
  const std::vector<const Node*> a = chain(hit);
  const std::vector<const Node*> b = chain(node);
  if (a.front() != b.front()) return a.front() == &keptRoot;
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  // One holds the other: inside the node, or an ancestor drawn under it.
  if (i == a.size() || i == b.size()) return false;
  return a[i]->SiblingIndex() > b[i]->SiblingIndex();
}

}  // namespace

bool KeyFocus::Reachable(const Selectable& control) const {
  if (!control.Live() || !control.node().ActiveInTree() || !control.IsInteractable() || !control.takesKeyFocus)
    return false;
  const Vec2 centre = control.node().WorldRect().Center();
  const Vec2 canvas = runtime_.CanvasSize();
  if (centre.x < 0 || centre.y < 0 || centre.x > canvas.x || centre.y > canvas.y) return false;
  return runtime_.ControlAt(centre) == &control;
}

// Nothing drawn over its centre takes taps: a board whose cells come in its first frame has the arrows too.
bool KeyFocus::Reachable(const ArrowKeyArea& area) const {
  if (!area.Live()) return false;
  const Node* hit = runtime_.TapTargetAt(area.node().WorldRect().Center());
  return !hit || !DrawnOver(*hit, area.node(), runtime_.KeptRoot());
}

bool KeyFocus::Focusable(const Component& focus) const {
  if (const auto* control = dynamic_cast<const Selectable*>(&focus))
    return Reachable(*control) && !InArrowArea(control->node());
  if (const auto* area = dynamic_cast<const ArrowKeyArea*>(&focus)) return !area->sideways && Reachable(*area);
  return false;
}

ArrowKeyArea* KeyFocus::AreaWithArrows(bool sideways) const {
  std::vector<ArrowKeyArea*> areas;
  if (const Node* scene = runtime_.SceneRoot()) scene->CollectInTree(areas);
  runtime_.KeptRoot().CollectInTree(areas);
  for (ArrowKeyArea* area : areas)
    if (area->sideways == sideways && Reachable(*area)) return area;
  return nullptr;
}

Selectable* KeyFocus::DefaultOf(const std::vector<Selectable*>& order) {
  auto it = std::find_if(order.begin(), order.end(), [](const Selectable* s) { return s->keyFocusDefault; });
  return it == order.end() ? nullptr : *it;
}

std::vector<Selectable*> KeyFocus::Order() const {
  struct Entry {
    Selectable* control;
    Rect rect;
  };
  std::vector<Selectable*> all;
  if (const Node* scene = runtime_.SceneRoot()) scene->CollectInTree(all);
  runtime_.KeptRoot().CollectInTree(all);
  std::vector<Entry> entries;
  for (Selectable* s : all)
    if (Reachable(*s) && !InArrowArea(s->node())) entries.push_back({s, s->node().WorldRect()});
  // Top to bottom (y grows upwards); a control whose centre lies within the height of a row's first control
  // belongs to that row, so buttons of one row that differ a little in size or height stay together.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.rect.Center().y > b.rect.Center().y; });
  std::vector<Selectable*> order;
  order.reserve(entries.size());
  for (std::size_t start = 0; start < entries.size();) {
    const Rect& first = entries[start].rect;
    std::size_t end = start + 1;
    while (end < entries.size() && entries[end].rect.Center().y > first.min.y) ++end;
    std::stable_sort(entries.begin() + static_cast<std::ptrdiff_t>(start),
                     entries.begin() + static_cast<std::ptrdiff_t>(end),
                     [](const Entry& a, const Entry& b) { return a.rect.Center().x < b.rect.Center().x; });
    for (std::size_t i = start; i < end; ++i) order.push_back(entries[i].control);
    start = end;
  }
  return order;
}

Selectable* KeyFocus::Step(int by) const {
  const std::vector<Selectable*> order = Order();
  if (order.empty()) return nullptr;
  auto at = std::find(order.begin(), order.end(), focused_.get());
  if (at == order.end()) {
    if (Selectable* safe = DefaultOf(order)) return safe;
    return by > 0 ? order.front() : order.back();
  }
  const auto n = static_cast<std::ptrdiff_t>(order.size());
  return order[static_cast<std::size_t>(((at - order.begin() + by) % n + n) % n)];
}

Selectable* KeyFocus::Towards(Vec2 direction) const {
  const std::vector<Selectable*> order = Order();
  if (order.empty()) return nullptr;
  if (std::find(order.begin(), order.end(), focused_.get()) == order.end()) {
    Selectable* safe = DefaultOf(order);
    return safe ? safe : order.front();
  }
  const Rect rect = focused_->node().WorldRect();
  const Vec2 from = rect.Center();
  // Only what lies beyond the focused control's own edge that way: a control above or below it is not on
  // its left, however little it sticks out.
  const float edge = std::abs(direction.x) * rect.Width() / 2 + std::abs(direction.y) * rect.Height() / 2;
  Selectable* best = focused_.get();
  float bestScore = 0;
  for (Selectable* s : order) {
    if (s == focused_.get()) continue;
    const Vec2 d = s->node().WorldRect().Center() - from;
    const float along = d.x * direction.x + d.y * direction.y;
    if (along <= edge) continue;
    // Straight on counts more than aside: in a grid the neighbour in the same row or column wins over a
    // diagonal one, however the cells are spaced.
    const float aside = std::abs(d.x * direction.y - d.y * direction.x);
    const float score = along + 2 * aside;
    if (best == focused_ || score < bestScore) best = s, bestScore = score;
  }
  return best;
}

Component* KeyFocus::Current() const {
  if (Selectable* control = focused_.get()) return control;
  return area_.get();
}

void KeyFocus::Forget(const Component* focus) {
  std::erase_if(earlier_, [focus](const Ref<Component>& e) { return !e || e.get() == focus; });
}

void KeyFocus::Remember() {
  Component* current = Current();
  if (!current) return;
  Forget(current);
  earlier_.emplace_back(current);
  if (earlier_.size() > kEarlierKept) earlier_.erase(earlier_.begin());
}

void KeyFocus::MoveTo(Selectable* control) {
  if (!control) return;
  if (Current() != control) Remember();
  Forget(control);
  focused_ = control;
  area_ = nullptr;
  ringShown_ = true;
}

void KeyFocus::MoveTo(ArrowKeyArea* area) {
  if (!area) return;
  if (Current() != area) Remember();
  Forget(area);
  focused_ = nullptr;
  area_ = area;
  ringShown_ = true;
}

void KeyFocus::FocusOn(Selectable& control) { MoveTo(&control); }

void KeyFocus::HandOver(const Selectable& from, Selectable& to) {
  if (focused_.get() != &from) return;
  Forget(&to);
  focused_ = &to;
}

void KeyFocus::HandleKeys() {
  const bool forward = runtime_.KeyDown("tab");
  const bool backward = runtime_.KeyDown("shift+tab");
  if (forward != backward) {
    MoveTo(Step(forward ? 1 : -1));
  } else {
    static constexpr struct {
      const char* key;
      Vec2 direction;
    } kArrows[] = {{"up", {0, 1}}, {"down", {0, -1}}, {"left", {-1, 0}}, {"right", {1, 0}}};
    for (const auto& arrow : kArrows) {
      if (!runtime_.KeyDown(arrow.key)) continue;
      if (arrow.direction.x != 0 && AreaWithArrows(true)) break;
      if (ArrowKeyArea* area = AreaWithArrows())
        MoveTo(area);
      else
        MoveTo(Towards(arrow.direction));
      break;
    }
  }
  // Only a control the player can see the ring on is activated.
  if ((runtime_.KeyDown("return") || runtime_.KeyDown("space")) && Ringed()) {
    pressedIn_ = runtime_.FrameNumber();
    runtime_.TapNode(focused_->node());
  }
}

bool KeyFocus::PressedThisFrame() const { return pressedIn_ == runtime_.FrameNumber(); }

void KeyFocus::Settle() {
  if (!ringShown_) return;
  if (Component* current = Current(); current && Focusable(*current)) return;
  for (std::size_t i = earlier_.size(); i-- > 0;) {
    Component* back = earlier_[i].get();
    if (!back || !Focusable(*back)) continue;
    earlier_.erase(earlier_.begin() + static_cast<std::ptrdiff_t>(i), earlier_.end());
    focused_ = dynamic_cast<Selectable*>(back);
    area_ = dynamic_cast<ArrowKeyArea*>(back);
    return;
  }
  const std::vector<Selectable*> order = Order();
  Selectable* next = DefaultOf(order);
  ArrowKeyArea* area = next ? nullptr : AreaWithArrows();
  if (!next && !area && !order.empty()) next = order.front();
  if (!next && !area) return;
  Remember();
  focused_ = next;
  area_ = area;
}

const Selectable* KeyFocus::Ringed() const {
  return ringShown_ && focused_ && Reachable(*focused_) ? focused_.get() : nullptr;
}

void KeyFocus::Clear() {
  focused_ = nullptr;
  area_ = nullptr;
  earlier_.clear();
}

}  // namespace engine

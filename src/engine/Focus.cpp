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
    if (const auto* area = n->Get<ArrowKeyArea>(); area && area->Live()) return true;
  return false;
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

bool KeyFocus::ArrowsTaken() const {
  std::vector<ArrowKeyArea*> areas;
  if (const Node* scene = runtime_.SceneRoot()) scene->CollectInTree(areas);
  runtime_.KeptRoot().CollectInTree(areas);
  for (const ArrowKeyArea* area : areas) {
    if (!area->Live()) continue;
    const Node& node = area->node();
    for (const Node* hit = runtime_.TapTargetAt(node.WorldRect().Center()); hit; hit = hit->Parent())
      if (hit == &node) return true;
  }
  return false;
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
  if (at == order.end()) return by > 0 ? order.front() : order.back();
  const auto n = static_cast<std::ptrdiff_t>(order.size());
  return order[static_cast<std::size_t>(((at - order.begin() + by) % n + n) % n)];
}

Selectable* KeyFocus::Towards(Vec2 direction) const {
  const std::vector<Selectable*> order = Order();
  if (order.empty()) return nullptr;
  if (std::find(order.begin(), order.end(), focused_.get()) == order.end()) return order.front();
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

void KeyFocus::Remember(Selectable* control) {
  std::erase_if(earlier_, [control](const Ref<Selectable>& e) { return !e || e.get() == control; });
  earlier_.push_back(control);
  if (earlier_.size() > kEarlierKept) earlier_.erase(earlier_.begin());
}

void KeyFocus::MoveTo(Selectable* control) {
  if (!control) return;
  if (focused_ && focused_.get() != control) Remember(focused_.get());
  std::erase_if(earlier_, [control](const Ref<Selectable>& e) { return !e || e.get() == control; });
  focused_ = control;
  ringShown_ = true;
}

void KeyFocus::FocusOn(Selectable& control) { MoveTo(&control); }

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
    for (const auto& arrow : kArrows)
      if (runtime_.KeyDown(arrow.key) && !ArrowsTaken()) {
        MoveTo(Towards(arrow.direction));
        break;
      }
  }
  // Only a control the player can see the ring on is activated.
  if ((runtime_.KeyDown("return") || runtime_.KeyDown("space")) && Ringed()) runtime_.TapNode(focused_->node());
}

void KeyFocus::Settle() {
  if (!ringShown_) return;
  if (focused_ && Reachable(*focused_) && !InArrowArea(focused_->node())) return;
  for (std::size_t i = earlier_.size(); i-- > 0;) {
    Selectable* back = earlier_[i].get();
    if (!back || !Reachable(*back) || InArrowArea(back->node())) continue;
    earlier_.erase(earlier_.begin() + static_cast<std::ptrdiff_t>(i), earlier_.end());
    focused_ = back;
    return;
  }
  const std::vector<Selectable*> order = Order();
  if (order.empty()) return;
  if (focused_) Remember(focused_.get());
  focused_ = order.front();
}

const Selectable* KeyFocus::Ringed() const {
  return ringShown_ && focused_ && Reachable(*focused_) ? focused_.get() : nullptr;
}

void KeyFocus::Clear() {
  focused_ = nullptr;
  earlier_.clear();
}

}  // namespace engine

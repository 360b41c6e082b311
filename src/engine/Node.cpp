// The node tree: parenting, activity and its lifecycle propagation, layout rectangles, copies, destruction.
#include "engine/Node.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <stdexcept>
#include <unordered_map>

#include "engine/Runtime.h"

namespace engine {

// Keeps a tree in which each parent owns its children and the link back up is a raw pointer. A
// node is active when its own flag is set, it isn't waiting for destruction and its parent is
// active, or it is a live root; RefreshActive compares this with the stored state and sends
// Activate or Deactivate down the tree. Rectangles are not stored but computed from the layout and
// the ancestors on each call. Clone builds a detached copy without running activation hooks, and
// Destroy only marks and queues.
Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
  // Whoever still holds the anchor finds null instead of a dead node, even while the children and
  // components are being torn down.
  if (anchor_) anchor_->node = nullptr;
  ++shapeChanges_;
  // Children first, so that their components are gone before ours.
  children_.clear();
  components_.clear();
}

Node* Node::Find(std::string_view name) const {
  for (auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

// Walks down by name, where "A/B[2]" means the third child named B under A. Empty segments are
// skipped, so "/A//B" equals "A/B", and an empty path gives this node.
Node* Node::FindPath(std::string_view path) const {
  const Node* at = this;
  while (!path.empty() && at) {
    std::size_t slash = path.find('/');
    std::string_view segment = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (segment.empty()) continue;
    std::size_t wanted = 0;
    if (segment.back() == ']') {
      std::size_t open = segment.rfind('[');
      if (open == std::string_view::npos) return nullptr;
      std::string_view digits = segment.substr(open + 1, segment.size() - open - 2);
      auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), wanted);
      // "B[]" and "B[1x]" match nothing; the whole text between the brackets must be a number.
      if (ec != std::errc{} || end != digits.data() + digits.size()) return nullptr;
      segment = segment.substr(0, open);
    }
    const Node* next = nullptr;
    for (auto& c : at->children_) {
      if (c->name_ != segment) continue;
      if (wanted == 0) {
        next = c.get();
        break;
      }
      --wanted;
    }
    at = next;
  }
  return const_cast<Node*>(at);
}

std::string Node::PathFromRoot() const {
  // The root is left out of the path, since FindPath starts below the node it is called on.
  if (!parent_) return "";
  std::string up = parent_->PathFromRoot();
  // Disambiguate among same-named siblings.
  std::size_t k = 0;
  for (auto& c : parent_->children_) {
    if (c.get() == this) break;
    // Counts the same-named siblings before this one. The first gets no suffix and the second gets
    // [1], which is how FindPath reads them.
    if (c->name_ == name_) ++k;
  }
  std::string self = k ? name_ + "[" + std::to_string(k) + "]" : name_;
  return up.empty() ? self : up + "/" + self;
}

Node& Node::AddChild(std::string name) { return Adopt(std::make_unique<Node>(std::move(name)), false); }

Node& Node::AddChild(std::unique_ptr<Node> child, bool keepWorldPosition) {
  assert(child && !child->parent_);
  // Runs before the child is linked in, so before activation hooks that joining this tree
  // triggers. The overload that takes a name skips it.
  if (adoptHook_) adoptHook_(*child);
  return Adopt(std::move(child), keepWorldPosition);
}

void Node::SetAdoptHook(std::function<void(Node&)> hook) { adoptHook_ = std::move(hook); }

Node& Node::Adopt(std::unique_ptr<Node> child, bool keepWorldPosition) {
  Node& ref = *child;
  // Measured before parent_ changes, because the world placement is computed through the parent.
  Rect world = ref.WorldRect();
  Vec2 worldScale = ref.WorldScale();
  ref.parent_ = this;
  children_.push_back(std::move(child));
  ++shapeChanges_;
  if (keepWorldPosition) ref.KeepWorldPlacement(world, worldScale);
  // Comes last so that activation hooks see the final parent and position.
  ref.RefreshActive();
  return ref;
}

void Node::KeepWorldPlacement(Rect world, Vec2 worldScale) {
  // Put the pivot back where it was in the world, at the same world scale.
  Vec2 parentScale = parent_->WorldScale();
  // Solves LocalRect backwards for the position. On one axis, with parent start 100, scale 2, size
  // 200, anchors at 0.5 and the pivot at world 300: (300 - 100) / 2 = 100, minus 0.5 * 200, gives
  // position 0. The parent's scale must not be zero. A stretched node still takes its size from
  // the new parent.
  layout.scale = worldScale / parentScale;
  Vec2 worldPivot = world.min + (world.max - world.min) * layout.pivot;
  Vec2 inParent = (worldPivot - parent_->WorldRect().min) / parentScale;
  Vec2 anchorRef = layout.anchorMin + (layout.anchorMax - layout.anchorMin) * layout.pivot;
  layout.position = inParent - anchorRef * parent_->Size();
}

std::unique_ptr<Node> Node::Detach() {
  assert(parent_);
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
  assert(it != siblings.end());
  // Ownership moves out before the erase, which would otherwise destroy this node. No hooks run
  // and activeInTree_ stays as it was, which lets SetParent move a live node quietly. A caller
  // that drops the result destroys the node.
  std::unique_ptr<Node> self = std::move(*it);
  siblings.erase(it);
  parent_ = nullptr;
  ++shapeChanges_;
  return self;
}

void Node::SetParent(Node& parent, bool keepWorldPosition) {
  if (parent_ == &parent) {
    SetAsLastSibling();
    return;
  }
  // Detach clears parent_, so the old world placement must be read first.
  Rect world = WorldRect();
  Vec2 worldScale = WorldScale();
  std::unique_ptr<Node> self = parent_ ? Detach() : nullptr;
  assert(self && "SetParent on a detached node: use AddChild");
  // Moving between two live trees keeps components live: only a change of activity runs hooks.
  parent.children_.push_back(std::move(self));
  parent_ = &parent;
  ++shapeChanges_;
  if (keepWorldPosition) KeepWorldPlacement(world, worldScale);
  RefreshActive();
}

int Node::SiblingIndex() const {
  if (!parent_) return 0;
  for (std::size_t i = 0; i < parent_->children_.size(); ++i)
    if (parent_->children_[i].get() == this) return static_cast<int>(i);
  return -1;
}

// `index` is the place after the move: in A B C D, moving A to 2 gives B C A D. Values out of
// range go to the nearest end.
void Node::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  int from = SiblingIndex();
  index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  if (from == index) return;
  std::unique_ptr<Node> self = std::move(siblings[from]);
  siblings.erase(siblings.begin() + from);
  siblings.insert(siblings.begin() + index, std::move(self));
  ++shapeChanges_;
}

void Node::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

bool Node::UnderLiveRoot() const {
  const Node* n = this;
  while (n->parent_) n = n->parent_;
  return n->liveRoot_;
}

// Under an inactive parent only the flag changes; the hooks wait until the parent becomes active.
void Node::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive();
}

void Node::RefreshActive() {
  // Looks only one level up, so the parent's activeInTree_ must already be current.
  bool shouldBe = activeSelf_ && !destroyPending_ && (parent_ ? parent_->activeInTree_ : liveRoot_);
  if (shouldBe == activeInTree_) return;
  ++shapeChanges_;
  if (shouldBe) {
    Activate();
  } else {
    Deactivate();
  }
}

void Node::Activate() {
  // Set before the hooks so that one which deactivates this node stops the loops below.
  activeInTree_ = true;
  // Index loops: hooks may add components or children while we walk.
  for (std::size_t i = 0; i < components_.size() && activeInTree_; ++i) components_[i]->Create();
  // A second pass, so that Enable finds the node's other components already created.
  for (std::size_t i = 0; i < components_.size() && activeInTree_; ++i) components_[i]->Enable();
  // A hook may move a child elsewhere (kept across loads) while we walk: walk a snapshot, skip what left.
  for (Node* child : ChildSnapshot()) {
    if (!activeInTree_) break;
    // A child that a hook has already activated is skipped, so it isn't activated twice.
    if (child->parent_ == this && child->activeSelf_ && !child->activeInTree_ && !child->destroyPending_)
      child->Activate();
  }
}

void Node::Deactivate() {
  // Cleared first, so a component or child added by a hook below stays dormant.
  activeInTree_ = false;
  for (std::size_t i = 0; i < components_.size(); ++i) {
    components_[i]->Disable();
    components_[i]->StopRoutines();
  }
  for (Node* child : ChildSnapshot())
    if (child->parent_ == this && child->activeInTree_) child->Deactivate();
}

std::vector<Node*> Node::ChildSnapshot() const {
  std::vector<Node*> snapshot;
  snapshot.reserve(children_.size());
  for (auto& c : children_) snapshot.push_back(c.get());
  return snapshot;
}

// The whole subtree is disabled before the first component is destroyed. The nodes themselves stay
// allocated.
void Node::DestroyComponentsNow() {
  if (activeInTree_) Deactivate();
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->DestroyNow();
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->DestroyComponentsNow();
}

void Node::Attach(std::unique_ptr<Component> component) {
  component->node_ = this;
  components_.push_back(std::move(component));
  ++shapeChanges_;
  // On an inactive node the component is only stored; Activate creates and enables it later.
  if (activeInTree_) {
    Component& c = *components_.back();
    c.Create();
    c.Enable();
  }
}

// Anchors that span the parent add its size: parent width 200, anchors 0 to 1 and layout size -20
// give 180. With equal anchors the layout size stands alone.
Vec2 Node::Size() const {
  Vec2 parentSize = parent_ ? parent_->Size() : Vec2{0, 0};
  return (layout.anchorMax - layout.anchorMin) * parentSize + layout.size;
}

Vec2 Node::WorldScale() const {
  Vec2 s = layout.scale;
  for (const Node* p = parent_; p; p = p->parent_) s = s * p->layout.scale;
  return s;
}

Rect Node::LocalRect() const {
  Vec2 parentSize = parent_ ? parent_->Size() : Vec2{0, 0};
  Vec2 size = Size();
  // On one axis, with parent size 200, anchors and pivot at 0.5, position 10, size 40 and scale 2,
  // the pivot lies at 110 and the rectangle runs from 70 to 150. Scaling thus grows it around the
  // pivot.
  Vec2 anchorRef = (layout.anchorMin + (layout.anchorMax - layout.anchorMin) * layout.pivot) * parentSize;
  Vec2 pivotAt = anchorRef + layout.position;
  Vec2 min = pivotAt - size * layout.pivot * layout.scale;
  return {min, min + size * layout.scale};
}

Rect Node::WorldRect() const {
  if (!parent_) {
    // A live root is the canvas: it starts at the origin, whatever its position and scale.
    if (liveRoot_) return {{0, 0}, Size()};
    Vec2 size = Size() * layout.scale;
    Vec2 min = layout.position - size * layout.pivot;
    return {min, min + size};
  }
  Rect parentWorld = parent_->WorldRect();
  Vec2 parentScale = parent_->WorldScale();
  Rect local = LocalRect();
  Vec2 min = parentWorld.min + local.min * parentScale;
  Vec2 max = parentWorld.min + local.max * parentScale;
  return {min, max};
}

void Node::Place(Vec2 position, Vec2 size, Vec2 anchor) {
  // One shared anchor point makes the size independent of the parent. The pivot is kept.
  layout.anchorMin = layout.anchorMax = anchor;
  layout.position = position;
  layout.size = size;
}

void Node::Fill(float margin) {
  layout.anchorMin = {0, 0};
  layout.anchorMax = {1, 1};
  layout.pivot = {0.5f, 0.5f};
  layout.position = {0, 0};
  // Size adds this to the parent's size, so a margin of 10 in a width of 200 leaves 180, centred
  // by the pivot.
  layout.size = {-2 * margin, -2 * margin};
}

namespace {

struct CopiedTree {
  std::unordered_map<const Node*, Node*> nodes;
  std::unordered_map<const Component*, Component*> components;
};

std::unique_ptr<Node> CopyTree(const Node& from, CopiedTree& map) {
  auto copy = std::make_unique<Node>(from.Name());
  copy->layout = from.layout;
  // The copy has no live root above it, so this stores the flag and runs no hooks.
  copy->SetActive(from.ActiveSelf());
  map.nodes[&from] = copy.get();
  for (auto& c : from.Components()) {
    std::unique_ptr<Component> cc = c->Copy();
    map.components[c.get()] = cc.get();
    copy->AdoptComponentForClone(std::move(cc));
  }
  for (auto& child : from.Children()) copy->AdoptChildForClone(CopyTree(*child, map));
  return copy;
}

}  // namespace

std::unique_ptr<Node> Node::Clone() const {
  detail::CloneRefs refs;
  CopiedTree map;
  std::unique_ptr<Node> copy = CopyTree(*this, map);
  // Done after the whole copy, since a reference may point to a node copied later than its holder.
  // A target outside the cloned subtree isn't in the map and gives null.
  refs.Repoint([&map](const detail::RefAnchor& original) -> std::shared_ptr<detail::RefAnchor> {
    if (original.node) {
      auto it = map.nodes.find(original.node);
      return it == map.nodes.end() ? nullptr : detail::AnchorOf(*it->second);
    }
    auto it = map.components.find(original.component);
    return it == map.components.end() ? nullptr : detail::AnchorOf(*it->second);
  });
  return copy;
}

void Node::AdoptComponentForClone(std::unique_ptr<Component> component) {
  component->node_ = this;
  components_.push_back(std::move(component));
}

void Node::AdoptChildForClone(std::unique_ptr<Node> child) {
  child->parent_ = this;
  children_.push_back(std::move(child));
}

// The node stays in the tree for now, and the flag keeps it from being queued twice or activated.
// A detached node that isn't a live root is not queued, so its owner must free it.
void Node::Destroy() {
  if (destroyPending_) return;
  destroyPending_ = true;
  if (Runtime::HasCurrent() && (parent_ || liveRoot_)) Runtime::Current().QueueDestroy(this);
}

}  // namespace engine

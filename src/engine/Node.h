// Nodes: the tree every scene is made of. A node owns its children and its components.
//
// A node is active in the tree when it and all its parents are active and the top of its tree is one of the
// runtime's roots (a scene root or the root of nodes that survive scene loads). A detached node (a template,
// or a fresh copy not yet parented) is never active in the tree, so none of its components has been created.
// Sibling order is draw order and hit-test order: later siblings are drawn over earlier ones.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Drawn.h"
#include "engine/Math.h"

namespace engine {

// Where a node sits in its parent's rectangle. Units are canvas units; y grows upwards.
// The node's rectangle has size (anchorMax - anchorMin) * parent size + size; its pivot point sits at
// `position` from the anchor reference point (the anchors' span at the pivot's fraction).
// Every field is drawn: a change is counted (see Drawn.h).
struct Layout {
  Drawn<Vec2> anchorMin{Vec2{0.5f, 0.5f}};
  Drawn<Vec2> anchorMax{Vec2{0.5f, 0.5f}};
  Drawn<Vec2> pivot{Vec2{0.5f, 0.5f}};
  Drawn<Vec2> position;
  Drawn<Vec2> size{Vec2{100, 100}};
  Drawn<Vec2> scale{Vec2{1, 1}};
};

class Node {
 public:
  explicit Node(std::string name);
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // --- tree
  Node* Parent() const { return parent_; }
  std::size_t ChildCount() const { return children_.size(); }
  Node* Child(std::size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  std::span<const std::unique_ptr<Node>> Children() const { return children_; }
  // First direct child with that name.
  Node* Find(std::string_view name) const;
  // "A/B[2]/C": names of descendants joined by "/"; "Name[k]" is the k-th child (from 0) of that name.
  Node* FindPath(std::string_view path) const;
  // Path from the top of the tree, without the top node's own name.
  std::string PathFromRoot() const;

  Node& AddChild(std::string name);
  // Takes ownership of a detached node (for example a copy of a template) and makes it the last child.
  Node& AddChild(std::unique_ptr<Node> child, bool keepWorldPosition = false);
  // Called with each detached tree AddChild(child) takes, before it joins: the game can bring copies of templates
  // made long ago up to date (their colours, say) before anything is created on them. One hook for the process;
  // every new runtime starts without one.
  static void SetAdoptHook(std::function<void(Node&)> hook);
  // Moves this node under `parent` as its last child, keeping its world position (and scale) or its layout.
  void SetParent(Node& parent, bool keepWorldPosition);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();

  // --- activity
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInTree() const { return activeInTree_; }
  void SetActive(bool active);

  // --- layout
  Layout layout;
  Rect WorldRect() const;
  Vec2 WorldScale() const;
  // The rectangle in the parent's local units (from its bottom-left corner).
  Rect LocalRect() const;
  Vec2 Size() const;
  // Convenience setters for the common layouts.
  void Place(Vec2 position, Vec2 size, Vec2 anchor = {0.5f, 0.5f});
  void Fill(float margin = 0);

  // --- components
  template <class T, class... Args>
  T& Add(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }
  template <class T>
  T* Get() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  // First component of type T on this node or below it (active or not), in tree order.
  template <class T>
  T* GetInTree() const {
    if (T* t = Get<T>()) return t;
    for (auto& child : children_)
      if (T* t = child->GetInTree<T>()) return t;
    return nullptr;
  }
  template <class T>
  void CollectInTree(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& child : children_) child->CollectInTree(out);
  }
  std::span<const std::unique_ptr<Component>> Components() const { return components_; }

  // --- copies and destruction
  // A detached deep copy: the same names, layouts, activity and components with their field values.
  // The Refs copied with it (fields, containers, captured by handlers) that name nodes or components inside
  // this subtree name their copies; Refs to anything else are kept.
  std::unique_ptr<Node> Clone() const;
  // Destroys the node with its subtree at the end of the frame (disable and destroy hooks run then).
  void Destroy();
  bool DestroyPending() const { return destroyPending_; }

  // --- changes
  // Counts changes to the shape of the trees, process-wide: a node added, moved, reordered, shown, hidden or
  // freed, or a component added. While it stays the same, every node and component that was in a live tree still
  // is, in the same place: a renderer may keep pointers to them between frames.
  static std::uint64_t ShapeChanges() { return shapeChanges_; }

 private:
  friend class Runtime;
  friend class Component;
  friend std::shared_ptr<detail::RefAnchor> detail::AnchorOf(Node&);

  void Attach(std::unique_ptr<Component> component);

 public:
  // Used while copying a detached tree only.
  void AdoptComponentForClone(std::unique_ptr<Component> component);
  void AdoptChildForClone(std::unique_ptr<Node> child);

 private:
  void RefreshActive();
  void KeepWorldPlacement(Rect world, Vec2 worldScale);
  void Activate();
  void Deactivate();
  void DestroyComponentsNow();
  std::vector<Node*> ChildSnapshot() const;
  std::unique_ptr<Node> Detach();
  Node& Adopt(std::unique_ptr<Node> child, bool keepWorldPosition);
  bool UnderLiveRoot() const;

  std::string name_;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInTree_ = false;
  bool liveRoot_ = false;  // set by the runtime on its roots
  bool destroyPending_ = false;
  static inline std::uint64_t shapeChanges_ = 0;
  static inline std::function<void(Node&)> adoptHook_;
  std::shared_ptr<detail::RefAnchor> anchor_;  // made for the first Ref to this node
};

}  // namespace engine

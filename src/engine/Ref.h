// Weak handles into the scene: a Ref reads null once its target is freed, and a template's copy re-points it.
//
// Components keep every pointer to a node or another component as a Ref. When a node is copied (Node::Clone),
// each Ref copied with it that names a node or component of the copied subtree names its copy instead; Refs to
// anything outside the subtree are kept. This holds wherever the Ref was copied to: a field, a container of
// Refs, or a handler that captured it by value (a Button's onClick). A Ref is for the main thread only.
#pragma once

#include <cassert>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Node;
class Component;

namespace detail {

// Shared by a node or component and every Ref to it; the target clears its pointer when it is freed.
struct RefAnchor {
  Node* node = nullptr;
  Component* component = nullptr;
};

std::shared_ptr<RefAnchor> AnchorOf(Node& node);
std::shared_ptr<RefAnchor> AnchorOf(Component& component);

class RefBase;

// While a tree is being copied: the Refs made by copying, re-pointed once the whole copy exists.
class CloneRefs {
 public:
  CloneRefs();
  ~CloneRefs();
  CloneRefs(const CloneRefs&) = delete;
  CloneRefs& operator=(const CloneRefs&) = delete;
  static CloneRefs* Current();
  void Add(RefBase* ref);
  void Moved(RefBase* from, RefBase* to);
  void Gone(RefBase* ref);
  // Re-points every recorded Ref through `map`, a function from an original anchor to its copy's (or null).
  template <class Map>
  void Repoint(Map&& map);

 private:
  std::vector<RefBase*> refs_;
  CloneRefs* outer_;
};

class RefBase {
 public:
  RefBase() = default;
  RefBase(const RefBase& other) : anchor_(other.anchor_), typed_(other.typed_), retype_(other.retype_) { Record(); }
  RefBase(RefBase&& other) noexcept : anchor_(std::move(other.anchor_)), typed_(other.typed_), retype_(other.retype_) {
    if (other.pending_) {
      other.pending_ = false;
      pending_ = true;
      CloneRefs::Current()->Moved(&other, this);
    }
  }
  RefBase& operator=(const RefBase& other) {
    if (this != &other) {
      anchor_ = other.anchor_;
      typed_ = other.typed_;
      retype_ = other.retype_;
      Record();
    }
    return *this;
  }
  RefBase& operator=(RefBase&& other) noexcept {
    if (this != &other) {
      anchor_ = std::move(other.anchor_);
      typed_ = other.typed_;
      retype_ = other.retype_;
      if (other.pending_) {
        other.pending_ = false;
        if (pending_) {
          CloneRefs::Current()->Gone(&other);
        } else {
          pending_ = true;
          CloneRefs::Current()->Moved(&other, this);
        }
      }
    }
    return *this;
  }
  ~RefBase() {
    if (pending_) CloneRefs::Current()->Gone(this);
  }

 protected:
  friend class CloneRefs;
  void Record() {
    if (pending_ || !anchor_ || (!anchor_->node && !anchor_->component)) return;
    if (CloneRefs* clone = CloneRefs::Current()) {
      pending_ = true;
      clone->Add(this);
    }
  }
  void Drop() {
    anchor_.reset();
    typed_ = nullptr;
  }
  bool Alive() const { return anchor_ && (anchor_->node || anchor_->component); }

  // The target as the Ref's own type (kept so that reading needs no complete type), and how to get it again
  // from another anchor of the same type.
  using Retype = void* (*)(const RefAnchor&);
  std::shared_ptr<RefAnchor> anchor_;
  void* typed_ = nullptr;
  Retype retype_ = nullptr;
  bool pending_ = false;
};

template <class Map>
void CloneRefs::Repoint(Map&& map) {
  for (RefBase* ref : refs_) {
    if (!ref) continue;
    ref->pending_ = false;
    if (std::shared_ptr<RefAnchor> copy = map(*ref->anchor_)) {
      ref->typed_ = ref->retype_(*copy);
      ref->anchor_ = std::move(copy);
    }
  }
  refs_.clear();
}

}  // namespace detail

// A weak handle to a node (T = Node) or a component (T derived from Component).
template <class T>
class Ref : public detail::RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Set(target); }
  Ref(T& target) { Set(&target); }
  template <class U>
  requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& other) { Set(other.get()); }
  Ref& operator=(T* target) {
    Set(target);
    return *this;
  }
  Ref& operator=(std::nullptr_t) {
    Drop();
    return *this;
  }

  // The target, or null once it was freed (or when none was set).
  T* get() const { return Alive() ? static_cast<T*>(typed_) : nullptr; }
  operator T*() const { return get(); }
  T* operator->() const {
    T* t = get();
    assert(t && "Ref used after its target was freed, or before it was set");
    return t;
  }
  T& operator*() const { return *operator->(); }

 private:
  void Set(T* target) {
    if (!target) {
      Drop();
      return;
    }
    anchor_ = detail::AnchorOf(*target);
    typed_ = target;
    retype_ = [](const detail::RefAnchor& a) -> void* {
      if constexpr (std::is_base_of_v<Node, T>) {
        return static_cast<T*>(a.node);
      } else {
        return static_cast<T*>(a.component);
      }
    };
  }
};

}  // namespace engine

// Components: behaviour attached to a node, with the engine's lifecycle.
//
// Lifecycle, in order (the one place it is written down; tests/engine pins it):
//   OnCreated    once, when the component's node is first active in the tree (or at once when the component is
//                added to a node that is already active). Called even if the component itself is disabled.
//   OnEnabled    each time the component becomes live: its node active in the tree and the component enabled.
//   OnStarted    once, in the start pass at the beginning of a frame, before the component's first OnFrame and
//                never inside the call that created it: a component created during a frame, or inside another
//                component's OnStarted, starts at the next frame's start pass. Waits while the component is
//                not live.
//   OnFrame(dt)  every frame while live and started, with the frame's elapsed game seconds.
//   OnDisabled   when it stops being live: node deactivated, component disabled, node destroyed, scene unloaded.
//   OnDestroyed  once, when its node is destroyed (at the end of the frame) or its scene is unloaded; only for
//                components that were created.
// For a subtree that changes state, a node's components run before its children's, children in sibling order.
// OnBackground / OnForeground go to every live component when the app is sent away and comes back.
// OnLayout runs for live components at the end of each frame, after destruction and scene changes.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {

class Node;
class Component;

// A list that keeps entries keyed to components (an event list of the game's hub). A component tells each list
// it enters (Component::NoteSubscribed); when the component is destroyed, the engine drops its entries left in
// them, with one error line, so that no entry ever outlives its component. Such lists outlive every component.
class SubscriberList {
 public:
  virtual ~SubscriberList() = default;
  // Removes every entry of `subscriber`; returns how many there were.
  virtual std::size_t DropSubscriber(const Component& subscriber) = 0;
  // Removes every entry.
  virtual void Clear() = 0;
};

class Component {
 public:
  Component() = default;
  virtual ~Component();

  Node& node() const { return *node_; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Node active in the tree and component enabled.
  bool Live() const;
  bool Created() const { return created_; }
  bool Started() const { return started_; }

  // Starts a routine owned by this component; it runs up to its first wait before this returns. Started
  // while this component's routines are being advanced, it joins them after that pass.
  void StartRoutine(Routine routine);
  // Ends every routine of this component. One that is running (the caller, or the routine that started it)
  // runs on to its next wait and is destroyed there, never resumed.
  void StopRoutines();
  bool HasRoutines() const { return !routines_.empty() || !incoming_.empty(); }
  // Calls `call` once, after `seconds` of game time; ends like a routine of this component.
  void CallAfter(double seconds, std::function<void()> call);

  // Called by a SubscriberList when it takes an entry of this component.
  void NoteSubscribed(SubscriberList& list);

  // Copies the component with its field values. Its Refs into a copied template are re-pointed by Node::Clone.
  virtual std::unique_ptr<Component> Copy() const = 0;

 protected:
  Component(const Component& other) : enabled_(other.enabled_), acts_(other.acts_) {}
  Component& operator=(const Component&) = delete;
  // For a type whose OnFrame and OnLayout are final and do nothing (labels, images), from its constructor: the
  // runtime leaves its components out of those passes, so an untouched screen steps only what acts.
  void TakeNoSteps() { acts_ = false; }

  virtual void OnCreated() {}
  virtual void OnEnabled() {}
  virtual void OnStarted() {}
  virtual void OnFrame(float /*dt*/) {}
  virtual void OnDisabled() {}
  virtual void OnDestroyed() {}
  virtual void OnBackground() {}
  virtual void OnForeground() {}
  virtual void OnLayout() {}

 private:
  friend class Node;
  friend class Runtime;
  friend std::shared_ptr<detail::RefAnchor> detail::AnchorOf(Component&);

  void Create();
  void Enable();
  void Disable();
  void DestroyNow();
  void AdvanceRoutines(double dt, std::uint64_t frame);
  void DropSubscriptions();

  Node* node_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool live_ = false;  // OnEnabled delivered and OnDisabled not yet
  bool destroyed_ = false;
  bool queuedStart_ = false;
  bool inLiveList_ = false;
  bool acts_ = true;  // takes OnFrame and OnLayout
  bool inActingList_ = false;
  bool inRoutineList_ = false;
  bool advancing_ = false;   // AdvanceRoutines is walking routines_: nothing may be added or removed
  std::uint64_t stops_ = 0;  // StopRoutines calls so far: a routine sees its own stop across a resume
  std::vector<Routine> routines_;
  std::vector<Routine> incoming_;  // started while advancing_
  std::vector<SubscriberList*> subscribedTo_;
  std::shared_ptr<detail::RefAnchor> anchor_;  // made for the first Ref to this component
};

// Gives a component class its Copy() through its copy constructor.
template <class Derived, class Base = Component>
class Copyable : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> Copy() const override {
    return std::unique_ptr<Component>(new Derived(static_cast<const Derived&>(*this)));
  }
};

}  // namespace engine

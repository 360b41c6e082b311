// The component lifecycle steps, routines and timed calls.
#include "engine/Component.h"

#include <algorithm>
#include <cassert>
#include <string>
#include <utility>

#include "engine/Drawn.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Runtime.h"

namespace engine {

Component::~Component() {
  if (anchor_) anchor_->component = nullptr;
  // Only an immediate teardown inside a frame could free a component under its own routine; that is refused.
  assert(!advancing_ && "component destroyed while its routines run");
  incoming_.clear();
  DropSubscriptions();
  routines_.clear();
  if (Runtime::HasCurrent()) Runtime::Current().Forget(this);
}

bool Component::Live() const { return enabled_ && node_ && node_->ActiveInTree() && !destroyed_; }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  NoteDrawnChange(this);  // what a component shows appears or goes with it
  if (!node_ || !node_->ActiveInTree() || destroyed_) return;
  if (enabled) {
    Enable();
  } else {
    Disable();
  }
}

void Component::Create() {
  if (created_ || destroyed_) return;
  created_ = true;
  OnCreated();
}

void Component::Enable() {
  if (live_ || destroyed_ || !enabled_ || !node_->ActiveInTree()) return;
  live_ = true;
  Runtime::Current().TrackLive(this);
  if (!started_) Runtime::Current().QueueStart(this);
  OnEnabled();
}

void Component::Disable() {
  if (!live_) return;
  live_ = false;
  if (Runtime::HasCurrent()) Runtime::Current().leftLive_ = true;
  OnDisabled();
}

void Component::DestroyNow() {
  if (destroyed_) return;
  Disable();
  StopRoutines();
  destroyed_ = true;
  if (created_) OnDestroyed();
  DropSubscriptions();
}

void Component::NoteSubscribed(SubscriberList& list) {
  if (std::find(subscribedTo_.begin(), subscribedTo_.end(), &list) == subscribedTo_.end())
    subscribedTo_.push_back(&list);
}

void Component::DropSubscriptions() {
  std::size_t dropped = 0;
  for (SubscriberList* list : std::exchange(subscribedTo_, {})) dropped += list->DropSubscriber(*this);
  if (dropped == 0) return;
  // Subscribing belongs in OnEnabled and unsubscribing in OnDisabled; an entry left here is a missed removal.
  std::string where = node_ ? "'" + node_->Name() + "'" : std::string("a detached component");
  Log::Error("A component on " + where + " was still subscribed when destroyed; " + std::to_string(dropped) +
             " entries dropped");
}

void Component::StartRoutine(Routine routine) {
  if (routine.Done()) return;
  const std::uint64_t stopsBefore = stops_;
  routine.Resume();
  if (routine.Done()) return;
  // Its first steps may have stopped this component's routines (hidden its node, say): then it ends here too.
  if (stops_ != stopsBefore || !node_ || !node_->ActiveInTree() || destroyed_) return;
  if (advancing_) {
    incoming_.push_back(std::move(routine));
    return;
  }
  routines_.push_back(std::move(routine));
  Runtime::Current().TrackRoutines(this);
}

void Component::StopRoutines() {
  ++stops_;
  incoming_.clear();  // suspended, not running: safe to destroy now
  // The walk in AdvanceRoutines is inside one of these; it destroys them once that one has yielded.
  if (!advancing_) routines_.clear();
}

namespace {
Routine CallAfterRoutine(double seconds, std::function<void()> call) {
  co_await Wait(seconds);
  call();
}
}  // namespace

void Component::CallAfter(double seconds, std::function<void()> call) {
  StartRoutine(CallAfterRoutine(seconds, std::move(call)));
}

void Component::AdvanceRoutines(double dt, std::uint64_t frame) {
  // While one routine runs it may start routines (held in incoming_) or stop them all (counted in stops_);
  // routines_ itself stays put until the walk is over, so the running routine's frame is never freed under it.
  struct Pass {
    Component& c;
    std::uint64_t stopsBefore;
    ~Pass() {
      c.advancing_ = false;
      if (c.stops_ != stopsBefore) {
        c.routines_.clear();
      } else {
        std::erase_if(c.routines_, [](const Routine& r) { return r.Done(); });
      }
      for (Routine& r : c.incoming_) c.routines_.push_back(std::move(r));
      c.incoming_.clear();
    }
  } pass{*this, stops_};
  advancing_ = true;
  for (std::size_t i = 0; i < routines_.size() && stops_ == pass.stopsBefore; ++i) {
    auto& promise = routines_[i].handle().promise();
    if (!promise.waiting || promise.waitFrame >= frame) continue;
    promise.waitLeft -= dt;
    if (promise.waitLeft > 1e-9) continue;
    routines_[i].Resume();
  }
}

}  // namespace engine

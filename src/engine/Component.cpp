// The component lifecycle steps, routines and timed calls.
#include "engine/Component.h"

#include "engine/Node.h"
#include "engine/Runtime.h"

namespace engine {

Component::~Component() {
  routines_.clear();
  if (Runtime::HasCurrent()) Runtime::Current().Forget(this);
}

bool Component::Live() const { return enabled_ && node_ && node_->ActiveInTree() && !destroyed_; }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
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
  OnDisabled();
}

void Component::DestroyNow() {
  if (destroyed_) return;
  Disable();
  routines_.clear();
  destroyed_ = true;
  if (created_) OnDestroyed();
}

void Component::StartRoutine(Routine routine) {
  if (routine.Done()) return;
  routine.Resume();
  if (routine.Done()) return;
  if (!node_ || !node_->ActiveInTree() || destroyed_) return;  // nothing owns it: ends here
  routines_.push_back(std::move(routine));
  Runtime::Current().TrackRoutines(this);
}

void Component::StopRoutines() { routines_.clear(); }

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
  // Resuming may start new routines (appended) or stop them all (cleared); walk by index over a stable count.
  std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count && i < routines_.size(); ++i) {
    auto& promise = routines_[i].handle().promise();
    if (!promise.waiting || promise.waitFrame >= frame) continue;
    promise.waitLeft -= dt;
    if (promise.waitLeft > 1e-9) continue;
    routines_[i].Resume();
  }
  std::erase_if(routines_, [](const Routine& r) { return r.Done(); });
}

}  // namespace engine

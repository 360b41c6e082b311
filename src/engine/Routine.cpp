// Resuming routines and starting their waits.
#include "engine/Routine.h"

#include "engine/Runtime.h"

namespace engine {

void Routine::Resume() {
  if (Done()) return;
  // The frame outlives the resume (a routine stopped while it runs is destroyed only after it yields), but
  // this object need not: read everything through a copy of the handle.
  Handle h = handle_;
  h.promise().waiting = false;
  h.resume();
  if (auto failure = std::exchange(h.promise().failure, nullptr)) std::rethrow_exception(failure);
}

void Wait::await_suspend(Routine::Handle h) const noexcept {
  auto& p = h.promise();
  p.waiting = true;
  p.waitLeft = seconds;
  p.waitFrame = Runtime::Current().FrameNumber();
}

}  // namespace engine

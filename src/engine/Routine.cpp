// Resuming routines and starting their waits.
#include "engine/Routine.h"

#include "engine/Runtime.h"

namespace engine {

void Routine::Resume() {
  if (Done()) return;
  handle_.promise().waiting = false;
  handle_.resume();
  if (auto failure = std::exchange(handle_.promise().failure, nullptr)) std::rethrow_exception(failure);
}

void Wait::await_suspend(Routine::Handle h) const noexcept {
  auto& p = h.promise();
  p.waiting = true;
  p.waitLeft = seconds;
  p.waitFrame = Runtime::Current().FrameNumber();
}

}  // namespace engine

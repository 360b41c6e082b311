// Routines: coroutines that run over several frames and wait in game time.
//
//   engine::Routine Blink() { label->SetEnabled(false); co_await engine::Wait(0.5f); label->SetEnabled(true); }
//   StartRoutine(Blink());
//
// A routine runs synchronously up to its first wait when it is started. A wait of N seconds resumes in the
// first frame in which at least N seconds of game time have passed since the frame that started the wait;
// a wait of 0 resumes in the next frame. A routine belongs to the component that started it and is ended
// (its frame destroyed, no further code of it runs) when that component's node leaves the active tree or
// the component is destroyed. A routine may do either to its own component: ended while it runs, it runs on
// to its next wait and is destroyed there. Routines it starts on its own component join after the pass.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class Routine {
 public:
  struct promise_type {
    double waitLeft = 0;          // seconds still to wait
    std::uint64_t waitFrame = 0;  // frame in which the current wait began
    bool waiting = false;
    std::exception_ptr failure;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { failure = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Done() const { return !handle_ || handle_.done(); }
  Handle& handle() { return handle_; }
  const promise_type& Promise() const { return handle_.promise(); }

  // Resumes the routine; a failure thrown inside it is rethrown here.
  void Resume();

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Suspends the routine for `seconds` of game time (0: until the next frame).
struct Wait {
  double seconds = 0;
  explicit Wait(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

}  // namespace engine

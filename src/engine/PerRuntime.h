// Per-runtime values: process-wide fields of game code whose values belong to one runtime.
//
// A field declared `static inline engine::PerRuntime<T> name{initial};` keeps its value in the current runtime's
// state object: each runtime makes the value afresh from `initial` when it is first used and drops it with the
// runtime, after its scenes. A new runtime in the same process (the harness's restart) therefore starts as a fresh
// process does, by construction, with nothing to reset by hand. Outside a runtime (tools, unit tests of plain
// functions) the value lives in the field itself.
//
// It reads as a T; members through `->` (`Config::path->empty()`), the value itself through Value().
#pragma once

#include <concepts>
#include <memory>
#include <utility>

#include "engine/Runtime.h"

namespace engine {

template <class T>
class PerRuntime {
 public:
  PerRuntime()
    requires std::default_initializable<T>
      : PerRuntime(T{}) {}
  explicit PerRuntime(T initial) : slot_(Runtime::NewStateSlot()), initial_(initial), outside_(std::move(initial)) {}
  PerRuntime(const PerRuntime&) = delete;
  PerRuntime& operator=(const PerRuntime&) = delete;

  T& Value() {
    if (!Runtime::HasCurrent()) return outside_;
    std::shared_ptr<void>& held = Runtime::Current().StateSlot(slot_);
    if (!held) held = std::make_shared<T>(initial_);
    return *static_cast<T*>(held.get());
  }
  const T& Value() const { return const_cast<PerRuntime*>(this)->Value(); }

  operator T&() { return Value(); }
  operator const T&() const { return Value(); }
  T* operator->() { return &Value(); }
  const T* operator->() const { return &Value(); }
  template <class U>
    requires std::assignable_from<T&, U&&>
  PerRuntime& operator=(U&& value) {
    Value() = std::forward<U>(value);
    return *this;
  }

  // What a class value's own operator templates (std::string's, say) would not find through the conversion.
  template <class U>
  friend auto operator+(const PerRuntime& a, const U& b) -> decltype(std::declval<const T&>() + b) {
    return a.Value() + b;
  }
  template <class U>
    requires(!std::same_as<U, PerRuntime>)
  friend auto operator+(const U& a, const PerRuntime& b) -> decltype(a + std::declval<const T&>()) {
    return a + b.Value();
  }
  template <class U>
  friend auto operator==(const PerRuntime& a, const U& b) -> decltype(std::declval<const T&>() == b) {
    return a.Value() == b;
  }

 private:
  std::size_t slot_;
  T initial_;
  T outside_;
};

}  // namespace engine

// Drawn values: fields of the interface model that count their own changes, so a renderer can tell cheaply that
// nothing it shows has changed.
//
// A window repaints only when something it shows changed. Reading every shown value a dozen times a second to find
// out costs more than everything else an untouched screen does, so each value a renderer reads (the layouts of the
// nodes, what labels and images show, the tints of controls) is a Drawn<T>: it reads as a T, and an assignment
// that really changes it adds one to a process-wide count, DrawnChanges(). While that count and Node::ShapeChanges()
// stay the same, nothing shown has changed but what animators do as time runs.
//
// A Drawn is written only through assignment (=, +=, ...): there is no way to get a writable reference to the value
// inside, so no write can pass the count by. Vec2 and Color keep their members (`layout.position.x += 1`,
// `image.color.a = 0`), each a Drawn<float> of its own. Copying a Drawn is no change (the copy is a new value,
// shown only once its component is added to a node, which is a shape change); assigning one Drawn to another is.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/Math.h"

namespace engine {

// How many of the latest changes say where they were made (DrawnChangeAt).
inline constexpr std::size_t kDrawnChangesKept = 16;

namespace detail {
inline std::uint64_t drawnChanges = 0;
// Change n at n % kDrawnChangesKept: the changed value's address, null when not said.
inline const void* changedAt[kDrawnChangesKept] = {};

template <class U, class T, class Self>
concept MakesValue = std::is_constructible_v<T, U&&> && !std::is_same_v<std::remove_cvref_t<U>, Self>;
template <class U, class T, class Self>
concept AssignsValue = std::is_assignable_v<T&, U&&> && !std::is_same_v<std::remove_cvref_t<U>, Self>;
}  // namespace detail

// Changes of drawn values so far, process-wide: each assignment that changed a Drawn, and each component switched on
// or off. Also counted by hand where a drawn value is not a Drawn field (see Component::SetEnabled).
inline std::uint64_t DrawnChanges() { return detail::drawnChanges; }
// `where`: the changed value, or the component whose showing changed; null when it can't be said.
inline void NoteDrawnChange(const void* where = nullptr) {
  detail::changedAt[detail::drawnChanges % kDrawnChangesKept] = where;
  ++detail::drawnChanges;
}
// Where change `n` (counting from 0) was made, while it is among the latest kept; null when it is not, or was
// not said.
inline const void* DrawnChangeAt(std::uint64_t n) {
  if (n >= detail::drawnChanges || detail::drawnChanges - n > kDrawnChangesKept) return nullptr;
  return detail::changedAt[n % kDrawnChangesKept];
}

template <class T>
class Drawn {
 public:
  Drawn() = default;
  Drawn(const Drawn&) = default;
  // Never from a T of its own, so that `ok ? label.text : std::string()` is a string; but from what makes a class
  // value, so that `ok ? label.text : ""` reads as it would with a string.
  template <detail::MakesValue<T, Drawn<T>> U>
  explicit(!std::is_class_v<T> || std::is_same_v<std::remove_cvref_t<U>, T>) Drawn(U&& value)
      : value_(std::forward<U>(value)) {}

  Drawn& operator=(const Drawn& other) { return *this = other.value_; }
  // The default type lets a braced list through: `position = {0, 1}`.
  template <detail::AssignsValue<T, Drawn<T>> U = T>
  Drawn& operator=(U&& value) {
    if (value_ == value) return *this;
    value_ = std::forward<U>(value);
    NoteDrawnChange(this);
    return *this;
  }

  operator const T&() const { return value_; }
  const T& Value() const { return value_; }
  // Reads members of the value (`label.text->size()`); through a pointer-like value, of what it points to.
  auto operator->() const {
    if constexpr (requires { value_.operator->(); })
      return value_.operator->();
    else
      return &value_;
  }

  // A text's common reads, as on the string itself (each made only where it is used).
  bool empty() const { return value_.empty(); }
  auto size() const { return value_.size(); }
  const char* c_str() const { return value_.c_str(); }
  template <class... A>
  auto find(const A&... a) const {
    return value_.find(a...);
  }
  template <class... A>
  auto substr(const A&... a) const {
    return value_.substr(a...);
  }
  template <class A>
  bool starts_with(const A& a) const {
    return value_.starts_with(a);
  }
  template <class A>
  bool ends_with(const A& a) const {
    return value_.ends_with(a);
  }

  template <class U>
  Drawn& operator+=(const U& d) {
    return *this = value_ + d;
  }
  template <class U>
  Drawn& operator-=(const U& d) {
    return *this = value_ - d;
  }
  template <class U>
  Drawn& operator*=(const U& d) {
    return *this = value_ * d;
  }
  template <class U>
  Drawn& operator/=(const U& d) {
    return *this = value_ / d;
  }

  // Numbers and enums compare through the built-in operators (the value converts); everything else here, since a
  // value class's own operators (std::string's, say) are templates that a conversion does not reach.
  friend bool operator==(const Drawn& a, const T& b) requires(!std::is_arithmetic_v<T> && !std::is_enum_v<T>) {
    return a.value_ == b;
  }
  template <class Out>
  friend auto operator<<(Out& out, const Drawn& d) -> decltype(out << std::declval<const T&>()) {
    return out << d.value_;
  }

 private:
  T value_{};
};

// A position or size: its members are drawn values of their own.
template <>
class Drawn<Vec2> {
 public:
  Drawn<float> x, y;

  Drawn() = default;
  Drawn(const Drawn&) = default;
  explicit Drawn(Vec2 v) : x(v.x), y(v.y) {}
  Drawn& operator=(const Drawn& other) { return *this = Vec2(other); }
  Drawn& operator=(Vec2 v) {
    x = v.x;
    y = v.y;
    return *this;
  }
  Drawn& operator+=(Vec2 d) { return *this = Vec2(*this) + d; }
  Drawn& operator-=(Vec2 d) { return *this = Vec2(*this) - d; }
  operator Vec2() const { return {x, y}; }
};

// A colour: its channels are drawn values of their own.
template <>
class Drawn<Color> {
 public:
  Drawn<float> r{1.f}, g{1.f}, b{1.f}, a{1.f};

  Drawn() = default;
  Drawn(const Drawn&) = default;
  explicit Drawn(Color c) : r(c.r), g(c.g), b(c.b), a(c.a) {}
  Drawn& operator=(const Drawn& other) { return *this = Color(other); }
  Drawn& operator=(Color c) {
    r = c.r;
    g = c.g;
    b = c.b;
    a = c.a;
    return *this;
  }
  operator Color() const { return {r, g, b, a}; }
};

}  // namespace engine

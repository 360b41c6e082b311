// Calls that a subsystem makes into a later one whose answer it does not need: an interface here, its
// implementation in the owning subsystem, and an outlet that finds the live implementation.
#pragma once

// The owner of an implementation provides, once at namespace scope in its source file, a function that returns
// the live one (its class-level instance, or nullptr):
//   const Outlet<SoundEffects>::Provider kSounds([]() -> SoundEffects* { return SoundManager::Instance; });
// Callers take Get(), which is a do-nothing implementation whenever there is none, so no call site checks for
// it. `I` gives every operation a body that does nothing (or returns the neutral value).
template <class I>
class Outlet {
 public:
  using Source = I* (*)();

  struct Provider {
    explicit Provider(Source source) { source_ = source; }
  };
  // The live implementation, or nullptr.
  static I* Find() { return source_ ? source_() : nullptr; }
  static I& Get() {
    I* live = Find();
    return live ? *live : None();
  }

 private:
  struct Nothing : I {};
  static I& None() {
    static Nothing none;
    return none;
  }
  static inline Source source_ = nullptr;
};

// The player's assists: options beyond the plain game, each its own entry in the key-value store, all off unless
// the player turns them on.
#pragma once

#include <array>
#include <functional>
#include <string_view>

#include "engine/Signal.h"

enum class Assist { DarkTheme, MarkDigits, ShowConflicts, AutoNotes };

inline constexpr std::array<Assist, 4> kAssists = {Assist::DarkTheme, Assist::MarkDigits, Assist::ShowConflicts,
                                                   Assist::AutoNotes};

// The switches are read from the store once per runtime, the first time one is asked for (the board asks every
// frame), and every change goes through Set, which writes the store at once as 0 or 1. A stored value other
// than 1 reads as off, so a missing or hand-edited entry gives the plain game.
namespace Assists {

// The store key of an assist.
constexpr std::string_view Key(Assist assist) {
  switch (assist) {
    case Assist::DarkTheme: return "AssistDarkTheme";
    case Assist::MarkDigits: return "AssistMarkDigits";
    case Assist::ShowConflicts: return "AssistShowConflicts";
    case Assist::AutoNotes: return "AssistAutoNotes";
  }
  return "";
}

bool On(Assist assist);
// Stores the switch and, when that changes it, tells every listener. A refused write (logged) returns false and
// changes nothing, so what the game shows never differs from what the next start will read.
bool Set(Assist assist, bool on);
// Flips the switch; the new state.
bool Toggle(Assist assist);

// Called with the assist and its new state after each change.
using Listener = std::function<void(Assist, bool)>;

// Keeps a listener while the returned connection lives; whoever listens (a scene, the theme) holds it no longer than
// what the listener touches. A listener may drop its own or another's connection while it is being called.
using Subscription = engine::Connection;
[[nodiscard]] Subscription Listen(Listener listener);

}  // namespace Assists

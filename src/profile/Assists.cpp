// The assists' store entries and their listeners.
#include "profile/Assists.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "engine/KeyValueStore.h"
#include "engine/PerRuntime.h"

namespace Assists {
namespace {

// Each runtime's own: its listeners, and the switches as it read them (a restart reads its own store again).
engine::PerRuntime<engine::Signal<Assist, bool>> changed;
engine::PerRuntime<std::optional<std::array<bool, kAssists.size()>>> switches;

engine::Signal<Assist, bool>& Changed() { return changed; }

std::array<bool, kAssists.size()>& Switches() {
  std::optional<std::array<bool, kAssists.size()>>& read = switches;
  if (!read) {
    read.emplace();
    for (Assist a : kAssists) (*read)[static_cast<std::size_t>(a)] = engine::Prefs::GetInt(Key(a), 0) == 1;
  }
  return *read;
}

}  // namespace

bool On(Assist assist) { return Switches()[static_cast<std::size_t>(assist)]; }

bool Set(Assist assist, bool on) {
  // Read before writing: the first read of a runtime must not already see the new value.
  bool& shown = Switches()[static_cast<std::size_t>(assist)];
  if (!engine::Prefs::SetInt(Key(assist), on ? 1 : 0)) return false;
  if (shown == on) return true;
  shown = on;
  Changed().Raise(assist, on);
  return true;
}

bool Toggle(Assist assist) {
  Set(assist, !On(assist));
  return On(assist);
}

Subscription Listen(Listener listener) { return Changed().Listen(std::move(listener)); }

}  // namespace Assists

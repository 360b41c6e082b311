// The assists' store entries and their listeners.
#include "profile/Assists.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/KeyValueStore.h"
#include "engine/Runtime.h"

namespace Assists {
namespace {

engine::Signal<Assist, bool>& Changed() {
  static engine::Signal<Assist, bool> changed;
  return changed;
}

// The switches as this runtime read them; a restart, or the next test's runtime, reads its own store again.
struct Cache {
  std::uint64_t runtimeId = 0;
  std::array<bool, kAssists.size()> on{};
};

std::array<bool, kAssists.size()>& Switches() {
  static Cache cache;
  const std::uint64_t current = engine::Runtime::Current().Id();
  if (cache.runtimeId != current) {
    cache.runtimeId = current;
    for (Assist a : kAssists) cache.on[static_cast<std::size_t>(a)] = engine::Prefs::GetInt(Key(a), 0) == 1;
  }
  return cache.on;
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

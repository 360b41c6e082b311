// The assists' store entries and their listeners.
#include "profile/Assists.h"

#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/KeyValueStore.h"
#include "engine/Runtime.h"

namespace Assists {
namespace {

struct Listeners {
  std::map<int, Listener> byId;
  int lastId = 0;
};

Listeners& TheListeners() {
  static Listeners listeners;
  return listeners;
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

void Tell(Assist assist, bool on) {
  Listeners& all = TheListeners();
  std::vector<int> ids;
  for (const auto& [id, listener] : all.byId) ids.push_back(id);
  for (int id : ids) {
    auto found = all.byId.find(id);
    if (found == all.byId.end()) continue;  // dropped by an earlier listener
    Listener listener = found->second;      // a copy: the listener may drop itself
    listener(assist, on);
  }
}

}  // namespace

bool On(Assist assist) { return Switches()[static_cast<std::size_t>(assist)]; }

bool Set(Assist assist, bool on) {
  // Read before writing: the first read of a runtime must not already see the new value.
  bool& shown = Switches()[static_cast<std::size_t>(assist)];
  if (!engine::Prefs::SetInt(Key(assist), on ? 1 : 0)) return false;
  if (shown == on) return true;
  shown = on;
  Tell(assist, on);
  return true;
}

bool Toggle(Assist assist) {
  Set(assist, !On(assist));
  return On(assist);
}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    Reset();
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void Subscription::Reset() {
  if (id_ != 0) TheListeners().byId.erase(id_);
  id_ = 0;
}

Subscription Listen(Listener listener) {
  Listeners& all = TheListeners();
  const int id = ++all.lastId;
  all.byId.emplace(id, std::move(listener));
  return Subscription(id);
}

}  // namespace Assists

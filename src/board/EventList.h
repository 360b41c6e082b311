// A multicast list of (target, handler) entries, changed by compare-and-swap so that any thread may subscribe.
//
// Entries of a component are dropped by the engine when the component is destroyed (with an error line: they
// should have been removed when it was disabled), so no entry outlives its target. Lists live as long as the
// process and are emptied whenever a runtime starts (GameEvents.cpp).
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/Component.h"

template <class... Args>
class EventList final : public engine::SubscriberList {
 public:
  // Identifies a handler: its target object and the bytes of its member-function pointer.
  struct Key {
    const void* target = nullptr;
    std::array<unsigned char, 16> method{};
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct Entry {
    Key key;
    std::function<void(Args...)> call;
    const engine::Component* owner = nullptr;  // the target, when it is a component
  };
  using List = std::vector<Entry>;

  template <class T>
  void Add(T* target, void (T::*method)(Args...)) {
    Entry entry{MakeKey(target, method), [target, method](Args... args) { (target->*method)(args...); }};
    if constexpr (std::is_base_of_v<engine::Component, T>) {
      entry.owner = target;
      target->NoteSubscribed(*this);
    }
    Update([&](List& list) { list.push_back(entry); });
  }

  // Removes the last entry equal to (target, method); nothing when there is none.
  template <class T>
  void Remove(T* target, void (T::*method)(Args...)) {
    const Key key = MakeKey(target, method);
    Update([&](List& list) {
      for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (it->key == key) {
          list.erase(std::next(it).base());
          return;
        }
      }
    });
  }

  // Calls every entry in subscription order with the list as it was when the raise began.
  // A handler that throws ends the raise; the failure passes to the raiser.
  void Raise(Args... args) const {
    std::shared_ptr<const List> list = list_.load();
    if (!list) return;
    for (const Entry& e : *list) e.call(args...);
  }

  std::size_t DropSubscriber(const engine::Component& subscriber) override {
    auto owned = [&subscriber](const Entry& e) { return e.owner == &subscriber; };
    std::shared_ptr<const List> seen = list_.load();
    if (!seen || std::none_of(seen->begin(), seen->end(), owned)) return 0;
    std::size_t dropped = 0;
    Update([&](List& list) { dropped = std::erase_if(list, owned); });
    return dropped;
  }

  // Empties the list (a new runtime starts with no subscribers).
  void Clear() override { list_.store(nullptr); }

  bool Empty() const {
    auto list = list_.load();
    return !list || list->empty();
  }
  std::size_t Count() const {
    auto list = list_.load();
    return list ? list->size() : 0;
  }

 private:
  template <class T>
  static Key MakeKey(T* target, void (T::*method)(Args...)) {
    static_assert(sizeof(method) <= sizeof(Key::method));
    Key key;
    key.target = target;
    std::memcpy(key.method.data(), &method, sizeof(method));
    return key;
  }

  template <class Change>
  void Update(Change change) {
    std::shared_ptr<const List> seen = list_.load();
    for (;;) {
      auto next = std::make_shared<List>(seen ? *seen : List{});
      change(*next);
      std::shared_ptr<const List> published = next->empty() ? nullptr : std::shared_ptr<const List>(std::move(next));
      if (list_.compare_exchange_weak(seen, published)) return;
    }
  }

  std::atomic<std::shared_ptr<const List>> list_;
};

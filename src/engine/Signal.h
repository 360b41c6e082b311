// Signals: the one kind of listener list, for the engine (a button's click, a scene load, a language change) and the
// game (the board's events, the assists' switches).
//
// The rules, the same for every signal:
// - A listener never outlives what it calls. A connection to (target, operation) holds a component or node target
//   by a Ref: once the target is freed its entries are skipped, and dropped at the next change of the list. A
//   function listener holds only values and Refs (a lambda that captures a raw reference to something that may go
//   first belongs in a connection instead), or is owned by the Connection that Listen returns.
// - A raise calls the entries as they were when it began, in the order they were added; what a handler adds or
//   removes takes effect from the next raise, except that a removed entry whose turn has not come is skipped.
// - Adding and removing are safe from any thread (compare-and-swap on the list); raising is for the main thread.
// - A connection is identified by (target, operation): Remove takes away the latest equal entry. The same pair may
//   be added more than once.
// - A signal made with Owners::UntilDisabled (the board's event hub, whose lists outlive every component) also holds
//   its component targets to the hub's rule: they add their entries when enabled and remove them when disabled;
//   entries a component left behind are dropped when it is destroyed, with an error line naming it.
//
// Copying a signal copies its connections (a template's button keeps its handlers; Clone re-points the Refs that
// name something inside the copied subtree); function listeners owned by a Connection stay with the original.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ref.h"

namespace engine {

enum class Owners { Weak, UntilDisabled };

// Keeps one function listener of a signal while it lives. Dropping it after its signal is gone does nothing, so a
// holder need not outlive or track the signal.
class Connection {
 public:
  Connection() = default;
  Connection(Connection&& other) noexcept { *this = std::move(other); }
  Connection& operator=(Connection&& other) noexcept {
    if (this != &other) {
      Disconnect();
      state_ = std::move(other.state_);
      remove_ = std::exchange(other.remove_, nullptr);
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { Disconnect(); }

  void Disconnect() {
    if (auto state = state_.lock(); state && remove_) remove_(state.get(), id_);
    state_.reset();
    remove_ = nullptr;
    id_ = 0;
  }
  bool Connected() const { return !state_.expired(); }

 private:
  template <class... Args>
  friend class Signal;
  using Remove = void (*)(void* state, std::uint64_t id);
  Connection(std::weak_ptr<void> state, Remove remove, std::uint64_t id)
      : state_(std::move(state)), remove_(remove), id_(id) {}

  std::weak_ptr<void> state_;
  Remove remove_ = nullptr;
  std::uint64_t id_ = 0;
};

template <class... Args>
class Signal final : public SubscriberList {
 public:
  explicit Signal(Owners owners = Owners::Weak) : owners_(owners) {}
  Signal(const Signal& other) : owners_(other.owners_) {
    std::shared_ptr<const List> list = other.state_->list.load();
    if (!list) return;
    auto copy = std::make_shared<List>();
    for (const Entry& e : *list)
      if (e.id == 0) copy->push_back(e);  // not the function listeners owned by a Connection
    if (!copy->empty()) state_->list.store(std::move(copy));
  }
  Signal& operator=(const Signal&) = delete;

  // A connection to target->method.
  template <class T>
  void Add(T* target, void (T::*method)(Args...)) {
    Entry entry = MakeEntry(target, [method](T& t, Args... args) { (t.*method)(args...); });
    entry.method = MethodBytes(method);
    Insert(std::move(entry), target);
  }
  // A connection to a call on the target: call(target, args...), made only while the target lives.
  template <class T, class F>
  requires std::invocable<F&, T&, Args...>
  void Add(T* target, F call) { Insert(MakeEntry(target, std::move(call)), target); }
  // Removes the latest entry equal to (target, method); nothing when there is none.
  template <class T>
  void Remove(T* target, void (T::*method)(Args...)) {
    const Target wanted = Target::Of(target);
    const auto bytes = MethodBytes(method);
    Update([&](List& list) {
      for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (it->method == bytes && it->target.Same(wanted)) {
          list.erase(std::next(it).base());
          return;
        }
    });
  }

  // A function listener that lives with the signal: it may hold values and Refs, never a raw reference to
  // something that can go first.
  void AddListener(std::function<void(Args...)> call) {
    Insert(FunctionEntry(std::move(call)), static_cast<Component*>(nullptr));
  }
  // A function listener that lives as long as the returned Connection.
  [[nodiscard]] Connection Listen(std::function<void(Args...)> call) {
    Entry entry = FunctionEntry(std::move(call));
    const std::uint64_t id = entry.id = state_->next.fetch_add(1) + 1;
    Insert(std::move(entry), static_cast<Component*>(nullptr));
    return Connection(std::weak_ptr<void>(state_), &RemoveById, id);
  }

  // Calls every entry in order with the list as it was when the raise began. A handler that throws ends the
  // raise; the failure passes to the raiser.
  void Raise(Args... args) const {
    std::shared_ptr<const List> list = state_->list.load();
    if (!list) return;
    bool gone = false;
    for (const Entry& e : *list) {
      if (e.id && !StillListed(e.id)) continue;
      gone |= !e.call(args...);
    }
    if (gone) const_cast<Signal*>(this)->Update([](List&) {});
  }

  void RemoveAllListeners() { state_->list.store(nullptr); }
  void Clear() override { RemoveAllListeners(); }
  bool Empty() const { return Count() == 0; }
  std::size_t Count() const {
    auto list = state_->list.load();
    return list ? static_cast<std::size_t>(
                      std::count_if(list->begin(), list->end(), [](const Entry& e) { return !e.target.Gone(); }))
                : 0;
  }

  std::size_t DropSubscriber(const Component& subscriber) override {
    auto owned = [&subscriber](const Entry& e) { return e.owner == &subscriber; };
    std::shared_ptr<const List> seen = state_->list.load();
    if (!seen || std::none_of(seen->begin(), seen->end(), owned)) return 0;
    std::size_t dropped = 0;
    Update([&](List& list) { dropped = std::erase_if(list, owned); });
    return dropped;
  }

 private:
  // What an entry calls on: a component or a node (held weakly), a plain object, or nothing (a function).
  struct Target {
    enum class Kind { None, Component, Node, Plain } kind = Kind::None;
    Ref<engine::Component> component;
    Ref<engine::Node> node;
    const void* plain = nullptr;

    template <class T>
    static Target Of(T* t) {
      Target target;
      if constexpr (std::is_base_of_v<engine::Component, T>) {
        target.kind = Kind::Component;
        target.component = static_cast<engine::Component*>(t);
      } else if constexpr (std::is_base_of_v<engine::Node, T>) {
        target.kind = Kind::Node;
        target.node = static_cast<engine::Node*>(t);
      } else {
        target.kind = Kind::Plain;
        target.plain = t;
      }
      return target;
    }
    bool Gone() const { return (kind == Kind::Component && !component) || (kind == Kind::Node && !node); }
    bool Same(const Target& o) const {
      if (kind != o.kind) return false;
      switch (kind) {
        case Kind::Component: return component && component.get() == o.component.get();
        case Kind::Node: return node && node.get() == o.node.get();
        case Kind::Plain: return plain == o.plain;
        case Kind::None: return false;
      }
      return false;
    }
  };

  struct Entry {
    Target target;
    std::array<unsigned char, 16> method{};
    std::function<bool(Args...)> call;  // false: the target is gone
    const Component* owner = nullptr;   // a component target, for the hub's rule
    std::uint64_t id = 0;               // a Listen entry
  };
  using List = std::vector<Entry>;

  struct State {
    std::atomic<std::shared_ptr<const List>> list;
    std::atomic<std::uint64_t> next{0};
  };

  template <class T, class F>
  static Entry MakeEntry(T* target, F call) {
    Entry entry;
    entry.target = Target::Of(target);
    if constexpr (std::is_base_of_v<engine::Component, T> || std::is_base_of_v<engine::Node, T>) {
      entry.call = [ref = Ref<T>(target), call = std::move(call)](Args... args) mutable {
        T* t = ref.get();
        if (!t) return false;
        call(*t, args...);
        return true;
      };
    } else {
      entry.call = [target, call = std::move(call)](Args... args) mutable {
        call(*target, args...);
        return true;
      };
    }
    return entry;
  }

  static Entry FunctionEntry(std::function<void(Args...)> call) {
    Entry entry;
    entry.call = [call = std::move(call)](Args... args) {
      call(args...);
      return true;
    };
    return entry;
  }

  template <class M>
  static std::array<unsigned char, 16> MethodBytes(M method) {
    static_assert(sizeof(method) <= 16);
    std::array<unsigned char, 16> bytes{};
    std::memcpy(bytes.data(), &method, sizeof(method));
    return bytes;
  }

  template <class T>
  void Insert(Entry entry, T* target) {
    if constexpr (std::is_base_of_v<engine::Component, T>) {
      if (owners_ == Owners::UntilDisabled && target) {
        entry.owner = target;
        target->NoteSubscribed(*this);
      }
    }
    Update([&](List& list) { list.push_back(entry); });
  }

  bool StillListed(std::uint64_t id) const {
    std::shared_ptr<const List> list = state_->list.load();
    return list && std::any_of(list->begin(), list->end(), [id](const Entry& e) { return e.id == id; });
  }

  static void RemoveById(void* state, std::uint64_t id) {
    auto& s = *static_cast<State*>(state);
    UpdateState(s, [id](List& list) { std::erase_if(list, [id](const Entry& e) { return e.id == id; }); });
  }

  // Copy, change, publish; entries of freed targets are dropped on the way.
  template <class Change>
  static void UpdateState(State& state, Change change) {
    std::shared_ptr<const List> seen = state.list.load();
    for (;;) {
      auto next = std::make_shared<List>();
      if (seen)
        for (const Entry& e : *seen)
          if (!e.target.Gone()) next->push_back(e);
      change(*next);
      std::shared_ptr<const List> published = next->empty() ? nullptr : std::shared_ptr<const List>(std::move(next));
      if (state.list.compare_exchange_weak(seen, published)) return;
    }
  }
  template <class Change>
  void Update(Change change) {
    UpdateState(*state_, std::move(change));
  }

  Owners owners_;
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

// A call kept for later (a handler handed to a helper that takes a function): it holds a component or node target by
// a Ref and does nothing once the target is gone. `call` is an operation of the target's type or a function taking
// the target first.
template <class T, class F>
std::function<void()> Call(T& target, F call) {
  return [target = Ref<T>(&target), call = std::move(call)]() mutable {
    if (T* t = target.get()) std::invoke(call, *t);
  };
}

// A button's click: a signal without arguments.
using ClickEvent = Signal<>;

}  // namespace engine

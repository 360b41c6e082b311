// The app's action bus: callbacks kept under the text key of an action and called when it is posted.
#pragma once

#include <any>
#include <map>
#include <string>

#include "common/Singleton.h"
#include "engine/Signal.h"
#include "shell/ActionEnums.h"

// A callback is identified by (target, operation), so it can be removed again. Every operation returns the
// dispatcher so calls chain.
class ActionEventDispatcher : public engine::Copyable<ActionEventDispatcher, Singleton<ActionEventDispatcher>> {
 public:
  using Callback = engine::Signal<std::any>;

  ActionEventDispatcher() = default;
  // A copy starts with no callbacks: they belong to the original's targets.
  ActionEventDispatcher(const ActionEventDispatcher& other) : Copyable(other) {}

  template <class T>
  ActionEventDispatcher* RegisterEvent(ActionEnums::ActionID actionID, T* target, void (T::*method)(std::any)) {
    paramOut = &Lookup(actionID);
    paramOut->Add(target, method);
    return this;
  }

  // Keeps the key even when its last callback goes; the next post drops it.
  template <class T>
  ActionEventDispatcher* RemoveEvent(ActionEnums::ActionID actionID, T* target, void (T::*method)(std::any)) {
    auto it = _PoolEvent.find(ActionEnums::GetActionString(actionID));
    paramOut = it == _PoolEvent.end() ? nullptr : &it->second;
    if (paramOut) paramOut->Remove(target, method);
    return this;
  }

  ActionEventDispatcher* PostEvent(ActionEnums::ActionID actionID, std::any param = {});
  ActionEventDispatcher* Clear();

  bool HasKey(ActionEnums::ActionID actionID) const {
    return _PoolEvent.count(ActionEnums::GetActionString(actionID)) > 0;
  }

 private:
  Callback& Lookup(ActionEnums::ActionID actionID);

  std::map<std::string, Callback> _PoolEvent;
  Callback* paramOut = nullptr;
};

// Shortcuts callable from any component: they reach the registered dispatcher, else the first one in the
// scene, and with none do nothing and return nullptr. The component itself is not used.
class ActionManagerExtension {
 public:
  static ActionEventDispatcher* Dispatcher() { return ActionEventDispatcher::InstanceAwake(); }

  template <class T>
  static ActionEventDispatcher* RegisterActionEvent(const engine::Component& /*component*/,
                                                    ActionEnums::ActionID actionID, T* target,
                                                    void (T::*method)(std::any)) {
    ActionEventDispatcher* d = Dispatcher();
    return d ? d->RegisterEvent(actionID, target, method) : nullptr;
  }
  template <class T>
  static ActionEventDispatcher* RemoveActionEvent(const engine::Component& /*component*/,
                                                  ActionEnums::ActionID actionID, T* target,
                                                  void (T::*method)(std::any)) {
    ActionEventDispatcher* d = Dispatcher();
    return d ? d->RemoveEvent(actionID, target, method) : nullptr;
  }
  static ActionEventDispatcher* PostActionEvent(const engine::Component& /*component*/, ActionEnums::ActionID actionID,
                                                std::any param = {}) {
    ActionEventDispatcher* d = Dispatcher();
    return d ? d->PostEvent(actionID, std::move(param)) : nullptr;
  }

  ActionManagerExtension() = delete;
};

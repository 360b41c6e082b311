// Posting and clearing on the action bus.
#include "shell/ActionEventDispatcher.h"

// Callback lists are created here on first registration, while posting only finds them and erases
// one that has gone empty. Map references survive other insertions, which lets paramOut point at
// an entry.
ActionEventDispatcher::Callback& ActionEventDispatcher::Lookup(ActionEnums::ActionID actionID) {
  return _PoolEvent.try_emplace(ActionEnums::GetActionString(actionID)).first->second;
}

ActionEventDispatcher* ActionEventDispatcher::PostEvent(ActionEnums::ActionID actionID, std::any param) {
  auto it = _PoolEvent.find(ActionEnums::GetActionString(actionID));
  paramOut = it == _PoolEvent.end() ? nullptr : &it->second;
  if (!paramOut) return this;
  if (paramOut->Empty()) {
    // Erasing the entry would leave paramOut dangling, so it is nulled first.
    paramOut = nullptr;
    _PoolEvent.erase(it);
    return this;
  }
  paramOut->Raise(std::move(param));
  return this;
}

ActionEventDispatcher* ActionEventDispatcher::Clear() {
  paramOut = nullptr;
  _PoolEvent.clear();
  return this;
}

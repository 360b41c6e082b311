// The single-instance base of the game's components: one class-level Instance per type.
#pragma once

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Runtime.h"

// When a T is created while another T is the Instance, the newcomer's whole node is removed (deactivated at
// once, destroyed at the end of the frame) and nothing else of it runs. Otherwise it becomes the Instance and,
// with _IsPersistent set, its top-level node survives scene loads. Subclasses put their own creation and
// destruction steps in OnInstanceCreated / OnInstanceDestroyed, which run after the base's registration.
template <class T>
class Singleton : public engine::Component {
 public:
  static inline engine::Ref<T> Instance;
  bool _IsPersistent = false;

  // The Instance, looked up among the live scenes' components when it is not set yet.
  static T* InstanceAwake() {
    if (!Instance && engine::Runtime::HasCurrent()) Instance = engine::Runtime::Current().FindFirst<T>();
    return Instance;
  }

 protected:
  virtual void OnInstanceCreated() {}
  virtual void OnInstanceDestroyed() {}

  void OnCreated() final {
    if (Instance && Instance != this) {
      duplicate_ = true;
      node().SetActive(false);
      node().Destroy();
      return;
    }
    Instance = static_cast<T*>(this);
    if (_IsPersistent) {
      engine::Node* top = &node();
      while (top->Parent() && top->Parent()->Parent()) top = top->Parent();
      if (top->Parent()) engine::Scenes::KeepAcrossLoads(*top);
    }
    OnInstanceCreated();
  }

  void OnDestroyed() final {
    if (duplicate_) return;
    // Only the registered instance clears the slot: a removed duplicate must not unregister the live one.
    if (!_IsPersistent && Instance == this) Instance = nullptr;
    OnInstanceDestroyed();
    if (Instance == this) Instance = nullptr;
  }

 private:
  bool duplicate_ = false;
};

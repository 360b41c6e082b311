// A platform service kept per runtime: the one the game installed for the running runtime, or else a recording
// one made afresh for each runtime, so that tests and scripts start with a clean recorder and install nothing.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/Runtime.h"

namespace engine {

template <class Service, class Recording>
class InstalledService {
 public:
  Service& Get() {
    Slot& slot = ForCurrent();
    if (slot.service) return *slot.service;
    return *slot.recording;
  }
  void Use(Service* service) { ForCurrent().service = service; }

 private:
  struct Slot {
    std::uint64_t runtime = 0;
    Service* service = nullptr;
    std::unique_ptr<Recording> recording;
  };

  // A new runtime (0 between runtimes) starts with nothing installed and a fresh recorder.
  Slot& ForCurrent() {
    const std::uint64_t id = Runtime::HasCurrent() ? Runtime::Current().Id() : 0;
    if (slot_.runtime != id || !slot_.recording) {
      slot_.runtime = id;
      slot_.service = nullptr;
      slot_.recording = std::make_unique<Recording>();
    }
    return slot_;
  }

  Slot slot_;
};

}  // namespace engine

// A component that writes every lifecycle call it receives into a shared journal.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"

using Journal = std::vector<std::string>;

// Writes "tag:event" to a borrowed journal and then runs the test's hook, if one is set. Frame
// calls are counted in frames instead, so they do not crowd the journal. The journal must outlive
// the component, because teardown still writes disabled and destroyed entries.
class Recorder : public engine::Copyable<Recorder> {
 public:
  Recorder(Journal* journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
  std::function<void(Recorder&)> onCreated, onStarted, onFrame;
  int frames = 0;

 protected:
  void OnCreated() override { Note("created", onCreated); }
  void OnEnabled() override { Note("enabled"); }
  void OnStarted() override { Note("started", onStarted); }
  void OnFrame(float) override {
    ++frames;
    if (onFrame) onFrame(*this);
  }
  void OnDisabled() override { Note("disabled"); }
  void OnDestroyed() override { Note("destroyed"); }
  void OnBackground() override { Note("background"); }
  void OnForeground() override { Note("foreground"); }

 private:
  void Note(const char* what, const std::function<void(Recorder&)>& then = nullptr) {
    // The entry goes in before the hook runs, so whatever the hook causes is listed after it.
    journal_->push_back(tag_ + ":" + what);
    if (then) then(*this);
  }
  Journal* journal_;
  std::string tag_;
};

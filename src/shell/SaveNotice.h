// The notice that the game can't save: shown, with its reason, for as long as saving fails.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/KeyValueStore.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Ui.h"

// Watches the preference store and the file writes of the running game; while either refuses to save, `notice`
// is shown and `text` says "Progress can't be saved" and why, in the player's language. Each scene has one, so
// the notice follows the player from one scene to the other, and it goes as soon as a save lands again.
class SaveNotice : public engine::Copyable<SaveNotice> {
 public:
  engine::Ref<engine::Node> notice;
  engine::Ref<engine::Label> text;

  static constexpr const char* kTitleKey = "Text_notice_cantsave";
  // What stops saving now: the store's refusal first, else that of the files; None while saves land.
  static engine::SaveProblem Current();
  // The string table key of a reason's text.
  static std::string ReasonKey(engine::SaveProblem problem);

 protected:
  void OnStarted() override { Show(); }
  void OnFrame(float) override { Show(); }

 private:
  void Show();
  engine::SaveProblem shown_ = engine::SaveProblem::None;
  std::string language_;
  bool first_ = true;
};

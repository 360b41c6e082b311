// The can't-save notice: which reason, and showing it while it lasts.
#include "shell/SaveNotice.h"

#include "engine/Localization.h"
#include "engine/Runtime.h"
#include "engine/Storage.h"

// Polls for a save problem and shows the notice while there is one. Show runs at start and on each
// frame, asks Current for the reason, and goes on only when the reason or the language differs
// from the last call.
engine::SaveProblem SaveNotice::Current() {
  const engine::SaveProblem store = engine::Runtime::Current().Prefs().Problem();
  return store != engine::SaveProblem::None ? store : engine::Files::Problem();
}

std::string SaveNotice::ReasonKey(engine::SaveProblem problem) {
  switch (problem) {
    case engine::SaveProblem::FullDisk: return "Text_notice_cantsave_full";
    case engine::SaveProblem::ReadOnly: return "Text_notice_cantsave_readonly";
    // Show asks for a reason only when there is a problem, so None merely shares the fallback.
    case engine::SaveProblem::None:
    case engine::SaveProblem::Unusable: break;
  }
  return "Text_notice_cantsave_unusable";
}

void SaveNotice::Show() {
  const engine::SaveProblem now = Current();
  const engine::LocalizationManager* manager = engine::LocalizationManager::Find();
  const std::string language = manager ? manager->CurrentLanguage() : std::string();
  // `first_` lets the first call through even without a problem, so a notice left active in the
  // scene gets hidden.
  if (!first_ && now == shown_ && language == language_) return;
  first_ = false;
  shown_ = now;
  language_ = language;
  if (text && manager && now != engine::SaveProblem::None) {
    const std::string reason = manager->GetText(ReasonKey(now));
    if (manager->HasText(kTitleKey)) text->text = manager->GetText(kTitleKey) + (reason.empty() ? "" : ": " + reason);
  }
  if (notice) notice->SetActive(now != engine::SaveProblem::None);
}

// The label colours of a button that follows its interactable state.
#include "shell/DisableText.h"

#include "common/Palette.h"
#include "engine/Node.h"
#include "engine/Ui.h"

void DisableText::DisableTextColor() {
  const engine::Selectable* button = node().Get<engine::Selectable>();
  const bool disabled = button && !button->IsInteractable();
  for (const auto& child : node().Children())
    if (auto* label = child->Get<engine::Label>()) palette::Paint(*label, disabled ? myClr : engine::kWhite);
}

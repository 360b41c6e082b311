// The language screen of the menu scene, the language parts of the systems node, and keyed scene texts.
#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Ui.h"

class MenuController;

namespace scenes {

// Adds "Localization" (the string tables), "Language" (the start-up language and the static texts) and
// "Actions" (the action bus) under `systems`, each on its own node: a removed duplicate single instance takes
// its whole node with it.
void AddLanguageSystems(engine::Node& systems);

// Keeps `label` on the text of `key` in the player's language (see engine::LocalizedText).
engine::Label& Localized(engine::Label& label, const std::string& key);
// The caption label (child "Text") of a theme button.
engine::Label& Localized(engine::Button& button, const std::string& key);

// "Language": the title, the prompt, one button per language under "Buttons" copied from the hidden
// "Template", and "Close". Opened by the home screen's "Top/Language".
void BuildLanguageScreen(engine::Node& root, MenuController& menu);

}  // namespace scenes

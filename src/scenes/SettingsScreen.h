// The settings screen with its credits, tutorial and share notice, built the same way in both scenes.
#pragma once

#include "engine/Node.h"

class SettingManager;

namespace scenes {

// Adds under `parent`, in this order: "SettingManager" (the component, on a node that stays active),
// "Settings", "Credits", "SettingsTutorial" and "ShareNotice", all hidden but the first. Build it after the
// scene's SoundManager and late among `parent`'s children so the screens draw over the scene. Tap paths:
// "Settings/Close", "Settings/Sound/Music", "Settings/Sound/Effects", "Settings/Gameplay/Timer",
// "Settings/Gameplay/Count", "Settings/Gameplay/Highlight", "Settings/Gameplay/Notify", "Settings/More/Rate",
// "Settings/More/Share", "Settings/More/Tutorial", "Settings/More/Credits", "Settings/More/Facebook",
// "Settings/More/Twitter", "Settings/More/Instagram", "Settings/More/Privacy", "Settings/Assists/DarkTheme",
// "Settings/Assists/MarkDigits", "Settings/Assists/Conflicts", "Settings/Assists/AutoNotes" (below the window
// until the screen is dragged up), "Credits/Card/Close",
// "SettingsTutorial/Close", "SettingsTutorial/Next", "SettingsTutorial/Play" and the tabs and pages of
// scenes/TutorialScreen.h under "SettingsTutorial" (docs/automation.md, Main menu).
SettingManager& BuildSettingsScreen(engine::Node& parent);

}  // namespace scenes

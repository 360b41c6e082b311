// Registers the game's scenes and the game's own script commands.
#pragma once

#include "common/SceneNames.h"
#include "engine/Runtime.h"
#include "engine/Script.h"

namespace scenes {

// Also registers the game's pictures with the renderer (pictures::RegisterPictures).
void RegisterScenes(engine::Runtime& runtime);
// Script commands that speak the game's language (for example "play HARD 7").
void AddGameCommands(engine::ScriptRunner& runner);

}  // namespace scenes

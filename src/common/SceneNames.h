// The names of the game's two scenes, as the engine loads them.
#pragma once

namespace scenes {

inline constexpr const char* kMainMenu = "MainMenu";
inline constexpr const char* kGameScene = "GameScene";

}  // namespace scenes

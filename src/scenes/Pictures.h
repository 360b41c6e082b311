// The game's own pictures, each named once here, its drawing registered with the renderer at start, and the
// game's name, window title and application id.
#pragma once

#include "Installed.h"

namespace pictures {

// Counted power-ups, rewards and the win.
inline constexpr const char* kHint = "hint";
inline constexpr const char* kWand = "wand";
inline constexpr const char* kFeather = "feather";
inline constexpr const char* kEye = "eye";
inline constexpr const char* kCoin = "coin";
inline constexpr const char* kTrophy = "trophy";

inline constexpr const char* kWindowTitle = "Sudoku Zindles";
inline constexpr const char* kAppId = installed::kAppId;

// Registers the drawings above and the application icon (a rounded blue tile with a 3 x 3 board, its centre
// cell in the accent colour) with the engine's PictureBook. The renderer draws the plain interface icons
// ("pause", "settings", "back", "check", "close", "play", "notes_on", "notes_off", "eraser", "undo", "lock", "star",
// "rate", "clock", "sound_on", "sound_off", "music_on", "music_off", "share", "gift") itself.
void RegisterPictures();

}  // namespace pictures

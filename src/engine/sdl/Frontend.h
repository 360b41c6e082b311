// The desktop front end over SDL2: the window and its loop, off-screen screenshots and mixer sound.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "engine/Audio.h"
#include "engine/Runtime.h"

namespace engine::sdl {

struct WindowOptions {
  std::string title = "Sudoku Zindles";
};

// Opens the window and runs the runtime until it finishes, the window closes or `stop` is set.
// Returns the process exit status.
int RunWindow(Runtime& runtime, const WindowOptions& options, const std::atomic<bool>& stop);

// Renders the current frame off-screen (software renderer) and writes it as a PNG.
bool RenderToPng(const Runtime& runtime, const std::string& file, std::string& error);

// Sound through SDL2_mixer; null (with a log line) when no audio device can be opened.
std::unique_ptr<AudioBackend> MakeMixerAudio();

}  // namespace engine::sdl

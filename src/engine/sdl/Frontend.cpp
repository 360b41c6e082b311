// Placeholder front end until the SDL renderer lands: reports that no window is available.
#include "engine/sdl/Frontend.h"

#include "engine/Log.h"

namespace engine::sdl {

int RunWindow(Runtime&, const WindowOptions&, const std::atomic<bool>&) {
  Log::Error("This build has no window front end; run with --headless");
  return 2;
}

bool RenderToPng(const Runtime&, const std::string&, std::string& error) {
  error = "this build has no renderer";
  return false;
}

std::unique_ptr<AudioBackend> MakeMixerAudio() { return nullptr; }

}  // namespace engine::sdl

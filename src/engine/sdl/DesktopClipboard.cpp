// The desktop's clipboard through SDL (the window's video subsystem must be up).
#include <SDL.h>

#include "engine/Log.h"
#include "engine/sdl/Frontend.h"

namespace engine::sdl {
namespace {

class DesktopClipboard final : public ClipboardService {
 public:
  void SetText(const std::string& text) override {
    if (SDL_SetClipboardText(text.c_str()) != 0)
      Log::Warning(std::string("Can't set the clipboard: ") + SDL_GetError());
  }

  std::optional<std::string> Text() override {
    if (!SDL_HasClipboardText()) return std::nullopt;
    // SDL hands back an empty string, never null, when it can't read it; it is freed either way.
    std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), &SDL_free);
    if (!text || !*text) {
      Log::Warning(std::string("Can't read the clipboard: ") + SDL_GetError());
      return std::nullopt;
    }
    return std::string(text.get());
  }
};

}  // namespace

std::unique_ptr<ClipboardService> MakeDesktopClipboard() { return std::make_unique<DesktopClipboard>(); }

}  // namespace engine::sdl

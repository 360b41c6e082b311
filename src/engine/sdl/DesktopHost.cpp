// The desktop host: browser links, the clipboard and screen sleep through SDL.
#include <SDL.h>

#include "engine/Log.h"
#include "engine/sdl/Frontend.h"

namespace engine::sdl {
namespace {

// Keeps no state and hands each request straight to SDL. A link or clipboard call that fails is
// logged with SDL's error text, and the caller isn't told. Any sleep setting other than Never lets
// the screen saver run again.
class DesktopHost final : public Host {
 public:
  void OpenUrl(const std::string& url) override {
    if (SDL_OpenURL(url.c_str()) != 0) Log::Warning("Can't open " + url + ": " + SDL_GetError());
  }
  void SetClipboardText(const std::string& text) override {
    if (SDL_SetClipboardText(text.c_str()) != 0)
      Log::Warning(std::string("Can't set the clipboard: ") + SDL_GetError());
  }
  void SetScreenSleep(ScreenSleep sleep) override {
    if (sleep == ScreenSleep::Never)
      SDL_DisableScreenSaver();
    else
      SDL_EnableScreenSaver();
  }
};

}  // namespace

std::unique_ptr<Host> MakeDesktopHost() { return std::make_unique<DesktopHost>(); }

}  // namespace engine::sdl

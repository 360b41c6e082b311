// The desktop host (links through the desktop's opener, xdg-open; screen sleep through SDL)
// and the start-up message box.
#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

#include "engine/Log.h"
#include "engine/sdl/Frontend.h"

extern char** environ;

namespace engine::sdl {
namespace {

class DesktopHost final : public Host {
 public:
  explicit DesktopHost(std::string opener) : opener_(std::move(opener)) {}

  // The opener finds the browser or the file's handler, starts it and exits: zero when that worked. It can take
  // a while (or, for a browser it runs itself, as long as the browser), so it is waited for without blocking,
  // frame by frame, in TakeUnopenedUrls.
  bool OpenUrl(const std::string& url) override {
    std::string program = opener_;
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    if (const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ); error != 0) {
      Log::Warning("Can't start " + opener_ + " for " + url + ": " + std::strerror(error));
      return false;
    }
    openers_.push_back({pid, url});
    return true;
  }

  std::vector<std::string> TakeUnopenedUrls() override {
    std::vector<std::string> failed;
    std::erase_if(openers_, [&failed, this](const Opener& o) {
      int status = 0;
      const pid_t done = waitpid(o.pid, &status, WNOHANG);
      if (done == 0) return false;  // still at it
      if (done == o.pid && WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
      Log::Warning(opener_ + " could not open " + o.url +
                   (done == o.pid && WIFEXITED(status) ? " (status " + std::to_string(WEXITSTATUS(status)) + ")" : ""));
      failed.push_back(o.url);
      return true;
    });
    return failed;
  }

  void SetScreenSleep(ScreenSleep sleep) override {
    if (sleep == ScreenSleep::Never)
      SDL_DisableScreenSaver();
    else
      SDL_EnableScreenSaver();
  }

 private:
  struct Opener {
    pid_t pid;
    std::string url;
  };
  std::string opener_;
  std::vector<Opener> openers_;
};

class MessageBoxDialog final : public StartDialog {
 public:
  void ShowError(const std::string& title, const std::string& message) override {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) != 0)
      Log::Warning(std::string("Can't show a message box: ") + SDL_GetError());
  }
};

}  // namespace

std::unique_ptr<Host> MakeDesktopHost(std::string opener) { return std::make_unique<DesktopHost>(std::move(opener)); }
std::unique_ptr<StartDialog> MakeMessageBoxDialog() { return std::make_unique<MessageBoxDialog>(); }

}  // namespace engine::sdl

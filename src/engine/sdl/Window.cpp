// The window and its loop: input to the runtime, real-time steps, and drawing only when the picture changed.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>

#include "engine/Focus.h"
#include "engine/Log.h"
#include "engine/sdl/Frontend.h"
#include "engine/sdl/Handles.h"
#include "engine/sdl/Painter.h"
#include "engine/sdl/Raster.h"

namespace engine::sdl {
namespace {

using Clock = std::chrono::steady_clock;

// Taken while the program starts up, before main: the reference of the first-frame report.
const Clock::time_point kProcessStart = Clock::now();

// A long frame (a stall, a debugger) is split into steps no longer than this, so timers and animations
// still see every moment in order.
constexpr double kMaxStep = 0.25;
// Nothing waits: step this often anyway. Also how often the lookout looks for a stop request.
constexpr double kIdleWake = 0.25;
// A wait at least this long leaves time to make the other shape's textures (a few milliseconds, once a screen).
constexpr int kWarmWhenIdleMs = 20;
// After this many frames in a row that changed nothing on screen, the loop steps at a twelfth of the
// display rate (5 per second at 60 Hz) until something changes. A slow pulse still shows each of its pixel
// steps, a little later; input brings the display rate back at once.
constexpr int kQuietSteps = 11;
// A playing animator asks for no frames: the loop wakes when its next pixel step is due. A slow one (without two
// steps within kSlowAnimationFrames frames, as the clock icon's pulse, which grows by a pixel every few tenths of
// a second) shows its steps no more often than kSlowAnimationGap seconds apart, counted from the last frame drawn.
// The gap is a little over a second, so next to a running clock a slow pulse never wakes the loop of its own: it
// shows where it is in each frame of the clock's second, and the loop wakes once a second for both.
constexpr double kSlowAnimationGap = 1.25;
constexpr int kSlowAnimationFrames = 3;

// Looks for a stop request (set from a signal handler) and for a wish to raise the window (from the
// notifications' thread) kIdleWake apart, on a thread of its own, and wakes the loop with an event when it finds
// one. The loop then sleeps until its next step is due, however far off: a sleeping thread's wake costs a small
// part of a turn of SDL's event loop, which was four times a second on a board that needs two or three.
class Lookout {
 public:
  Lookout(const std::atomic<bool>& stop, std::function<bool()> takeRaise)
      : stop_(stop), takeRaise_(std::move(takeRaise)), thread_([this] { Look(); }) {}
  ~Lookout() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    ended_.notify_one();
    thread_.join();
  }
  Lookout(const Lookout&) = delete;
  Lookout& operator=(const Lookout&) = delete;

  bool TakeRaise() { return raise_.exchange(false); }

 private:
  void Look() {
    std::unique_lock<std::mutex> lock(mutex_);
    const auto period = std::chrono::duration<double>(kIdleWake);
    while (!ended_.wait_for(lock, period, [this] { return done_; })) {
      const bool raise = takeRaise_ && takeRaise_();
      if (raise) raise_ = true;
      if (!raise && !stop_) continue;
      SDL_Event wake{};
      wake.type = SDL_USEREVENT;
      SDL_PushEvent(&wake);
    }
  }

  const std::atomic<bool>& stop_;
  std::function<bool()> takeRaise_;
  std::atomic<bool> raise_{false};
  std::mutex mutex_;
  std::condition_variable ended_;
  bool done_ = false;
  std::thread thread_;  // last: starts once the rest is made
};

class SubsystemUse {
 public:
  explicit SubsystemUse(Uint32 flags) : flags_(flags), ok_(SDL_InitSubSystem(flags) == 0) {}
  ~SubsystemUse() {
    if (ok_) SDL_QuitSubSystem(flags_);
  }
  SubsystemUse(const SubsystemUse&) = delete;
  SubsystemUse& operator=(const SubsystemUse&) = delete;
  bool ok() const { return ok_; }

 private:
  Uint32 flags_;
  bool ok_;
};

// Sets an environment variable for its own lifetime, then puts back what was there.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace

std::optional<std::string> KeyName(std::int32_t key, std::uint16_t mods) {
  if (key == SDLK_TAB) {
    if (mods & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) return std::nullopt;
    return mods & KMOD_SHIFT ? "shift+tab" : "tab";
  }
  // The undo and redo chords. Any other chord of Ctrl, Alt or the system key is the desktop's or another
  // program's (Ctrl+W, Alt+F4...), never the bare letter or digit: Ctrl+W must not fire the wand.
  if ((mods & KMOD_CTRL) && !(mods & (KMOD_ALT | KMOD_GUI))) {
    if (key == SDLK_z) return mods & KMOD_SHIFT ? "ctrl+shift+z" : "ctrl+z";
    if (key == SDLK_y && !(mods & KMOD_SHIFT)) return "ctrl+y";
  }
  const bool letterOrDigit = (key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9) ||
                             (key >= SDLK_KP_1 && key <= SDLK_KP_9) || key == SDLK_KP_0;
  if (letterOrDigit && (mods & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))) return std::nullopt;
  if (key >= SDLK_a && key <= SDLK_z) return std::string(1, static_cast<char>('a' + (key - SDLK_a)));
  // Shift with a digit is a key of its own (a note on the board); with a letter it is the letter.
  const std::string shift = mods & KMOD_SHIFT ? "shift+" : "";
  if (key >= SDLK_0 && key <= SDLK_9) return shift + static_cast<char>('0' + (key - SDLK_0));
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return shift + static_cast<char>('1' + (key - SDLK_KP_1));
  switch (key) {
    case SDLK_KP_0: return shift + "0";
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return "escape";
    case SDLK_BACKSPACE: return "backspace";
    case SDLK_DELETE: return "delete";
    case SDLK_UP: return "up";
    case SDLK_DOWN: return "down";
    case SDLK_LEFT: return "left";
    case SDLK_RIGHT: return "right";
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return "return";
    case SDLK_SPACE: return "space";
    default: return std::nullopt;
  }
}

namespace {

void SetWindowIcon(SDL_Window* window) {
  constexpr int kSize = 64;
  std::vector<std::uint32_t> pixels = AppIconPixels(kSize);
  if (pixels.empty()) return;
  SurfacePtr icon(
      SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kSize, kSize, 32, kSize * 4, SDL_PIXELFORMAT_RGBA8888));
  if (icon) SDL_SetWindowIcon(window, icon.get());
}

// True when the renderer is OpenGL implemented in software (Mesa's llvmpipe or softpipe).
bool IsSoftwareGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return false;
  constexpr unsigned int kGlRenderer = 0x1F01;
  const char* name = reinterpret_cast<const char*>(getString(kGlRenderer));
  if (!name) return false;
  std::string rendererName(name);
  return rendererName.find("llvmpipe") != std::string::npos || rendererName.find("softpipe") != std::string::npos ||
         rendererName.find("Software Rasterizer") != std::string::npos;
}

// True when the machine has a GPU render node. Without one an OpenGL renderer could only be a CPU rasteriser,
// and merely trying it loads tens of megabytes of driver: such machines go straight to the software renderer.
bool HasGpuRenderNode() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  return false;
}

// The usable areas of the displays, the primary first.
std::vector<DisplayArea> Displays() {
  std::vector<DisplayArea> displays;
  const int count = SDL_GetNumVideoDisplays();
  for (int i = 0; i < count; ++i) {
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(i, &r) != 0 && SDL_GetDisplayBounds(i, &r) != 0) continue;
    displays.push_back({r.x, r.y, r.w, r.h});
  }
  return displays;
}

std::optional<WindowPlace> RememberedPlace(const KeyValueStore& prefs) {
  for (const char* key : {kWindowXKey, kWindowYKey, kWindowWidthKey, kWindowHeightKey})
    if (!prefs.HasKey(key)) return std::nullopt;
  return WindowPlace{prefs.GetInt(kWindowXKey), prefs.GetInt(kWindowYKey), prefs.GetInt(kWindowWidthKey),
                     prefs.GetInt(kWindowHeightKey), prefs.GetInt(kWindowFullscreenKey) == 1};
}

// One transaction: a place is never half the old one and half the new.
void RememberPlace(KeyValueStore& prefs, const WindowPlace& place) {
  const KeyValueStore::Entry entries[] = {{kWindowXKey, place.x},
                                          {kWindowYKey, place.y},
                                          {kWindowWidthKey, place.width},
                                          {kWindowHeightKey, place.height},
                                          {kWindowFullscreenKey, place.fullscreen ? 1 : 0}};
  prefs.SetAll(entries);
}

class WindowLoop {
 public:
  WindowLoop(Runtime& runtime, SDL_Window* window, SDL_Renderer* renderer, Fonts& fonts, const WindowPlace& place,
             std::function<bool()> takeRaise, std::function<void(double)> onResizeShown)
      : runtime_(runtime),
        window_(window),
        renderer_(renderer),
        painter_(renderer, fonts),
        takeRaise_(std::move(takeRaise)),
        onResizeShown_(std::move(onResizeShown)),
        place_(place) {
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0) frameInterval_ = 1.0 / mode.refresh_rate;
    // SDL's software renderer draws straight into the window's pixels, which stay as they are from one frame to
    // the next: only what changed needs copying there. Other renderers may hand back any old buffer.
    SDL_RendererInfo info;
    keepsShownPixels_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    reportFirstFrame_ = [] {
      const char* v = std::getenv("ZINDLES_REPORT_FIRST_FRAME");
      return v && std::strcmp(v, "1") == 0;
    }();
  }

  int Run(const std::atomic<bool>& stop) {
    NotePlace();
    Lookout lookout(stop, std::move(takeRaise_));
    FitCanvas();
    Clock::time_point last = Clock::now();
    while (true) {
      SDL_Event event;
      bool events = false;
      int timeout = TimeoutMs(last);
      if (timeout >= kWarmWhenIdleMs && WarmOtherShape()) timeout = TimeoutMs(last);
      if (SDL_WaitEventTimeout(&event, timeout)) {
        events = true;
        Handle(event);
        while (SDL_PollEvent(&event)) Handle(event);
      }
      if (closed_ || stop || runtime_.Finished()) break;
      if (lookout.TakeRaise()) Raise();
      if (runtime_.InBackground()) {
        // Suspended: game time stands still until the window is back.
        last = Clock::now();
        continue;
      }
      // Woken early by nothing that needs a step (an event SDL keeps to itself): the next step is not due yet.
      if (!events && Clock::now() < due_) continue;
      Clock::time_point now = Clock::now();
      double elapsed = std::chrono::duration<double>(now - last).count();
      last = now;
      do {
        double dt = std::min(elapsed, kMaxStep);
        runtime_.Step(static_cast<float>(dt));
        elapsed -= dt;
      } while (elapsed > 1e-9 && !runtime_.Finished());
      if (runtime_.Finished()) break;
      // Frames that change no pixel (a slow pulse between two pixel steps) let the loop slow down; a frame that
      // shows something after quiet ones halves the count, so an occasional change (a pixel step of a pulse, the
      // clock's second) keeps it slow, while an animation that moves every frame is soon at the display rate.
      const bool drawn = Present();
      quietFrames_ = drawn ? quietFrames_ / 2 : std::min(quietFrames_ + 1, kQuietSteps);
      if (drawn) lastDrawn_ = now;
      if (!audioStarted_ && !forceDraw_) {
        // The first frame is on screen: now what waited for it, and the sound device, can take their time.
        audioStarted_ = true;
        runtime_.FirstFrameShown();
        StartMixerAudio(runtime_.Audio());
      }
    }
    NotePlace();
    // Closing the window ends the game like a quit: every disable hook runs, and the game saves there. The game
    // goes first: a session's end may kill the process at any moment, and the place is what matters least.
    runtime_.Shutdown();
    RememberPlace(runtime_.Prefs(), place_);
    return 0;
  }

 private:
  // How long to wait for events: until the next step is due (due_); the lookout wakes the loop for a stop.
  int TimeoutMs(Clock::time_point lastStep) {
    const Clock::time_point now = Clock::now();
    due_ = now;
    if (runtime_.InBackground()) return static_cast<int>(kIdleWake * 1000);
    if (forceDraw_) return 0;
    const double sinceStep = std::chrono::duration<double>(now - lastStep).count();
    // The runtime's waits count from its last step.
    double wait = runtime_.NextWakeIn().value_or(kIdleWake) - sinceStep;
    // Never faster than the display; and while frames keep showing nothing new, gradually slower, down to
    // a twelfth of the display rate: something that asks for every frame but moves nothing visible costs almost
    // nothing.
    wait = std::max(wait, frameInterval_ * (1 + quietFrames_) - sinceStep);
    if (std::optional<double> step = AnimationStep(lastStep))
      wait = std::min(wait, std::max(*step, frameInterval_) - sinceStep);
    wait = std::max(wait, 0.0);
    due_ = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(wait));
    return static_cast<int>(std::ceil(wait * 1000));
  }

  // Seconds after the last step when the next step of a playing animator shows.
  std::optional<double> AnimationStep(Clock::time_point lastStep) const {
    std::optional<double> next = watch_.NextAnimatorStep(frameInterval_, kIdleWake + kSlowAnimationGap);
    // An animation that moves every frame or so: two steps close together. One close step alone is a slow
    // pulse's that happens to fall soon after another frame (the clock's second).
    const double close = kSlowAnimationFrames * frameInterval_;
    if (!next) return next;
    if (*next <= close) {
      const std::optional<double> second = watch_.NextAnimatorStep(frameInterval_, *next + close, 2);
      if (second) return next;
    }
    const double sinceDrawn = std::chrono::duration<double>(lastStep - lastDrawn_).count();
    return std::max(*next, kSlowAnimationGap - sinceDrawn);
  }

  // Once a scene is shown, and again after a size change, the painter makes the textures of the other canvas
  // shape while the loop has time to spare: the first resize across the switch would otherwise draw every text
  // of the screen at its new size in that frame. The other shape is taken at the window's height, where a drag
  // wider or narrower ends (the texts' pixel sizes follow the height in both shapes). False when nothing was due.
  bool WarmOtherShape() {
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    const Warmed now{runtime_.SceneRoot(), ww, wh};
    if (!audioStarted_ || forceDraw_ || runtime_.Dragging() || now == warmed_) return false;
    warmed_ = now;
    const CanvasShape shown = runtime_.Shape();
    const int otherWidth = shown == CanvasShape::Wide ? std::max(1, wh * 9 / 16) : wh * 16 / 9 + 1;
    runtime_.FitWindow(otherWidth, wh);
    if (runtime_.Shape() != shown) {
      const int otherPixels = static_cast<int>(std::lround(static_cast<double>(otherWidth) * pw / std::max(ww, 1)));
      painter_.Warm(runtime_, Viewport::Fit(runtime_.CanvasSize(), otherPixels, ph));
    }
    runtime_.FitWindow(ww, wh);
    return true;
  }

  // Draws and shows the frame when it differs from the one on screen; false when nothing changed.
  bool Present() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const Viewport fitted = Viewport::Fit(runtime_.CanvasSize(), w, h);
    // A new canvas or letterbox colour repaints the whole output, the bars with it.
    const Color letterbox = runtime_.LetterboxColor();
    if (!(fitted == viewport_) || !(letterbox == letterbox_)) forceDraw_ = true;
    viewport_ = fitted;
    letterbox_ = letterbox;
    const bool different = watch_.Changed(runtime_, viewport_.scale);
    if (!forceDraw_ && !different) return false;
    // The frame lives in a texture of the output's size, so a change repaints only its own pixels.
    if (!frame_ || frameWidth_ != w || frameHeight_ != h) {
      frame_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
      // Opaque throughout: copied as it is, without blending every pixel.
      if (frame_) SDL_SetTextureBlendMode(frame_.get(), SDL_BLENDMODE_NONE);
      frameWidth_ = w, frameHeight_ = h;
      forceDraw_ = true;
    }
    bool changed = true;
    if (frame_ && SDL_SetRenderTarget(renderer_, frame_.get()) == 0) {
      changed = painter_.Update(runtime_, viewport_, forceDraw_, watch_.MovedByAnimators());
      SDL_SetRenderTarget(renderer_, nullptr);
      if (keepsShownPixels_ && !forceDraw_) {
        for (const SDL_Rect& r : painter_.Repainted()) SDL_RenderCopy(renderer_, frame_.get(), &r, &r);
      } else if (changed || forceDraw_) {
        SDL_RenderCopy(renderer_, frame_.get(), nullptr, nullptr);
      }
    } else {
      painter_.Draw(runtime_, viewport_);  // no render targets here: draw it all
    }
    if (!changed && !forceDraw_) return false;
    SDL_RenderPresent(renderer_);
    forceDraw_ = false;
    if (resizedAt_) {
      onResizeShown_(std::chrono::duration<double, std::milli>(Clock::now() - *resizedAt_).count());
      resizedAt_.reset();
    }
    if (reportFirstFrame_) {
      reportFirstFrame_ = false;
      auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - kProcessStart).count();
      std::printf("first frame: %lld ms\n", static_cast<long long>(ms));
      std::fflush(stdout);
    }
    return true;
  }

  // A window position (screen units) as a canvas point, through the pixel density and the letterbox.
  Vec2 ToCanvas(float windowX, float windowY) {
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    return Viewport::Fit(runtime_.CanvasSize(), pw, ph).WindowToCanvas(windowX, windowY, ww, wh);
  }

  bool OnCanvas(Vec2 p) const {
    Vec2 c = runtime_.CanvasSize();
    return p.x >= 0 && p.y >= 0 && p.x <= c.x && p.y <= c.y;
  }

  static double Seconds(Uint32 timestampMs) { return timestampMs / 1000.0; }

  Vec2 FingerPoint(const SDL_TouchFingerEvent& f) {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    return ToCanvas(f.x * ww, f.y * wh);
  }

  // A release off the canvas (on the letterbox bars) still ends a drag, but taps nothing.
  void PointerUp(Vec2 p, Uint32 timestampMs) {
    if (!OnCanvas(p) && !runtime_.Dragging()) {
      runtime_.PointerCancel();
      return;
    }
    runtime_.PointerUp(p, Seconds(timestampMs));
  }

  void ToBackground() { runtime_.SendToBackground(); }

  // The canvas takes the window's shape (screen units: the pixel density changes no shape).
  void FitCanvas() {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    runtime_.FitWindow(ww, wh);
  }

  // The place to come back to is the window's own: not the full screen, nor a maximised or minimised window.
  // Its position is that of the frame the window manager put round it, which is what a new window's position
  // means to the manager: the window's own would move it down by its title bar at every start.
  void NotePlace() {
    if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
    SDL_GetWindowPosition(window_, &place_.x, &place_.y);
    SDL_GetWindowSize(window_, &place_.width, &place_.height);
    int top = 0, left = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) == 0) place_.x -= left, place_.y -= top;
  }

  void ToggleFullscreen() {
    const bool full = !(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN);
    NotePlace();
    if (SDL_SetWindowFullscreen(window_, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
      Log::Warning(std::string("Can't switch the full screen ") + (full ? "on" : "off") + ": " + SDL_GetError());
      return;
    }
    place_.fullscreen = full;
    forceDraw_ = true;
    RememberPlace(runtime_.Prefs(), place_);
  }

  // F11 and Alt+Enter are the window's own; true when the key was one of them.
  bool WindowKey(const SDL_KeyboardEvent& key) {
    const SDL_Keycode sym = key.keysym.sym;
    const bool enter = sym == SDLK_RETURN || sym == SDLK_KP_ENTER;
    if (sym != SDLK_F11 && !(enter && (key.keysym.mod & KMOD_ALT))) return false;
    if (!key.repeat) ToggleFullscreen();
    return true;
  }

  // Shown, restored and on top; the window manager's events then bring the game to the foreground.
  void Raise() {
    const Uint32 flags = SDL_GetWindowFlags(window_);
    if (flags & SDL_WINDOW_HIDDEN) SDL_ShowWindow(window_);
    if (flags & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(window_);
    SDL_RaiseWindow(window_);
  }

  void ToForeground() {
    if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) return;
    runtime_.BringToForeground();
    forceDraw_ = true;
  }

  void Handle(const SDL_Event& e) {
    // The player did something: answer at the display rate at once.
    if ((e.type >= SDL_KEYDOWN && e.type <= SDL_KEYUP) || (e.type >= SDL_MOUSEMOTION && e.type <= SDL_MOUSEWHEEL) ||
        (e.type >= SDL_FINGERDOWN && e.type <= SDL_FINGERMOTION))
      quietFrames_ = 0;
    switch (e.type) {
      case SDL_QUIT: closed_ = true; break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE: closed_ = true; break;
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN: ToBackground(); break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_EXPOSED: ToForeground(); break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            // Counted from when SDL took the event from the window system, a few milliseconds at most before now.
            if (onResizeShown_ && !resizedAt_)
              resizedAt_ = Clock::now() - std::chrono::milliseconds(SDL_GetTicks() - e.window.timestamp);
            forceDraw_ = true;
            FitCanvas();
            NotePlace();
            break;
          case SDL_WINDOWEVENT_MOVED: NotePlace(); break;
          case SDL_WINDOWEVENT_LEAVE: runtime_.SetHovered({-1e6f, -1e6f}); break;
          default: break;
        }
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET: forceDraw_ = true; break;
      case SDL_APP_WILLENTERBACKGROUND: ToBackground(); break;
      case SDL_APP_DIDENTERFOREGROUND: ToForeground(); break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
          runtime_.PointerMove(ToCanvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
                               Seconds(e.motion.timestamp));
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
          mouseDown_ = true;
          runtime_.PointerDown(ToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                               Seconds(e.button.timestamp));
        }
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_RIGHT) rightDown_ = true;
        break;
      case SDL_MOUSEBUTTONUP:
        // A click lands on release, as on a phone; touches arrive as finger events instead.
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
          mouseDown_ = false;
          PointerUp(ToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), e.button.timestamp);
        }
        // The right button taps only what answers it (a digit of the number pad writes a note); it never drags.
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_RIGHT && rightDown_) {
          rightDown_ = false;
          const Vec2 at = ToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
          runtime_.Focus().HideRing();
          if (OnCanvas(at)) runtime_.Tap(at, TapButton::Right);
        }
        break;
      // One finger drives the pointer; others are ignored until it lifts.
      case SDL_MOUSEWHEEL:
        if (e.wheel.which != SDL_TOUCH_MOUSEID) {
          const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
          if (e.wheel.preciseY != 0)
            runtime_.Wheel(ToCanvas(static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY)),
                           flip * e.wheel.preciseY);
        }
        break;
      case SDL_FINGERDOWN:
        if (!finger_) {
          finger_ = e.tfinger.fingerId;
          runtime_.PointerDown(FingerPoint(e.tfinger), Seconds(e.tfinger.timestamp));
        }
        break;
      case SDL_FINGERMOTION:
        if (finger_ && *finger_ == e.tfinger.fingerId)
          runtime_.PointerMove(FingerPoint(e.tfinger), Seconds(e.tfinger.timestamp));
        break;
      case SDL_FINGERUP:
        if (finger_ && *finger_ == e.tfinger.fingerId) {
          finger_.reset();
          PointerUp(FingerPoint(e.tfinger), e.tfinger.timestamp);
        }
        break;
      case SDL_KEYDOWN:
        if (WindowKey(e.key)) break;
        if (auto name = KeyName(e.key.keysym.sym, e.key.keysym.mod)) {
          // Held arrows repeat for moving about; everything else acts once per press.
          bool arrow = *name == "up" || *name == "down" || *name == "left" || *name == "right";
          if (!e.key.repeat || arrow) runtime_.PressKey(*name);
        }
        break;
      default: break;
    }
  }

  Runtime& runtime_;
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  Painter painter_;
  TexturePtr frame_;  // declared after the painter: goes first, while the renderer lives
  int frameWidth_ = 0;
  int frameHeight_ = 0;
  Viewport viewport_;
  Color letterbox_;
  double frameInterval_ = 1.0 / 60;
  ChangeWatch watch_;
  bool forceDraw_ = true;
  bool closed_ = false;
  bool mouseDown_ = false;
  bool rightDown_ = false;
  std::optional<SDL_FingerID> finger_;
  bool reportFirstFrame_ = false;
  bool audioStarted_ = false;
  struct Warmed {
    const Node* scene = nullptr;
    int width = 0, height = 0;
    friend bool operator==(const Warmed&, const Warmed&) = default;
  };
  Warmed warmed_;  // what the other shape's textures were made for
  bool keepsShownPixels_ = false;
  int quietFrames_ = 0;
  Clock::time_point due_{};        // when the next step is wanted
  Clock::time_point lastDrawn_{};  // the step of the last frame drawn
  std::function<bool()> takeRaise_;
  std::function<void(double)> onResizeShown_;
  std::optional<Clock::time_point> resizedAt_;  // a size change waits for its frame
  WindowPlace place_;
};

}  // namespace

WindowSize MinimumSize(const Runtime& runtime, const WindowOptions& options) {
  WindowSize size{180, 320};
  if (options.smallestTextSize > 0)
    Viewport::MinimumWindow(runtime.CanvasSize(), options.smallestTextSize, kReadableText, size.width, size.height);
  return size;
}

float DisplayDensity() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::string_view(driver) != "x11") return 1;
  // Desktops that scale by a whole factor say so to their programs (GTK's variable, which Qt's follow too); the
  // window system's own units then count pixels, where on Wayland and macOS SDL counts points already.
  if (const char* scale = std::getenv("GDK_SCALE")) {
    const int factor = std::atoi(scale);
    if (factor >= 1 && factor <= 8) return static_cast<float>(factor);
  }
  return 1;
}

int RunWindow(Runtime& runtime, const WindowOptions& options, const std::atomic<bool>& stop) {
  // The game decides about screen sleep (App::SetScreenSleep); SDL would otherwise keep the screen awake.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  std::optional<SubsystemUse> video;
  {
    // The game reads keys, never typed text, so X's input method needs no compose table: reading the locale's
    // (thousands of lines, on every start) was most of the time it took to open the display. Put back at once,
    // so that nothing started later (a browser for a link) inherits it.
    ScopedEnv noComposeTable("XCOMPOSEFILE", "/dev/null");
    video.emplace(SDL_INIT_VIDEO);
  }
  if (!video->ok()) {
    Log::Error(std::string("Can't open a window: ") + SDL_GetError() + " (run with --headless without a display)");
    return 1;
  }
  // With no display SDL falls back to drivers that show nothing; a player would face a game nobody can see.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
    Log::Error("No display to open a window on (is DISPLAY or WAYLAND_DISPLAY set?); run with --headless without one");
    return 1;
  }
  TtfUse ttf;
  if (!ttf.ok()) {
    Log::Error(std::string("Can't start SDL_ttf: ") + TTF_GetError());
    return 1;
  }
  Fonts fonts;
  std::string error;
  if (!fonts.Init(error)) {
    Log::Error("Can't draw text: " + error);
    return 1;
  }

  const float density = DisplayDensity();
  WindowSize minimum = MinimumSize(runtime, options);
  minimum.width = static_cast<int>(std::ceil(minimum.width * density));
  minimum.height = static_cast<int>(std::ceil(minimum.height * density));
  const WindowPlace place = PlaceWindow(options.sizeAsked ? std::nullopt : RememberedPlace(runtime.Prefs()), Displays(),
                                        options.width, options.height, minimum.width, minimum.height, density);
  WindowPtr window(SDL_CreateWindow(
      options.title.c_str(), place.x, place.y, place.width, place.height,
      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (place.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0)));
  if (!window) {
    Log::Error(std::string("Can't open a window: ") + SDL_GetError());
    return 1;
  }
  SetWindowIcon(window.get());
  SDL_SetWindowMinimumSize(window.get(), minimum.width, minimum.height);

  RendererPtr renderer;
  if (HasGpuRenderNode()) {
    renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
  } else {
    Log::Info("No GPU here; drawing with SDL's software renderer");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
  }
  if (!renderer) {
    Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() + "); drawing in software");
    renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
  }
  if (renderer && IsSoftwareGl(renderer.get())) {
    // A GL rasteriser on the CPU (llvmpipe under Xvfb, say) spends far more on 2-D than SDL's own.
    Log::Info("OpenGL draws on the CPU here; drawing with SDL's software renderer instead");
    renderer.reset();
    // ...and shows its frames through the windowing system itself, not through GL again.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
  }
  if (!renderer) {
    Log::Error(std::string("Can't draw in the window: ") + SDL_GetError());
    return 1;
  }
  int status = WindowLoop(runtime, window.get(), renderer.get(), fonts, place, options.takeRaise, options.onResizeShown)
                   .Run(stop);
  return status;
}

}  // namespace engine::sdl

// The desktop front end over SDL2: the window and its loop, off-screen screenshots and mixer sound.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Clipboard.h"
#include "engine/Runtime.h"

namespace engine::sdl {

struct WindowOptions {
  std::string title;  // the game names it
  // Window size in screen units; portrait like a phone, small enough for a 1366 x 768 screen.
  int width = 405;
  int height = 720;
  // The size was asked for (--window): the window opens at it, not at the remembered place.
  bool sizeAsked = false;
  // Asked four times a second, from a thread of the window's own: true once something wants the window in front
  // (the player clicked one of the game's notifications); the window is then shown, restored and raised.
  std::function<bool()> takeRaise;
  // The smallest font size the scenes use (canvas units): the window is never made smaller than what shows it
  // kReadableText screen units tall. 0: a fixed floor of 180 x 320.
  float smallestTextSize = 0;
  // Called once the first frame after a change of the window's size is on screen, with the milliseconds since
  // the change arrived from the window system (for benchmarks).
  std::function<void(double ms)> onResizeShown;
};

// The height of the smallest text in the smallest window, in screen units.
inline constexpr float kReadableText = 9;

struct WindowSize {
  int width = 0;
  int height = 0;
};
// The smallest window the game allows: its smallest text kReadableText screen units tall.
WindowSize MinimumSize(const Runtime& runtime, const WindowOptions& options);
// How many pixels a screen unit has on the desktop the game runs on (GDK_SCALE) where the window system counts
// pixels (X11); 1 where SDL counts points itself (Wayland), the renderer's output then having the extra pixels.
float DisplayDensity();

// Where the window lies on the desktop, in screen units, and whether it fills its display.
struct WindowPlace {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool fullscreen = false;
};

// A display's usable area (without panels and docks), in screen units.
struct DisplayArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// Where the window opens: the place it had when it last closed, while enough of it (a strip along its top,
// where the title bar is) still lies on one of the displays; otherwise the default size, shrunk when the
// display is too small for it, centred on the primary display (the first). A remembered size too small for
// the game counts as none. The fullscreen state is kept either way. On a display of `density` pixels a screen
// unit the default size grows by it, so the window is as large to the eye as elsewhere.
WindowPlace PlaceWindow(const std::optional<WindowPlace>& remembered, const std::vector<DisplayArea>& displays,
                        int defaultWidth, int defaultHeight, int minWidth = 180, int minHeight = 320,
                        float density = 1);

// The window's place is remembered in the key-value store under these keys.
inline constexpr const char* kWindowXKey = "WindowX";
inline constexpr const char* kWindowYKey = "WindowY";
inline constexpr const char* kWindowWidthKey = "WindowWidth";
inline constexpr const char* kWindowHeightKey = "WindowHeight";
inline constexpr const char* kWindowFullscreenKey = "WindowFullscreen";

// The runtime's name of a key (SDL's key code) with its modifiers (SDL's mask), or nothing for keys and chords the
// game does not read. The window's own keys (the full screen) are taken before this.
std::optional<std::string> KeyName(std::int32_t key, std::uint16_t mods);

// Opens the window and runs the runtime until it finishes, the window closes or `stop` is set.
// Closing the window shuts the runtime down (every disable hook runs). Returns the process exit status.
// F11 and Alt+Enter switch between the window and the full screen; the window opens where it was (PlaceWindow).
// With ZINDLES_REPORT_FIRST_FRAME=1 in the environment it prints "first frame: N ms" (from process start)
// once the first frame is on screen.
int RunWindow(Runtime& runtime, const WindowOptions& options, const std::atomic<bool>& stop);

// An image in memory: `pixels` are 0xRRGGBBAA, row by row from the top.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Renders the current frame off-screen (software renderer, no display needed) at the canvas size times
// `scale`.
bool RenderToBitmap(const Runtime& runtime, Bitmap& out, std::string& error, float scale = 1);

// Renders the current frame off-screen at the canvas size and writes it as a PNG.
bool RenderToPng(const Runtime& runtime, const std::string& file, std::string& error);
// Writes a bitmap as a PNG with its alpha.
bool WritePng(const Bitmap& image, const std::string& file, std::string& error);

// What a frame draws for one label or picture: the box of its ink (the pixels it visibly colours, not the
// room its node or its font's line leaves), in output pixels from the top-left.
struct DrawnBox {
  const Node* node = nullptr;  // the label's or the picture's node
  bool text = false;           // a label's text; otherwise a picture (an icon label's too)
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  // A text's: the size of its type as drawn (its font's pixel size, after any shrinking to fit), whether it was
  // fitted without cutting a word or running past its lines' room, and its label's box, in output pixels.
  float textSize = 0;
  bool fits = true;
  int roomX = 0;
  int roomY = 0;
  int roomW = 0;
  int roomH = 0;
};

// Draws the current frame off-screen into `width` x `height` output pixels, the canvas fitted in as the window
// fits it, and lists the box of every label and picture drawn, in draw order. False with an error when nothing
// can be drawn.
bool MeasureFrame(const Runtime& runtime, int width, int height, std::vector<DrawnBox>& out, std::string& error);

// Off-screen frames kept from one call to the next and redrawn only where they changed, the way the window
// draws (for tests and tools). Needs no display.
class OffscreenView {
 public:
  explicit OffscreenView(float scale = 1);
  ~OffscreenView();
  OffscreenView(const OffscreenView&) = delete;
  OffscreenView& operator=(const OffscreenView&) = delete;

  // Brings the frame up to date; `changed` tells whether any pixel was redrawn. False with an error when
  // nothing can be drawn.
  bool Update(const Runtime& runtime, bool& changed, std::string& error);
  const Bitmap& Pixels() const { return pixels_; }

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
  float scale_;
  Bitmap pixels_;
};

// Reads a PNG (or any image SDL2_image knows) into a bitmap.
bool ReadImage(const std::string& file, Bitmap& out, std::string& error);

// Tells whether a frame would show anything the frame at the last call did not. Two process-wide counts say when
// to look closer: the shape of the trees (nodes shown, hidden, added, moved or freed: Node::ShapeChanges) and the
// drawn values (layouts, images, labels, tints: DrawnChanges). While both stay the same, only the animators that
// play are followed, at the precision they are drawn with `pixelsPerUnit` pixels per canvas unit; when values
// were assigned, what the painter reads on the shown nodes is compared with what the last call saw (an assignment
// on a hidden node shows nothing); when the shape changed, the shown nodes are gathered again. The window draws
// only when it says so.
class ChangeWatch {
 public:
  ChangeWatch();
  ~ChangeWatch();
  ChangeWatch(const ChangeWatch&) = delete;
  ChangeWatch& operator=(const ChangeWatch&) = delete;

  // True on the first call and whenever something shown changed since the previous call.
  bool Changed(const Runtime& runtime, float pixelsPerUnit = 1);
  // After a call that returned true: the nodes whose animators or labels made the change, when nothing else
  // changed (no other drawn value assigned, no node shown, hidden, added or moved); empty when anything may have
  // changed.
  const std::vector<const Node*>& MovedByAnimators() const { return moved_; }
  // After a call: how long after it, in steps of `step` seconds and at most `within`, a playing animator next
  // changes what it draws (an animator asks for no frames: this is when one is wanted); with `nth`, when one
  // has changed it that many times. Nothing when none does.
  std::optional<double> NextAnimatorStep(double step, double within, int nth = 1) const;

 private:
  bool TreeChanged(const Runtime& runtime, float pixelsPerUnit);
  struct Seen;
  std::unique_ptr<Seen> seen_;
  const Selectable* ringed_ = nullptr;
  std::vector<const Node*> moved_;
  std::uint64_t shape_ = 0;
  std::uint64_t drawn_ = 0;
  std::uint64_t generation_ = 0;
  const Node* scene_ = nullptr;
  const Node* kept_ = nullptr;
  float pixelsPerUnit_ = 0;
};

// The desktop's services for the game: links open in the browser (or a document in its viewer) through
// `opener`, looked up on PATH, which tells by its exit status whether it could, and screen sleep follows
// App::SetScreenSleep. Give it to the runtime (RuntimeOptions::host) for window runs.
std::unique_ptr<Host> MakeDesktopHost(std::string opener = "xdg-open");

// The desktop's clipboard, for Clipboard::Use in window runs once the window is open.
std::unique_ptr<ClipboardService> MakeDesktopClipboard();

// SDL's message box, which needs no window of the game's (nor SDL started).
std::unique_ptr<StartDialog> MakeMessageBoxDialog();

// Sound through SDL2_mixer. Opening the audio device can take longer than everything else at start-up (sound
// servers are asked, devices probed), and the first frame needs no sound, so the device waits for
// StartMixerAudio: RunWindow calls it once the first frame is on screen. Until then what a source is asked to play
// is kept and starts when the device opens; one-shots are dropped. Without a device it stays silent (one log line).
std::unique_ptr<AudioBackend> MakeMixerAudio();
// Opens the device of a backend made by MakeMixerAudio, once; nothing for other backends. False without a device.
bool StartMixerAudio(AudioBackend& audio);

}  // namespace engine::sdl

// The running engine: the scenes and their roots, the frame loop, input, and the services game code reaches.
//
// One Runtime exists at a time (Runtime::Current()); the static facades (Scenes, Input, Prefs, Files,
// Resources, App) forward to it. A frame (Step) runs, in order: the start pass, OnFrame of every live
// started component, the routines, then the end of the frame: deferred destruction, a pending scene load or
// quit, and the layout pass.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Audio.h"
#include "engine/KeyValueStore.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/Ref.h"
#include "engine/Resources.h"
#include "engine/Signal.h"

namespace engine {

class Selectable;
class Draggable;
class KeyFocus;

// The canvas's two shapes: the portrait one every scene is built in, and the landscape one of a window wider
// than it is tall.
enum class CanvasShape { Tall, Wide };

struct RuntimeOptions {
  std::string dataDir;  // must exist and be writable
  std::uint64_t seed = 0;
  float frameTime = 1.0f / 60.0f;
  std::span<const EmbeddedFile> resources;
  AudioBackend* audio = nullptr;  // silent when not given
  Host* host = nullptr;           // a recording host when not given
  std::string appId;              // App::Identifier(); the game names it
  // The folder of the documents installed with the game (App::DocumentUrl); none when empty.
  std::string documentsDir;
  std::string prefsFile = "preferences.sqlite";  // in dataDir
  // That store, already opened (the start-up check opens it to see that the game can save); opened here when
  // not given.
  std::shared_ptr<KeyValueStore> prefs;
  // The tall canvas: the one a run starts with, and the canvas of any window that is not wider than tall.
  Vec2 canvasSize{1080, 1920};
  // The moment the game starts at (--now); the system's clock when not given.
  std::optional<UtcTime> now;
  // Quitting passes through the background first, as closing an app on a phone does: every live component hears
  // OnBackground before the teardown (the desktop's reminders are handed over there). Window runs set it.
  bool backgroundOnQuit = false;
  // The frames are shown (a window run): work handed to AfterFirstFrame waits until the window says its first
  // frame is on screen. Without it that work runs at once.
  bool showsFrames = false;
};

// The mouse button of a tap: a finger, a key and the left button tap with the primary one.
enum class TapButton { Primary, Right };

struct TapResult {
  bool delivered = false;
  std::string reason;  // why nothing was tapped
  Node* hit = nullptr;
  Selectable* control = nullptr;
};

class Runtime {
 public:
  explicit Runtime(RuntimeOptions options);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& Current();
  static bool HasCurrent();
  // Distinct for every runtime of the process: process-wide game state made for one runtime (the profile
  // holder, for example) is made again for the next.
  std::uint64_t Id() const { return id_; }
  // Process-wide lists that belong to the process but start empty with each runtime (the board's event hub):
  // `reset` runs at the start of every runtime's construction. Returns true, so that a source file can register
  // with a static initialiser. Values that belong to one runtime are PerRuntime fields (PerRuntime.h) instead.
  static bool ResetWithEachRuntime(std::function<void()> reset);
  // This runtime's state object: slot `slot` holds the value of one PerRuntime field, made on its first use.
  std::shared_ptr<void>& StateSlot(std::size_t slot) {
    if (slot >= state_.size()) state_.resize(slot + 1);
    return state_[slot];
  }
  // A slot for a new PerRuntime field (at static initialisation).
  static std::size_t NewStateSlot();

  // --- scenes
  using SceneBuilder = std::function<void(Node& root)>;
  void RegisterScene(std::string name, SceneBuilder builder);
  bool HasScene(std::string_view name) const;
  // Takes effect at the end of the current frame: the old scene is disabled and destroyed, then the new built.
  void LoadScene(std::string_view name);
  // Loads at once (start-up, and tests); only between frames: inside a frame (or a load) it would free the
  // caller's own tree, so it is refused there (an assertion; without assertions it waits like LoadScene).
  void LoadSceneNow(std::string_view name);
  const std::string& ActiveSceneName() const { return activeScene_; }
  // Heard after each scene load, once the new scene is active, with its name.
  Signal<const std::string&>& SceneLoaded() { return sceneLoaded_; }
  // Moves a top-level node of the scene to the root that survives scene loads.
  void KeepAcrossLoads(Node& node);
  Node* SceneRoot() const { return sceneRoot_.get(); }
  Node& KeptRoot() const { return *keptRoot_; }
  // A path from the scene root, else from the root of kept nodes.
  Node* FindPath(std::string_view path) const;
  template <class T>
  T* FindFirst() const {
    if (sceneRoot_)
      if (T* t = sceneRoot_->GetInTree<T>()) return t;
    return keptRoot_->GetInTree<T>();
  }

  // Ends the game at the end of the frame: every scene is torn down like a scene change.
  void Quit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }
  bool Finished() const { return finished_; }
  // Tears down at once (a close request between frames); refused inside a frame like LoadSceneNow.
  void Shutdown();

  // --- frames
  void Step() { Step(options_.frameTime); }
  void Step(float dt);
  std::uint64_t FrameNumber() const { return frame_; }
  double GameTime() const { return gameTime_; }
  float FrameTime() const { return options_.frameTime; }
  void SendToBackground();
  void BringToForeground();
  bool InBackground() const { return background_; }
  // Work that the first frame need not wait for: run once the first frame is on screen (FirstFrameShown), at
  // once when it already is or the frames are not shown, and at the latest when the game ends. Whatever needs
  // its result sooner runs it itself.
  void AfterFirstFrame(std::function<void()> work);
  // The window's first frame is on screen: the work waiting for it runs now, in the order it was handed over.
  void FirstFrameShown();
  // Something wants a frame drawn within `seconds` (an animation: 0). Reset each frame.
  void RequestFrameWithin(double seconds);
  // Seconds until the next frame is needed: routines, timed calls and requests; nullopt when nothing waits.
  std::optional<double> NextWakeIn() const;
  // Components wait for their start pass (for example the cells a board made in its own start).
  bool StartsPending() const;

  // --- input
  // Input that arrives between frames (the window's events, a script's or a test's tap) reaches game code at the
  // start of the next frame, before the keys, so the in-frame rules hold for every handler: a scene load waits for
  // the end of the frame and never frees a button whose other handlers are still to run. What these calls return
  // is decided when they are made; a queued tap is delivered only if the same control is still the one under its
  // point then (an earlier queued tap may have opened a popup over it). Inside a frame (a key that taps the
  // focused control) input is delivered at once.
  //
  // Taps the topmost live, interactable control under a canvas point. A right tap (TapButton::Right) is refused
  // by a control that takes none (Selectable::TakesRightTap).
  TapResult Tap(Vec2 canvasPoint, TapButton button = TapButton::Primary);
  // Taps the centre of a node, refusing when the node is hidden, not a control, or covered there.
  TapResult TapNode(Node& node, TapButton button = TapButton::Primary);
  // The pointer (the mouse, or a finger): a press that moves more than kDragDistance canvas units from where
  // it went down becomes a drag of the drag target under it (if any) and taps nothing on release; any other
  // press taps where it is released. `seconds` is the moment of the event on any steady clock (the velocity
  // of a swipe is measured with it).
  static constexpr float kDragDistance = 16;
  void PointerDown(Vec2 canvasPoint, double seconds);
  void PointerMove(Vec2 canvasPoint, double seconds);
  TapResult PointerUp(Vec2 canvasPoint, double seconds);
  // Ends the press without a tap; a drag ends where it is, at rest.
  void PointerCancel();
  // The mouse wheel turned by `steps` notches (positive away from the player) with the pointer at this point:
  // the drag targets under it, innermost first, are offered the steps until one takes them. Hides the focus
  // ring, as a press does. False when no drag target is under the point.
  bool Wheel(Vec2 canvasPoint, float steps);
  bool PointerPressed() const { return press_.down; }
  // How many taps have reached a control so far (counted as each is delivered, before the control hears it).
  std::uint64_t TapsDelivered() const { return tapsDelivered_; }
  bool Dragging() const { return press_.dragging; }
  // The live drag target whose node (or an ancestor's) takes the pointer at this point, else none.
  Draggable* DragTargetAt(Vec2 canvasPoint) const;
  // The topmost node that takes taps at this point, and the control a tap there reaches (interactable or not).
  Node* TapTargetAt(Vec2 canvasPoint) const { return HitTest(canvasPoint); }
  Selectable* ControlAt(Vec2 canvasPoint) const;
  // The keyboard focus: Tab, the arrows, Enter and Space over the controls (Focus.h). The keys act at the start
  // of the frame they are down in, as a tap between frames does; a press of the pointer hides the ring.
  KeyFocus& Focus() { return *focus_; }
  const KeyFocus& Focus() const { return *focus_; }
  void PressKey(std::string name);  // down in the next frame
  bool KeyDown(std::string_view name) const;
  void SetHovered(Vec2 canvasPoint);
  Selectable* SelectedControl() const { return selectedControl_.get(); }
  Selectable* HoveredControl() const { return hoveredControl_.get(); }
  Selectable* PressedControl() const { return pressedControl_.get(); }
  // Game code is running on the live tree: inside Step, a scene load or a teardown.
  bool InFrame() const { return busy_; }
  // Full-screen content of a platform service (an advert) is over the game, which is held as a phone holds an
  // app under it: the game's key reads (Input) see no key and its clock stands still. The content takes the
  // taps by covering the canvas and reads its keys with KeyDown. A key that closes the content in a frame
  // stays its own: the game's key reads see none for the rest of that frame.
  void SetCovered(bool covered) {
    if (covered_ && !covered) uncoveredIn_ = frame_;
    covered_ = covered;
  }
  bool Covered() const { return covered_; }
  bool KeysHeld() const { return covered_ || uncoveredIn_ == frame_; }

  // --- services
  KeyValueStore& Prefs() { return *prefs_; }
  AudioBackend& Audio() { return *audio_; }
  Host& host() { return *host_; }
  Random& random() { return random_; }
  UtcClock& Clock() { return clock_; }
  const UtcClock& Clock() const { return clock_; }
  const RuntimeOptions& Options() const { return options_; }

  // --- the canvas
  // The canvas follows the shape of the window (or, headless, of the window a script or --window names): the
  // roots take the new size at once and CanvasChanged is heard at once, between frames or inside one, so that
  // the scenes put their nodes in place before the next hit test or frame. Nothing else changes: the same nodes
  // stay where they are in the tree, with their state. A size of the same canvas does nothing.
  void FitWindow(int width, int height);
  Vec2 CanvasSize() const { return canvas_; }
  CanvasShape Shape() const { return canvas_.x > options_.canvasSize.x ? CanvasShape::Wide : CanvasShape::Tall; }
  // The window size FitWindow was last given; the tall canvas's own size at first.
  Vec2 WindowSize() const { return window_; }
  // From now on a window wider than tall gets a wide canvas as tall as the tall one, as wide as the window's shape
  // makes it but never narrower than `minWidth` (below that it is letterboxed above and below); the game says
  // when its scenes have a wide layout. Until then (and with 0) the canvas keeps the tall shape.
  void AllowWideCanvas(float minWidth) { wideMinWidth_ = minWidth; }
  // Heard after each change of the canvas (of its shape, or of a wide canvas's width), with the shape.
  Signal<CanvasShape>& CanvasChanged() { return canvasChanged_; }
  // What the window shows around the canvas where the shapes differ: the game says (its background).
  void SetLetterboxColor(Color color) { letterbox_ = color; }
  Color LetterboxColor() const { return letterbox_; }
  std::span<const EmbeddedFile> EmbeddedResources() const { return options_.resources; }
  // Changes whenever the tree is rebuilt; lets a renderer drop cached pointers.
  std::uint64_t TreeGeneration() const { return treeGeneration_; }

 private:
  friend class Component;
  friend class Node;

  static std::vector<std::function<void()>>& PerRuntimeResets();

  void EndOfFrame();
  void DestroyPending();
  void SwitchScene(const std::string& name);
  void TearDownAll();
  void TearDown(std::unique_ptr<Node>& root);
  // Drops queued destroys of nodes in `top`'s subtree, which is about to be freed.
  void DropQueuedDestroys(const Node& top);
  // False (after asserting) when `what` would run inside a frame or a load.
  bool BetweenFrames(std::string_view what) const;
  void BuildScene(const std::string& name);
  Node* HitTest(Vec2 point) const;
  // Delivers a tap to the control of a hit-tested node at `point`, or says why not.
  TapResult DeliverTap(Node* hit, Vec2 point, TapButton button);
  // Runs `call` now inside a frame, else at the start of the next one.
  void DeliverInFrame(std::function<void()> call);

  // Registries kept by the component lifecycle.
  void QueueStart(Component* c);
  void TrackLive(Component* c);
  void TrackRoutines(Component* c);
  void QueueDestroy(Node* n);
  void Forget(Component* c);

  // Declared first, so dropped last: components still read per-runtime values while the scenes are torn down.
  std::vector<std::shared_ptr<void>> state_;
  RuntimeOptions options_;
  std::uint64_t id_;
  std::shared_ptr<KeyValueStore> prefs_;
  std::unique_ptr<SilentAudio> silentAudio_;
  std::unique_ptr<RecordingHost> recordingHost_;
  AudioBackend* audio_ = nullptr;
  Host* host_ = nullptr;
  Random random_;
  UtcClock clock_;

  std::map<std::string, SceneBuilder, std::less<>> scenes_;
  std::string activeScene_;
  std::optional<std::string> pendingScene_;
  std::unique_ptr<Node> sceneRoot_;
  std::unique_ptr<Node> keptRoot_;
  Signal<const std::string&> sceneLoaded_;
  Vec2 canvas_;
  Vec2 window_;
  float wideMinWidth_ = 0;
  Color letterbox_ = Color::Rgba8(24, 26, 32);
  Signal<CanvasShape> canvasChanged_{Owners::UntilDisabled};
  std::uint64_t tapsDelivered_ = 0;

  std::vector<Component*> startQueue_;
  std::vector<Component*> live_;
  // The live components that act in frame steps and the layout pass: most of a screen is labels and images,
  // which never do, and an untouched screen is stepped ten times a second.
  std::vector<Component*> acting_;
  bool leftLive_ = false;  // a component stopped being live since the lists were last cleaned
  std::vector<Component*> routineOwners_;
  // Weak: a queued node of a detached template that is freed before the end of the frame reads null.
  std::vector<Ref<Node>> destroyQueue_;

  std::uint64_t frame_ = 0;
  double gameTime_ = 0;
  bool background_ = false;
  bool quitRequested_ = false;
  bool finished_ = false;
  bool firstFrameShown_ = false;
  std::vector<std::function<void()>> afterFirstFrame_;
  bool busy_ = false;  // inside Step or LoadSceneNow: game code is running on the live tree
  bool covered_ = false;
  std::optional<std::uint64_t> uncoveredIn_;
  std::optional<double> frameRequest_;
  std::uint64_t treeGeneration_ = 0;

  std::unique_ptr<KeyFocus> focus_;
  std::set<std::string, std::less<>> keysDown_;
  std::vector<std::string> keysQueued_;
  std::vector<std::function<void()>> inputQueued_;
  // Weak: each reads null once its control is freed.
  Ref<Selectable> selectedControl_;
  Ref<Selectable> hoveredControl_;
  Ref<Selectable> pressedControl_;

  struct PointerSample {
    Vec2 point;
    double seconds;
  };
  struct Press {
    bool down = false;
    bool dragging = false;
    Vec2 start{};
    Ref<Draggable> target;
    std::vector<PointerSample> recent;  // the last tenth of a second, for the release velocity
  };
  Press press_;
};

// Scene services for game code.
class Scenes {
 public:
  static void Load(std::string_view name) { Runtime::Current().LoadScene(name); }
  static const std::string& ActiveName() { return Runtime::Current().ActiveSceneName(); }
  static void KeepAcrossLoads(Node& node) { Runtime::Current().KeepAcrossLoads(node); }
  static Signal<const std::string&>& Loaded() { return Runtime::Current().SceneLoaded(); }
};

// Input for game code.
class Input {
 public:
  // The back key (Escape, the device's back button) went down in this frame.
  static bool BackKeyDown() { return KeyDown("escape"); }
  // No key reaches the game while it is covered (Runtime::SetCovered).
  static bool KeyDown(std::string_view name) {
    const Runtime& runtime = Runtime::Current();
    return !runtime.KeysHeld() && runtime.KeyDown(name);
  }
};

}  // namespace engine

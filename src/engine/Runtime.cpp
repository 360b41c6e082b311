// The runtime: scene loading and teardown, the frame loop, input delivery and the service facades.
#include "engine/Runtime.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <stdexcept>

#include "engine/Focus.h"
#include "engine/Log.h"
#include "engine/Storage.h"
#include "engine/Ui.h"

namespace engine {
namespace {
// Runs one game at a time, made of a scene tree and a second tree kept across loads. Step delivers
// queued keys, then runs starts, frame callbacks and routines; EndOfFrame does the destroying,
// quitting and scene switching, so running code does not lose its own tree. Hooks may change the
// component lists during a walk, so walks go by index, Forget writes nulls, and Compact closes the
// gaps afterwards. `busy_` makes immediate loads and shutdowns wait for the end of the frame.
// Pointer input goes through a hit test and becomes a tap or a drag.
Runtime* gCurrent = nullptr;

void Compact(std::vector<Component*>& list) { std::erase(list, nullptr); }

// The top node counts as within itself.
bool Within(const Node* n, const Node& top) {
  for (; n; n = n->Parent())
    if (n == &top) return true;
  return false;
}

// Marks the runtime busy for a scope, also when game code throws out of it.
class BusyScope {
 public:
  // Restoring the old value rather than false lets scopes nest: TearDownAll inside Step leaves the
  // frame marked busy.
  explicit BusyScope(bool& busy) : busy_(busy), was_(std::exchange(busy, true)) {}
  ~BusyScope() { busy_ = was_; }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  bool& busy_;
  bool was_;
};
}  // namespace

Runtime::Runtime(RuntimeOptions options) : options_(std::move(options)), random_(options_.seed), clock_(options_.now) {
  static std::uint64_t nextId = 1;
  id_ = nextId++;
  if (gCurrent) throw std::logic_error("only one Runtime may run at a time");
  Node::SetAdoptHook(nullptr);
  for (const std::function<void()>& reset : PerRuntimeResets()) reset();
  gCurrent = this;
  prefs_ = options_.prefs ? std::move(options_.prefs)
                          : std::make_shared<KeyValueStore>(options_.dataDir + "/" + options_.prefsFile);
  // A first start: what the game stores before its first frame lands in one transaction at the end of the first
  // frame step, not in one synced write each.
  if (prefs_->Open() && prefs_->Empty()) prefs_->Hold();
  if (options_.audio) {
    audio_ = options_.audio;
  } else {
    silentAudio_ = std::make_unique<SilentAudio>();
    audio_ = silentAudio_.get();
  }
  if (options_.host) {
    host_ = options_.host;
  } else {
    recordingHost_ = std::make_unique<RecordingHost>();
    host_ = recordingHost_.get();
  }
  focus_ = std::make_unique<KeyFocus>(*this);
  keptRoot_ = std::make_unique<Node>("Kept");
  canvas_ = window_ = options_.canvasSize;
  keptRoot_->layout.size = canvas_;
  keptRoot_->liveRoot_ = true;
  keptRoot_->RefreshActive();
}

Runtime::~Runtime() {
  Shutdown();
  keptRoot_.reset();
  // Cleared after the trees are freed, because hooks and destructors run by the steps above may
  // call Current().
  gCurrent = nullptr;
}

std::vector<std::function<void()>>& Runtime::PerRuntimeResets() {
  // Created on first use, so static initializers in other source files can register resets
  // whatever order they run in.
  static std::vector<std::function<void()>> resets;
  return resets;
}

std::size_t Runtime::NewStateSlot() {
  static std::size_t next = 0;
  return next++;
}

bool Runtime::ResetWithEachRuntime(std::function<void()> reset) {
  PerRuntimeResets().push_back(std::move(reset));
  return true;
}

Runtime& Runtime::Current() {
  assert(gCurrent && "no Runtime is running");
  return *gCurrent;
}

bool Runtime::HasCurrent() { return gCurrent != nullptr; }

// ---------------------------------------------------------------- scenes

void Runtime::RegisterScene(std::string name, SceneBuilder builder) { scenes_[std::move(name)] = std::move(builder); }

bool Runtime::HasScene(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

void Runtime::LoadScene(std::string_view name) {
  if (!HasScene(name)) {
    Log::Error("Scene '" + std::string(name) + "' is not registered");
    return;
  }
  // A later request replaces an earlier one: asking for A and then B in one frame builds just B.
  pendingScene_ = std::string(name);
}

void Runtime::LoadSceneNow(std::string_view name) {
  if (!HasScene(name)) throw std::invalid_argument("scene '" + std::string(name) + "' is not registered");
  // Inside a frame this falls back to the deferred load. An unknown name throws here, while
  // LoadScene only logs it.
  if (!BetweenFrames("Loading scene '" + std::string(name) + "'")) {
    LoadScene(name);
    return;
  }
  BusyScope busy(busy_);
  SwitchScene(std::string(name));
}

void Runtime::SwitchScene(const std::string& name) {
  // Reset before teardown and building, so a LoadScene made by a hook or the new scene's builder
  // survives and is served at the end of a later frame.
  pendingScene_.reset();
  TearDown(sceneRoot_);
  BuildScene(name);
}

bool Runtime::BetweenFrames(std::string_view what) const {
  if (!busy_) return true;
  Log::Error(std::string(what) +
             " at once inside a frame would free the running code's own tree; it waits for "
             "the end of the frame");
  // Stops builds with assertions on; in the others the caller gets false and defers the work.
  assert(!"loading a scene or shutting down at once inside a frame");
  return false;
}

void Runtime::BuildScene(const std::string& name) {
  ++treeGeneration_;
  sceneRoot_ = std::make_unique<Node>(name);
  sceneRoot_->layout.size = canvas_;
  sceneRoot_->liveRoot_ = true;
  // Built inactive, then activated whole: every component's fields are set before it is created.
  sceneRoot_->activeSelf_ = false;
  scenes_.find(name)->second(*sceneRoot_);
  activeScene_ = name;
  sceneRoot_->SetActive(true);
  sceneLoaded_.Raise(name);
}

void Runtime::KeepAcrossLoads(Node& node) {
  if (node.Parent() == keptRoot_.get()) return;
  node.SetParent(*keptRoot_, true);
}

Node* Runtime::FindPath(std::string_view path) const {
  if (sceneRoot_)
    if (Node* n = sceneRoot_->FindPath(path)) return n;
  return keptRoot_->FindPath(path);
}

void Runtime::TearDown(std::unique_ptr<Node>& root) {
  if (!root) return;
  ++treeGeneration_;
  root->DestroyComponentsNow();
  DropQueuedDestroys(*root);
  // A scene change ends a press and the focus's history; the controls themselves read null once freed.
  press_ = Press{};
  inputQueued_.clear();
  focus_->Clear();
  root.reset();
}

void Runtime::DropQueuedDestroys(const Node& top) {
  std::erase_if(destroyQueue_, [&top](const Ref<Node>& n) { return !n || Within(n.get(), top); });
}

void Runtime::Shutdown() {
  // Makes a second call harmless, such as the destructor's after an explicit Shutdown.
  if (finished_) return;
  if (!BetweenFrames("Shutting down")) {
    Quit();
    return;
  }
  TearDownAll();
}

void Runtime::TearDownAll() {
  // The game's last saves come after what waited for the first frame, as they would had it been shown.
  if (prefs_->Holding()) prefs_->WriteHeld();
  FirstFrameShown();
  if (options_.backgroundOnQuit && !finished_) SendToBackground();
  BusyScope busy(busy_);
  finished_ = true;
  pendingScene_.reset();
  TearDown(sceneRoot_);
  keptRoot_->DestroyComponentsNow();
  keptRoot_->children_.clear();
  destroyQueue_.clear();
}

// ---------------------------------------------------------------- frames

void Runtime::Step(float dt) {
  if (finished_) return;
  assert(!busy_ && "Step inside a frame or a load");
  BusyScope busy(busy_);
  ++frame_;
  gameTime_ += dt;
  frameRequest_.reset();
  // Input from between frames first, in the order it came; what it queues runs next frame.
  std::vector<std::function<void()>> input;
  input.swap(inputQueued_);
  for (auto& call : input) call();
  keysDown_.clear();
  for (auto& k : keysQueued_) keysDown_.insert(std::move(k));
  keysQueued_.clear();
  if (!keysDown_.empty()) focus_->HandleKeys();

  // Start pass: only what was queued before it began; what it creates starts next frame.
  std::vector<Component*> starting;
  starting.swap(startQueue_);
  for (std::size_t i = 0; i < starting.size(); ++i) {
    Component* c = starting[i];
    if (!c) continue;
    c->queuedStart_ = false;
    if (c->Live() && !c->started_) {
      c->started_ = true;
      c->OnStarted();
    }
  }

  std::size_t count = acting_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = acting_[i];
    if (c && c->live_ && c->started_) c->OnFrame(dt);
  }

  count = routineOwners_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = routineOwners_[i];
    if (c && !c->routines_.empty()) c->AdvanceRoutines(dt, frame_);
  }

  EndOfFrame();
  if (prefs_->Holding()) prefs_->WriteHeld();
  if (!finished_) focus_->Settle();
}

void Runtime::EndOfFrame() {
  DestroyPending();
  // Quitting wins over a pending scene, which is then never built.
  if (quitRequested_) {
    TearDownAll();
    return;
  }
  if (pendingScene_) {
    // Moved into a local because SwitchScene takes a reference and resets `pendingScene_` before
    // using the name.
    std::string next = *std::exchange(pendingScene_, std::nullopt);
    SwitchScene(next);
  }
  // The size is read again on each turn, unlike in Step, so components of a scene just loaded, or
  // added by OnLayout, are laid out in this same frame.
  for (std::size_t i = 0; i < acting_.size(); ++i) {
    Component* c = acting_[i];
    if (c && c->live_) c->OnLayout();
  }
  // Only when something left: the lists are long, and reading every entry each frame is most of an idle step.
  if (std::exchange(leftLive_, false)) {
    for (auto*& c : live_)
      if (c && !c->live_) {
        c->inLiveList_ = false;
        c = nullptr;
      }
    Compact(live_);
    for (auto*& c : acting_)
      if (c && !c->live_) {
        c->inActingList_ = false;
        c = nullptr;
      }
  }
  Compact(acting_);
  for (auto*& c : routineOwners_)
    if (c && c->routines_.empty()) {
      c->inRoutineList_ = false;
      c = nullptr;
    }
  Compact(routineOwners_);
  Compact(startQueue_);
}

void Runtime::DestroyPending() {
  while (!destroyQueue_.empty()) {
    std::vector<Ref<Node>> batch;
    batch.swap(destroyQueue_);
    // Only the top-most pending node of a subtree: destroying it frees the rest. Held weakly throughout: a
    // destroy hook may free a detached template that holds another of them.
    std::vector<Ref<Node>> tops;
    for (const Ref<Node>& queued : batch) {
      Node* n = queued.get();
      if (!n) continue;  // freed with its template
      bool covered = false;
      for (Node* p = n->parent_; p && !covered; p = p->parent_) covered = p->destroyPending_;
      if (!covered && std::find(tops.begin(), tops.end(), n) == tops.end()) tops.push_back(queued);
    }
    for (const Ref<Node>& n : tops)
      if (n) n->DestroyComponentsNow();
    // Their hooks may have queued nodes of the same subtrees, which go with them now.
    for (const Ref<Node>& n : tops)
      if (n && n->parent_) DropQueuedDestroys(*n);
    ++treeGeneration_;
    for (const Ref<Node>& n : tops)
      if (n && n->parent_) n->Detach();  // the returned owner frees the subtree here
  }
}

void Runtime::SendToBackground() {
  if (background_) return;
  background_ = true;
  audio_->Pause(true);
  for (std::size_t i = 0; i < live_.size(); ++i)
    if (Component* c = live_[i]; c && c->live_) c->OnBackground();
}

void Runtime::BringToForeground() {
  if (!background_) return;
  background_ = false;
  audio_->Pause(false);
  for (std::size_t i = 0; i < live_.size(); ++i)
    if (Component* c = live_[i]; c && c->live_) c->OnForeground();
}

void Runtime::AfterFirstFrame(std::function<void()> work) {
  if (firstFrameShown_ || !options_.showsFrames) {
    work();
    return;
  }
  afterFirstFrame_.push_back(std::move(work));
}

void Runtime::FirstFrameShown() {
  firstFrameShown_ = true;
  // Work may hand over more work; each piece runs once.
  while (!afterFirstFrame_.empty()) {
    std::function<void()> work = std::move(afterFirstFrame_.front());
    afterFirstFrame_.erase(afterFirstFrame_.begin());
    work();
  }
}

void Runtime::FitWindow(int width, int height) {
  width = std::max(width, 1), height = std::max(height, 1);
  window_ = {static_cast<float>(width), static_cast<float>(height)};
  const Vec2 tall = options_.canvasSize;
  Vec2 canvas = tall;
  if (wideMinWidth_ > 0 && width > height) {
    // Whole units: a window dragged a pixel wider changes the canvas only when it shows.
    const float follows = std::round(tall.y * static_cast<float>(width) / static_cast<float>(height));
    canvas = {std::max({follows, wideMinWidth_, tall.x + 1}), tall.y};
  }
  if (canvas == canvas_) return;
  // A press under way keeps its place on what it presses: its points move with its drag target (else with the
  // canvas's middle), so that a drag goes on from where the pointer is on the new canvas.
  auto pressAnchor = [this] {
    const Draggable* target = press_.target.get();
    return target ? target->node().WorldRect().Center() : canvas_ * 0.5f;
  };
  const Vec2 before = pressAnchor();
  canvas_ = canvas;
  keptRoot_->layout.size = canvas_;
  if (sceneRoot_) sceneRoot_->layout.size = canvas_;
  canvasChanged_.Raise(Shape());
  if (press_.down) {
    const Vec2 by = pressAnchor() - before;
    press_.start = press_.start + by;
    for (PointerSample& sample : press_.recent) sample.point = sample.point + by;
  }
}

void Runtime::RequestFrameWithin(double seconds) {
  // The earliest request wins: 0.5 and then 0.2 leaves 0.2. Negative times become 0.
  if (!frameRequest_ || seconds < *frameRequest_) frameRequest_ = std::max(0.0, seconds);
}

bool Runtime::StartsPending() const {
  for (Component* c : startQueue_)
    if (c && c->Live() && !c->started_) return true;
  return false;
}

std::optional<double> Runtime::NextWakeIn() const {
  std::optional<double> next = frameRequest_;
  auto consider = [&](double s) {
    if (!next || s < *next) next = std::max(0.0, s);
  };
  if (!startQueue_.empty() || pendingScene_ || !destroyQueue_.empty() || !keysQueued_.empty() || !inputQueued_.empty())
    consider(0);
  for (Component* c : routineOwners_) {
    if (!c) continue;
    for (auto& r : c->routines_) {
      const auto& p = r.Promise();
      if (p.waiting) consider(p.waitFrame >= frame_ ? std::max(0.0, p.waitLeft) : p.waitLeft);
    }
  }
  return next;
}

// ---------------------------------------------------------------- registries

void Runtime::QueueStart(Component* c) {
  if (c->queuedStart_) return;
  c->queuedStart_ = true;
  startQueue_.push_back(c);
}

void Runtime::TrackLive(Component* c) {
  // The flag stays set until the end-of-frame sweep, so a component that leaves and returns within
  // a frame is not listed twice.
  if (c->inLiveList_) return;
  c->inLiveList_ = true;
  live_.push_back(c);
  if (c->acts_ && !c->inActingList_) {
    c->inActingList_ = true;
    acting_.push_back(c);
  }
}

void Runtime::TrackRoutines(Component* c) {
  if (c->inRoutineList_) return;
  c->inRoutineList_ = true;
  routineOwners_.push_back(c);
}

void Runtime::Forget(Component* c) {
  auto drop = [c](std::vector<Component*>& list) {
    for (auto*& e : list)
      if (e == c) e = nullptr;
  };
  if (c->queuedStart_) drop(startQueue_);
  if (c->inLiveList_) {
    drop(live_);
    leftLive_ = true;
  }
  if (c->inActingList_) drop(acting_);
  if (c->inRoutineList_) drop(routineOwners_);
}

// ---------------------------------------------------------------- input

namespace {

bool CatchesTaps(const Node& n) {
  for (auto& c : n.Components()) {
    if (!c->Live()) continue;
    if (auto* img = dynamic_cast<Image*>(c.get()); img && img->catchesTaps) return true;
    if (dynamic_cast<Selectable*>(c.get())) return true;
  }
  return false;
}

// Where a node sits in the world, carried down the walk: each node's rectangle then costs a few operations
// from its parent's instead of a climb to the root (Node::WorldRect does the same sums).
struct Placement {
  Rect world;
  Vec2 scale;  // world scale
  Vec2 size;
};

Placement RootPlacement(const Node& root) { return {{{0, 0}, root.layout.size}, root.layout.scale, root.layout.size}; }

Placement ChildPlacement(const Node& n, const Placement& parent) {
  const Layout& l = n.layout;
  // Anchors 0 to 1 in a parent 1000 wide, with size -200, give a width of 800. With pivot 0.5,
  // position 0 and scale 1, the reference point is 500, so the node spans 100 to 900 in its
  // parent.
  Vec2 size = (l.anchorMax - l.anchorMin) * parent.size + l.size;
  Vec2 anchorRef = (l.anchorMin + (l.anchorMax - l.anchorMin) * l.pivot) * parent.size;
  Vec2 min = anchorRef + l.position - size * l.pivot * l.scale;
  Vec2 max = min + size * l.scale;
  return {{parent.world.min + min * parent.scale, parent.world.min + max * parent.scale}, l.scale * parent.scale, size};
}

// The topmost tap target under `p` in `n`'s subtree: later siblings and children lie over earlier ones and
// their parent, so the walk goes back to front and stops at the first hit. Hidden subtrees are skipped
// whole; children may reach outside their parent, so a miss of the parent prunes nothing below it.
const Node* HitWalk(const Node& n, const Placement& at, Vec2 p) {
  auto children = n.Children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    const Node& child = **it;
    if (!child.ActiveInTree()) continue;
    if (const Node* hit = HitWalk(child, ChildPlacement(child, at), p)) return hit;
  }
  // Tested after the children, since they lie on top. The root has no parent and is never a hit
  // itself.
  if (n.Parent() && at.world.Contains(p) && CatchesTaps(n)) return &n;
  return nullptr;
}

Selectable* ControlOf(Node* n) {
  // Climbs to the nearest live control, so a tap on an image inside a button reaches the button.
  for (; n; n = n->Parent())
    if (auto* s = n->Get<Selectable>(); s && s->Live()) return s;
  return nullptr;
}

}  // namespace

Node* Runtime::HitTest(Vec2 point) const {
  // Nodes kept across loads lie over the scene.
  for (const Node* root : {keptRoot_.get(), sceneRoot_.get()})
    if (root && root->ActiveInTree())
      if (const Node* hit = HitWalk(*root, RootPlacement(*root), point)) return const_cast<Node*>(hit);
  return nullptr;
}

TapResult Runtime::Tap(Vec2 canvasPoint, TapButton button) {
  return DeliverTap(HitTest(canvasPoint), canvasPoint, button);
}

Selectable* Runtime::ControlAt(Vec2 canvasPoint) const { return ControlOf(HitTest(canvasPoint)); }

void Runtime::DeliverInFrame(std::function<void()> call) {
  if (busy_)
    call();
  else
    inputQueued_.push_back(std::move(call));
}

TapResult Runtime::DeliverTap(Node* hit, Vec2 point, TapButton button) {
  const bool right = button == TapButton::Right;
  TapResult r;
  r.hit = hit;
  if (!r.hit) {
    r.reason = "nothing takes taps there";
    return r;
  }
  r.control = ControlOf(r.hit);
  if (!r.control) {
    r.reason = "'" + r.hit->PathFromRoot() + "' is not a control";
    return r;
  }
  if (!r.control->IsInteractable()) {
    r.reason = "'" + r.control->node().PathFromRoot() + "' is not interactable";
    return r;
  }
  if (right && !r.control->TakesRightTap()) {
    r.reason = "'" + r.control->node().PathFromRoot() + "' takes no right button";
    return r;
  }
  r.delivered = true;
  DeliverInFrame([this, control = Ref<Selectable>(r.control), point, right] {
    if (!control || ControlOf(HitTest(point)) != control.get() || !control->IsInteractable()) return;
    selectedControl_ = control;
    ++tapsDelivered_;
    if (right)
      control->RightTap();
    else
      control->Tap();
  });
  return r;
}

TapResult Runtime::TapNode(Node& node, TapButton button) {
  TapResult r;
  // Refusals only: a delivered tap builds no text.
  auto refuse = [&](std::string why) {
    r.reason = "'" + node.PathFromRoot() + "' " + why;
    return r;
  };
  if (!node.ActiveInTree()) return refuse("is hidden");
  Selectable* wanted = ControlOf(&node);
  if (!wanted) return refuse("is not a control");
  if (!wanted->IsInteractable()) return refuse("is not interactable");
  Node* hit = HitTest(node.WorldRect().Center());
  if (ControlOf(hit) != wanted)
    return refuse("is covered by '" + (hit ? hit->PathFromRoot() : std::string("nothing")) + "'");
  return DeliverTap(hit, node.WorldRect().Center(), button);
}

Draggable* Runtime::DragTargetAt(Vec2 canvasPoint) const {
  for (Node* n = HitTest(canvasPoint); n; n = n->Parent())
    if (auto* d = n->Get<Draggable>(); d && d->Live()) return d;
  return nullptr;
}

namespace {
constexpr double kVelocityWindow = 0.1;
// Below this span the samples are taken as a tenth of that: events of one instant still give a velocity.
constexpr double kShortestSpan = 0.01;

float Distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
}  // namespace

void Runtime::PointerDown(Vec2 canvasPoint, double seconds) {
  focus_->HideRing();
  press_ = Press{};
  press_.down = true;
  press_.start = canvasPoint;
  // Looked up separately from the pressed control, so a press on a button inside a draggable list
  // can become either a tap or a drag.
  press_.target = DragTargetAt(canvasPoint);
  press_.recent.push_back({canvasPoint, seconds});
  Selectable* s = ControlOf(HitTest(canvasPoint));
  pressedControl_ = s && s->IsInteractable() ? s : nullptr;
}

void Runtime::PointerMove(Vec2 canvasPoint, double seconds) {
  if (!press_.down) {
    SetHovered(canvasPoint);
    return;
  }
  const Vec2 last = press_.recent.empty() ? press_.start : press_.recent.back().point;
  press_.recent.push_back({canvasPoint, seconds});
  std::erase_if(press_.recent, [&](const PointerSample& s) { return s.seconds < seconds - kVelocityWindow; });
  if (!press_.dragging) {
    if (Distance(canvasPoint, press_.start) <= kDragDistance) return;
    press_.dragging = true;
    pressedControl_ = nullptr;
    DeliverInFrame([target = press_.target, start = press_.start, canvasPoint] {
      if (!target) return;
      target->OnBeginDrag(start);
      if (target) target->OnDrag(canvasPoint, canvasPoint - start);
    });
    return;
  }
  DeliverInFrame([target = press_.target, canvasPoint, last] {
    if (target) target->OnDrag(canvasPoint, canvasPoint - last);
  });
}

TapResult Runtime::PointerUp(Vec2 canvasPoint, double seconds) {
  if (!press_.down) return {};
  PointerMove(canvasPoint, seconds);
  Press press = std::exchange(press_, Press{});
  pressedControl_ = nullptr;
  if (!press.dragging) return Tap(canvasPoint);
  if (press.target) {
    const PointerSample& first = press.recent.front();
    const double span = std::max(seconds - first.seconds, kShortestSpan);
    const Vec2 moved = canvasPoint - first.point;
    const Vec2 velocity{static_cast<float>(moved.x / span), static_cast<float>(moved.y / span)};
    DeliverInFrame([target = press.target, canvasPoint, velocity] {
      if (target) target->OnEndDrag(canvasPoint, velocity);
    });
  }
  TapResult r;
  r.reason = "the press became a drag";
  return r;
}

void Runtime::PointerCancel() {
  Press press = std::exchange(press_, Press{});
  pressedControl_ = nullptr;
  if (press.dragging && press.target)
    DeliverInFrame([target = press.target, at = press.recent.back().point] {
      if (target) target->OnEndDrag(at, {});
    });
}

bool Runtime::Wheel(Vec2 canvasPoint, float steps) {
  if (!DragTargetAt(canvasPoint)) return false;
  focus_->HideRing();
  DeliverInFrame([this, canvasPoint, steps] {
    std::vector<Ref<Draggable>> targets;
    for (Node* n = HitTest(canvasPoint); n; n = n->Parent())
      if (auto* d = n->Get<Draggable>(); d && d->Live()) targets.emplace_back(d);
    for (const Ref<Draggable>& target : targets)
      if (target && target->OnWheel(canvasPoint, steps)) return;
  });
  return true;
}

void Runtime::QueueDestroy(Node* n) { destroyQueue_.emplace_back(n); }

void Runtime::PressKey(std::string name) { keysQueued_.push_back(std::move(name)); }

bool Runtime::KeyDown(std::string_view name) const { return keysDown_.find(name) != keysDown_.end(); }

void Runtime::SetHovered(Vec2 canvasPoint) {
  Selectable* s = ControlOf(HitTest(canvasPoint));
  hoveredControl_ = s && s->IsInteractable() ? s : nullptr;
}

}  // namespace engine

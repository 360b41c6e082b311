// The headless test harness.
#include "Harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "EmbeddedAssets.h"
#include "engine/Focus.h"
#include "engine/Ui.h"
#include "scenes/HouseAdverts.h"
#include "scenes/Pictures.h"
#include "scenes/Scenes.h"

namespace testing_support {

// Boots the engine's runtime on a temporary folder and drives it frame by frame for tests. Boot
// builds the runtime from the kept options and Shutdown drops it, while the folder, audio and host
// belong to the harness and carry over a restart. Between Shutdown and the next boot there is no
// runtime, so nothing that taps, steps or looks up nodes may be called.
TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "zindles-test-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) throw std::runtime_error("can't make a temporary folder");
  // mkdtemp writes the final name over the X's in place, so the path is taken only after it
  // succeeds.
  path_ = tmpl;
}

TempDir::~TempDir() {
  std::error_code ec;
  // Gives the owner's rights back first, so a folder that a test made read-only can still be
  // emptied. Errors go to `ec`, as a destructor must not throw.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

GameHarness::GameHarness(HarnessOptions options) : options_(std::move(options)) { Boot(); }

GameHarness::~GameHarness() { Shutdown(); }

void GameHarness::Boot() {
  engine::RuntimeOptions o;
  o.dataDir = dir_.path();
  o.seed = options_.seed;
  o.resources = EmbeddedAssets();
  o.audio = &audio_;
  o.host = &host_;
  o.now = options_.now;
  o.appId = pictures::kAppId;
  o.documentsDir = options_.documentsDir;
  if (options_.canvasSize) o.canvasSize = *options_.canvasSize;
  runtime_ = std::make_unique<engine::Runtime>(o);
  if (options_.registerGameScenes) scenes::RegisterScenes(*runtime_);
  if (options_.houseAdverts) HouseAdverts::Install(*runtime_, *options_.houseAdverts);
  if (options_.adverts) engine::Adverts::Use(options_.adverts);
  if (options_.messaging) engine::Messaging::Use(options_.messaging);
  // Comes last, so the scene starts with the scene registrations and services above in place.
  if (!options_.firstScene.empty()) runtime_->LoadSceneNow(options_.firstScene);
}

void GameHarness::Shutdown() {
  // Makes a second call harmless: the destructor also runs after a test's own Shutdown.
  if (!runtime_) return;
  runtime_->Shutdown();
  runtime_.reset();
}

void GameHarness::Restart() {
  Shutdown();
  Boot();
}

void GameHarness::RestartAt(engine::UtcTime now) {
  // Stays in the options, so a later plain Restart boots at this moment too.
  options_.now = now;
  Restart();
}

engine::TapResult GameHarness::TryTap(const std::string& path) {
  engine::Node* node = Find(path);
  engine::TapResult r;
  if (!node) {
    r.reason = "no node at '" + path + "'";
    return r;
  }
  // A finger, not a key: the focus ring hides as it does for the pointer.
  runtime_->Focus().HideRing();
  r = runtime_->TapNode(*node);
  // The frame runs even after a refused tap; only a missing node returns without one.
  runtime_->Step();
  return r;
}

engine::TapResult GameHarness::Tap(const std::string& path) {
  engine::TapResult r = TryTap(path);
  if (!r.delivered) ADD_FAILURE() << "tap on " << path << " refused: " << r.reason;
  return r;
}

void GameHarness::Key(const std::string& name) {
  runtime_->PressKey(name);
  runtime_->Step();
}

void GameHarness::Step(int frames) {
  for (int i = 0; i < frames && !runtime_->Finished(); ++i) runtime_->Step();
}

// Rounds to the nearest whole frame: at 60 frames a second, 0.6 seconds is 36 frames.
void GameHarness::Wait(double seconds) { Step(static_cast<int>(std::lround(seconds / runtime_->FrameTime()))); }

engine::Node* GameHarness::Find(const std::string& path) const { return runtime_->FindPath(path); }

engine::Node& GameHarness::Get(const std::string& path) const {
  engine::Node* n = Find(path);
  if (!n) throw std::runtime_error("no node at '" + path + "'");
  return *n;
}

std::string GameHarness::Text(const std::string& path) const {
  engine::Node& n = Get(path);
  const engine::Label* l = n.Get<engine::Label>();
  // Falls back to a label in the node's tree, so a button's path can give its caption.
  if (!l) l = n.GetInTree<engine::Label>();
  if (!l) throw std::runtime_error("no label at '" + path + "'");
  return l->text;
}

bool GameHarness::Visible(const std::string& path) const {
  engine::Node* n = Find(path);
  return n && n->ActiveInTree();
}

engine::ScriptRunner::Outcome GameHarness::Script(const std::string& text, std::string* output) {
  std::ostringstream out;
  engine::ScriptRunner runner(*runtime_, out);
  scenes::AddGameCommands(runner);
  auto outcome = runner.RunText(text);
  // Filled whatever the outcome, so a failed script's output can be shown.
  if (output) *output = out.str();
  return outcome;
}

}  // namespace testing_support

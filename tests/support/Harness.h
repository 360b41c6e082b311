// Test harness: boots the game's registered scenes headless in a fresh data folder, taps by path, steps time.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Installed.h"
#include "engine/Adverts.h"
#include "engine/Messaging.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "engine/Script.h"

namespace testing_support {

// A fresh temporary folder, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

struct HarnessOptions {
  std::uint64_t seed = 7;
  // Scene to open at boot; empty boots with no scene (engine tests register their own).
  std::string firstScene = "MainMenu";
  bool registerGameScenes = true;
  // The UTC moment the game boots at; it runs on with game time. The system's clock when not set.
  std::optional<engine::UtcTime> now;
  // Adverts, installed at every boot before the first scene: the desktop's house adverts answering with this
  // fill, or a service the test owns (for example an engine::RecordingAdverts). Neither: no advert service.
  std::optional<engine::AdFill> houseAdverts;
  engine::AdvertService* adverts = nullptr;
  // The documents installed with the game: the build folder's copy of them unless a test brings its own.
  std::string documentsDir = installed::kBuildData;
  // A messaging service the test owns (for example an engine::RecordingMessaging); the offline one when null.
  engine::MessagingService* messaging = nullptr;
  // The tall canvas the scenes are laid out in (the game's own when not set): a screen of another shape.
  std::optional<engine::Vec2> canvasSize;

  // The game's scenes registered but none loaded: for tests of what lies under the scenes.
  static HarnessOptions NoScene() {
    HarnessOptions o;
    o.firstScene = "";
    return o;
  }

  // No game scenes and no scene loaded: engine tests register their own.
  static HarnessOptions Bare() {
    HarnessOptions o;
    o.firstScene = "";
    o.registerGameScenes = false;
    return o;
  }
};

class GameHarness {
 public:
  explicit GameHarness(HarnessOptions options = {});
  ~GameHarness();

  engine::Runtime& runtime() { return *runtime_; }
  const std::string& dataDir() const { return dir_.path(); }
  engine::SilentAudio& audio() { return audio_; }
  engine::RecordingHost& host() { return host_; }

  // Ends the running game (every scene torn down, as on quit) and boots again on the same data folder.
  void Restart();
  // Restart with the clock starting at `now`: the game opened again at that moment.
  void RestartAt(engine::UtcTime now);
  // Ends the running game as a quit does.
  void Shutdown();

  // Taps the node at `path` (see docs/automation.md); a refused tap is reported as a test failure.
  engine::TapResult Tap(const std::string& path);
  // Taps without reporting a refusal.
  engine::TapResult TryTap(const std::string& path);
  void Key(const std::string& name);
  void Step(int frames = 1);
  void Wait(double seconds);

  engine::Node* Find(const std::string& path) const;
  // The node at `path`; throws when there is none.
  engine::Node& Get(const std::string& path) const;
  std::string Text(const std::string& path) const;
  bool Visible(const std::string& path) const;
  template <class T>
  T& Component(const std::string& path) const {
    T* c = Get(path).Get<T>();
    if (!c) throw std::runtime_error("no such component on " + path);
    return *c;
  }

  // Runs script lines against the running game (the game's own commands included).
  engine::ScriptRunner::Outcome Script(const std::string& text, std::string* output = nullptr);

 private:
  void Boot();

  HarnessOptions options_;
  TempDir dir_;
  engine::SilentAudio audio_;
  engine::RecordingHost host_;
  std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace testing_support

// For benchmarks: the game booted headless on a fresh data folder, its main menu open and started.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "EmbeddedAssets.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "scenes/Scenes.h"

// Construction makes a new uniquely named folder and steps one frame after the menu loads, so a
// derived fixture or a benchmark can look up nodes by path at once. Node and Get turn a missing
// path or component into an exception, so a benchmark stops instead of measuring nothing.
class HeadlessGame {
 public:
  HeadlessGame() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "zindles-bench-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("can't make a temporary folder");
    dir_ = tmpl;
    engine::Log::SetEcho(false);
    engine::RuntimeOptions o;
    o.dataDir = dir_;
    o.resources = EmbeddedAssets();
    runtime_ = std::make_unique<engine::Runtime>(o);
    scenes::RegisterScenes(*runtime_);
    runtime_->LoadSceneNow(scenes::kMainMenu);
    runtime_->Step();
  }
  ~HeadlessGame() {
    // The runtime ends before its data folder is deleted, so nothing it does on the way out meets
    // a missing folder.
    runtime_->Shutdown();
    runtime_.reset();
    std::filesystem::remove_all(dir_);
  }
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  engine::Runtime& runtime() { return *runtime_; }
  engine::Node& Node(const std::string& path) {
    engine::Node* n = runtime_->FindPath(path);
    if (!n) throw std::runtime_error("no node at " + path);
    return *n;
  }
  template <class T>
  T& Get(const std::string& path) {
    T* c = Node(path).Get<T>();
    if (!c) throw std::runtime_error("nothing to measure at " + path);
    return *c;
  }

 private:
  std::string dir_;
  std::unique_ptr<engine::Runtime> runtime_;
};

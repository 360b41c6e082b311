// libFuzzer target over the script reader: any text is checked line by line before anything runs; a script error
// runs nothing (no frame, no move of the clock), and no line, bounded as the commands are, overflows the clock.
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Script.h"

namespace {

void Require(bool holds) {
  if (!holds) std::abort();
}

// A runtime without scenes: a script's taps and drags find nothing, and its time-taking commands take none.
struct Game {
  std::string dir;
  std::unique_ptr<engine::Runtime> runtime;
  std::ostringstream out;
  std::unique_ptr<engine::ScriptRunner> runner;

  Game() {
    engine::Log::SetEcho(false);
    dir = (std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp") + std::string("/zindles-script-fuzz-XXXXXX");
    Require(::mkdtemp(dir.data()) != nullptr);
    engine::RuntimeOptions options;
    options.dataDir = dir;
    // A clock of its own, which only game time and the script move.
    options.now = std::chrono::sys_days{std::chrono::year{2026} / 12 / 23};
    runtime = std::make_unique<engine::Runtime>(options);
    runner = std::make_unique<engine::ScriptRunner>(*runtime, out);
    // A wait of an hour is 216000 frames and a quit ends the runtime: both checked, neither run.
    runner->AddCommand("wait", {1, 1, "wait SECONDS (0 to 3600)", [](auto&, std::ostream&) { return true; }});
    runner->AddCommand("quit", {0, 0, "quit", [](auto&, std::ostream&) { return true; }});
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Game game;
  game.out.str("");
  const double time = game.runtime->GameTime();
  const auto now = game.runtime->Clock().Now(time);
  std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
  const engine::ScriptRunner::Outcome outcome = game.runner->Run(script, "fuzz");
  Require(outcome == engine::ScriptRunner::kHeld || outcome == engine::ScriptRunner::kFailed ||
          outcome == engine::ScriptRunner::kScriptError);
  if (outcome == engine::ScriptRunner::kScriptError) {
    Require(game.runtime->GameTime() == time);
    Require(game.runtime->Clock().Now(time) == now);
  }
  return 0;
}

// Whole-process figures of the window build: time to the first frame, peak memory, and idle CPU.
//
// Needs a display (run under xvfb-run); see docs/performance.md. The first-frame cases start the
// game binary and time it from the spawn to its "first frame: N ms" line; the idle cases count the CPU
// time used while a screen sits untouched for ZINDLES_IDLE_SECONDS (default 30); the resize case times a
// window's size changes to their frames.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numeric>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "EmbeddedAssets.h"
#include "engine/Runtime.h"
#include "engine/Script.h"
#include "engine/sdl/Frontend.h"
#include "scenes/Scenes.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double IdleSeconds() {
  const char* v = std::getenv("ZINDLES_IDLE_SECONDS");
  return v ? std::atof(v) : 30.0;
}

bool HaveDisplay(benchmark::State& state) {
  if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) return true;
  state.SkipWithError("needs a display: run under xvfb-run");
  return false;
}

std::string FreshDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "zindles-bench-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) return {};
  return tmpl;
}

// The game process, started with its stdout on a pipe.
struct Game {
  pid_t pid = -1;
  int out = -1;

  bool Start(const std::string& dataDir) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.emplace_back("ZINDLES_REPORT_FIRST_FRAME=1");
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string binary = ZINDLES_GAME_BINARY, flag = "--data-dir", dir = dataDir;
    char* argv[] = {binary.data(), flag.data(), dir.data(), nullptr};
    int rc = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    out = fds[0];
    return rc == 0;
  }

  // Reads stdout until the first-frame line; its N, or nullopt when the game ended first.
  std::optional<long> WaitFirstFrame() {
    std::string seen;
    char buf[256];
    while (true) {
      ssize_t n = read(out, buf, sizeof buf);
      if (n <= 0) return std::nullopt;
      seen.append(buf, static_cast<std::size_t>(n));
      auto at = seen.find("first frame: ");
      if (at != std::string::npos && seen.find('\n', at) != std::string::npos) return std::atol(seen.c_str() + at + 13);
    }
  }

  // CPU seconds used so far (user + system), from /proc.
  double CpuSeconds() const {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string skip;
    for (int i = 3; i < 14; ++i) fields >> skip;
    double utime = 0, stime = 0;
    fields >> utime >> stime;
    return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
  }

  // Ends the game as a signal does; the peak resident memory in MiB.
  double Stop() {
    kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    close(out);
    return usage.ru_maxrss / 1024.0;
  }
};

void FirstFrame(benchmark::State& state, bool freshEachRun) {
  if (!HaveDisplay(state)) return;
  std::string dir = FreshDir();
  if (!freshEachRun) {
    // A later run: the level library and the profile exist already.
    Game warm;
    if (!warm.Start(dir) || !warm.WaitFirstFrame()) state.SkipWithError("the game did not start");
    warm.Stop();
  }
  double reported = 0, peak = 0;
  for (auto _ : state) {
    if (freshEachRun) {
      std::filesystem::remove_all(dir);
      std::filesystem::create_directories(dir);
    }
    Game game;
    auto start = Clock::now();
    if (!game.Start(dir)) {
      state.SkipWithError("can't start " ZINDLES_GAME_BINARY);
      break;
    }
    auto n = game.WaitFirstFrame();
    auto end = Clock::now();
    peak = std::max(peak, game.Stop());
    if (!n) {
      state.SkipWithError("the game ended before its first frame");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    reported += static_cast<double>(*n);
  }
  state.counters["reported_ms"] = benchmark::Counter(reported, benchmark::Counter::kAvgIterations);
  state.counters["peak_rss_MiB"] = peak;
  std::filesystem::remove_all(dir);
}

void BM_FirstFrameFirstRun(benchmark::State& state) { FirstFrame(state, true); }
void BM_FirstFrameLaterRun(benchmark::State& state) { FirstFrame(state, false); }

// The menu as the player first sees it, in the real process.
void BM_IdleMenuCpu(benchmark::State& state) {
  if (!HaveDisplay(state)) return;
  std::string dir = FreshDir();
  double percent = 0, peak = 0;
  for (auto _ : state) {
    Game game;
    if (!game.Start(dir) || !game.WaitFirstFrame()) {
      state.SkipWithError("the game did not start");
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // let start-up work settle
    double before = game.CpuSeconds();
    std::this_thread::sleep_for(std::chrono::duration<double>(IdleSeconds()));
    percent = 100 * (game.CpuSeconds() - before) / IdleSeconds();
    peak = game.Stop();
    state.SetIterationTime(IdleSeconds());
  }
  state.counters["cpu_percent"] = percent;
  state.counters["peak_rss_MiB"] = peak;
  std::filesystem::remove_all(dir);
}

double ProcessCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  auto s = [](timeval t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return s(u.ru_utime) + s(u.ru_stime);
}

// A game on dir with the first EASY level open, as both idle-board benchmarks measure it; null, with the reason in
// error, when the level doesn't open.
std::unique_ptr<engine::Runtime> GameOnFirstLevel(const std::string& dir, std::string& error) {
  engine::RuntimeOptions options;
  options.dataDir = dir;
  options.resources = EmbeddedAssets();
  auto runtime = std::make_unique<engine::Runtime>(options);
  scenes::RegisterScenes(*runtime);
  runtime->LoadSceneNow(scenes::kMainMenu);
  std::ostringstream log;
  engine::ScriptRunner runner(*runtime, log);
  scenes::AddGameCommands(runner);
  if (runner.RunText("play EASY 1\n") == engine::ScriptRunner::kHeld) return runtime;
  error = "can't open a level: " + log.str();
  return nullptr;
}

// A board with its clock running, in this process: the window loop on the game screen, untouched, in a window of
// the default size (the tall layout) or of 1280 x 720 (the wide one).
void IdleGameScreenCpu(benchmark::State& state, bool wide) {
  if (!HaveDisplay(state)) return;
  std::string dir = FreshDir();
  double percent = 0;
  for (auto _ : state) {
    std::string error;
    std::unique_ptr<engine::Runtime> game = GameOnFirstLevel(dir, error);
    if (!game) {
      state.SkipWithError(error.c_str());
      break;
    }
    engine::Runtime& runtime = *game;
    std::atomic<bool> stop{false};
    double cpuBefore = 0;
    std::thread watch([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      cpuBefore = ProcessCpuSeconds();
      std::this_thread::sleep_for(std::chrono::duration<double>(IdleSeconds()));
      percent = 100 * (ProcessCpuSeconds() - cpuBefore) / IdleSeconds();
      stop = true;
    });
    engine::sdl::WindowOptions window;
    if (wide) {
      window.width = 1280, window.height = 720;
      window.sizeAsked = true;
    }
    engine::sdl::RunWindow(runtime, window, stop);
    watch.join();
    state.SetIterationTime(IdleSeconds());
    if (wide && runtime.Shape() != engine::CanvasShape::Wide) state.SkipWithError("the window opened tall");
  }
  state.counters["cpu_percent"] = percent;
  std::filesystem::remove_all(dir);
}

void BM_IdleGameScreenCpu(benchmark::State& state) { IdleGameScreenCpu(state, false); }
void BM_IdleGameScreenCpuWide(benchmark::State& state) { IdleGameScreenCpu(state, true); }

// A board in its window, resized `resizes` times from 405 x 720 to 1280 x 720 and back, as a player drags it wider
// or maximises it, each time across the switch between the tall layout and the wide one: the times from each size
// change, as the window system hands it over, to its frame on screen (xdotool asks for the sizes, as the window
// manager would). The window opens at the size that fits the screen, is set to 405 x 720 first (not timed), and
// is left a second after each change, as a player leaves it. Empty, with the reason in error, when none showed.
std::vector<double> ResizesToFrame(const std::string& dir, int resizes, int& switches, std::string& error) {
  constexpr const char* kTitle = "Sudoku Zindles resize bench";
  std::vector<double> shown;
  std::unique_ptr<engine::Runtime> game = GameOnFirstLevel(dir, error);
  if (!game) return shown;
  std::atomic<bool> timing{false}, stop{false};
  std::thread resizer([&] {
    auto resize = [](const char* size) {
      const std::string command = std::string("xdotool search --name '") + kTitle + "' windowsize %@ " + size;
      return std::system(command.c_str()) == 0;
    };
    std::this_thread::sleep_for(std::chrono::seconds(1));
    if (resize("405 720")) {
      std::this_thread::sleep_for(std::chrono::seconds(1));
      timing = true;
      for (int i = 0; i < resizes && resize(i % 2 ? "405 720" : "1280 720"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    stop = true;
  });
  engine::sdl::WindowOptions window;
  window.title = kTitle;
  window.sizeAsked = true;
  engine::CanvasShape last = engine::CanvasShape::Tall;
  window.onResizeShown = [&](double ms) {
    if (!timing) return;
    shown.push_back(ms);
    switches += game->Shape() != last;
    last = game->Shape();
  };
  engine::sdl::RunWindow(*game, window, stop);
  resizer.join();
  if (shown.empty()) error = "no resize was shown (is xdotool installed?)";
  return shown;
}

void ReportResizes(benchmark::State& state, const std::vector<double>& shown, int switches) {
  double sum = 0, worst = 0;
  for (double ms : shown) sum += ms, worst = std::max(worst, ms);
  std::vector<double> sorted = shown;
  std::sort(sorted.begin(), sorted.end());
  state.counters["resizes"] = static_cast<double>(shown.size());
  state.counters["switches"] = switches;
  state.counters["worst_ms"] = worst;
  state.counters["median_ms"] = sorted[sorted.size() / 2];
  state.counters["mean_ms"] = sum / static_cast<double>(shown.size());
}

// Twenty resizes in one window: the later switches of a run, with the first among them.
void BM_ResizeAcrossTheSwitchToFrame(benchmark::State& state) {
  if (!HaveDisplay(state)) return;
  std::string dir = FreshDir();
  for (auto _ : state) {
    std::string error;
    int switches = 0;
    const std::vector<double> shown = ResizesToFrame(dir, 20, switches, error);
    if (shown.empty()) {
      state.SkipWithError(error.c_str());
      break;
    }
    state.SetIterationTime(std::accumulate(shown.begin(), shown.end(), 0.0) / static_cast<double>(shown.size()) / 1000);
    ReportResizes(state, shown, switches);
    state.counters["first_ms"] = shown.front();
  }
  std::filesystem::remove_all(dir);
}

// The first switch of a window, in a window of its own each iteration: the wide layout drawn for the first time.
// The first iteration's is also the process's first (run the case alone: --benchmark_filter=FirstResize).
void BM_FirstResizeAcrossTheSwitchToFrame(benchmark::State& state) {
  if (!HaveDisplay(state)) return;
  std::string dir = FreshDir();
  std::vector<double> firsts;
  int switches = 0;
  for (auto _ : state) {
    std::string error;
    const std::vector<double> shown = ResizesToFrame(dir, 1, switches, error);
    if (shown.empty()) {
      state.SkipWithError(error.c_str());
      break;
    }
    state.SetIterationTime(shown.front() / 1000);
    firsts.push_back(shown.front());
  }
  if (!firsts.empty()) {
    ReportResizes(state, firsts, switches);
    state.counters["first_ms"] = firsts.front();  // the process's first switch when the case runs alone
  }
  std::filesystem::remove_all(dir);
}

// One look of the window's change watch at an untouched board after a frame step, the work the idle loop does
// ten times a second (headless: no display needed).
void BM_ChangeWatchOnIdleBoard(benchmark::State& state) {
  std::string dir = FreshDir();
  std::string error;
  if (std::unique_ptr<engine::Runtime> game = GameOnFirstLevel(dir, error); !game) {
    state.SkipWithError(error.c_str());
  } else {
    engine::Runtime& runtime = *game;
    engine::sdl::ChangeWatch watch;
    const float pixelsPerUnit = 690.0f / 1920;
    watch.Changed(runtime, pixelsPerUnit);
    int changed = 0;
    for (auto _ : state) {
      state.PauseTiming();
      runtime.Step(0.1f);
      state.ResumeTiming();
      changed += watch.Changed(runtime, pixelsPerUnit);
    }
    state.counters["changed"] = benchmark::Counter(changed, benchmark::Counter::kAvgIterations);
    runtime.Shutdown();
  }
  std::filesystem::remove_all(dir);
}

}  // namespace

BENCHMARK(BM_ChangeWatchOnIdleBoard)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstFrameFirstRun)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FirstFrameLaterRun)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_IdleMenuCpu)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_IdleGameScreenCpu)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_IdleGameScreenCpuWide)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_ResizeAcrossTheSwitchToFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FirstResizeAcrossTheSwitchToFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

BENCHMARK_MAIN();

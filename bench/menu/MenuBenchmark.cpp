// The main menu: one difficulty tab selected (75 level files read once each, the best time from the same reads),
// the whole menu scene built and started, and the level library's check that comes before it at each start.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "../support/HeadlessGame.h"
#include "EmbeddedAssets.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Storage.h"
#include "levels/Config.h"
#include "levels/FileController.h"
#include "levels/LevelText.h"
#include "levels/TabButton.h"
#include "levels/TabGroup.h"
#include "levels/TabLevelScroll.h"
#include "scenes/Scenes.h"

namespace {

// A headless game, its menu open and started.
class OpenMenu : public HeadlessGame {
 public:
  // The level screen shown and its tabs started, as after the home screen's play button.
  void OpenLevels() {
    runtime().FindPath("Levels")->SetActive(true);
    runtime().Step();
  }
};

// Half the levels of EASY complete with a time, a few paused: the reads then find every key they look for.
void PlayHalfOfEasy() {
  for (int n = 1; n <= Config::totalLevels; ++n) {
    const std::string path = Config::LevelPath(EGameMode::EASY, n);
    levels::LevelState state{n,      1,    n > 37 && n <= 40 ? 1 : 0, n <= 37 ? 1 : 0, std::to_string(60 + n * 7.5),
                             "EASY", n % 3};
    engine::Files::WriteAllText(path, levels::BuildLevelText(state, Config::ReadGridData(path), nullptr));
  }
}

void BM_SelectTab(benchmark::State& state) {
  OpenMenu menu;
  if (state.range(0) == 1) PlayHalfOfEasy();
  menu.OpenLevels();
  auto& tab = menu.Get<TabButton>("Levels/Tabs/EASY");
  for (auto _ : state) tab.tabGroup->OnTabSelected(tab);
}
BENCHMARK(BM_SelectTab)->Arg(0)->Arg(1)->ArgName("played")->Unit(benchmark::kMillisecond);

// The panel's part of a selection (75 reads and 75 button set-ups, the best time included), against the best
// time alone as the win popup and the statistics read it (Config::BestTime: one or two readers per file).
void BM_SelectTabParts(benchmark::State& state) {
  OpenMenu menu;
  PlayHalfOfEasy();
  auto& panel = menu.Get<TabLevelScroll>("Levels/Panels/EASY");
  for (auto _ : state) {
    if (state.range(0) == 0) {
      benchmark::DoNotOptimize(panel.InitLevelList(EGameMode::EASY));
    } else {
      benchmark::DoNotOptimize(Config::BestTime(EGameMode::EASY));
    }
  }
}
BENCHMARK(BM_SelectTabParts)->Arg(0)->Arg(1)->ArgName("bestTime")->Unit(benchmark::kMillisecond);

std::size_t CountNodes(const engine::Node& node) {
  std::size_t count = 1;
  for (const auto& child : node.Children()) count += CountNodes(*child);
  return count;
}

// Coming back from a game: the menu scene torn down and built again, then its first frame (the start pass, in
// which the controller fills the coin label and the continue button reads the continue file).
void BM_BuildMainMenu(benchmark::State& state) {
  OpenMenu menu;
  for (auto _ : state) {
    menu.runtime().LoadSceneNow(scenes::kMainMenu);
    if (state.range(0) == 1) menu.runtime().Step();
  }
  state.counters["nodes"] = static_cast<double>(CountNodes(*menu.runtime().SceneRoot()));
}
BENCHMARK(BM_BuildMainMenu)->Arg(0)->Arg(1)->ArgName("firstFrame")->Unit(benchmark::kMillisecond);

// The level library's check as a later start runs it (once per runtime, so each round starts a runtime of its
// own, untimed): with the record of the last check, which leaves unchanged files unread, and without it, when
// all 300 files are read and checked and the record is written.
void BM_LibraryCheck(benchmark::State& state) {
  std::string dir = (std::filesystem::temp_directory_path() / "zindles-bench-XXXXXX").string();
  if (!::mkdtemp(dir.data())) throw std::runtime_error("can't make a temporary folder");
  engine::Log::SetEcho(false);
  engine::RuntimeOptions o;
  o.dataDir = dir;
  o.resources = EmbeddedAssets();
  {
    // The first start: the library copied and checked.
    engine::Runtime first(o);
    scenes::RegisterScenes(first);
    first.LoadSceneNow(scenes::kMainMenu);
    first.Shutdown();
  }
  const std::string record = dir + "/" + Config::kLibraryFolder + "/levels.checked";
  for (auto _ : state) {
    state.PauseTiming();
    if (state.range(0) == 0) std::filesystem::remove(record);
    auto runtime = std::make_unique<engine::Runtime>(o);
    {
      FileController files;
      files.dataPath = dir;
      state.ResumeTiming();
      files.CheckLibrary();
      state.PauseTiming();
    }
    runtime.reset();
    state.ResumeTiming();
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LibraryCheck)->Arg(0)->Arg(1)->ArgName("record")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

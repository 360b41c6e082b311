// What opening the level list costs: four readers on each of 75 level files plus the best time, on a real folder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "levels/Config.h"
#include "levels/LevelText.h"

namespace {

// A shipped-looking level with CR LF line ends; every third one complete, every fifth one paused.
std::string LevelText(int n) {
  const char* end = "\r\n";
  std::string text;
  text += "#levelNum:" + std::to_string(n) + end;
  text += std::string("#levelLock:1") + end;
  text += std::string("#levelPause:") + (n % 5 == 0 ? "1" : "0") + end;
  text += std::string("#complete:") + (n % 3 == 0 ? "1" : "0") + end;
  text += "#time:" + std::to_string(100 + n) + ".25" + end;
  text += std::string("#eGameMode:MEDIUM") + end + "#eGameType:NUMBER" + end + "#errors:0" + end;
  std::string unsolved = "#unsolved:", solved = "#solved:";
  for (int i = 0; i < kCellCount; ++i) {
    unsolved += std::to_string(i % 3 ? 0 : i % 9 + 1) + ",";
    solved += std::to_string(i % 9 + 1) + ",";
  }
  return text + unsolved + end + solved + end;
}

// A library folder of one difficulty with Config's paths pointing at it, removed at exit.
class TempLibrary {
 public:
  TempLibrary() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "zindles-bench-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) std::abort();
    root_ = tmpl;
    Config::SetPaths(root_);
    std::filesystem::create_directories(Config::datapath + "MEDIUM");
    for (int n = 1; n <= Config::totalLevels; ++n) std::ofstream(Path(n), std::ios::binary) << LevelText(n);
  }
  ~TempLibrary() { std::filesystem::remove_all(root_); }
  static std::string Path(int n) { return Config::LevelPath(EGameMode::MEDIUM, n); }

 private:
  std::string root_;
};

const TempLibrary& Library() {
  static TempLibrary library;
  return library;
}

void BM_LevelListOfOneDifficulty(benchmark::State& state) {
  Library();
  for (auto _ : state) {
    int unlocked = 0;
    float best = 0;
    for (int n = 1; n <= Config::totalLevels; ++n) {
      const std::string path = TempLibrary::Path(n);
      unlocked += Config::LevelLock(path);
      const bool complete = Config::LevelComplete(path);
      benchmark::DoNotOptimize(Config::LevelPause(path));
      benchmark::DoNotOptimize(Config::ReadGameTime(path));
      if (complete) {
        const float t = Config::ReadGameTime(path);
        if (best == 0 || t < best) best = t;
      }
    }
    benchmark::DoNotOptimize(unlocked);
    benchmark::DoNotOptimize(best);
  }
  state.SetItemsProcessed(state.iterations() * Config::totalLevels);
}
BENCHMARK(BM_LevelListOfOneDifficulty)->Unit(benchmark::kMicrosecond);

void BM_OneReaderOnOneFile(benchmark::State& state) {
  Library();
  const std::string path = TempLibrary::Path(7);
  for (auto _ : state) benchmark::DoNotOptimize(Config::ReadGameTime(path));
}
BENCHMARK(BM_OneReaderOnOneFile)->Unit(benchmark::kMicrosecond);

void BM_ScanTextInMemory(benchmark::State& state) {
  const std::string text = LevelText(7);
  for (auto _ : state) benchmark::DoNotOptimize(levels::LastValue(text, "#time"));
}
BENCHMARK(BM_ScanTextInMemory);

void BM_ReadBoard(benchmark::State& state) {
  Library();
  const std::string path = TempLibrary::Path(7);
  for (auto _ : state) benchmark::DoNotOptimize(Config::ReadGridData(path));
}
BENCHMARK(BM_ReadBoard)->Unit(benchmark::kMicrosecond);

// One of the two writes of leaving a game: the atomic replace syncs the file and its folder.
void BM_SaveBoardData(benchmark::State& state) {
  Library();
  const std::string path = TempLibrary::Path(8);
  const SudokuBoardData board = Config::ReadGridData(TempLibrary::Path(7));
  for (auto _ : state) benchmark::DoNotOptimize(Config::SaveBoardData(path, 8, 1, 1, 0, board, "MEDIUM", 0, nullptr));
}
BENCHMARK(BM_SaveBoardData)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

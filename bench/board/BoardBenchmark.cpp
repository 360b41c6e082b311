// The board in the real game scene: a number entry from the tap to the last recount, and the board's start.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "EmbeddedAssets.h"
#include "board/GameEvents.h"
#include "board/GridSquare.h"
#include "board/SudokuGrid.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "levels/Config.h"
#include "scenes/Scenes.h"

namespace {

// A headless game on a fresh data folder with level 1 of EASY open and its cells started.
class OpenGame {
 public:
  OpenGame() {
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
    Config::LoadGame(EGameMode::EASY, 1);
    for (int frame = 0; frame < 3; ++frame) runtime_->Step();
  }
  ~OpenGame() {
    runtime_->Shutdown();
    runtime_.reset();
    std::filesystem::remove_all(dir_);
  }
  engine::Runtime& runtime() { return *runtime_; }
  engine::Node& Node(const std::string& path) {
    engine::Node* n = runtime_->FindPath(path);
    if (!n) throw std::runtime_error("no node at " + path);
    return *n;
  }

 private:
  std::string dir_;
  std::unique_ptr<engine::Runtime> runtime_;
};

// Cell 40 of EASY 1 is empty and its solution is 6: the same correct entry again and again, so every
// iteration does the same work (notes cleared, digit shown, nine recounts of 81 cells, completion check).
void BM_NumberEntry(benchmark::State& state) {
  OpenGame game;
  game.runtime().TapNode(game.Node("Board/Cell40"));
  engine::Node& six = game.Node("Numbers/Number6");
  for (auto _ : state) {
    engine::TapResult r = game.runtime().TapNode(six);
    benchmark::DoNotOptimize(r.delivered);
  }
  if (game.Node("Board/Cell40").Get<GridSquare>()->GetSquareNumber() != 6) state.SkipWithError("entry did not land");
}
BENCHMARK(BM_NumberEntry);

// The same entry without the tap's hit testing: what the number button raises, as all 81 cells receive it.
void BM_NumberEntryRaiseOnly(benchmark::State& state) {
  OpenGame game;
  game.runtime().TapNode(game.Node("Board/Cell40"));
  for (auto _ : state) GameEvents::UpdateSquareNumberMethod(6);
}
BENCHMARK(BM_NumberEntryRaiseOnly);

// StartGame on the live board: 81 copies of the cell template placed, one level read, 81 loads each with a
// recount. With `withCellStart`, also the next frame, in which the 81 cells run their start step.
void BoardStart(benchmark::State& state, bool withCellStart) {
  OpenGame game;
  SudokuGrid& board = *SudokuGrid::Instance;
  for (auto _ : state) {
    state.PauseTiming();
    for (GridSquare* cell : board.grid_squares_) cell->node().Destroy();
    board.grid_squares_.clear();
    game.runtime().Step();
    state.ResumeTiming();
    board.StartGame();
    if (withCellStart) game.runtime().Step();
  }
  if (board.grid_squares_.size() != 81) state.SkipWithError("the board did not build 81 cells");
}
BENCHMARK_CAPTURE(BoardStart, BoardOnly, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BoardStart, WithCellStartStep, true)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// What the check of a pasted puzzle costs: reading its cells, counting its solutions and grading it, on the
// hardest of the shipped levels (by the grader's score); and the refusal of one with two solutions, which also
// looks for two cells that differ.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "levels/LevelText.h"
#include "levels/PuzzleCheck.h"
#include "solver/Grader.h"

namespace {

struct Hardest {
  std::string name;  // "EXPERT/12"
  std::array<int, kCellCount> givens{};
  int score = -1;
};

// Graded once, before any timing.
const Hardest& HardestShipped() {
  static const Hardest hardest = [] {
    Hardest best;
    for (const char* mode : {"EASY", "MEDIUM", "HARD", "EXPERT"}) {
      for (int n = 1;; ++n) {
        std::ifstream in(std::string(ZINDLES_SOURCE_DIR) + "/assets/LevelFiles/" + mode + "/" + std::to_string(n) +
                         ".txt");
        if (!in) break;
        std::stringstream text;
        text << in.rdbuf();
        const SudokuBoardData level = levels::ParseGrid(text.str());
        solver::Grid grid{};
        for (int i = 0; i < kCellCount; ++i) grid[i] = static_cast<std::uint8_t>(level.unsolved_data[i]);
        const int score = solver::Grade(grid).score;
        if (score > best.score) best = {std::string(mode) + "/" + std::to_string(n), level.unsolved_data, score};
      }
    }
    return best;
  }();
  return hardest;
}

// Nine lines of nine with "." for an empty cell, as a puzzle is pasted from a page.
std::string Pasted(const std::array<int, kCellCount>& givens) {
  std::string text;
  for (int i = 0; i < kCellCount; ++i) {
    text += givens[i] == 0 ? '.' : static_cast<char>('0' + givens[i]);
    if (i % 9 == 8) text += '\n';
  }
  return text;
}

void BM_CheckAndGradeHardestShippedLevel(benchmark::State& state) {
  const Hardest& hardest = HardestShipped();
  const std::string text = Pasted(hardest.givens);
  for (auto _ : state) {
    levels::PuzzleCheck check = levels::CheckPuzzle(text);
    if (check.fault != levels::PuzzleFault::None) state.SkipWithError("the hardest shipped level was refused");
    benchmark::DoNotOptimize(check);
  }
  state.SetLabel(hardest.name + " (score " + std::to_string(hardest.score) + ")");
}
BENCHMARK(BM_CheckAndGradeHardestShippedLevel)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly();

// The same level without its first given: more than one solution, and two cells that differ between two of them.
void BM_RefuseHardestShippedLevelWithAGivenLess(benchmark::State& state) {
  std::array<int, kCellCount> givens = HardestShipped().givens;
  for (int& v : givens)
    if (v != 0) {
      v = 0;
      break;
    }
  const std::string text = Pasted(givens);
  for (auto _ : state) {
    levels::PuzzleCheck check = levels::CheckPuzzle(text);
    benchmark::DoNotOptimize(check);
  }
  state.SetLabel(levels::CheckPuzzle(text).fault == levels::PuzzleFault::Several ? "two solutions" : "one solution");
}
BENCHMARK(BM_RefuseHardestShippedLevelWithAGivenLess)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly();

}  // namespace

BENCHMARK_MAIN();

// Explanations on the hardest shipped Expert level, and filling every cell's notes.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "board/BoardState.h"
#include "solver/Explainer.h"
#include "solver/Solver.h"

namespace {

struct Level {
  solver::Grid puzzle;
  solver::Grid solution;
};

std::string Value(const std::string& text, const std::string& key) {
  const std::size_t at = text.find(key);
  if (at == std::string::npos) throw std::runtime_error("no " + key);
  const std::size_t from = at + key.size();
  return text.substr(from, text.find('\r', from) - from);
}

// The shipped set is ordered easiest first: the last Expert level grades hardest.
Level Hardest() {
  std::ifstream in(std::string(ZINDLES_ASSETS_DIR) + "/LevelFiles/EXPERT/75.txt", std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const auto puzzle = solver::ParseGrid(Value(text, "#unsolved:"));
  const auto solution = solver::ParseGrid(Value(text, "#solved:"));
  if (!puzzle || !solution) throw std::runtime_error("EXPERT/75.txt does not read");
  return {*puzzle, *solution};
}

// Argument 0: the level as it opens; 1: the board where singles run out, so the next step needs the rest of the
// grader's list.
void BM_ExplainNext(benchmark::State& state) {
  const Level level = Hardest();
  const solver::Grid board =
      state.range(0) == 0 ? level.puzzle : solver::Grade(level.puzzle, solver::Difficulty::Easy).grid;
  for (auto _ : state) benchmark::DoNotOptimize(solver::ExplainNext(board, level.solution));
}
BENCHMARK(BM_ExplainNext)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A hint's explanation, the slowest cell of the level where singles run out (each cell timed once first).
void BM_ExplainSlowestCell(benchmark::State& state) {
  const Level level = Hardest();
  const solver::Grid board = solver::Grade(level.puzzle, solver::Difficulty::Easy).grid;
  int slowest = -1;
  double worst = 0;
  for (int cell = 0; cell < solver::kCells; ++cell) {
    if (board[cell] != 0) continue;
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(solver::ExplainCell(board, level.solution, cell));
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (took > worst) worst = took, slowest = cell;
  }
  for (auto _ : state) benchmark::DoNotOptimize(solver::ExplainCell(board, level.solution, slowest));
  state.counters["cell"] = slowest;
}
BENCHMARK(BM_ExplainSlowestCell)->Unit(benchmark::kMicrosecond);

// Every empty cell's notes from the digits, on the level as it opens (the most empty cells).
void BM_FillNotes(benchmark::State& state) {
  const Level level = Hardest();
  std::array<int, board::kCells> digits{}, solution{};
  for (int i = 0; i < board::kCells; ++i) digits[i] = level.puzzle[i], solution[i] = level.solution[i];
  const board::BoardState start = board::FromLevel(digits, solution);
  for (auto _ : state) {
    board::BoardState s = start;
    benchmark::DoNotOptimize(board::Apply(s, board::Move::FillNotes()));
  }
}
BENCHMARK(BM_FillNotes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// Generating the shipped level set, and the solver and grader calls that dominate it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <set>
#include <thread>

#include "levelgen/Generator.h"
#include "solver/Solver.h"

namespace levelgen {
namespace {

// The set levelgen writes: 75 levels of each difficulty. Argument: threads (0 = one per hardware thread).
void BM_GenerateLevelSet(benchmark::State& state) {
  unsigned threads = static_cast<unsigned>(state.range(0));
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  for (auto _ : state) benchmark::DoNotOptimize(GenerateLevelSet(kDefaultSeed, kLevelsPerDifficulty, threads));
  state.counters["levels"] = 4 * kLevelsPerDifficulty;
}
BENCHMARK(BM_GenerateLevelSet)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// 75 levels of one difficulty on one thread: where the time goes.
void BM_GenerateOneDifficulty(benchmark::State& state) {
  const Difficulty d = static_cast<Difficulty>(state.range(0));
  for (auto _ : state) {
    std::set<Grid> taken;
    benchmark::DoNotOptimize(GenerateLevels(d, kLevelsPerDifficulty, kDefaultSeed, 1, taken));
  }
}
BENCHMARK(BM_GenerateOneDifficulty)->DenseRange(1, 4)->Unit(benchmark::kMillisecond)->Iterations(3);

// A 24-given puzzle: the uniqueness check run once per removed given.
const Grid kSparse = *ParseGrid("9......4...5..1..3.27.6........1...5..29..1..68.........97.54....4.......7.6.29..");

void BM_CountSolutions(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(CountSolutions(kSparse, 2));
}
BENCHMARK(BM_CountSolutions)->Unit(benchmark::kMicrosecond);

void BM_GradeExpert(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Grade(kSparse));
}
BENCHMARK(BM_GradeExpert)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace levelgen

BENCHMARK_MAIN();

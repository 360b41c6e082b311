// Digging puzzles out of random grids, and gathering them into ordered level sets on several threads.
#include "levelgen/Generator.h"

#include <algorithm>
#include <atomic>
#include <numeric>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>

#include "solver/Random.h"
#include "solver/Solver.h"

namespace levelgen {
namespace {

Difficulty Below(Difficulty d) { return static_cast<Difficulty>(static_cast<int>(d) - 1); }

// The hardest difficulty to hit (HARD) keeps about one candidate in ten; running out of this budget means the
// generator or the grader is broken, not unlucky.
int CandidateBudget(int count) { return 100 * count + 1000; }

}  // namespace

GivenRange GivensFor(Difficulty difficulty) {
  switch (difficulty) {
    case Difficulty::Easy: return {36, 40};
    case Difficulty::Medium: return {30, 34};
    case Difficulty::Hard: return {26, 30};
    case Difficulty::Expert: return {22, 27};
  }
  return {22, 27};
}

std::optional<Level> MakeLevel(Difficulty target, std::uint64_t seed) {
  Rng rng(seed);
  const GivenRange range = GivensFor(target);
  Level level;
  level.solution = RandomSolution(rng);
  Grid& puzzle = level.puzzle;
  puzzle = level.solution;

  std::array<int, kCells> order;
  std::iota(order.begin(), order.end(), 0);
  rng.Shuffle(std::span<int>(order));
  const int wanted = rng.Between(range.lo, range.hi);
  // Easy puzzles are dug straight down to their size. The others are dug until no given can go, then get
  // givens back one at a time as long as the puzzle stays at least as hard as wanted.
  const int digTo = target == Difficulty::Easy ? wanted : 0;
  int givens = kCells;
  std::vector<int> removed;
  for (int cell : order) {
    if (givens == digTo) break;
    puzzle[cell] = 0;
    if (CountSolutions(puzzle, 2) == 1) {
      --givens;
      removed.push_back(cell);
    } else {
      puzzle[cell] = level.solution[cell];
    }
  }
  if (givens > range.hi) return std::nullopt;

  if (target != Difficulty::Easy) {
    if (Grade(puzzle, Below(target)).solved) return std::nullopt;
    rng.Shuffle(std::span<int>(removed));
    for (int cell : removed) {
      if (givens >= wanted) break;
      puzzle[cell] = level.solution[cell];
      if (Grade(puzzle, Below(target)).solved)
        puzzle[cell] = 0;
      else
        ++givens;
    }
    if (givens < range.lo) return std::nullopt;
  }

  level.givens = givens;
  level.grade = Grade(puzzle, target);
  if (!level.grade.solved && target != Difficulty::Expert) return std::nullopt;
  if (level.grade.difficulty != target) return std::nullopt;
  return level;
}

std::vector<Level> GenerateLevels(Difficulty target, int count, std::uint64_t seed, unsigned threads,
                                  std::set<Grid>& taken) {
  threads = std::max(1u, threads);
  const int batch = static_cast<int>(std::max(16u, threads * 4));
  const std::uint64_t stream = static_cast<std::uint64_t>(target) << 32;
  std::vector<Level> levels;
  std::vector<std::optional<Level>> results(batch);
  for (int first = 0; static_cast<int>(levels.size()) < count; first += batch) {
    if (first >= CandidateBudget(count))
      throw std::runtime_error("level generator: too few puzzles of difficulty " +
                               std::to_string(static_cast<int>(target)) + " among " + std::to_string(first));
    std::atomic<int> next{0};
    auto work = [&] {
      for (int i = next++; i < batch; i = next++) results[i] = MakeLevel(target, MixSeed(seed, stream + first + i));
    };
    std::vector<std::thread> helpers;
    for (unsigned t = 1; t < threads; ++t) helpers.emplace_back(work);
    work();
    for (std::thread& h : helpers) h.join();
    for (std::optional<Level>& r : results) {
      if (static_cast<int>(levels.size()) == count) break;
      if (r && taken.insert(r->puzzle).second) levels.push_back(std::move(*r));
    }
  }
  std::sort(levels.begin(), levels.end(), [](const Level& a, const Level& b) {
    return std::tie(a.grade.score, b.givens, a.puzzle) < std::tie(b.grade.score, a.givens, b.puzzle);
  });
  return levels;
}

LevelSet GenerateLevelSet(std::uint64_t seed, int perDifficulty, unsigned threads) {
  LevelSet set;
  std::set<Grid> taken;
  for (int d = 0; d < 4; ++d)
    set[d] = GenerateLevels(static_cast<Difficulty>(d + 1), perDifficulty, seed, threads, taken);
  return set;
}

}  // namespace levelgen

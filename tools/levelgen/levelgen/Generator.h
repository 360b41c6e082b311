// The level generator: random complete grids, givens taken away while the solution stays unique, then graded
// and kept when the puzzle needs exactly the wanted difficulty.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "solver/Grader.h"
#include "solver/Grid.h"

namespace levelgen {

// The generator works in the solver's terms: its grids, difficulties and grades.
using namespace solver;

constexpr std::uint64_t kDefaultSeed = 20251223;
constexpr int kLevelsPerDifficulty = 75;

struct GivenRange {
  int lo;
  int hi;
};
// Fewer givens for the harder difficulties.
GivenRange GivensFor(Difficulty difficulty);

struct Level {
  Grid puzzle{};
  Grid solution{};
  int givens = 0;
  GradeResult grade;
};

// One attempt from one seed: a level of `target` difficulty, or nothing when this seed does not give one.
std::optional<Level> MakeLevel(Difficulty target, std::uint64_t seed);

// `count` levels of `target`, easiest first (by score, then fewer givens later), none sharing its givens with
// another or with `taken`, which gains the new ones. Candidate n always comes from the same seed and candidates
// are taken in order of n, so the result does not depend on `threads`.
std::vector<Level> GenerateLevels(Difficulty target, int count, std::uint64_t seed, unsigned threads,
                                  std::set<Grid>& taken);

// Index 0 is Easy, 3 is Expert.
using LevelSet = std::array<std::vector<Level>, 4>;
LevelSet GenerateLevelSet(std::uint64_t seed, int perDifficulty, unsigned threads);

}  // namespace levelgen

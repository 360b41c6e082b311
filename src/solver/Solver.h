// The exhaustive solver: counts solutions up to a limit and fills random complete grids.
#pragma once

#include <optional>

#include "solver/Grid.h"
#include "solver/Random.h"

namespace solver {

// Number of solutions of `puzzle`, counting stops at `limit` (2 is enough to tell unique from not).
// Givens that clash count as no solution.
int CountSolutions(const Grid& puzzle, int limit = 2);

// The first solution found, if any.
std::optional<Grid> Solve(const Grid& puzzle);

// A complete valid grid drawn from `rng`.
Grid RandomSolution(Rng& rng);

}  // namespace solver

// The step behind a digit, and the next logical step anywhere, on a board as the player has it.
//
// Candidates come from the digits on the board alone: the player's notes may be wrong or missing, so they are
// never read. A digit that is not its cell's solution is left out of the reasoning (it would make any step
// unsound) and its cell is never placed in, taken from or used as proof, so no step points at it; the
// explanation only says that the board holds one.
#pragma once

#include "solver/Grader.h"
#include "solver/Grid.h"

namespace solver {

struct Explanation {
  // A digit on the board is not its cell's solution (the cell asked about does not count).
  bool wrongDigit = false;
  // False when no technique finds a step, or nothing is left to place.
  bool found = false;
  Step step;
  // The step places the cell asked about: as a single itself, or through the single it leaves there. False for
  // a step that only leads towards it, and for the next step anywhere.
  bool placesTarget = false;
  // When a step that removes candidates places the target, the single that then places it (NakedSingle, or a
  // hidden single in `thenHouse`).
  Technique then = Technique::NakedSingle;
  int thenHouse = -1;
  // The digit of the cell asked about (0 for the next step anywhere).
  int targetDigit = 0;
};

// Why `cell` holds its solution, from `digits` with the cell itself counted as empty: a single that places it;
// failing that, the simplest step that leaves a single there; failing that, the simplest step that narrows it
// down (places a digit among its peers, takes candidates from it or its digit from one of its houses); failing
// that, the next step anywhere. The steps before the last are only sought among the techniques no harder than
// the next step's: the board needs those anyway.
Explanation ExplainCell(const Grid& digits, const Grid& solution, int cell);

// The simplest step anywhere on the board, as the grader would take it next.
Explanation ExplainNext(const Grid& digits, const Grid& solution);

}  // namespace solver

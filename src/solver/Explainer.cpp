// Explanations: a candidate board of the right digits, and the grader's techniques searched in their order.
#include "solver/Explainer.h"

#include <bit>

namespace solver {
namespace {

struct Setup {
  CandidateBoard board;
  StepRules rules;
  bool wrongDigit = false;
};

// The right digits placed; the cells holding a wrong one are left empty and untouchable. `skip` is read as empty.
Setup Prepare(const Grid& digits, const Grid& solution, int skip) {
  Setup s;
  for (int cell = 0; cell < kCells; ++cell) {
    const int d = digits[cell];
    if (d == 0 || cell == skip) continue;
    if (d != solution[cell]) {
      s.wrongDigit = true;
      s.rules.untouchable[cell] = true;
      continue;
    }
    s.board.Place(cell, d);
  }
  return s;
}

// The simplest technique up to `last` with a step the rules take, with that step.
bool FirstStep(const Setup& s, const StepRules& rules, Explanation& out, int last = kTechniqueCount - 1) {
  for (int t = 0; t <= last; ++t) {
    CandidateBoard copy = s.board;
    if (Apply(static_cast<Technique>(t), copy, out.step, &rules)) return out.found = true;
  }
  return false;
}

// The single that places `digit` in `cell` on `board`, if there is one: a hidden single in a block, then in a
// line, then a naked single, as the grader tries them.
bool SingleFor(const CandidateBoard& board, int cell, int digit, Technique& technique, int& house) {
  if (!board.Has(cell, digit)) return false;
  const auto& units = kGeometry.unitsOf[cell];
  for (int i : {2, 0, 1})
    if (std::popcount(static_cast<unsigned>(board.Positions(units[i], digit))) == 1) {
      technique = i == 2 ? Technique::HiddenSingleBlock : Technique::HiddenSingleLine;
      house = units[i];
      return true;
    }
  if (board.candidates(cell) == Bit(digit)) {
    technique = Technique::NakedSingle;
    house = -1;
    return true;
  }
  return false;
}

}  // namespace

Explanation ExplainCell(const Grid& digits, const Grid& solution, int cell) {
  Explanation out;
  if (cell < 0 || cell >= kCells || solution[cell] < 1 || solution[cell] > 9) return out;
  const int digit = solution[cell];
  const Setup s = Prepare(digits, solution, cell);
  out.wrongDigit = s.wrongDigit;
  out.targetDigit = digit;
  if (!s.board.ok() || !s.board.Has(cell, digit)) return out;

  // A single that places the cell itself.
  StepRules rules = s.rules;
  rules.accept = [cell](const Step& step) { return step.cell == cell; };
  if (FirstStep(s, rules, out, static_cast<int>(Technique::NakedSingle))) {
    out.placesTarget = true;
    return out;
  }
  // Nothing harder than the board needs anyway: the technique of the next step anywhere bounds the rest, so an
  // easy board is never explained with a chain.
  Explanation next;
  if (!FirstStep(s, s.rules, next)) return out;
  const int needed = static_cast<int>(next.step.technique);
  // A step whose removals leave a single there.
  rules.accept = [&](const Step& step) {
    if (step.cell >= 0) return false;
    CandidateBoard after = s.board;
    for (const auto& [at, removed] : step.removed) after.Eliminate(at, removed);
    return SingleFor(after, cell, digit, out.then, out.thenHouse);
  };
  if (FirstStep(s, rules, out, needed)) {
    out.placesTarget = true;
    return out;
  }
  // A step that narrows the cell down: a digit placed among its peers, candidates taken from it, or its digit
  // taken from a cell that shares a house with it.
  rules.accept = [&](const Step& step) {
    if (step.cell >= 0) return Sees(step.cell, cell);
    for (const auto& [at, removed] : step.removed) {
      if (at == cell) return true;
      if ((removed & Bit(digit)) && Sees(at, cell)) return true;
    }
    return false;
  };
  if (FirstStep(s, rules, out, needed)) return out;
  out.found = true;
  out.step = next.step;
  return out;
}

Explanation ExplainNext(const Grid& digits, const Grid& solution) {
  Explanation out;
  const Setup s = Prepare(digits, solution, -1);
  out.wrongDigit = s.wrongDigit;
  if (!s.board.ok()) return out;
  FirstStep(s, s.rules, out);
  return out;
}

}  // namespace solver

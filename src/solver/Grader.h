// The grader: solves a puzzle as a person would, always with the simplest technique that makes progress, and
// reports the hardest technique it needed and a score that orders puzzles of one difficulty.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "solver/Grid.h"

namespace solver {

enum class Difficulty : std::uint8_t { Easy = 1, Medium = 2, Hard = 3, Expert = 4 };

// In the order the grader tries them, which is also the order of their cost.
enum class Technique : std::uint8_t {
  HiddenSingleBlock,
  HiddenSingleLine,
  NakedSingle,
  Pointing,
  Claiming,
  NakedPair,
  HiddenPair,
  NakedTriple,
  HiddenTriple,
  XWing,
  XYWing,
  XYZWing,
  Swordfish,
  NakedQuad,
  HiddenQuad,
  SimpleColouring,
  XChain,
  ForcingChain,
};
constexpr int kTechniqueCount = static_cast<int>(Technique::ForcingChain) + 1;

struct TechniqueInfo {
  std::string_view name;
  Difficulty difficulty;
  int cost;  // added to the score at every use
};
const TechniqueInfo& Describe(Technique technique);

// Added once when the grader's strongest techniques cannot finish the board.
constexpr int kUnfinishedCost = 1000;

// A board in progress: placed digits and the pencil marks of the empty cells.
class CandidateBoard {
 public:
  // No digits placed; every cell has every candidate. Tests narrow it down to the pattern they need.
  CandidateBoard();
  // The givens placed and the candidates of every other cell computed; ok() is false when the givens clash.
  explicit CandidateBoard(const Grid& puzzle);

  bool ok() const { return ok_; }
  int value(int cell) const { return value_[cell]; }
  Mask candidates(int cell) const { return candidates_[cell]; }
  bool Has(int cell, int digit) const { return (candidates_[cell] & Bit(digit)) != 0; }
  // Which of the nine cells of `unit` still have `digit` as a candidate.
  Mask Positions(int unit, int digit) const;

  // Places `digit` and removes it from the candidates of the cell's peers.
  void Place(int cell, int digit);
  // True when at least one of `digits` was a candidate of the cell.
  bool Eliminate(int cell, Mask digits);
  void SetCandidates(int cell, Mask digits) { candidates_[cell] = digits; }

  bool Solved() const;
  // An empty cell without candidates, or a unit where some digit can no longer go.
  bool Broken() const;
  Grid ToGrid() const { return value_; }

 private:
  Grid value_{};
  std::array<Mask, kCells> candidates_{};
  bool ok_ = true;
};

// One use of `technique` (the first instance found); true when it placed a digit or removed a candidate.
bool Apply(Technique technique, CandidateBoard& board);

struct GradeResult {
  bool solved = false;  // the techniques up to the ceiling finished the board
  // The difficulty of the hardest technique used. When the board was not finished, the difficulty above the
  // ceiling: at least that much is needed (Expert when even the strongest techniques could not finish it).
  Difficulty difficulty = Difficulty::Easy;
  int score = 0;
  std::array<int, kTechniqueCount> uses{};
  Grid grid{};  // the board as far as the grader got
};

// `ceiling` limits the techniques to those of that difficulty and below; asking whether a puzzle falls to the
// easier tiers is much cheaper than a full grade.
GradeResult Grade(const Grid& puzzle, Difficulty ceiling = Difficulty::Expert);

}  // namespace solver

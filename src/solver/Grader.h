// The grader: solves a puzzle as a person would, always with the simplest technique that makes progress, and
// reports the hardest technique it needed and a score that orders puzzles of one difficulty.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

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

// One use of a technique, told the way a player checks it: what it places or removes, and where to look.
struct Step {
  Technique technique = Technique::HiddenSingleBlock;
  // A placing step's cell and digit (-1 and 0 for a step that only removes candidates).
  int cell = -1;
  int digit = 0;
  // The digits the pattern is about: a pair's two, the digit of a fish or a chain, the z of a wing.
  Mask digits = 0;
  // The units the pattern lies in (0-8 rows, 9-17 columns, 18-26 blocks), the main one first.
  std::vector<int> houses;
  // The cells whose digits or candidates prove the step, in index order: for a single, the placed digits that
  // rule out the other places or digits; for a pattern, its cells.
  std::vector<int> proving;
  // The candidates the step takes away, by cell in index order.
  std::vector<std::pair<int, Mask>> removed;
};

// What a search for a step may use. A step that would place in, remove from or rest on an untouchable cell is
// passed over (its removals from such a cell are left out), and `accept` has the last word on every step found:
// a refused one is passed over too, and the search goes on to the technique's next instance.
struct StepRules {
  std::array<bool, kCells> untouchable{};
  std::function<bool(const Step&)> accept;
};

// Like Apply, and tells the step taken in `step`. Without rules it takes the same step as Apply.
bool Apply(Technique technique, CandidateBoard& board, Step& step, const StepRules* rules = nullptr);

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

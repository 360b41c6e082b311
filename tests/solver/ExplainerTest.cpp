// Explanations on whole boards: the step each position needs, sound steps for every cell, and wrong digits that
// stay out of every step.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "solver/Explainer.h"
#include "solver/Solver.h"

namespace solver {
namespace {

constexpr int At(int row, int col) { return row * 9 + col; }
constexpr int Row(int r) { return r; }
constexpr int Block(int b) { return 18 + b; }

constexpr const char* kEasy = "....871.9241....8.98.51..6.39..78.525.4.....8......3..8.26.3..116..958.44598.16..";
constexpr const char* kMedium = ".......49...4.8....45973.....1.....2...2817952975.4..34..3.72..3...429.7.12......";
constexpr const char* kHard = "...7..1...7..63.9..25.......8.6.7..91..3.9....3.8..21.96.17..5........7874..8.9..";
constexpr const char* kExpert = "..38..2.928.....57.....36.......4.92....69..3.7..8...68..2.74..76.......1...3....";
constexpr const char* kForcing = "9......4...5..1..3.27.6........1...5..29..1..68.........97.54....4.......7.6.29..";

struct Position {
  Grid digits;
  Grid solution;
};

// The puzzle, or the board where singles run out on it.
Position Load(const char* puzzle, bool afterSingles) {
  const Grid givens = *ParseGrid(puzzle);
  return {afterSingles ? Grade(givens, Difficulty::Easy).grid : givens, *Solve(givens)};
}

using Removal = std::pair<int, int>;  // cell, digit

std::vector<Removal> Removals(const Step& step) {
  std::vector<Removal> out;
  for (const auto& [cell, digits] : step.removed)
    for (int d = 1; d <= 9; ++d)
      if (digits & Bit(d)) out.push_back({cell, d});
  return out;
}

// The first steps of the grader's own puzzles, checked by hand on the pencil marks of the digits (the easy one:
// the 5s of r3c4, r5c1 and r9c2 leave r1c3 the only place for a 5 in the top left block; the others as the
// grader's tests describe them).
struct NextCase {
  const char* name;
  const char* puzzle;
  bool afterSingles;
  Technique technique;
  int cell;  // a placing step's cell, or -1
  std::vector<int> houses;
  std::vector<int> proving;
  std::vector<Removal> removed;
};
void PrintTo(const NextCase& c, std::ostream* os) { *os << c.name; }

class ExplainNextTest : public testing::TestWithParam<NextCase> {};

TEST_P(ExplainNextTest, FindsTheSimplestStepWithItsProof) {
  const NextCase& c = GetParam();
  const Position p = Load(c.puzzle, c.afterSingles);
  const Explanation e = ExplainNext(p.digits, p.solution);
  ASSERT_TRUE(e.found);
  EXPECT_FALSE(e.wrongDigit);
  EXPECT_EQ(e.step.technique, c.technique);
  EXPECT_EQ(e.step.cell, c.cell);
  if (c.cell >= 0) {
    EXPECT_EQ(e.step.digit, p.solution[c.cell]);
  }
  EXPECT_EQ(e.step.houses, c.houses);
  EXPECT_EQ(e.step.proving, c.proving);
  EXPECT_EQ(Removals(e.step), c.removed);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, ExplainNextTest,
    testing::Values(
        NextCase{"HiddenSingleInABlock",
                 kEasy,
                 false,
                 Technique::HiddenSingleBlock,
                 At(0, 2),
                 {Block(0)},
                 {At(2, 3), At(4, 0), At(8, 1)},
                 {}},
        NextCase{"Pointing",
                 kMedium,
                 true,
                 Technique::Pointing,
                 -1,
                 {Block(1), Row(0)},
                 {At(0, 3), At(0, 5)},
                 {{At(0, 2), 6}, {At(0, 6), 6}}},
        NextCase{"XYWing", kHard, true, Technique::XYWing, -1, {}, {At(1, 6), At(2, 7), At(7, 6)}, {{At(8, 7), 6}}},
        NextCase{"SimpleColouring",
                 kExpert,
                 true,
                 Technique::SimpleColouring,
                 -1,
                 {},
                 {At(1, 2), At(2, 1), At(2, 3), At(3, 1), At(3, 4), At(4, 3), At(4, 6), At(5, 2), At(5, 6)},
                 {{At(1, 2), 1}, {At(2, 3), 1}, {At(3, 1), 1}, {At(4, 3), 1}, {At(5, 6), 1}}}),
    [](const testing::TestParamInfo<NextCase>& info) { return std::string(info.param.name); });

// Every empty cell of each puzzle, at its start and where singles run out: the step is sound (a placed digit is
// the solution's, no removed candidate is), a single's proof is complete, and a step said to place the cell
// does place it.
TEST(ExplainCellTest, EveryCellGetsASoundStepWithACompleteProof) {
  for (const char* puzzle : {kEasy, kMedium, kHard, kExpert, kForcing})
    for (bool afterSingles : {false, true}) {
      const Position p = Load(puzzle, afterSingles);
      for (int cell = 0; cell < kCells; ++cell) {
        if (p.digits[cell] != 0) continue;
        SCOPED_TRACE(std::string(puzzle) + " cell " + std::to_string(cell));
        const Explanation e = ExplainCell(p.digits, p.solution, cell);
        ASSERT_TRUE(e.found);
        const Step& s = e.step;
        if (s.cell >= 0) {
          EXPECT_EQ(s.digit, p.solution[s.cell]);
        }
        for (const auto& [at, digit] : Removals(s)) EXPECT_NE(digit, p.solution[at]) << "removed from " << at;
        if (e.placesTarget && s.cell >= 0) {
          EXPECT_EQ(s.cell, cell);
        }
        if (e.placesTarget && s.cell < 0) {
          EXPECT_FALSE(s.removed.empty());
        }
        if (s.technique == Technique::NakedSingle) {
          Mask seen = Bit(s.digit);
          for (int prover : s.proving) seen |= Bit(p.digits[prover]);
          EXPECT_EQ(seen, kAllDigits);
        } else if (s.cell >= 0) {
          ASSERT_EQ(s.houses.size(), 1u);
          for (int other : kGeometry.units[s.houses[0]]) {
            if (other == s.cell || p.digits[other] != 0) continue;
            EXPECT_TRUE(std::any_of(s.proving.begin(), s.proving.end(),
                                    [&](int prover) { return p.digits[prover] == s.digit && Sees(prover, other); }))
                << "nothing rules out " << other;
          }
        }
      }
    }
}

TEST(ExplainCellTest, PrefersTheSingleOfTheCellAskedAbout) {
  const Position p = Load(kMedium, true);
  // Singles have run out: each cell needs a step beyond them, and one that then places it comes first.
  int placed = 0;
  for (int cell = 0; cell < kCells; ++cell) {
    if (p.digits[cell] != 0) continue;
    const Explanation e = ExplainCell(p.digits, p.solution, cell);
    if (!e.placesTarget) continue;
    ++placed;
    EXPECT_LT(e.step.cell, 0);
    if (e.then != Technique::NakedSingle) {
      ASSERT_GE(e.thenHouse, 0);
      EXPECT_NE(std::find(kGeometry.unitsOf[cell].begin(), kGeometry.unitsOf[cell].end(), e.thenHouse),
                kGeometry.unitsOf[cell].end());
    }
  }
  EXPECT_GT(placed, 0);
  // On the puzzle itself the top left block's 5 is a single of its own.
  const Position start = Load(kEasy, false);
  const Explanation e = ExplainCell(start.digits, start.solution, At(0, 2));
  EXPECT_TRUE(e.placesTarget);
  EXPECT_EQ(e.step.technique, Technique::HiddenSingleBlock);
  EXPECT_EQ(e.step.cell, At(0, 2));
}

TEST(ExplainCellTest, AnEasyBoardIsExplainedWithSinglesOnly) {
  // R5C5 of the easy puzzle is no single yet: a step towards it, never a chain that happens to place it.
  const Position p = Load(kEasy, false);
  for (int cell = 0; cell < kCells; ++cell) {
    if (p.digits[cell] != 0) continue;
    const Explanation e = ExplainCell(p.digits, p.solution, cell);
    ASSERT_TRUE(e.found);
    EXPECT_LE(static_cast<int>(e.step.technique), static_cast<int>(Technique::NakedSingle)) << "cell " << cell;
  }
  const Explanation e = ExplainCell(p.digits, p.solution, At(4, 4));
  EXPECT_FALSE(e.placesTarget);
  EXPECT_TRUE(Sees(e.step.cell, At(4, 4)));
}

TEST(ExplainWrongDigitTest, SaysSoAndKeepsTheCellOutOfEveryStep) {
  Position p = Load(kEasy, false);
  // r1c3 is the first single; with a wrong 6 in it, no step may name it, and the 6 proves nothing.
  p.digits[At(0, 2)] = 6;
  ASSERT_NE(p.solution[At(0, 2)], 6);
  const Explanation next = ExplainNext(p.digits, p.solution);
  EXPECT_TRUE(next.wrongDigit);
  ASSERT_TRUE(next.found);
  EXPECT_NE(next.step.cell, At(0, 2));
  EXPECT_EQ(next.step.digit, p.solution[next.step.cell]);
  EXPECT_EQ(std::count(next.step.proving.begin(), next.step.proving.end(), At(0, 2)), 0);
  for (const auto& [at, digits] : next.step.removed) EXPECT_NE(at, At(0, 2));

  // Asked about the wrong cell itself, the explanation is of its own digit; another wrong one is told of.
  const Explanation own = ExplainCell(p.digits, p.solution, At(0, 2));
  EXPECT_FALSE(own.wrongDigit);
  EXPECT_EQ(own.step.cell, At(0, 2));
  p.digits[At(0, 0)] = p.solution[At(0, 1)];
  EXPECT_TRUE(ExplainCell(p.digits, p.solution, At(0, 2)).wrongDigit);
}

TEST(ExplainNextTest, FindsNothingOnAFullBoardOrWhereOnlyAWrongDigitIsLeft) {
  const Position p = Load(kEasy, false);
  EXPECT_FALSE(ExplainNext(p.solution, p.solution).found);
  Grid wrong = p.solution;
  wrong[At(4, 4)] = static_cast<std::uint8_t>(p.solution[At(4, 4)] % 9 + 1);
  const Explanation e = ExplainNext(wrong, p.solution);
  EXPECT_FALSE(e.found);
  EXPECT_TRUE(e.wrongDigit);
}

}  // namespace
}  // namespace solver

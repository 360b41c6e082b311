// The exhaustive solver: how many solutions it counts, and what it fills in; the random source it fills from.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "solver/Solver.h"

namespace solver {
namespace {

// A valid complete grid: each row is the previous one shifted by three, and by one more at every band.
Grid ShiftedGrid() {
  Grid g{};
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c) g[r * 9 + c] = static_cast<std::uint8_t>(((r % 3) * 3 + r / 3 + c) % 9 + 1);
  return g;
}

// 24 givens, one solution; the grader needs a forcing chain for it.
constexpr const char* kSparsePuzzle =
    "9......4...5..1..3.27.6........1...5..29..1..68.........97.54....4.......7.6.29..";

Grid Blanked(Grid g, bool (*blank)(int cell, int digit)) {
  for (int cell = 0; cell < kCells; ++cell)
    if (blank(cell, g[cell])) g[cell] = 0;
  return g;
}

// Row 0 holds 1–8 and column 8 already has its 9, so the last cell of row 0 has no candidate.
Grid CellWithoutCandidate() {
  Grid g{};
  for (int c = 0; c < 8; ++c) g[c] = static_cast<std::uint8_t>(c + 1);
  g[80] = 9;
  return g;
}

Grid GivensClash() {
  Grid g{};
  g[0] = 5, g[8] = 5;
  return g;
}

struct CountCase {
  const char* name;
  Grid puzzle;
  int limit;
  int expected;
};
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class CountSolutionsTest : public testing::TestWithParam<CountCase> {};

TEST_P(CountSolutionsTest, CountsUpToTheLimit) {
  EXPECT_EQ(CountSolutions(GetParam().puzzle, GetParam().limit), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Puzzles, CountSolutionsTest,
    testing::Values(
        CountCase{"CompleteGrid", ShiftedGrid(), 2, 1},
        // Every blank is the only one in its row.
        CountCase{"DiagonalBlanked", Blanked(ShiftedGrid(), [](int cell, int) { return cell % 10 == 0; }), 2, 1},
        CountCase{"SparsePuzzle", *ParseGrid(kSparsePuzzle), 2, 1},
        // Swapping every 1 with every 2 gives a second solution.
        CountCase{"OnesAndTwosBlanked", Blanked(ShiftedGrid(), [](int, int digit) { return digit <= 2; }), 2, 2},
        CountCase{"EmptyGridStopsAtLimit", Grid{}, 5, 5}, CountCase{"GivensClash", GivensClash(), 2, 0},
        CountCase{"CellWithoutCandidate", CellWithoutCandidate(), 2, 0}),
    [](const testing::TestParamInfo<CountCase>& info) { return info.param.name; });

TEST(SolveTest, FillsAValidSolutionThatKeepsTheGivens) {
  const Grid puzzle = *ParseGrid(kSparsePuzzle);
  const std::optional<Grid> solution = Solve(puzzle);
  ASSERT_TRUE(solution);
  EXPECT_TRUE(IsValidSolution(*solution));
  EXPECT_TRUE(AgreesWith(puzzle, *solution));
}

TEST(SolveTest, GivesNothingForAPuzzleWithoutSolution) { EXPECT_FALSE(Solve(CellWithoutCandidate())); }

TEST(RngTest, DrawsTheSameNumbersWithEveryStandardLibrary) {
  // mt19937 and seed_seq are fixed by the standard; our own helpers on top must not drift either.
  Rng rng(42);
  std::vector<std::uint32_t> draws;
  for (int i = 0; i < 6; ++i) draws.push_back(rng.Below(1000));
  EXPECT_EQ(draws, (std::vector<std::uint32_t>{438, 968, 671, 156, 641, 108}));
  EXPECT_EQ(rng.Between(36, 40), 39);
  EXPECT_EQ(rng.Between(36, 40), 36);
}

TEST(RandomSolutionTest, IsValidAndFollowsTheSeed) {
  Rng a(7), b(7), c(8);
  const Grid first = RandomSolution(a);
  EXPECT_TRUE(IsValidSolution(first));
  EXPECT_EQ(RandomSolution(b), first);
  EXPECT_NE(RandomSolution(c), first);
}

TEST(GridTextTest, ReadsBothFormsAndRejectsDamagedText) {
  const Grid shifted = ShiftedGrid();
  EXPECT_EQ(ParseGrid(ToText(shifted)), shifted);
  EXPECT_EQ(ParseGrid(ToText(shifted) + ","), shifted);  // the form written during play
  EXPECT_EQ(ParseGrid(std::string(81, '.')), Grid{});
  EXPECT_FALSE(ParseGrid(std::string(80, '.')));
  EXPECT_FALSE(ParseGrid(ToText(shifted) + ",1"));
  EXPECT_FALSE(ParseGrid("1,x" + ToText(shifted).substr(3)));
}

}  // namespace
}  // namespace solver

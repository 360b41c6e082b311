// The grader: each technique on a small pattern of pencil marks, with the step it tells, and the difficulty of
// whole puzzles.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "solver/Grader.h"
#include "solver/Solver.h"

namespace solver {
namespace {

// Cells count from 0 to 80 row by row, with rows and columns from zero. The prose below counts
// from one, so its r1c3 is At(0, 2), cell 2.
constexpr int At(int row, int col) { return row * 9 + col; }
// Row, Col and Block turn a number from 0 to 8 into a unit index: rows are 0 to 8, columns 9 to
// 17, blocks 18 to 26. This has to match the order of kGeometry.units, which Confine indexes, and
// the numbers a step reports in its houses.
constexpr int Row(int r) { return r; }
constexpr int Col(int c) { return 9 + c; }
constexpr int Block(int b) { return 18 + b; }

// Leaves `digit` in `unit` only at `keep`.
void Confine(CandidateBoard& b, int digit, int unit, std::initializer_list<int> keep) {
  // Cells outside the unit keep the digit, and the kept cells keep all their other candidates.
  // Several calls can therefore be stacked on one board, as long as a later one does not strike a
  // cell that an earlier one kept.
  for (std::uint8_t cell : kGeometry.units[unit])
    if (std::find(keep.begin(), keep.end(), cell) == keep.end()) b.Eliminate(cell, Bit(digit));
}

Mask Digits(std::initializer_list<int> digits) {
  Mask m = 0;
  for (int d : digits) m |= Bit(d);
  return m;
}

using Elimination = std::pair<int, int>;  // cell, digit

// Lists only candidates that were lost, one entry per cell and digit, so a candidate the technique
// wrongly added would not show up here.
std::vector<Elimination> Eliminated(const CandidateBoard& before, const CandidateBoard& after) {
  std::vector<Elimination> out;
  for (int cell = 0; cell < kCells; ++cell)
    for (int d = 1; d <= 9; ++d)
      if (before.Has(cell, d) && !after.Has(cell, d)) out.push_back({cell, d});
  return out;
}

std::vector<Elimination> Each(int digit, std::initializer_list<int> cells) {
  std::vector<Elimination> out;
  for (int cell : cells) out.push_back({cell, digit});
  return out;
}

// Puts pairs in order of cell, then digit, so that a case may list its expected removals in
// whatever order reads best.
std::vector<Elimination> Sorted(std::vector<Elimination> v) {
  std::sort(v.begin(), v.end());
  return v;
}

struct PatternCase {
  const char* name;
  Technique technique;
  std::function<void(CandidateBoard&)> setup;  // narrows a board where every cell has every candidate
  // What one call of Apply removes from the narrowed board. Candidates that setup itself took away
  // must not be listed, since they are already gone when the technique runs.
  std::vector<Elimination> expected;
  // Compared element by element, so the order counts. The cases list these cells in ascending
  // order, not in the order in which the pattern's logic visits them.
  std::vector<int> proving;  // the cells the step names as its proof
  std::vector<int> houses;   // the units it names, the main one first
};
void PrintTo(const PatternCase& c, std::ostream* os) { *os << c.name; }

class TechniquePatternTest : public testing::TestWithParam<PatternCase> {};

TEST_P(TechniquePatternTest, RemovesExactlyTheCandidatesThePatternRulesOut) {
  CandidateBoard board;
  GetParam().setup(board);
  // Copied after setup, so that the difference holds the technique's own removals and not those
  // that built the pattern.
  const CandidateBoard before = board;
  ASSERT_TRUE(Apply(GetParam().technique, board));
  // Equality works both ways: a missed removal fails just as an unsound extra one does.
  EXPECT_EQ(Sorted(Eliminated(before, board)), Sorted(GetParam().expected));
}

TEST_P(TechniquePatternTest, TellsTheStepItTakes) {
  CandidateBoard board;
  GetParam().setup(board);
  Step step;
  ASSERT_TRUE(Apply(GetParam().technique, board, step));
  EXPECT_EQ(step.technique, GetParam().technique);
  // These techniques only remove candidates, so the step names no cell to fill.
  EXPECT_EQ(step.cell, -1);
  std::vector<Elimination> removed;
  for (const auto& [cell, digits] : step.removed)
    for (int d = 1; d <= 9; ++d)
      if (digits & Bit(d)) removed.push_back({cell, d});
  // Only the expected side is sorted. The step itself must therefore report its removals by
  // ascending cell, with no cell split over entries that are out of order.
  EXPECT_EQ(removed, Sorted(GetParam().expected));
  EXPECT_EQ(step.proving, GetParam().proving);
  EXPECT_EQ(step.houses, GetParam().houses);
}

// For example, RowExcept(5, 0, {0, 1, 2}) gives the 5s of columns 3 to 8. The pointing case skips
// column 2 as well as its two pattern cells, because confining the block had already taken the 5
// from there.
std::vector<Elimination> RowExcept(int digit, int row, std::initializer_list<int> skipCols) {
  std::vector<Elimination> out;
  for (int c = 0; c < 9; ++c)
    if (std::find(skipCols.begin(), skipCols.end(), c) == skipCols.end()) out.push_back({At(row, c), digit});
  return out;
}

// Covers whole columns apart from the skipped rows: digit 5 with columns {2, 7} and rows {1, 6}
// gives 2 x 7 = 14 removals.
std::vector<Elimination> ColsExceptRows(int digit, std::initializer_list<int> cols,
                                        std::initializer_list<int> skipRows) {
  std::vector<Elimination> out;
  for (int c : cols)
    for (int r = 0; r < 9; ++r)
      if (std::find(skipRows.begin(), skipRows.end(), r) == skipRows.end()) out.push_back({At(r, c), digit});
  return out;
}

// Keeps duplicates, so the parts must not overlap: a pair listed twice could never equal a list of
// removals in which each pair occurs once.
std::vector<Elimination> Join(std::initializer_list<std::vector<Elimination>> parts) {
  std::vector<Elimination> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, TechniquePatternTest,
    testing::Values(
        PatternCase{"PointingPairClearsItsRow", Technique::Pointing,
                    [](CandidateBoard& b) { Confine(b, 5, Block(0), {At(0, 0), At(0, 1)}); },
                    RowExcept(5, 0, {0, 1, 2}), {At(0, 0), At(0, 1)}, {Block(0), Row(0)}},
        PatternCase{"ClaimingPairClearsItsBlock", Technique::Claiming,
                    [](CandidateBoard& b) { Confine(b, 3, Row(4), {At(4, 3), At(4, 4)}); },
                    Each(3, {At(3, 3), At(3, 4), At(3, 5), At(5, 3), At(5, 4), At(5, 5)}), {At(4, 3), At(4, 4)},
                    {Row(4), Block(4)}},
        PatternCase{"NakedPairClearsItsRow", Technique::NakedPair,
                    [](CandidateBoard& b) {
                      // Columns 0 and 5 lie in different blocks, so row 2 is the only unit the
                      // pair shares and the other seven cells of that row are the only ones to
                      // lose 1 and 7.
                      b.SetCandidates(At(2, 0), Digits({1, 7}));
                      b.SetCandidates(At(2, 5), Digits({1, 7}));
                    },
                    Join({RowExcept(1, 2, {0, 5}), RowExcept(7, 2, {0, 5})}), {At(2, 0), At(2, 5)}, {Row(2)}},
        PatternCase{"HiddenPairClearsItsCells", Technique::HiddenPair,
                    [](CandidateBoard& b) {
                      Confine(b, 4, Col(6), {At(1, 6), At(7, 6)});
                      Confine(b, 8, Col(6), {At(1, 6), At(7, 6)});
                    },
                    [] {
                      std::vector<Elimination> out;
                      // With 4 and 8 tied to these two cells, neither has room for another digit:
                      // seven digits from two cells make 14 removals.
                      for (int d : {1, 2, 3, 5, 6, 7, 9}) out.push_back({At(1, 6), d}), out.push_back({At(7, 6), d});
                      return out;
                    }(),
                    {At(1, 6), At(7, 6)}, {Col(6)}},
        PatternCase{"NakedQuadClearsItsRow", Technique::NakedQuad,
                    [](CandidateBoard& b) {
                      // No cell holds all four digits. It is the union over the four cells, {1, 2,
                      // 3, 4}, that makes the quad, which takes those digits from the row's other
                      // five cells.
                      b.SetCandidates(At(3, 0), Digits({1, 2}));
                      b.SetCandidates(At(3, 3), Digits({2, 3}));
                      b.SetCandidates(At(3, 6), Digits({3, 4}));
                      b.SetCandidates(At(3, 8), Digits({1, 4}));
                    },
                    Join({RowExcept(1, 3, {0, 3, 6, 8}), RowExcept(2, 3, {0, 3, 6, 8}), RowExcept(3, 3, {0, 3, 6, 8}),
                          RowExcept(4, 3, {0, 3, 6, 8})}),
                    {At(3, 0), At(3, 3), At(3, 6), At(3, 8)}, {Row(3)}},
        PatternCase{"XWingClearsItsColumns", Technique::XWing,
                    [](CandidateBoard& b) {
                      // Rows 1 and 6 must place their 5s in columns 2 and 7, one in each, so no
                      // other row can have a 5 in those columns.
                      Confine(b, 5, Row(1), {At(1, 2), At(1, 7)});
                      Confine(b, 5, Row(6), {At(6, 2), At(6, 7)});
                    },
                    ColsExceptRows(5, {2, 7}, {1, 6}), {At(1, 2), At(1, 7), At(6, 2), At(6, 7)}, {Row(1), Row(6)}},
        PatternCase{"SwordfishClearsItsColumns", Technique::Swordfish,
                    [](CandidateBoard& b) {
                      // Each row has only two of the three columns, yet together they cover just
                      // columns 1, 5 and 7. Three rows fill three columns, so the other six rows
                      // lose the 9 there.
                      Confine(b, 9, Row(0), {At(0, 1), At(0, 5)});
                      Confine(b, 9, Row(4), {At(4, 5), At(4, 7)});
                      Confine(b, 9, Row(8), {At(8, 1), At(8, 7)});
                    },
                    ColsExceptRows(9, {1, 5, 7}, {0, 4, 8}),
                    {At(0, 1), At(0, 5), At(4, 5), At(4, 7), At(8, 1), At(8, 7)}, {Row(0), Row(4), Row(8)}},
        PatternCase{"XYWingClearsTheCellSeeingBothPincers", Technique::XYWing,
                    [](CandidateBoard& b) {
                      // The pivot: if it is 1, (0,5) becomes 3, and if it is 2, (5,0) becomes 3.
                      // Either way (5,5), which sees both, cannot be 3.
                      b.SetCandidates(At(0, 0), Digits({1, 2}));
                      b.SetCandidates(At(0, 5), Digits({1, 3}));
                      b.SetCandidates(At(5, 0), Digits({2, 3}));
                    },
                    Each(3, {At(5, 5)}), {At(0, 0), At(0, 5), At(5, 0)}, {}},
        PatternCase{"XYZWingClearsCellsSeeingAllThree", Technique::XYZWing,
                    [](CandidateBoard& b) {
                      // Unlike in the XY-wing, the pivot may be the 3 itself, so a cell loses its
                      // 3 only if it sees the pivot too. That leaves the rest of row 0 inside the
                      // top left block.
                      b.SetCandidates(At(0, 0), Digits({1, 2, 3}));
                      b.SetCandidates(At(0, 6), Digits({1, 3}));
                      b.SetCandidates(At(1, 1), Digits({2, 3}));
                    },
                    Each(3, {At(0, 1), At(0, 2)}), {At(0, 0), At(0, 6), At(1, 1)}, {}},
        // A chain of three conjugate pairs: (0,0) and (7,4) share one colour, (0,4) and (7,1) the other.
        PatternCase{"ColouringClearsCellsSeeingBothColours", Technique::SimpleColouring,
                    [](CandidateBoard& b) {
                      Confine(b, 6, Row(0), {At(0, 0), At(0, 4)});
                      Confine(b, 6, Col(4), {At(0, 4), At(7, 4)});
                      Confine(b, 6, Row(7), {At(7, 4), At(7, 1)});
                    },
                    Each(6, {At(1, 1), At(2, 1), At(6, 0), At(8, 0)}), {At(0, 0), At(0, 4), At(7, 1), At(7, 4)}, {}},
        // Two conjugate pairs joined by a weak link in column 4: (0,0) or (5,1) holds the 6.
        PatternCase{"XChainClearsCellsSeeingBothEnds", Technique::XChain,
                    [](CandidateBoard& b) {
                      Confine(b, 6, Row(0), {At(0, 0), At(0, 4)});
                      // Column 4 still has a 6 in its other rows, so (0,4) and (5,4) cannot both
                      // be 6 but may both be something else. That is what makes the link between
                      // the pairs weak.
                      Confine(b, 6, Row(5), {At(5, 4), At(5, 1)});
                    },
                    // The chain behind them: (0,0) off, (0,4) on, (5,4) off, (5,1) on.
                    Each(6, {At(1, 1), At(2, 1), At(3, 0), At(4, 0)}), {At(0, 0), At(0, 4), At(5, 1), At(5, 4)}, {}}),
    [](const testing::TestParamInfo<PatternCase>& info) { return info.param.name; });

// The same board as the X-chain case. Colouring follows conjugate pairs only, so it sees two
// separate pairs here, and no cell that still has a 6 sees both ends of either one.
TEST(TechniqueTest, ColouringCannotLinkChainsThatOnlyAnXChainJoins) {
  CandidateBoard board;
  Confine(board, 6, Row(0), {At(0, 0), At(0, 4)});
  Confine(board, 6, Row(5), {At(5, 4), At(5, 1)});
  EXPECT_FALSE(Apply(Technique::SimpleColouring, board));
}

TEST(TechniqueTest, NoneFindsAnythingOnAnOpenBoard) {
  for (int t = 0; t < kTechniqueCount; ++t) {
    // A fresh board for each technique, so that one which wrongly removed something could not set
    // up a pattern for the next.
    CandidateBoard board;
    EXPECT_FALSE(Apply(static_cast<Technique>(t), board)) << Describe(static_cast<Technique>(t)).name;
  }
}

// Puzzles made with the generator; the step beyond singles each one needs was checked by hand on the pencil marks
// where singles run out (the medium one: the 6 of the top middle block lies in row 1 only, so it leaves r1c3 and
// r1c7; the hard one: pivot r2c7 {4,8} with pincers r8c7 {4,6} and r3c8 {6,8} takes the 6 from r9c8; the colouring
// one: the 1s of r3c4 and r5c4 share a colour in column 4).
struct PuzzleCase {
  const char* name;
  const char* puzzle;
  Difficulty difficulty;
  // Must be used at least once in solving the puzzle; other techniques of the same or a lower
  // difficulty may be used too.
  Technique needs;
};
void PrintTo(const PuzzleCase& c, std::ostream* os) { *os << c.name; }

class GradePuzzleTest : public testing::TestWithParam<PuzzleCase> {};

TEST_P(GradePuzzleTest, SolvesItAndNamesItsDifficulty) {
  const Grid puzzle = *ParseGrid(GetParam().puzzle);
  const GradeResult grade = Grade(puzzle);
  EXPECT_TRUE(grade.solved);
  // Solve returns an optional, and an empty one equals no grid, so this also fails if the solver
  // finds no solution.
  EXPECT_EQ(grade.grid, Solve(puzzle));
  EXPECT_EQ(grade.difficulty, GetParam().difficulty);
  EXPECT_GT(grade.uses[static_cast<int>(GetParam().needs)], 0);
  for (int t = 0; t < kTechniqueCount; ++t)
    if (Describe(static_cast<Technique>(t)).difficulty > GetParam().difficulty) {
      EXPECT_EQ(grade.uses[t], 0) << Describe(static_cast<Technique>(t)).name;
    }
}

class GradeCeilingTest : public testing::TestWithParam<PuzzleCase> {};

TEST_P(GradeCeilingTest, EasierTechniquesAloneCannotFinishIt) {
  // Relies on the difficulties being consecutive and ascending. Easy has no level below it, which
  // is why this suite must not be given an easy puzzle.
  const Difficulty below = static_cast<Difficulty>(static_cast<int>(GetParam().difficulty) - 1);
  const GradeResult grade = Grade(*ParseGrid(GetParam().puzzle), below);
  EXPECT_FALSE(grade.solved);
  // A capped run still reports the level the puzzle needs: the hard puzzle held to Medium
  // techniques comes back unsolved and Hard.
  EXPECT_EQ(grade.difficulty, GetParam().difficulty);
}

// The easy puzzle has to stay first, because the ceiling suite skips exactly one entry from the
// start of this array.
const PuzzleCase kPuzzles[] = {
    {"Easy", "....871.9241....8.98.51..6.39..78.525.4.....8......3..8.26.3..116..958.44598.16..", Difficulty::Easy,
     Technique::HiddenSingleBlock},
    {"MediumPointing", ".......49...4.8....45973.....1.....2...2817952975.4..34..3.72..3...429.7.12......",
     Difficulty::Medium, Technique::Pointing},
    {"HardXYWing", "...7..1...7..63.9..25.......8.6.7..91..3.9....3.8..21.96.17..5........7874..8.9..",
     Difficulty::Hard, Technique::XYWing},
    {"ExpertColouring", "..38..2.928.....57.....36.......4.92....69..3.7..8...68..2.74..76.......1...3....",
     Difficulty::Expert, Technique::SimpleColouring},
    {"ExpertForcingChain", "9......4...5..1..3.27.6........1...5..29..1..68.........97.54....4.......7.6.29..",
     Difficulty::Expert, Technique::ForcingChain},
};

// GoogleTest builds test names from this, so each name must be unique and made of letters and
// digits without spaces.
std::string PuzzleName(const testing::TestParamInfo<PuzzleCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Puzzles, GradePuzzleTest, testing::ValuesIn(kPuzzles), PuzzleName);
// The easy puzzle has nothing easier to fall to.
INSTANTIATE_TEST_SUITE_P(Puzzles, GradeCeilingTest, testing::ValuesIn(std::begin(kPuzzles) + 1, std::end(kPuzzles)),
                         PuzzleName);

TEST(GradeTest, ABoardItCannotFinishCountsAsExpert) {
  // The empty grid: no technique finds a first step.
  const GradeResult grade = Grade(Grid{});
  EXPECT_FALSE(grade.solved);
  EXPECT_EQ(grade.difficulty, Difficulty::Expert);
  // The score shows the failure as well, which sets an unfinished board apart from an Expert
  // puzzle that was solved.
  EXPECT_GE(grade.score, kUnfinishedCost);
}

TEST(GradeTest, EveryDigitItPlacesIsTheSolutionDigit) {
  // Minimal puzzles from random grids exercise every technique; one unsound elimination would end in a wrong
  // digit or a board it cannot finish.
  for (std::uint64_t seed = 0; seed < 24; ++seed) {
    // Seeds derived from a fixed base give the same 24 puzzles on each run, so a failure can be
    // repeated.
    Rng rng(MixSeed(1234, seed));
    const Grid solution = RandomSolution(rng);
    Grid puzzle = solution;
    std::array<int, kCells> order;
    for (int i = 0; i < kCells; ++i) order[i] = i;
    rng.Shuffle(std::span<int>(order));
    for (int cell : order) {
      puzzle[cell] = 0;
      // A clue goes back if the puzzle has more than one solution without it. One pass is enough
      // for a minimal puzzle: removing further clues can only add solutions, so a clue that was
      // needed once stays needed.
      if (CountSolutions(puzzle) != 1) puzzle[cell] = solution[cell];
    }
    const GradeResult grade = Grade(puzzle);
    EXPECT_TRUE(grade.solved) << ToText(puzzle);
    EXPECT_EQ(grade.grid, solution) << ToText(puzzle);
  }
}

}  // namespace
}  // namespace solver

// The generator: the same levels for a seed on any library and any number of threads, each of its difficulty.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "levelgen/Generator.h"
#include "levelgen/Solver.h"

namespace levelgen {
namespace {

// Repeatability is checked from the bottom up: fixed numbers from Rng, then one level from
// MakeLevel, then whole batches from GenerateLevels. A batch skips puzzles already in the set it
// is given and adds its own, so runs that are to be compared need separate sets. The last suite
// then checks the levels of each difficulty against the solver and the grader.
TEST(RngTest, DrawsTheSameNumbersWithEveryStandardLibrary) {
  // mt19937 and seed_seq are fixed by the standard; our own helpers on top must not drift either.
  Rng rng(42);
  std::vector<std::uint32_t> draws;
  for (int i = 0; i < 6; ++i) draws.push_back(rng.Below(1000));
  EXPECT_EQ(draws, (std::vector<std::uint32_t>{438, 968, 671, 156, 641, 108}));
  // These go on from the six draws above, so a change in how many raw numbers Below uses up shows
  // here too.
  EXPECT_EQ(rng.Between(36, 40), 39);
  EXPECT_EQ(rng.Between(36, 40), 36);
}

TEST(MakeLevelTest, FollowsTheSeed) {
  std::optional<Level> first;
  std::uint64_t seed = 0;
  // About one seed in three gives a MEDIUM level.
  for (; !first && seed < 100; ++seed) first = MakeLevel(Difficulty::Medium, seed);
  ASSERT_TRUE(first);
  // The loop steps seed once more after it succeeds: a level found at seed 2 leaves seed at 3, so
  // the seed that worked is one less.
  const std::optional<Level> again = MakeLevel(Difficulty::Medium, seed - 1);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->puzzle, first->puzzle);
  EXPECT_EQ(again->solution, first->solution);
  EXPECT_EQ(again->grade.score, first->grade.score);
  const std::optional<Level> other = MakeLevel(Difficulty::Easy, seed + 1000);
  ASSERT_TRUE(other);
  EXPECT_NE(other->solution, first->solution);
}

TEST(GenerateLevelsTest, GivesTheSameLevelsOnOneThreadAndOnMany) {
  std::set<Grid> takenOne, takenMany;
  const std::vector<Level> one = GenerateLevels(Difficulty::Hard, 4, 99, 1, takenOne);
  const std::vector<Level> many = GenerateLevels(Difficulty::Hard, 4, 99, 6, takenMany);
  ASSERT_EQ(one.size(), 4u);
  ASSERT_EQ(many.size(), 4u);
  // Compared position by position, so threads that finish in another order must not reorder the
  // levels.
  for (std::size_t i = 0; i < one.size(); ++i) EXPECT_EQ(one[i].puzzle, many[i].puzzle) << "level " << i + 1;
  EXPECT_EQ(takenOne, takenMany);
}

TEST(GenerateLevelsTest, PassesOverGivensAlreadyTaken) {
  std::set<Grid> taken;
  const std::vector<Level> first = GenerateLevels(Difficulty::Easy, 3, 5, 2, taken);
  // Only the second of the three puzzles is marked as taken; the other arguments stay the same, so
  // the second run meets it again and has to replace it.
  std::set<Grid> onlyOne{first[1].puzzle};
  const std::vector<Level> second = GenerateLevels(Difficulty::Easy, 3, 5, 2, onlyOne);
  ASSERT_EQ(second.size(), 3u);
  for (const Level& l : second) EXPECT_NE(l.puzzle, first[1].puzzle);
  // The one put in beforehand plus three new ones.
  EXPECT_EQ(onlyOne.size(), 4u);
}

// Indexed by the enum's value; Easy is 1, so slot 0 stays empty.
const char* NameOf(Difficulty d) {
  constexpr const char* kNames[] = {"", "Easy", "Medium", "Hard", "Expert"};
  return kNames[static_cast<int>(d)];
}

}  // namespace

// Stands outside the unnamed namespace because argument-dependent lookup searches levelgen, where
// Difficulty lives, and would not find it inside.
void PrintTo(Difficulty d, std::ostream* os) { *os << NameOf(d); }

namespace {

class GeneratedDifficultyTest : public testing::TestWithParam<Difficulty> {};

TEST_P(GeneratedDifficultyTest, LevelsAreUniqueGradedAndOrderedEasiestFirst) {
  const Difficulty target = GetParam();
  const GivenRange range = GivensFor(target);
  std::set<Grid> taken;
  const std::vector<Level> levels = GenerateLevels(target, 4, 2024, 4, taken);
  ASSERT_EQ(levels.size(), 4u);
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const Level& l = levels[i];
    SCOPED_TRACE(ToText(l.puzzle));
    EXPECT_TRUE(IsValidSolution(l.solution));
    EXPECT_TRUE(AgreesWith(l.puzzle, l.solution));
    EXPECT_EQ(CountSolutions(l.puzzle), 1);
    EXPECT_EQ(CountGivens(l.puzzle), l.givens);
    EXPECT_GE(l.givens, range.lo);
    EXPECT_LE(l.givens, range.hi);
    // Grades the puzzle afresh instead of relying on the grade stored in the level.
    EXPECT_EQ(Grade(l.puzzle).difficulty, target);
    // The first level has no predecessor, and i - 1 would wrap around at 0.
    if (i > 0) {
      EXPECT_LE(levels[i - 1].grade.score, l.grade.score);
    }
  }
  EXPECT_EQ(taken.size(), levels.size());
}

// GoogleTest accepts only letters, digits and underscores in these names.
std::string DifficultyName(const testing::TestParamInfo<Difficulty>& info) { return NameOf(info.param); }

INSTANTIATE_TEST_SUITE_P(Difficulties, GeneratedDifficultyTest,
                         testing::Values(Difficulty::Easy, Difficulty::Medium, Difficulty::Hard, Difficulty::Expert),
                         DifficultyName);

}  // namespace
}  // namespace levelgen

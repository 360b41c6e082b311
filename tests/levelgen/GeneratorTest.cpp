// The generator: the same levels for a seed on any library and any number of threads, each of its difficulty.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "levelgen/Generator.h"
#include "solver/Solver.h"

namespace levelgen {
namespace {

// Checks that generated levels can be repeated from their seed and are what they claim to be.
// Single draws from MakeLevel come first; a draw may give no level, so seeds are tried in turn.
// GenerateLevels is then run with different thread counts and with a set of taken givens, which it
// both respects and extends. A test run once per difficulty solves and grades the results afresh,
// and the last test compares whole sets with recorded puzzles and scores.
TEST(MakeLevelTest, FollowsTheSeed) {
  std::optional<Level> first;
  std::uint64_t seed = 0;
  // About one seed in three gives a MEDIUM level.
  for (; !first && seed < 100; ++seed) first = MakeLevel(Difficulty::Medium, seed);
  ASSERT_TRUE(first);
  // The loop raises seed once more after a hit, before it tests `first`: a level found at seed 2
  // leaves seed at 3. The seed that gave the level is therefore seed - 1.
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
  // Each run has a set of its own, because GenerateLevels adds what it makes. With a shared set
  // the second run would pass over the first run's levels and differ.
  std::set<Grid> takenOne, takenMany;
  const std::vector<Level> one = GenerateLevels(Difficulty::Hard, 4, 99, 1, takenOne);
  const std::vector<Level> many = GenerateLevels(Difficulty::Hard, 4, 99, 6, takenMany);
  ASSERT_EQ(one.size(), 4u);
  ASSERT_EQ(many.size(), 4u);
  for (std::size_t i = 0; i < one.size(); ++i) EXPECT_EQ(one[i].puzzle, many[i].puzzle) << "level " << i + 1;
  // The sets have to match too, so a puzzle that a threaded run recorded without returning it
  // would show.
  EXPECT_EQ(takenOne, takenMany);
}

TEST(GenerateLevelsTest, PassesOverGivensAlreadyTaken) {
  std::set<Grid> taken;
  const std::vector<Level> first = GenerateLevels(Difficulty::Easy, 3, 5, 2, taken);
  // Only the middle level counts as taken. The same seed would produce it again, so the second run
  // has to replace it and still return three levels.
  std::set<Grid> onlyOne{first[1].puzzle};
  const std::vector<Level> second = GenerateLevels(Difficulty::Easy, 3, 5, 2, onlyOne);
  ASSERT_EQ(second.size(), 3u);
  for (const Level& l : second) EXPECT_NE(l.puzzle, first[1].puzzle);
  // One entry put in beforehand and three added by the call.
  EXPECT_EQ(onlyOne.size(), 4u);
}

const char* NameOf(Difficulty d) {
  // Indexed by the enum's value: the empty first entry puts Easy at 1 and Expert at 4. A new
  // difficulty needs its name here at the matching place.
  constexpr const char* kNames[] = {"", "Easy", "Medium", "Hard", "Expert"};
  return kNames[static_cast<int>(d)];
}

}  // namespace

// Stands outside the unnamed namespace because GoogleTest finds PrintTo by argument-dependent
// lookup, which does not search there. Failures then show the difficulty's name instead of a bare
// value.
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
    // Counted from the givens alone, so a second solution shows even though the stored one is
    // valid.
    EXPECT_EQ(CountSolutions(l.puzzle), 1);
    EXPECT_EQ(CountGivens(l.puzzle), l.givens);
    EXPECT_GE(l.givens, range.lo);
    EXPECT_LE(l.givens, range.hi);
    EXPECT_EQ(Grade(l.puzzle).difficulty, target);
    // The first level has no predecessor; equal scores are allowed.
    if (i > 0) {
      EXPECT_LE(levels[i - 1].grade.score, l.grade.score);
    }
  }
  // A set drops duplicates, so equal sizes mean the four puzzles differ.
  EXPECT_EQ(taken.size(), levels.size());
}

// GoogleTest wants unique names of letters and digits for the instances, which the plain
// difficulty names are.
std::string DifficultyName(const testing::TestParamInfo<Difficulty>& info) { return NameOf(info.param); }

INSTANTIATE_TEST_SUITE_P(Difficulties, GeneratedDifficultyTest,
                         testing::Values(Difficulty::Easy, Difficulty::Medium, Difficulty::Hard, Difficulty::Expert),
                         DifficultyName);

}  // namespace
}  // namespace levelgen

namespace levelgen {
namespace {

// The puzzle is written row by row as 81 characters, with a dot for an empty cell.
struct Pinned {
  const char* puzzle;
  int score;
};

// Two levels of each difficulty, easiest first, as the generator gave them for these seeds: a change to the
// solver, the grader or the generator's draws that changes the shipped levels shows here.
TEST(GenerateLevelSetTest, GivesTheSameLevelsForASeedAsItAlwaysHas) {
  // Eight entries per seed, two for each difficulty in turn. Scores rise within a pair but not
  // always across pairs: for seed 7 the sixth scores 1310 and the seventh, of the next difficulty,
  // 995.
  const std::pair<std::uint64_t, std::vector<Pinned>> kPinned[] = {
      {7,
       {
           {".6..2589..52.7316.....8.3...835...4..1....9..6..7.2...5782.9.....416...2126357..9", 430},
           {".26...4.9.7.1.4....34....6.26......44...1....9.7.265..342.7..96.9..38.41.1864.2.5", 455},
           {".8...7....1.92..5.3.6..587....27.683...34....63.5.1.94.6.7.4.3......21....5..34..", 630},
           {"32..1.7...6.59.3....5.3..9..7.1..2..19..5..74......5.39...7.1282...854....6..19..", 660},
           {"...46....8....9..42.651....5..6.....4.9.2..3.3.7.5..82....7.26....2...1962....3..", 730},
           {".3......78.4.753..6..4.3.825..3..6.9.67.2.8...9..51..3.......7.9.......4.....8...", 1310},
           {"3..8..2..4......9....7..6.3...145..795......8....8..4..1.....8.8...97......3.....", 995},
           {"..8.....16.7.42..........7....83..1..16...8...9..5.74.9..52...8.6..7....2...1.5..", 3230},
       }},
      {kDefaultSeed,
       {
           {".57642..113.5...9.42...975..1.7.3...8.4..6...2.3.8497.3.2...817......5.4.4....2.9", 440},
           {"1.82...7.2...17.....74.8..2.2.96.5874..8..9...8..5.62.61...9...57.......89.14573.", 450},
           {"68....7.2.27..6.83..9..7....5..7.3..7..3648..4.358.9..3..24...8...6.5.4.9..71....", 580},
           {"4..7..3.....6......91.547..8...1247..7......26....78..9......4..6.149...3142..6.9", 595},
           {"3165.....8..42....4.......85..7.42..27..16..4.84....6..3.....4..983....7.....73..", 1025},
           {".5.....91.63...8....2.8..4.2.......7..6.92.3..9.7.3..45.4.1.2...298.5....1......5", 1295},
           {".5....9....4.....26.873......5..9....1.4.7.6.76.1....9...5.....98....21.......89.", 2385},
           {"....8....2..9.48....4..7.1..5..294......73.5........8...61...73.1....5....7.4619.", 2485},
       }},
  };
  for (const auto& [seed, pinned] : kPinned) {
    const LevelSet set = GenerateLevelSet(seed, 2, 4);
    // Runs on across the difficulties, so it is an index into the flat list of eight.
    std::size_t i = 0;
    for (const std::vector<Level>& levels : set)
      for (const Level& level : levels) {
        SCOPED_TRACE("seed " + std::to_string(seed) + ", level " + std::to_string(i + 1));
        // Stops before reading past the recorded list if the set is too long; the count after the
        // loops catches one that is too short.
        ASSERT_LT(i, pinned.size());
        EXPECT_EQ(level.puzzle, *ParseGrid(pinned[i].puzzle));
        EXPECT_EQ(level.grade.score, pinned[i].score);
        ++i;
      }
    EXPECT_EQ(i, pinned.size());
  }
}

}  // namespace
}  // namespace levelgen

// The committed level set: every file is a uniquely solvable puzzle of its folder's difficulty, in order.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "levelgen/Generator.h"
#include "solver/Solver.h"

namespace fs = std::filesystem;

namespace levelgen {
namespace {

// Reads the level files from the assets folder and proves each puzzle again with the solver and
// grader instead of relying on what the file says. Read keeps the raw text beside the parsed
// values, so that line ends can be checked as well as content. Givens are compared across all
// folders, scores only within one.
struct ShippedFile {
  std::string text;
  std::map<std::string, std::string> values;  // key with its "#", value as written
};

ShippedFile Read(const fs::path& path) {
  // Binary mode keeps CR LF as stored on every platform.
  std::ifstream in(path, std::ios::binary);
  ShippedFile file{{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}, {}};
  std::size_t pos = 0;
  while (pos < file.text.size()) {
    // Only CR LF ends a line. With bare LF the whole file would be one line under its first key,
    // and the at() calls below would throw for the others.
    std::size_t end = file.text.find("\r\n", pos);
    if (end == std::string::npos) end = file.text.size();
    const std::string line = file.text.substr(pos, end - pos);
    const std::size_t colon = line.find(':');
    // Splits at the first colon, so "#square_notes:1:2,5," gives the value "1:2,5,". A repeated
    // key keeps its last value.
    if (colon != std::string::npos) file.values[line.substr(0, colon)] = line.substr(colon + 1);
    pos = end + 2;
  }
  return file;
}

struct Folder {
  const char* name;
  Difficulty difficulty;
};
constexpr Folder kFolders[] = {{"EASY", Difficulty::Easy},
                               {"MEDIUM", Difficulty::Medium},
                               {"HARD", Difficulty::Hard},
                               {"EXPERT", Difficulty::Expert}};

TEST(ShippedLevelsTest, EveryLevelIsAUniquePuzzleOfItsDifficultyAndTheyGrowHarder) {
  std::set<Grid> seen;
  for (const Folder& folder : kFolders) {
    // Starts again for each folder, because the score ranges of neighbouring difficulties can
    // overlap.
    int previousScore = 0;
    for (int n = 1; n <= kLevelsPerDifficulty; ++n) {
      const fs::path path = fs::path(ZINDLES_ASSETS_DIR) / "LevelFiles" / folder.name / (std::to_string(n) + ".txt");
      SCOPED_TRACE(path.string());
      ASSERT_TRUE(fs::exists(path));
      const ShippedFile file = Read(path);
      ASSERT_TRUE(file.text.ends_with("\r\n"));
      EXPECT_EQ(file.values.at("#levelNum"), std::to_string(n));
      // A value of 1 means the level is open, so just the first of each folder can be played at
      // the start.
      EXPECT_EQ(file.values.at("#levelLock"), n == 1 ? "1" : "0");
      EXPECT_EQ(file.values.at("#eGameMode"), folder.name);

      const std::optional<Grid> puzzle = ParseGrid(file.values.at("#unsolved"));
      const std::optional<Grid> solution = ParseGrid(file.values.at("#solved"));
      // The grids are dereferenced below, so a failed parse has to end the test here.
      ASSERT_TRUE(puzzle && solution);
      EXPECT_TRUE(IsValidSolution(*solution));
      EXPECT_TRUE(AgreesWith(*puzzle, *solution));
      EXPECT_EQ(CountSolutions(*puzzle), 1);
      EXPECT_TRUE(seen.insert(*puzzle).second) << "the same givens as an earlier level";
      const GivenRange range = GivensFor(folder.difficulty);
      EXPECT_GE(CountGivens(*puzzle), range.lo);
      EXPECT_LE(CountGivens(*puzzle), range.hi);

      const GradeResult grade = Grade(*puzzle);
      EXPECT_EQ(grade.difficulty, folder.difficulty);
      EXPECT_GE(grade.score, previousScore);
      previousScore = grade.score;
    }
  }
}

}  // namespace
}  // namespace levelgen

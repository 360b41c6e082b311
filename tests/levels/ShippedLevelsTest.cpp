// The shipped level set, copied into a fresh library and read back through the game's own readers.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>

#include "LevelFiles.h"
#include "engine/Resources.h"
#include "engine/Ui.h"
#include "flow/Clock.h"
#include "levels/LevelText.h"

namespace level_tests {
namespace {

// Serves three ways: as the folder under LevelFiles, as the folder in the library, and as the text
// GameMode must return for a level's path.
const char* const kModes[] = {"EASY", "MEDIUM", "HARD", "EXPERT"};

// How many numbers a board line holds, not capped at the board's 81 cells as the reader is.
int NumbersOnLine(const std::string& text, std::string_view key) {
  // A missing key counts as 0 numbers, which then fails the comparison with 81.
  auto list = levels::LastValue(text, key);
  if (!list) return 0;
  int count = 0;
  std::stringstream pieces{std::string(*list)};
  // Adds 1 for each piece ParseInt accepts. A comma at the end makes no extra piece: "5,3," splits
  // into 5 and 3 and counts 2.
  for (std::string piece; std::getline(pieces, piece, ',');) count += levels::ParseInt(piece).has_value();
  return count;
}

bool IsSolution(const std::array<int, kCellCount>& cells) {
  for (int i = 0; i < 9; ++i) {
    std::set<int> row, column, block;
    for (int j = 0; j < 9; ++j) {
      row.insert(cells[i * 9 + j]);
      column.insert(cells[j * 9 + i]);
      // Block i is walked cell by cell: the first part picks the row, the second the column. For i
      // = 4, j = 5 the row is 3 + 1 = 4 and the column 3 + 2 = 5, so the index is 4 * 9 + 5 = 41.
      block.insert(cells[(i / 3 * 3 + j / 3) * 9 + i % 3 * 3 + j % 3]);
    }
    // Nine values went into each set, so equality with 1 to 9 rules out repeats and digits out of
    // range in one comparison.
    for (const auto* group : {&row, &column, &block})
      if (*group != std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}) return false;
  }
  return true;
}

class ShippedLevels : public LevelFolder {
 protected:
  void SetUp() override {
    LevelFolder::SetUp();
    // Built after the folder is set up, because the start-up copy needs a place to go.
    harness_ = std::make_unique<testing_support::GameHarness>();
    std::size_t shipped = 0;
    for (const char* mode : kModes) shipped += engine::Resources::List(std::string("LevelFiles/") + mode).size();
    // Skips only when the four modes together ship nothing. A single shipped level is enough to
    // run the tests, and then each mode must have its full set. TearDown still runs after a skip.
    if (shipped == 0) GTEST_SKIP() << "no level files are shipped yet";
  }
  void TearDown() override {
    harness_.reset();
    LevelFolder::TearDown();
  }
  std::unique_ptr<testing_support::GameHarness> harness_;
};

// Walks the shipped files, so a mode that ships none passes here; the next test is the one that
// notices missing levels.
TEST_F(ShippedLevels, EveryOneIsInTheLibraryWithItsExactBytes) {
  for (const char* mode : kModes) {
    for (const engine::Resource& level : engine::Resources::List(std::string("LevelFiles/") + mode)) {
      const std::string copy = ReadFile(Config::datapath + mode + "/" + level.name + ".txt");
      EXPECT_EQ(copy, std::string(level.Text())) << mode << "/" << level.name;
    }
  }
}

TEST_F(ShippedLevels, EachDifficultyHoldsItsLevelsAsValidPuzzles) {
  for (const char* mode : kModes) {
    for (int n = 1; n <= Config::totalLevels; ++n) {
      SCOPED_TRACE(std::string(mode) + " " + std::to_string(n));
      const std::string path = Config::datapath + mode + "/" + std::to_string(n) + ".txt";
      const std::string text = ReadFile(path);
      // Ends the test at the first missing file, since the checks below would only repeat that
      // failure.
      ASSERT_FALSE(text.empty()) << "missing " << path;
      EXPECT_EQ(Config::LevelNumber(path), n);
      EXPECT_EQ(Config::GameMode(path), mode);
      // Counted on the raw text because the reader stops at 81 cells: a line of 82 numbers would
      // look right in the board read below.
      EXPECT_EQ(NumbersOnLine(text, "#unsolved"), kCellCount);
      EXPECT_EQ(NumbersOnLine(text, "#solved"), kCellCount);
      SudokuBoardData board = Config::ReadGridData(path);
      EXPECT_TRUE(IsSolution(board.solved_data));
      for (int i = 0; i < kCellCount; ++i) {
        const int given = board.unsolved_data[i];
        // 0 is an empty cell. Other givens must agree with the solution, or the puzzle could not
        // be finished as stored.
        EXPECT_TRUE(given == 0 || given == board.solved_data[i]) << "cell " << i;
      }
      EXPECT_TRUE(Config::GetGridNotes(path).empty());
    }
  }
}

TEST_F(ShippedLevels, PlayOpensALevelInTheGameSceneWithItsClockCountingFromZero) {
  std::string out;
  // The clock text below must equal exactly these 2 seconds, so time spent before the level opened
  // may not count.
  ASSERT_EQ(harness_->Script("play EASY 1\nwait 2\n", &out), engine::ScriptRunner::kHeld) << out;
  EXPECT_EQ(harness_->runtime().ActiveSceneName(), "GameScene");
  Clock* clock = harness_->runtime().FindFirst<Clock>();
  ASSERT_NE(clock, nullptr);
  ASSERT_NE(clock->GetCurrentTimeText(), nullptr);
  EXPECT_EQ(clock->GetCurrentTimeText()->text, "00:00:02");
}

}  // namespace
}  // namespace level_tests

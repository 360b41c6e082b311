// The writer of shipped level files: its exact bytes, its folder names and its two failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "engine/Log.h"
#include "levels/authoring/LevelGenerator.h"

namespace fs = std::filesystem;

namespace {

// Each test fills the fields of a LevelGenerator by hand, lets it write or name a folder, and
// checks the outcome through the file's raw bytes and the errors in the log. The fixture gives
// every test a temporary root and an empty log, so error counts start from zero. The writer
// expects its folder to exist, so a test that wants a file has to create it first.
class LevelGeneratorTest : public testing::Test {
 protected:
  void SetUp() override {
    // Some tests provoke errors on purpose; they are still recorded but not echoed. TearDown turns
    // the echo back on.
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    // The random number keeps test runs at the same time out of each other's folder.
    root_ = fs::temp_directory_path() / ("levelgen-test-" + std::to_string(std::random_device{}()));
    fs::create_directories(root_);
  }
  void TearDown() override {
    fs::remove_all(root_);
    engine::Log::SetEcho(true);
  }

  fs::path Folder(const char* mode) const { return root_ / "Assets" / "Resources" / "LevelFiles" / mode; }

  static std::string ReadBytes(const fs::path& path) {
    // Binary mode, because text mode on Windows would turn CR LF into LF and hide the line ends
    // under test.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  static int ErrorCount() {
    int n = 0;
    // The comparison adds 1 for each error entry and 0 for the rest.
    for (const engine::LogEntry& e : engine::Log::Recent()) n += e.level == engine::LogLevel::Error;
    return n;
  }

  fs::path root_;
};

TEST_F(LevelGeneratorTest, WritesEveryFieldOnItsOwnCrLfLine) {
  fs::create_directories(Folder("Hard"));
  // A longer file already in place must not leave a tail behind.
  std::ofstream(Folder("Hard") / "12.txt") << std::string(2000, 'x');

  LevelGenerator g;
  g.root = root_.string();
  g.levelNo = 12;
  g.locklevel = 1;
  g.levelPause = 0;
  g.levelComplete = 1;
  g.time = "412.5";
  g.eGameMode = EGameMode::HARD;
  g.eGameType = EGameType::COLOR;
  g.mistakes = 2;
  g.unsolved_data = "1,0,3";
  g.solved_data = "1,2,3";
  ASSERT_TRUE(g.WriteTextFile());

  // The mode appears in two spellings: the folder is "Hard", while the field says HARD. The time
  // is text and comes out as it was given.
  EXPECT_EQ(ReadBytes(Folder("Hard") / "12.txt"),
            "#levelNum:12\r\n"
            "#levelLock:1\r\n"
            "#levelPause:0\r\n"
            "#complete:1\r\n"
            "#time:412.5\r\n"
            "#eGameMode:HARD\r\n"
            "#eGameType:COLOR\r\n"
            "#errors:2\r\n"
            "#unsolved:1,0,3\r\n"
            "#solved:1,2,3\r\n");
  EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(LevelGeneratorTest, NamesTheFolderOfEachMode) {
  const std::pair<EGameMode, const char*> cases[] = {{EGameMode::EASY, "Easy"},
                                                     {EGameMode::MEDIUM, "Medium"},
                                                     {EGameMode::HARD, "Hard"},
                                                     {EGameMode::EXPERT, "Expert"}};
  for (const auto& [mode, folder] : cases) {
    LevelGenerator g;
    g.eGameMode = mode;
    EXPECT_EQ(g.GetGameMode(), folder);
  }
  EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(LevelGeneratorTest, ModeNotSetLogsTheErrorAndGivesASpace) {
  // 9 is no named mode, so a value outside the enum has to end the same way as NOT_SET.
  for (EGameMode mode : {EGameMode::NOT_SET, static_cast<EGameMode>(9)}) {
    // Otherwise the error from the first mode would satisfy the check for the second.
    engine::Log::Clear();
    LevelGenerator g;
    g.eGameMode = mode;
    EXPECT_EQ(g.GetGameMode(), " ");
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "Error: Game Level is not set"));
  }
}

TEST_F(LevelGeneratorTest, MissingFolderFailsWithOneErrorNamingTheFile) {
  LevelGenerator g;
  g.root = root_.string();
  g.levelNo = 3;
  g.eGameMode = EGameMode::EASY;
  EXPECT_FALSE(g.WriteTextFile());
  EXPECT_FALSE(fs::exists(Folder("Easy")));  // it does not create folders
  // One failure must give a single error, not one for each field.
  EXPECT_EQ(ErrorCount(), 1);
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "Assets/Resources/LevelFiles/Easy/3.txt"));
}

}  // namespace

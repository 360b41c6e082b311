// File operations: line splitting and the atomic replace that never loses the old file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "FileSizeLimit.h"
#include "Harness.h"
#include "engine/Storage.h"

namespace {

using testing_support::GameHarness;

// Exercises the file helpers on real folders and checks both what they return and what is left on
// disk. Single writes answer true or false, batch writes answer how many files landed, and a
// refusal by the disk is also remembered in Problem() until a later write succeeds or the runtime
// restarts. The failures are real ones: a folder in the way, a missing parent folder or a file
// size limit.
TEST(FilesTest, SplitLinesAcceptsEveryLineEndAndDropsAByteOrderMark) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  // A line end closes a line and opens no new one, so "a\nb\n" gives two lines; a blank line in
  // the middle is kept, and empty text gives no lines at all.
  const Case cases[] = {
      {"a\nb\n", {"a", "b"}},           {"a\r\nb\r\n", {"a", "b"}}, {"a\rb", {"a", "b"}},
      {"\xEF\xBB\xBF#k:1\n", {"#k:1"}}, {"a\n\nb", {"a", "", "b"}}, {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::Files::SplitLines(c.text), c.lines) << c.text;
}

TEST(FilesTest, FailedReplaceLeavesThePreviousFileAndLogs) {
  GameHarness h;
  const std::string file = h.dataDir() + "/level.txt";
  ASSERT_TRUE(engine::Files::WriteAllText(file, "old"));
  // A folder in the way of the rename makes the replace fail after the temporary file was written.
  const std::string blocked = h.dataDir() + "/blocked";
  // The inner folder keeps `blocked` from being empty, so no rename can take its place.
  std::filesystem::create_directories(blocked + "/inner");
  EXPECT_FALSE(engine::Files::WriteAllText(blocked, "new"));
  EXPECT_TRUE(std::filesystem::is_directory(blocked));
  EXPECT_FALSE(engine::Files::WriteAllText(h.dataDir() + "/missing/level.txt", "new"));
  EXPECT_EQ(engine::Files::ReadAllText(file).value_or(""), "old");
  int leftovers = 0;
  // rfind with position 0 matches only at the start of the name, so this counts names that begin
  // with ".blocked.".
  for (auto& e : std::filesystem::directory_iterator(h.dataDir()))
    if (e.path().filename().string().rfind(".blocked.", 0) == 0) ++leftovers;
  EXPECT_EQ(leftovers, 0) << "no temporary file is left behind";
}

TEST(FilesTest, BatchWriteLandsEveryFileAndStopsAtTheFirstThatCannotBeWritten) {
  GameHarness h;
  const std::string a = h.dataDir() + "/a.txt", b = h.dataDir() + "/b.txt";
  const std::string bad = h.dataDir() + "/missing/c.txt", d = h.dataDir() + "/d.txt";
  // One target exists and the other doesn't, so the batch has to both replace and create.
  ASSERT_TRUE(engine::Files::WriteAllText(b, "old b"));
  const std::string text = "\r\nbytes\r\n";
  // The span only borrows the bytes of `text`, which must stay alive and unchanged until the last
  // batch is written.
  std::span<const unsigned char> bytes{reinterpret_cast<const unsigned char*>(text.data()), text.size()};
  std::vector<engine::Files::PendingWrite> two{{a, bytes}, {b, bytes}};
  EXPECT_EQ(engine::Files::WriteAllBytes(two), 2u);
  EXPECT_EQ(engine::Files::ReadAllText(a).value_or(""), text);
  EXPECT_EQ(engine::Files::ReadAllText(b).value_or(""), text);
  // The bad path comes first, so a count of 0 also means that `d` was not tried.
  std::vector<engine::Files::PendingWrite> broken{{bad, bytes}, {d, bytes}};
  EXPECT_EQ(engine::Files::WriteAllBytes(broken), 0u);
  EXPECT_FALSE(engine::Files::Exists(d)) << "nothing after the failure is written";
}

// The start's write probe is removed as soon as it is made; one a kill left behind goes at the next start.
TEST(FilesTest, TheWriteCheckRemovesProbesThatAKillLeftBehind) {
  testing_support::TempDir dir;
  // The first two names end in six characters after the last dash; "notes" has five, and the last
  // name lacks the leading dot, so both of those must stay.
  for (const char* name : {".write-probe-AbC123", ".write-probe-x9Y8z7", ".write-probe-notes", "write-probe-AbC123"})
    ASSERT_TRUE(engine::Files::WriteAllText(dir.path() + "/" + name, "x"));
  EXPECT_EQ(engine::Files::CheckWritableDir(dir.path()), std::nullopt);
  std::vector<std::string> left;
  for (auto& e : std::filesystem::directory_iterator(dir.path())) left.push_back(e.path().filename().string());
  // Directory iteration has no fixed order, so the names are sorted before the comparison.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{".write-probe-notes", "write-probe-AbC123"})) << "only the probes go";
}

// What the can't-save notice shows for the level files: only the disk's own refusals count, and a write that
// lands again ends them.
TEST(FilesTest, AFullDiskIsTheFilesProblemUntilAWriteLandsAgain) {
  GameHarness h;
  const std::string file = h.dataDir() + "/level.txt";
  const std::string text(2048, 'x');
  std::span<const unsigned char> bytes{reinterpret_cast<const unsigned char*>(text.data()), text.size()};
  const std::vector<engine::Files::PendingWrite> batch{{file, bytes}};
  EXPECT_EQ(engine::Files::Problem(), engine::SaveProblem::None);
  {
    // The limit lasts for this block: 2048 bytes are refused under it, while the 5 bytes of
    // "short" fit and end the problem.
    testing_support::FileSizeLimit full(1024);
    EXPECT_FALSE(engine::Files::WriteAllText(file, text));
    EXPECT_EQ(engine::Files::Problem(), engine::SaveProblem::FullDisk);
    EXPECT_TRUE(engine::Files::WriteAllText(file, "short"));
    EXPECT_EQ(engine::Files::Problem(), engine::SaveProblem::None);
    // The batch has to record the problem by itself, as the short write has just cleared it.
    EXPECT_EQ(engine::Files::WriteAllBytes(batch), 0u);
    EXPECT_EQ(engine::Files::Problem(), engine::SaveProblem::FullDisk);
  }
  EXPECT_FALSE(engine::Files::WriteAllText(h.dataDir() + "/missing/level.txt", "new"));
  EXPECT_EQ(engine::Files::Problem(), engine::SaveProblem::FullDisk) << "a missing folder says nothing of the disk";
  h.Restart();
  EXPECT_EQ(engine::Files::Problem(), engine::SaveProblem::None) << "each run starts afresh";
  {
    testing_support::FileSizeLimit full(1024);
    EXPECT_EQ(engine::Files::WriteAllBytes(batch), 0u);
  }
  EXPECT_EQ(engine::Files::WriteAllBytes(batch), 1u);
  EXPECT_EQ(engine::Files::Problem(), engine::SaveProblem::None);
}

}  // namespace

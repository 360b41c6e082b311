// A restart after each way out of a game comes up exactly as a fresh process of the game does on the same data.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "Harness.h"
#include "engine/Resources.h"
#include "levels/LevelText.h"

namespace {

using testing_support::GameHarness;
using testing_support::HarnessOptions;
using testing_support::TempDir;

// Plays level 1 of EASY through the harness, leaves it in one of several ways, and compares the
// screen tree after a restart inside this process with the tree printed by a separate game process
// on a copy of the same data. Static state that survives the in-process restart would show up as a
// difference. Both sides must therefore see the same time and run the same number of frames: this
// text and kNow below are one instant in two forms and have to change together.
constexpr const char* kNowText = "2026-12-23T10:00:00Z";
const engine::UtcTime kNow =
    std::chrono::sys_days{std::chrono::year{2026} / std::chrono::December / 23} + std::chrono::hours{10};
// Frames a fresh process runs before it is looked at.
constexpr int kBootFrames = 3;

// The game binary, a process of its own (so none of this process's state), booted on `dataDir`: its screens.
std::string FreshProcessTree(const std::string& dataDir, const std::string& scratch) {
  const std::string script = scratch + "/tree.txt";
  // The script waits in seconds, so the frames are converted at 60 a second: 3 / 60.0 = 0.05. The
  // divisor is a double because an integer division would give 0.
  std::ofstream(script) << "wait " << kBootFrames / 60.0 << "\ntree\n";
  // The quotes keep paths with spaces in one piece. Error output is dropped, so that only the
  // printed tree is compared.
  const std::string command = std::string("'") + ZINDLES_GAME + "' --headless --ads off --seed 7 --now " + kNowText +
                              " --data-dir '" + dataDir + "' --script '" + script + "' 2>/dev/null";
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    ::pclose(pipe);
  }
  return out;
}

// The helpers are static so that the captureless lambdas in the test's table can call them.
class RestartTest : public ::testing::Test {
 protected:
  static HarnessOptions At() {
    HarnessOptions o;
    o.now = kNow;
    return o;
  }

  // From the menu of a first start into level 1 of EASY.
  static void Play(GameHarness& h) {
    h.Step();
    if (h.Visible("Tutorial")) h.Tap("Tutorial/Skip");
    h.Tap("Home/PlayButton");
    h.Tap("Levels/Panels/EASY/Level1");
    h.Step(2);
    ASSERT_EQ(h.runtime().ActiveSceneName(), "GameScene");
  }
  static SudokuBoardData Level() { return levels::ParseGrid(engine::Resources::Load("LevelFiles/EASY/1")->Text()); }
  // Cells holding 0 in unsolved_data are the empty ones; each gets its digit from solved_data. The
  // wait lets the win animation finish before the popup is looked for.
  static void Solve(GameHarness& h) {
    const SudokuBoardData level = Level();
    for (int i = 0; i < kCellCount; ++i) {
      if (level.unsolved_data[i] != 0) continue;
      h.Tap("Board/Cell" + std::to_string(i));
      h.Tap("Numbers/Number" + std::to_string(level.solved_data[i]));
    }
    h.Wait(6);
    ASSERT_TRUE(h.Visible("WinPopup"));
  }
  static void Lose(GameHarness& h) {
    const SudokuBoardData level = Level();
    for (int i = 0, wrong = 0; i < kCellCount && wrong < 3; ++i) {
      if (level.unsolved_data[i] != 0) continue;
      h.Tap("Board/Cell" + std::to_string(i));
      // Gives a digit from 1 to 9 that is never the right one: 5 becomes 6, and 9 becomes 9 % 9 +
      // 1 = 1. Three such entries lose the game.
      h.Tap("Numbers/Number" + std::to_string(level.solved_data[i] % 9 + 1));
      ++wrong;
    }
    h.Step(2);
    ASSERT_TRUE(h.Visible("GameOverPopup"));
  }
};

TEST_F(RestartTest, AfterEveryWayOutOfAGameTheGameComesUpAsAFreshProcessDoes) {
  struct WayOut {
    const char* name;
    std::function<void(GameHarness&)> leave;
  };
  const WayOut ways[] = {
      {"won, then the win popup's menu",
       [](GameHarness& h) {
         Solve(h);
         h.Tap("WinPopup/Card/Menu");
       }},
      {"won, closed on the win popup", [](GameHarness& h) { Solve(h); }},
      {"lost, then the game-over popup's exit",
       [](GameHarness& h) {
         Lose(h);
         h.Tap("GameOverPopup/Card/Exit");
       }},
      {"the back key", [](GameHarness& h) { h.Key("escape"); }},
      {"paused, then the pause screen's menu",
       [](GameHarness& h) {
         h.Tap("Info/Pause");
         h.Tap("PauseScreen/Card/Menu");
       }},
      {"closed in the middle of a game",
       [](GameHarness& h) {
         h.Tap("Board/Cell0");
         h.Wait(1);
       }},
  };
  for (const WayOut& way : ways) {
    SCOPED_TRACE(way.name);
    GameHarness h{At()};
    Play(h);
    way.leave(h);
    h.Step(2);
    // Shut down before the copy, so that what the game saves on its way out is included. The copy
    // in turn comes before the restart, which may write to the same folder.
    h.Shutdown();

    // A fresh process gets the data exactly as this game left it.
    TempDir fresh;
    std::filesystem::copy(h.dataDir(), fresh.path() + "/data", std::filesystem::copy_options::recursive);

    h.Restart();
    h.Step(kBootFrames);
    std::string restarted;
    h.Script("tree", &restarted);
    EXPECT_EQ(restarted, FreshProcessTree(fresh.path() + "/data", fresh.path()));
    EXPECT_TRUE(h.Visible("Home")) << "a restart comes up on the home screen";
  }
}

}  // namespace

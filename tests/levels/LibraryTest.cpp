// The level library on the device: the start-up copy, the continue file, and starting a level.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <vector>

#include "Kills.h"
#include "LevelFiles.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Storage.h"
#include "levels/TabLevelScroll.h"
#include "scenes/Scenes.h"
#include "scenes/Systems.h"

namespace level_tests {
namespace {

// Shipped levels of this fixture: CR LF line ends as the authoring tool writes them; no MEDIUM or EXPERT.
const std::string kEasy1 = "#levelNum:1\r\n#levelLock:1\r\n#levelPause:0\r\n#complete:0\r\n#time:0\r\n";
const std::string kEasy2 = "#levelNum:2\r\n#levelLock:0\r\n";
// The only HARD level is number 7, so finding it depends on the file name and not on its position
// in a list.
const std::string kHard7 = "#levelNum:7\r\n#levelLock:0\r\n#eGameMode:HARD\r\n";

// The entry holds a pointer into `text`, not a copy of its own, so the string has to outlive the
// entry. The constants above do.
engine::EmbeddedFile Embedded(const char* name, const std::string& text) {
  return {name, reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

// The game's scenes over a small set of shipped levels, in one data folder that survives restarts.
class Library : public LevelFolder {
 protected:
  void SetUp() override {
    LevelFolder::SetUp();
    resources_ = {Embedded("LevelFiles/EASY/1.txt", kEasy1), Embedded("LevelFiles/EASY/2.txt", kEasy2),
                  Embedded("LevelFiles/HARD/7.txt", kHard7)};
  }
  void TearDown() override {
    // The runtime ends before the shared state is reset, so whatever it does on the way out cannot
    // leak into the next test.
    runtime_.reset();
    LevelFolder::TearDown();
  }

  // `window`: the frames are shown, as in a window run, and the test says when the first one is on screen.
  engine::Runtime& Boot(const char* scene = scenes::kMainMenu, bool window = false) {
    // Without this the new runtime would be built while the old one still exists, since an
    // assignment destroys the old object last.
    runtime_.reset();
    engine::RuntimeOptions o;
    o.showsFrames = window;
    // The same folder at every Boot, so a second Boot in a test acts as a restart on the data left
    // by the first.
    o.dataDir = Folder();
    o.resources = resources_;
    o.host = &host_;
    runtime_ = std::make_unique<engine::Runtime>(o);
    scenes::RegisterScenes(*runtime_);
    // Adds the systems first and the probe after them, so the probe sees the library as a node
    // created behind the systems does.
    runtime_->RegisterScene("Probe", [this](engine::Node& root) {
      scenes::AddSystems(root, true);
      root.AddChild("Probe").Add<Probe>(this);
    });
    runtime_->LoadSceneNow(scene);
    return *runtime_;
  }
  std::string InLibrary(const std::string& rest) const { return Folder() + "/.QVX/" + rest; }
  // Every level file there is holds its shipped bytes: a copy is whole or not there.
  void ExpectWholeOrMissing() const {
    const std::pair<const char*, const std::string*> levels[] = {
        {"EASY/1.txt", &kEasy1}, {"EASY/2.txt", &kEasy2}, {"HARD/7.txt", &kHard7}};
    // Missing files are passed over, but a half-written one fails. A level with saved progress
    // would fail as well, so this suits only tests that play nothing.
    for (const auto& [name, shipped] : levels) {
      if (std::filesystem::exists(InLibrary(name))) {
        EXPECT_EQ(ReadFile(InLibrary(name)), *shipped) << name;
      }
    }
  }

  // Looks for a level file when it is created, as the level list does when the menu opens.
  struct Probe : engine::Copyable<Probe> {
    explicit Probe(Library* t) : test(t) {}
    Library* test;
    // Runs while the scene is being built, so the answer is kept in the fixture, where the test
    // can read it after Boot.
    void OnCreated() override { test->levelThereAtCreation_ = engine::Files::Exists(test->InLibrary("EASY/1.txt")); }
  };

  std::vector<engine::EmbeddedFile> resources_;
  engine::RecordingHost host_;
  std::unique_ptr<engine::Runtime> runtime_;
  // Starts false, so the test also fails if the probe is never created.
  bool levelThereAtCreation_ = false;
};

TEST_F(Library, FirstStartMakesTheFoldersAndCopiesEveryShippedLevelByteForByte) {
  Boot();
  for (const char* mode : {"EASY", "MEDIUM", "HARD", "EXPERT"})
    EXPECT_TRUE(std::filesystem::is_directory(InLibrary(mode))) << mode;
  EXPECT_EQ(ReadFile(InLibrary("EASY/1.txt")), kEasy1);
  EXPECT_EQ(ReadFile(InLibrary("EASY/2.txt")), kEasy2);
  EXPECT_EQ(ReadFile(InLibrary("HARD/7.txt")), kHard7);
  // No MEDIUM level is shipped in this fixture, yet its folder has to exist.
  EXPECT_TRUE(std::filesystem::is_empty(InLibrary("MEDIUM")));
  EXPECT_EQ(Config::datapath, Folder() + "/.QVX/");
  // The backslash belongs to the expected path: the data path ends in a slash and the file name
  // follows with its own backslash.
  EXPECT_EQ(Config::continuepath, Folder() + "/.QVX/\\board_data.ini");
}

TEST_F(Library, LaterStartsKeepProgressAndBringBackADeletedLevel) {
  Boot();
  // Differs from the shipped bytes in its pause flag and its plain LF ends, so a start that copied
  // over existing files would show.
  const std::string played = "#levelNum:1\n#levelLock:1\n#levelPause:1\n";
  WriteFile(InLibrary("EASY/1.txt"), played);
  std::filesystem::remove(InLibrary("EASY/2.txt"));
  Boot();
  EXPECT_EQ(ReadFile(InLibrary("EASY/1.txt")), played);
  EXPECT_EQ(ReadFile(InLibrary("EASY/2.txt")), kEasy2);
}

TEST_F(Library, LevelsAreInPlaceBeforeTheSceneBehindTheSystemsIsCreated) {
  Boot("Probe");
  EXPECT_TRUE(levelThereAtCreation_);
}

TEST_F(Library, AFirstStartInAWindowCopiesOnceItsFirstFrameIsShown) {
  engine::Runtime& runtime = Boot(scenes::kMainMenu, true);
  // A step alone does not count as a shown frame in a window run, so nothing has been copied yet.
  runtime.Step();
  EXPECT_FALSE(std::filesystem::exists(InLibrary("EASY/1.txt"))) << "the home screen reads no level file";
  EXPECT_FALSE(std::filesystem::exists(InLibrary("levels.checked")));
  // Stands for the frame reaching the screen. The copy is made inside this call, since the files
  // are read right after it without another step.
  runtime.FirstFrameShown();
  EXPECT_EQ(ReadFile(InLibrary("EASY/1.txt")), kEasy1);
  EXPECT_EQ(ReadFile(InLibrary("HARD/7.txt")), kHard7);
  EXPECT_TRUE(std::filesystem::exists(InLibrary("levels.checked")));
}

TEST_F(Library, ALaterStartInAWindowChecksBeforeItsFirstFrame) {
  // This start has no window, so the library is filled before Boot returns and the next start is a
  // later one.
  Boot();
  // One byte over the limit is enough for a level file to count as damaged.
  WriteFile(InLibrary("EASY/2.txt"), std::string(levels::kMaxLevelBytes + 1, 'x'));
  Boot(scenes::kMainMenu, true);
  // No frame has run since Boot. The oversized file has already been moved aside and the shipped
  // level put back in its place.
  EXPECT_TRUE(std::filesystem::exists(InLibrary("EASY/2.txt.damaged")));
  EXPECT_EQ(ReadFile(InLibrary("EASY/2.txt")), kEasy2);
}

// Whatever reads the library before the first frame is on screen copies and checks it first.
struct EarlyRead {
  const char* name;
  // Runs before the game starts and gets the path of the continue file, so a case can leave one
  // there.
  std::function<void(const std::string& continueFile)> prepare;
  std::function<bool()> read;  // what the reader tells, as it would after the check
  bool expected;
  bool copied;  // the read made the copy
};

class EarlyReads : public Library, public ::testing::WithParamInterface<EarlyRead> {};

TEST_P(EarlyReads, SeeTheLibraryAsCopiedAndChecked) {
  const EarlyRead& c = GetParam();
  // Made by hand because `prepare` may write into the folder before the game has had a chance to
  // create it.
  std::filesystem::create_directories(InLibrary(""));
  c.prepare(InLibrary("\\board_data.ini"));
  // Shown in a window and not stepped, so the start itself has copied nothing and any level file
  // found below is there because of the read.
  Boot(scenes::kMainMenu, true);
  EXPECT_EQ(c.read(), c.expected);
  // Looks at EASY 2 whichever file the case reads: one early read has to bring in the whole
  // library, not just the level asked for.
  EXPECT_EQ(std::filesystem::exists(InLibrary("EASY/2.txt")), c.copied);
  ExpectWholeOrMissing();
}

const auto kNothing = [](const std::string&) {};

// The expected flags follow the shipped files: EASY 1 has #levelLock:1 and HARD 7 has 0. A missing
// file might also read as locked, so the last value of each case tells whether the copy was really
// made.
INSTANTIATE_TEST_SUITE_P(
    Readers, EarlyReads,
    ::testing::Values(
        EarlyRead{"LevelFlag", kNothing, [] { return Config::LevelLock(Config::LevelPath(EGameMode::EASY, 1)); },
                  true, true},
        EarlyRead{"LevelList", kNothing,
                  [] { return ReadLevelListEntry(Config::LevelPath(EGameMode::HARD, 7)).unlocked; }, false, true},
        EarlyRead{"StartingALevel", kNothing,
                  [] {
                    Config::LoadGame(EGameMode::EASY, 2);
                    return std::filesystem::exists(Config::path.Value());
                  },
                  true, true},
        // A continue file that names no level is moved aside by the check: the continue button stays off.
        EarlyRead{"DamagedContinueFile", [](const std::string& file) { WriteFile(file, "#eGameMode:NONE\n"); },
                  [] { return Config::GameDataFileExist(); }, false, true},
        // Without a continue file the home screen's button has nothing to wait for.
        EarlyRead{"NoContinueFile", kNothing, [] { return Config::GameDataFileExist(); }, false, false}),
    [](const auto& info) { return info.param.name; });

// A first start killed after any of its writes leaves whole files only, and the next start copies the rest.
TEST_F(Library, AFirstStartKilledAfterAnyWriteIsCompletedByTheNext) {
  int total = 0;
  {
    // With the limit at INT_MAX nothing is cut off, and this run only counts the writes. It makes
    // the same calls as the killed runs below, so the numbers k refer to the same writes.
    testing_support::KillAfter counting(INT_MAX);
    Boot(scenes::kMainMenu, true).Step();
    runtime_->FirstFrameShown();
    runtime_->Shutdown();
    total = counting.Writes();
  }
  // Three levels are copied, so a smaller count would mean that the loop below misses some of the
  // writes.
  ASSERT_GT(total, 3);
  // Covers both ends: 0 loses every write and `total` loses none.
  for (int k = 0; k <= total; ++k) {
    SCOPED_TRACE("killed after write " + std::to_string(k) + " of " + std::to_string(total));
    // Ended before its data folder is deleted, so that it cannot write into the emptied one.
    runtime_.reset();
    std::filesystem::remove_all(Folder());
    std::filesystem::create_directories(Folder());
    {
      // Lives only in this block, so the start that follows can write normally again.
      testing_support::KillAfter kill(k);
      Boot(scenes::kMainMenu, true).Step();
      runtime_->FirstFrameShown();
      runtime_->Shutdown();
    }
    ExpectWholeOrMissing();
    // Started without a window, so the missing levels are copied by the time Boot returns.
    Boot();
    EXPECT_EQ(ReadFile(InLibrary("EASY/1.txt")), kEasy1);
    EXPECT_EQ(ReadFile(InLibrary("EASY/2.txt")), kEasy2);
    EXPECT_EQ(ReadFile(InLibrary("HARD/7.txt")), kHard7);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(InLibrary("")))
      EXPECT_EQ(entry.path().filename().string().rfind('.', 0), std::string::npos) << entry.path();
  }
}

TEST_F(Library, ContinueFileExistsOnlyOnceWrittenAndDeletingItTwiceIsNoError) {
  Boot();
  EXPECT_FALSE(Config::GameDataFileExist());
  WriteFile(Config::continuepath, kEasy1);
  EXPECT_TRUE(std::filesystem::exists(Folder() + "/.QVX/\\board_data.ini"));
  EXPECT_TRUE(Config::GameDataFileExist());
  // Cleared so that any message left in the log comes from the two deletions, the second of which
  // finds no file.
  engine::Log::Clear();
  Config::DeleteDataFile();
  Config::DeleteDataFile();
  EXPECT_FALSE(Config::GameDataFileExist());
  EXPECT_TRUE(engine::Log::Recent().empty());
}

TEST_F(Library, LoadGameOpensTheLevelOfTheModeInTheGameScene) {
  engine::Runtime& runtime = Boot();
  runtime.Step();
  // The fixture resets this to false, so it is set here to show that LoadGame clears it.
  GameSettings::isMenu = true;
  Config::LoadGame(EGameMode::HARD, 7);
  EXPECT_EQ(Config::path, Config::datapath + "HARD/7.txt");
  EXPECT_EQ(GameSettings::Instance->GetGameMode(), "HARD");
  EXPECT_FALSE(GameSettings::isMenu);
  EXPECT_EQ(host_.screenSleep, engine::ScreenSleep::Never);
  EXPECT_EQ(runtime.ActiveSceneName(), scenes::kMainMenu) << "the scene changes at the end of the frame";
  // The frame whose end carries out the scene change.
  runtime.Step();
  EXPECT_EQ(runtime.ActiveSceneName(), scenes::kGameScene);
}

TEST_F(Library, PlayCommandStartsTheLevelLikeItsButton) {
  engine::Runtime& runtime = Boot();
  std::ostringstream out;
  engine::ScriptRunner runner(runtime, out);
  scenes::AddGameCommands(runner);
  // The scene has changed by the time RunText returns, without a step by the test, so the command
  // itself waits for the change.
  EXPECT_EQ(runner.RunText("play HARD 7\n"), engine::ScriptRunner::kHeld) << out.str();
  EXPECT_EQ(runtime.ActiveSceneName(), scenes::kGameScene);
  EXPECT_EQ(Config::path, Config::datapath + "HARD/7.txt");
  EXPECT_EQ(GameSettings::Instance->GetGameMode(), "HARD");
}

struct BadPlay {
  const char* name;
  const char* line;
  // A fragment to look for in the output, not the whole message.
  const char* message;
};

class PlayCommand : public Library, public ::testing::WithParamInterface<BadPlay> {};

TEST_P(PlayCommand, RefusesWhatNoLevelButtonCouldDo) {
  engine::Runtime& runtime = Boot();
  std::ostringstream out;
  engine::ScriptRunner runner(runtime, out);
  scenes::AddGameCommands(runner);
  EXPECT_EQ(runner.RunText(GetParam().line), engine::ScriptRunner::kFailed);
  EXPECT_NE(out.str().find(GetParam().message), std::string::npos) << out.str();
  // A scene change takes effect at the end of a frame. Without this step the check below would
  // pass even if the refused command had started a level.
  runtime.Step();
  EXPECT_EQ(runtime.ActiveSceneName(), scenes::kMainMenu);
}

// The number has to fill its whole word, so "7x" is refused like "seven". HARD 8 is well formed
// and fails later, for want of a file, which is why its message differs.
INSTANTIATE_TEST_SUITE_P(Lines, PlayCommand,
                         ::testing::Values(BadPlay{"MixedCaseMode", "play Hard 7", "MODE"},
                                           BadPlay{"NotSetMode", "play NOT_SET 7", "MODE"},
                                           BadPlay{"WordForLevel", "play HARD seven", "N is"},
                                           BadPlay{"LevelZero", "play HARD 0", "N is"},
                                           BadPlay{"TrailingText", "play HARD 7x", "N is"},
                                           BadPlay{"LevelNotInTheLibrary", "play HARD 8", "no level file"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace level_tests

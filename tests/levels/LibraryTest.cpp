// The level library on the device: the start-up copy, the continue file, and starting a level.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <vector>

#include "LevelFiles.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Storage.h"
#include "scenes/Scenes.h"
#include "scenes/Systems.h"

namespace level_tests {
namespace {

// Shipped levels of this fixture: CR LF line ends as the authoring tool writes them; no MEDIUM or EXPERT.
const std::string kEasy1 = "#levelNum:1\r\n#levelLock:1\r\n#levelPause:0\r\n#complete:0\r\n#time:0\r\n";
// Carries just a number and a lock, so it is clearly different from level 1 and a mix-up of files
// shows in the byte comparison.
const std::string kEasy2 = "#levelNum:2\r\n#levelLock:0\r\n";
// The one shipped level here that names its mode. HARD 7 is what the play tests open, and HARD 8
// is well formed but has no file.
const std::string kHard7 = "#levelNum:7\r\n#levelLock:0\r\n#eGameMode:HARD\r\n";

// Passes the string's own buffer and its size, so the CR LF bytes go over untouched. The strings
// used here are namespace constants and outlive each runtime built on them.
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
  // The runtime works inside the folder, so it is shut down before the base fixture finishes with
  // that folder.
  void TearDown() override {
    runtime_.reset();
    LevelFolder::TearDown();
  }

  // Calling this twice in one test is a restart: the folder and the shipped levels stay, the
  // runtime is new. The returned reference is dead after the next Boot or TearDown.
  engine::Runtime& Boot(const char* scene = scenes::kMainMenu) {
    // Without this the old runtime would still be alive while make_unique builds its successor
    // over the same folder.
    runtime_.reset();
    engine::RuntimeOptions o;
    o.dataDir = Folder();
    o.resources = resources_;
    // A plain pointer to a member. host_ is declared before runtime_, so it is destroyed after it.
    o.host = &host_;
    runtime_ = std::make_unique<engine::Runtime>(o);
    scenes::RegisterScenes(*runtime_);
    // The systems are added before the Probe node, the order whose effect the probe measures: the
    // levels have to be copied by the time the later node is created.
    runtime_->RegisterScene("Probe", [this](engine::Node& root) {
      scenes::AddSystems(root, true);
      root.AddChild("Probe").Add<Probe>(this);
    });
    runtime_->LoadSceneNow(scene);
    return *runtime_;
  }
  std::string InLibrary(const std::string& rest) const { return Folder() + "/.QVX/" + rest; }

  // Looks for a level file when it is created, as the level list does when the menu opens.
  struct Probe : engine::Copyable<Probe> {
    explicit Probe(Library* t) : test(t) {}
    Library* test;
    // Writes the answer into the fixture, where the test can read it without looking up the node.
    void OnCreated() override { test->levelThereAtCreation_ = engine::Files::Exists(test->InLibrary("EASY/1.txt")); }
  };

  // Kept in the fixture so that a second Boot offers the same shipped levels as the first.
  std::vector<engine::EmbeddedFile> resources_;
  engine::RecordingHost host_;
  std::unique_ptr<engine::Runtime> runtime_;
  // Starts false, so a probe that was never created fails the test just like a missing level.
  bool levelThereAtCreation_ = false;
};

TEST_F(Library, FirstStartMakesTheFoldersAndCopiesEveryShippedLevelByteForByte) {
  Boot();
  // MEDIUM and EXPERT ship nothing in this fixture, so their folders must come from the mode list
  // and not from copying a file.
  for (const char* mode : {"EASY", "MEDIUM", "HARD", "EXPERT"})
    EXPECT_TRUE(std::filesystem::is_directory(InLibrary(mode))) << mode;
  EXPECT_EQ(ReadFile(InLibrary("EASY/1.txt")), kEasy1);
  EXPECT_EQ(ReadFile(InLibrary("EASY/2.txt")), kEasy2);
  EXPECT_EQ(ReadFile(InLibrary("HARD/7.txt")), kHard7);
  EXPECT_TRUE(std::filesystem::is_empty(InLibrary("MEDIUM")));
  EXPECT_EQ(Config::datapath, Folder() + "/.QVX/");
  // The backslash belongs to the file name: on a POSIX file system it is an ordinary character, so
  // the file lies in .QVX and its name begins with a backslash.
  EXPECT_EQ(Config::continuepath, Folder() + "/.QVX/\\board_data.ini");
}

TEST_F(Library, LaterStartsKeepProgressAndBringBackADeletedLevel) {
  Boot();
  // Differs from the shipped text in its LF line ends and its pause value, so copying level 1
  // again over the played file would show.
  const std::string played = "#levelNum:1\n#levelLock:1\n#levelPause:1\n";
  WriteFile(InLibrary("EASY/1.txt"), played);
  std::filesystem::remove(InLibrary("EASY/2.txt"));
  // Sees both states at once: level 1 exists and must be left alone, level 2 is gone and must be
  // copied again.
  Boot();
  EXPECT_EQ(ReadFile(InLibrary("EASY/1.txt")), played);
  EXPECT_EQ(ReadFile(InLibrary("EASY/2.txt")), kEasy2);
}

TEST_F(Library, LevelsAreInPlaceBeforeTheSceneBehindTheSystemsIsCreated) {
  Boot("Probe");
  EXPECT_TRUE(levelThereAtCreation_);
}

TEST_F(Library, ContinueFileExistsOnlyOnceWrittenAndDeletingItTwiceIsNoError) {
  Boot();
  EXPECT_FALSE(Config::GameDataFileExist());
  WriteFile(Config::continuepath, kEasy1);
  EXPECT_TRUE(std::filesystem::exists(Folder() + "/.QVX/\\board_data.ini"));
  EXPECT_TRUE(Config::GameDataFileExist());
  // Empties the log so that whatever it holds at the end comes from the two deletes. The first
  // removes the file, the second finds none.
  engine::Log::Clear();
  Config::DeleteDataFile();
  Config::DeleteDataFile();
  EXPECT_FALSE(Config::GameDataFileExist());
  EXPECT_TRUE(engine::Log::Recent().empty());
}

TEST_F(Library, LoadGameOpensTheLevelOfTheModeInTheGameScene) {
  engine::Runtime& runtime = Boot();
  runtime.Step();
  // Set to the opposite of what is expected, so the false below proves that LoadGame changed it.
  GameSettings::isMenu = true;
  Config::LoadGame(EGameMode::HARD, 7);
  EXPECT_EQ(Config::path, Config::datapath + "HARD/7.txt");
  EXPECT_EQ(GameSettings::Instance->GetGameMode(), "HARD");
  EXPECT_FALSE(GameSettings::isMenu);
  EXPECT_EQ(host_.screenSleep, engine::ScreenSleep::Never);
  EXPECT_EQ(runtime.ActiveSceneName(), scenes::kMainMenu) << "the scene changes at the end of the frame";
  // LoadGame only asks for the scene; finishing this frame makes the change.
  runtime.Step();
  EXPECT_EQ(runtime.ActiveSceneName(), scenes::kGameScene);
}

TEST_F(Library, PlayCommandStartsTheLevelLikeItsButton) {
  engine::Runtime& runtime = Boot();
  std::ostringstream out;
  engine::ScriptRunner runner(runtime, out);
  scenes::AddGameCommands(runner);
  // No Step follows. When RunText returns, the game scene is already active, unlike after a direct
  // LoadGame, and the path and mode are the same as there.
  EXPECT_EQ(runner.RunText("play HARD 7\n"), engine::ScriptRunner::kHeld) << out.str();
  EXPECT_EQ(runtime.ActiveSceneName(), scenes::kGameScene);
  EXPECT_EQ(Config::path, Config::datapath + "HARD/7.txt");
  EXPECT_EQ(GameSettings::Instance->GetGameMode(), "HARD");
}

// One refused line. The name becomes part of the test's name, so it must be unique and hold only
// letters and digits; message is a piece of the expected output, not the whole of it.
struct BadPlay {
  const char* name;
  const char* line;
  const char* message;
};

class PlayCommand : public Library, public ::testing::WithParamInterface<BadPlay> {};

TEST_P(PlayCommand, RefusesWhatNoLevelButtonCouldDo) {
  engine::Runtime& runtime = Boot();
  std::ostringstream out;
  engine::ScriptRunner runner(runtime, out);
  scenes::AddGameCommands(runner);
  EXPECT_EQ(runner.RunText(GetParam().line), engine::ScriptRunner::kFailed);
  // Tells which check refused the line, so a row cannot pass because of some other failure.
  EXPECT_NE(out.str().find(GetParam().message), std::string::npos) << out.str();
  // A scene change waits for the end of a frame. Without this step a load that was wrongly
  // requested would go unnoticed.
  runtime.Step();
  EXPECT_EQ(runtime.ActiveSceneName(), scenes::kMainMenu);
}

// The rows vary the valid line "play HARD 7" in one place. Hard and NOT_SET fail on the mode;
// seven, 0 and 7x fail on the number; 8 passes both and fails on the missing file.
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

// The game clock: where it starts for each kind of level, how frames move it, and what stops and holds it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "LevelFiles.h"
#include "board/GameEvents.h"
#include "engine/Ui.h"
#include "flow/Clock.h"
#include "levels/LevelText.h"
#include "profile/Preference.h"
#include "scenes/Systems.h"

namespace level_tests {
namespace {

// Runs a Clock inside a small game made of two test scenes and checks its time, label and icon
// from outside. A test writes a level file, points Config::path at it and loads the game scene;
// the clock takes its start from that file or from the continue file. Frames then advance
// delta_Time, and the label shows it as text. Pausing goes through GameSettings::Instance, while
// game over, completion and the next level arrive as GameEvents, so the menu scene with its
// settings has to run before a level opens.
constexpr const char* kMenu = "ClockMenu";
constexpr const char* kGame = "ClockGame";

// A menu that only carries the systems, and a game scene with the clock block: "Timer" holding the label
// "Timer/Text" and the icon "Timer/Icon" with its animation.
class ClockScene : public LevelFolder {
 protected:
  void SetUp() override {
    LevelFolder::SetUp();
    testing_support::HarnessOptions options;
    options.firstScene = "";
    harness_ = std::make_unique<testing_support::GameHarness>(options);
    h = harness_.get();
    h->runtime().RegisterScene(kMenu, [](engine::Node& root) { scenes::AddSystems(root, true); });
    h->runtime().RegisterScene(kGame, [](engine::Node& root) {
      scenes::AddSystems(root, false);
      engine::Node& timer = root.AddChild("Timer");
      auto& label = timer.AddChild("Text").Add<engine::Label>();
      auto& icon = timer.AddChild("Icon").Add<engine::Animator>();
      auto& clock = root.AddChild("Clock").Add<Clock>();
      // The clock works on its label, block and icon through these pointers, so all three are
      // built first and belong to the same scene as the clock.
      clock.textClock = &label;
      clock.timerClock = &timer;
      clock.clock = &icon;
    });
    h->runtime().LoadSceneNow(kMenu);
    h->Step();  // the settings start with the menu's first frame
    // An output file stream creates no folders, so EASY has to exist before OpenLevel writes a
    // level into it.
    std::filesystem::create_directories(Config::datapath + "EASY");
  }
  void TearDown() override {
    // The game goes first, while the shared state its scenes use is still set; h dangles from here
    // on.
    harness_.reset();
    LevelFolder::TearDown();
  }

  // The file and Config::path have to be ready before the scene loads: a completed level already
  // shows its stored time right after loading, before the first frame.
  void OpenLevel(const std::string& levelText) {
    Config::path = Config::datapath + "EASY/5.txt";
    WriteFile(Config::path, levelText);
    h->runtime().LoadSceneNow(kGame);
  }
  Clock& TheClock() { return h->Component<Clock>("Clock"); }
  std::string Shown() { return h->Text("Timer/Text"); }
  bool IconRuns() { return h->Component<engine::Animator>("Timer/Icon").Enabled(); }

  std::unique_ptr<testing_support::GameHarness> harness_;
  testing_support::GameHarness* h = nullptr;
};

struct StartCase {
  const char* name;
  std::string level;
  std::string continueFile;  // empty: not continuing
  const char* firstFrame;
  bool runs;
};

class ClockStart : public ClockScene, public ::testing::WithParamInterface<StartCase> {};

TEST_P(ClockStart, StartsFromTheStoredTimeAndRunsUnlessTheLevelIsComplete) {
  const StartCase& c = GetParam();
  // The flag is set after the menu's first frame, because the start of the settings clears it; set
  // any earlier, the level would open as not continued.
  if (!c.continueFile.empty()) {
    WriteFile(Config::continuepath, c.continueFile);
    GameSettings::Instance->SetContinuePreviousGame(true);
  }
  OpenLevel(c.level);
  if (!c.runs) {
    EXPECT_EQ(Shown(), c.firstFrame) << "a completed level shows its time before any frame";
  }
  h->Step();
  EXPECT_EQ(Shown(), c.firstFrame);
  EXPECT_EQ(IconRuns(), c.runs);
  const float before = TheClock().delta_Time;
  h->Wait(2.0);
  EXPECT_EQ(TheClock().delta_Time > before, c.runs);
  EXPECT_EQ(Shown() != c.firstFrame, c.runs);
}

// A new level ignores its stored 99 and starts at zero, while a paused one resumes: 412.0937 is 6
// * 60 + 52 seconds, shown as 00:06:52. When continuing, the 754.5 of the continue file beats both
// the level's own time of 5 and its complete mark. A completed level without a time line reads as
// -1, which the label shows as 00:00:-1.
INSTANTIATE_TEST_SUITE_P(
    Levels, ClockStart,
    ::testing::Values(StartCase{"NewLevel", "#levelPause:0\n#complete:0\n#time:99\n", "", "00:00:00", true},
                      StartCase{"PausedLevel", "#levelPause:1\n#complete:0\n#time:412.0937\n", "", "00:06:52", true},
                      StartCase{"ContinuedGame", "#levelPause:0\n#complete:1\n#time:5\n", "#time:754.5\n", "00:12:34",
                                true},
                      StartCase{"CompletedLevel", "#levelPause:0\n#complete:1\n#time:3725\n", "", "01:02:05", false},
                      StartCase{"CompletedLevelWithoutTime", "#complete:1\n", "", "00:00:-1", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClockScene, CountsWholeSecondsAndAsksForAFrameWhenTheShownSecondChanges) {
  OpenLevel("#levelPause:0\n#complete:0\n");
  h->Step();
  EXPECT_EQ(Shown(), "00:00:00");
  auto wake = h->runtime().NextWakeIn();
  ASSERT_TRUE(wake);
  // One frame of 1/60 s has been counted. The text rounds to milliseconds, so it turns to 00:00:01
  // at 0.9995 s, half a millisecond early, and the wake is due in about 0.9828 s.
  EXPECT_NEAR(*wake, 1.0 - 1.0 / 60 - 0.0005, 1e-4);
  h->Wait(1.0);
  EXPECT_EQ(Shown(), "00:00:01");
  EXPECT_EQ(Clock::GetCurrentTime(), levels::FormatTime(TheClock().delta_Time, '.'));

  h->runtime().LoadSceneNow(kMenu);
  EXPECT_EQ(Clock::instance, nullptr);
}

// The five seconds spent paused must not be added later: the first frame after the pause brings
// exactly one frame time.
TEST_F(ClockScene, PauseHoldsTheTimeAndResumesWithoutAJump) {
  OpenLevel("#levelPause:0\n#complete:0\n");
  h->Wait(1.0);
  const float held = TheClock().delta_Time;
  GameSettings::Instance->SetPaused(true);
  h->Wait(5.0);
  EXPECT_EQ(TheClock().delta_Time, held);
  GameSettings::Instance->SetPaused(false);
  h->Step();
  EXPECT_FLOAT_EQ(TheClock().delta_Time, held + h->runtime().FrameTime());
}

TEST_F(ClockScene, GameOverAndCompletionStopItAndTheNextLevelStartsItAfresh) {
  OpenLevel("#levelPause:0\n#complete:0\n");
  h->Wait(1.0);
  GameEvents::OnGameOverMethod();
  const float stopped = TheClock().delta_Time;
  h->Wait(2.0);
  EXPECT_EQ(TheClock().delta_Time, stopped);

  // The path changes before the event, as in OpenLevel. No scene is loaded here, so the same clock
  // has to go back to zero and run again after being stopped.
  Config::path = Config::datapath + "EASY/6.txt";
  WriteFile(Config::path, "#levelPause:0\n#complete:0\n");
  GameEvents::StartNextLevelMethod();
  EXPECT_EQ(TheClock().delta_Time, 0.0f);
  h->Wait(1.0);
  EXPECT_EQ(Shown(), "00:00:01");

  GameEvents::OnBoardCompletedMethod();
  const float won = TheClock().delta_Time;
  h->Wait(1.0);
  EXPECT_EQ(TheClock().delta_Time, won);
}

// The event lists are static and outlive the scene, so a handler left behind would call into a
// destroyed clock.
TEST_F(ClockScene, DisabledClockHearsNoMoreEvents) {
  OpenLevel("#levelPause:0\n#complete:0\n");
  h->runtime().LoadSceneNow(kMenu);
  EXPECT_TRUE(GameEvents::OnGameOver.Empty());
  EXPECT_TRUE(GameEvents::OnBoardCompleted.Empty());
  EXPECT_TRUE(GameEvents::startNextLevel.Empty());
}

struct TimerCase {
  int setting;
  bool shown;
};

class TimerSetting : public ClockScene, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerSetting, HidesOnlyTheBlockAndKeepsCounting) {
  Preference::Instance().DataGame.IsHideTimer = GetParam().setting;
  OpenLevel("#levelPause:0\n#complete:0\n");
  h->Wait(1.0);
  EXPECT_EQ(h->Visible("Timer"), GetParam().shown);
  EXPECT_EQ(h->Component<engine::Label>("Timer/Text").Enabled(), GetParam().shown);
  EXPECT_GT(TheClock().delta_Time, 0.9f);
}

// Of these values only 0 hides the block; 7 shows that the setting is not compared with 1.
INSTANTIATE_TEST_SUITE_P(Values, TimerSetting,
                         ::testing::Values(TimerCase{1, true}, TimerCase{0, false}, TimerCase{7, true}));

}  // namespace
}  // namespace level_tests

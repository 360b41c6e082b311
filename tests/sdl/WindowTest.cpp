// The window loop on SDL's dummy video driver, and mixer sound on the dummy audio driver.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "Harness.h"
#include "Kills.h"
#include "board/SudokuGrid.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Storage.h"
#include "engine/Ui.h"
#include "engine/sdl/Frontend.h"
#include "levels/Config.h"
#include "levels/LevelText.h"

namespace {

using testing_support::GameHarness;
using testing_support::HarnessOptions;
using testing_support::TempDir;

// Counts what the loop delivers to a component.
struct Probe : engine::Copyable<Probe> {
  // The counters are static because the scene builder creates the component and the test reads
  // them after the runtime has finished. They outlive each case and must be zeroed between cases.
  static inline int disabled = 0;
  static inline int frames = 0;
  // The real and the game time of the first and the last frame.
  static inline std::chrono::steady_clock::time_point firstAt, lastAt;
  static inline double firstGameTime = 0, lastGameTime = 0;
  // Set by the scene builder right after Add, so it has to be in place before OnStarted reads it.
  // A negative value schedules no quit.
  double quitAfter = -1;

 protected:
  void OnStarted() override {
    if (quitAfter >= 0) CallAfter(quitAfter, [] { engine::App::Quit(); });
  }
  void OnFrame(float) override {
    lastAt = std::chrono::steady_clock::now();
    lastGameTime = engine::Runtime::Current().GameTime();
    // The post-increment makes the test true on the first frame only, and the comma joins both
    // assignments under the one if. After a single frame first and last are equal, so both spans
    // are zero.
    if (frames++ == 0) firstAt = lastAt, firstGameTime = lastGameTime;
  }
  void OnDisabled() override { ++disabled; }
};

struct LoopCase {
  const char* name;
  bool animate;      // a looping animator grows the node by pixels every frame
  double quitAfter;  // the game quits by itself after this long; < 0: stopped from outside
  // Both bounds are inclusive and cover the whole run of the loop.
  int minFrames, maxFrames;
};

// GoogleTest finds this by argument lookup and prints the name in place of the raw bytes of the
// struct.
void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }

class WindowLoop : public ::testing::TestWithParam<LoopCase> {
 protected:
  // SDL reads the variable when its video part starts, so it has to be set before RunWindow.
  void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 1); }
};

TEST_P(WindowLoop, RunsInRealTimeWithoutSpinningAndShutsTheGameDown) {
  const LoopCase& c = GetParam();
  HarnessOptions options;
  options.firstScene = "";
  options.registerGameScenes = false;
  GameHarness h(options);
  h.runtime().RegisterScene("Test", [&](engine::Node& root) {
    auto& n = root.AddChild("Probe");
    n.Place({0, 0}, {800, 800});
    n.Add<engine::Image>();
    n.Add<Probe>().quitAfter = c.quitAfter;
    if (c.animate) {
      auto& a = n.Add<engine::Animator>();
      a.keys = {{0, 1}, {0.5f, 1.2f}, {1, 1}};
      a.loop = true;
    }
  });
  h.runtime().LoadSceneNow("Test");
  Probe::disabled = Probe::frames = 0;

  std::atomic<bool> stop{false};
  std::thread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    stop = true;
  });
  setenv("ZINDLES_REPORT_FIRST_FRAME", "1", 1);
  ::testing::internal::CaptureStdout();
  int status = engine::sdl::RunWindow(h.runtime(), {}, stop);
  std::string out = ::testing::internal::GetCapturedStdout();
  unsetenv("ZINDLES_REPORT_FIRST_FRAME");
  stopper.join();

  ASSERT_EQ(status, 0) << "no window on the dummy driver";
  EXPECT_TRUE(h.runtime().Finished());
  EXPECT_EQ(Probe::disabled, 1) << "closing runs the disable hooks";
  EXPECT_NE(out.find("first frame: "), std::string::npos) << out;
  EXPECT_GE(Probe::frames, c.minFrames) << c.name;
  EXPECT_LE(Probe::frames, c.maxFrames) << c.name;
  // Held between the first and the last frame: opening the window and the last idle sleep take real time that
  // no frame has counted yet, and a lot of it on a loaded machine.
  const double realSpan = std::chrono::duration<double>(Probe::lastAt - Probe::firstAt).count();
  EXPECT_NEAR(Probe::lastGameTime - Probe::firstGameTime, realSpan, 0.15) << "game time follows the real clock";
  if (c.quitAfter >= 0) {
    EXPECT_NEAR(h.runtime().GameTime(), c.quitAfter, 0.25) << "the game's own timed quit";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowLoop,
                         ::testing::Values(LoopCase{"idle", false, -1, 1, 12}, LoopCase{"animating", true, -1, 12, 80},
                                           LoopCase{"game quits", false, 0.3, 1, 12}),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           // GoogleTest allows no spaces in a parameter name, so "game quits"
                           // becomes "gamequits".
                           std::erase(name, ' ');
                           return name;
                         });

// Nothing due for half a minute: the loop sleeps through it, and a stop request still ends it at once.
TEST(WindowLoopSleep, AStopEndsALongSleepAtOnce) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  GameHarness h(HarnessOptions::Bare());
  h.runtime().RegisterScene("Test", [](engine::Node& root) {
    auto& n = root.AddChild("Probe");
    n.Place({0, 0}, {800, 800});
    n.Add<engine::Image>();
    n.Add<Probe>().quitAfter = 30;
  });
  h.runtime().LoadSceneNow("Test");
  Probe::frames = 0;
  std::atomic<bool> stop{false};
  std::thread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    stop = true;
  });
  const auto start = std::chrono::steady_clock::now();
  const int status = engine::sdl::RunWindow(h.runtime(), {}, stop);
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  stopper.join();
  ASSERT_EQ(status, 0);
  EXPECT_TRUE(h.runtime().Finished());
  EXPECT_LT(took, 2.0) << "the stop waited for the next step";
  EXPECT_LE(Probe::frames, 6) << "the loop slept";
}

// Closing the window saves the game and the window's place; a session's end may kill the game at any write of
// it. The game must be saved whenever the place is, and the place is all five keys or none.
TEST(WindowClose, AKillAtAnyWriteLeavesTheGameSavedBeforeThePlaceAndThePlaceWhole) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  constexpr const char* kKeys[] = {engine::sdl::kWindowXKey, engine::sdl::kWindowYKey, engine::sdl::kWindowWidthKey,
                                   engine::sdl::kWindowHeightKey, engine::sdl::kWindowFullscreenKey};
  const std::string level = "LevelFiles/EASY/1";
  auto prepare = [](GameHarness& h) {
    Config::LoadGame(EGameMode::EASY, 1);
    h.Step(3);
    // The first empty cell gets its solution digit: a move that only the close saves.
    SudokuGrid& grid = h.Component<SudokuGrid>("Board");
    int cell = 0;
    while (grid.data.unsolved_data[cell] != 0) ++cell;
    h.Tap("Board/Cell" + std::to_string(cell));
    h.Tap("Numbers/Number" + std::to_string(grid.data.solved_data[cell]));
  };
  auto act = [](GameHarness& h) {
    std::atomic<bool> stop{true};
    ASSERT_EQ(engine::sdl::RunWindow(h.runtime(), {}, stop), 0);
  };
  auto check = [&](GameHarness&) {
    int kept = 0;
    for (const char* key : kKeys) kept += engine::Prefs::HasKey(key);
    EXPECT_TRUE(kept == 0 || kept == 5) << kept << " of the five keys";
    if (kept == 0) return;
    const std::string path = Config::LevelPath(EGameMode::EASY, 1);
    const SudokuBoardData shipped = levels::ParseGrid(std::string(engine::Resources::Load(level)->Text()));
    EXPECT_NE(Config::ReadGridData(path).unsolved_data, shipped.unsolved_data) << "the move is lost";
    EXPECT_TRUE(Config::GameDataFileExist());
  };
  testing_support::AtEveryWrite(prepare, act, check);
}

// A tenth of a second of 8-bit mono silence-ish as a WAV file.
std::vector<unsigned char> TinyWav() {
  const int rate = 8000, samples = 800;
  std::vector<unsigned char> w;
  // The header takes 44 bytes: 12 for RIFF and WAVE, 24 for the format chunk and 8 for the data
  // chunk's tag and size.
  w.reserve(44 + samples);
  // Lowest byte first, as WAV requires: 8000 is 0x1F40 and is written as 40 1F 00 00.
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) w.push_back(static_cast<unsigned char>(v >> (8 * i)));
  };
  auto u16 = [&](std::uint16_t v) {
    w.push_back(static_cast<unsigned char>(v)), w.push_back(static_cast<unsigned char>(v >> 8));
  };
  // Copies exactly four characters without the terminator, which is why "fmt " needs its trailing
  // space.
  auto tag = [&](const char* t) { w.insert(w.end(), t, t + 4); };
  // The RIFF size leaves out its own tag and size field: 844 bytes in total minus 8 is 836.
  tag("RIFF"), u32(36 + samples), tag("WAVE");
  // PCM, one channel. With one byte per sample the byte rate equals the sample rate and the block
  // size is 1.
  tag("fmt "), u32(16), u16(1), u16(1), u32(rate), u32(rate), u16(1), u16(8);
  tag("data"), u32(samples);
  // Unsigned 8-bit samples rest at 128, so this is a quiet square wave between 148 and 108. Its
  // period of 16 samples gives 500 Hz at 8000 samples a second.
  for (int i = 0; i < samples; ++i) w.push_back(static_cast<unsigned char>(128 + (i % 16 < 8 ? 20 : -20)));
  return w;
}

// What the game hears of a key: the undo chords and Shift with a digit (a note) by name, a chord of anything else
// with Ctrl, Alt or the system key nothing at all (Ctrl+W is the desktop's, not the wand).
TEST(KeyNames, ChordsNameOnlyTheUndoKeysAndShiftedDigitsAndNeverTheirBareKey) {
  struct Case {
    SDL_Keycode key;
    Uint16 mods;
    std::optional<std::string> name;
  };
  const Case cases[] = {
      {SDLK_w, KMOD_NONE, "w"},
      {SDLK_w, KMOD_LCTRL, std::nullopt},
      {SDLK_h, KMOD_LALT, std::nullopt},
      {SDLK_5, KMOD_RCTRL, std::nullopt},
      {SDLK_KP_5, KMOD_LGUI, std::nullopt},
      {SDLK_5, KMOD_LSHIFT, "shift+5"},
      {SDLK_z, KMOD_LCTRL, "ctrl+z"},
      {SDLK_z, KMOD_LCTRL | KMOD_LSHIFT, "ctrl+shift+z"},
      {SDLK_y, KMOD_RCTRL, "ctrl+y"},
      {SDLK_TAB, KMOD_LSHIFT, "shift+tab"},
      {SDLK_ESCAPE, KMOD_LCTRL, "escape"},
      {SDLK_KP_7, KMOD_RSHIFT, "shift+7"},
      {SDLK_n, KMOD_LSHIFT, "n"},
      {SDLK_5, KMOD_LSHIFT | KMOD_LCTRL, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(engine::sdl::KeyName(c.key, c.mods), c.name) << SDL_GetKeyName(c.key) << " with mods " << c.mods;
}

TEST(Mixer, OpensTheDeviceWhenStartedAndLoadsClipsLazilyWarningOnceAboutMissingOnes) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::unique_ptr<engine::AudioBackend> mixer = engine::sdl::MakeMixerAudio();
  ASSERT_TRUE(mixer);

  const std::vector<unsigned char> wav = TinyWav();
  // The entry points into the vector's memory, so the vector must stay alive and unchanged while
  // the runtime uses it.
  const engine::EmbeddedFile files[] = {{"Audio/beep.wav", wav.data(), wav.size()}};
  TempDir dir;
  engine::RuntimeOptions o;
  o.dataDir = dir.path();
  o.resources = files;
  // A plain pointer: the mixer is declared before the runtime and so is destroyed after it.
  o.audio = mixer.get();
  engine::Runtime runtime(o);
  engine::Log::Clear();
  auto warnings = [](const std::string& clip) {
    int n = 0;
    // Counts the recent entries of any level that mention the clip. Only the beep is among the
    // resources, so for the other names a warning is the sign that a load was tried.
    for (auto& e : engine::Log::Recent()) n += e.text.find(clip) != std::string::npos;
    return n;
  };

  // Before the device opens: plays are kept for it, one-shots are gone.
  mixer->Play(4, "Audio/late.wav", true, false);
  mixer->PlayOneShot(5, "Audio/early.wav", false);
  mixer->Play(6, "Audio/stopped.wav", true, false);
  mixer->Stop(6);
  EXPECT_EQ(warnings("Audio/late.wav"), 0) << "nothing is loaded before the device opens";
  ASSERT_TRUE(engine::sdl::StartMixerAudio(*mixer)) << "the dummy audio driver opens";
  EXPECT_TRUE(engine::sdl::StartMixerAudio(*mixer)) << "once open it stays open";
  EXPECT_EQ(warnings("Audio/late.wav"), 1) << "the kept play starts when the device opens";
  EXPECT_EQ(warnings("Audio/early.wav"), 0);
  EXPECT_EQ(warnings("Audio/stopped.wav"), 0);

  mixer->Play(1, "Audio/beep.wav", true, false);
  mixer->SetMuted(1, true);
  mixer->PlayOneShot(2, "Audio/beep.wav", false);
  mixer->PlayOneShot(2, "Audio/beep.wav", false);
  mixer->Pause(true);
  mixer->Pause(false);
  mixer->Stop(1);
  EXPECT_EQ(warnings("beep"), 0) << "a good clip plays quietly";

  mixer->Play(3, "Audio/missing.wav", false, false);
  mixer->PlayOneShot(3, "Audio/missing.wav", false);
  EXPECT_EQ(warnings("Audio/missing.wav"), 1);

  engine::SilentAudio silent;
  EXPECT_FALSE(engine::sdl::StartMixerAudio(silent)) << "other backends have no device to open";
}

// Without a device the player learns it from one warning, with the sound library's own reason in it, not from
// the lines the library writes on its way to failing. An empty sound configuration has no device on any machine.
TEST(Mixer, WithoutAnAudioDeviceLogsOneWarningLineAndNothingElse) {
  TempDir dir;
  const std::string config = dir.path() + "/asound.conf";
  ASSERT_TRUE(engine::Files::WriteAllText(config, ""));
  // Both variables must be set before the device is opened, and the second replaces the dummy
  // driver that an earlier test may have left in the environment.
  setenv("ALSA_CONFIG_PATH", config.c_str(), 1);
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  std::unique_ptr<engine::AudioBackend> mixer = engine::sdl::MakeMixerAudio();
  engine::Log::Clear();

  // GoogleTest redirects the stderr descriptor itself, so lines written directly by a C library
  // are caught as well as the game's own.
  testing::internal::CaptureStderr();
  const bool opened = engine::sdl::StartMixerAudio(*mixer);
  const std::string printed = testing::internal::GetCapturedStderr();

  EXPECT_FALSE(opened);
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
  // Searching backwards from position 0 can only match at the start, so this checks the prefix.
  EXPECT_EQ(printed.rfind("[warning] No sound: ", 0), 0u) << printed;
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "No sound: "));
  testing::internal::CaptureStderr();
  EXPECT_FALSE(engine::sdl::StartMixerAudio(*mixer));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the device is asked for once";
}

}  // namespace

namespace {

using engine::sdl::DisplayArea;
using engine::sdl::PlaceWindow;
using engine::sdl::WindowPlace;

struct PlaceCase {
  const char* name;
  std::optional<WindowPlace> remembered;
  std::vector<DisplayArea> displays;
  WindowPlace expected;
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class WindowPlacement : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(WindowPlacement, OpensWhereItWasWhileThatIsOnADisplay) {
  const PlaceCase& c = GetParam();
  // 405 by 720 is the default size, used when no remembered place is usable.
  const WindowPlace got = PlaceWindow(c.remembered, c.displays, 405, 720);
  EXPECT_EQ(got.x, c.expected.x);
  EXPECT_EQ(got.y, c.expected.y);
  EXPECT_EQ(got.width, c.expected.width);
  EXPECT_EQ(got.height, c.expected.height);
  EXPECT_EQ(got.fullscreen, c.expected.fullscreen);
}

// The first entry counts as the primary display, whatever its coordinates.
const std::vector<DisplayArea> kOneScreen{{0, 0, 1920, 1080}};
// The primary on the right of a second one.
const std::vector<DisplayArea> kTwoScreens{{1920, 0, 1920, 1080}, {0, 0, 1920, 1080}};

INSTANTIATE_TEST_SUITE_P(
    Window, WindowPlacement,
    ::testing::Values(
        PlaceCase{"FirstStartCentresOnThePrimary", std::nullopt, kTwoScreens, {1920 + 757, 180, 405, 720, false}},
        PlaceCase{
            "KeptOnTheOtherDisplay", WindowPlace{200, 100, 500, 900, false}, kTwoScreens, {200, 100, 500, 900, false}},
        PlaceCase{"KeptWithAGripOfTheTitleStripOnScreen",
                  WindowPlace{1850, 1060, 500, 900, false},
                  kOneScreen,
                  {1850, 1060, 500, 900, false}},
        PlaceCase{"DisplayGoneCentresOnThePrimaryKeepingTheFullScreen",
                  WindowPlace{2500, 100, 500, 900, true},
                  kOneScreen,
                  {757, 180, 405, 720, true}},
        PlaceCase{"TitleBarAboveTheScreenCentres",
                  WindowPlace{100, -300, 500, 900, false},
                  kOneScreen,
                  {757, 180, 405, 720, false}},
        PlaceCase{
            "TooSmallASizeCountsAsNone", WindowPlace{100, 100, 20, 30, false}, kOneScreen, {757, 180, 405, 720, false}},
        // A hand-edited store: edges past the int range must not wrap round onto the screen.
        PlaceCase{"TitleStripPastTheIntRangeCentres",
                  WindowPlace{0, INT_MAX - 10, 500, 900, false},
                  kOneScreen,
                  {757, 180, 405, 720, false}},
        PlaceCase{"ExtremeEverythingCentres",
                  WindowPlace{INT_MAX, INT_MIN, INT_MAX, INT_MAX, true},
                  kTwoScreens,
                  {1920 + 757, 180, 405, 720, true}},
        PlaceCase{"SmallScreenShrinksTheDefault", std::nullopt, {{0, 0, 1366, 600}}, {531, 30, 303, 540, false}}),
    [](const auto& info) { return std::string(info.param.name); });

// On a display of two pixels a screen unit where the window system counts pixels, the window opens twice as
// many pixels large, so it looks as large as elsewhere; a remembered size below the minimum counts as none.
TEST(WindowPlacement, ADenseDisplayOpensItAsLargeToTheEyeAndNoneOpensBelowTheMinimum) {
  const std::vector<DisplayArea> fourK{{0, 0, 3840, 2160}};
  const WindowPlace dense = PlaceWindow(std::nullopt, fourK, 405, 720, 374, 665, 2);
  EXPECT_EQ(dense.width, 810);
  EXPECT_EQ(dense.height, 1440);
  EXPECT_EQ(dense.x, (3840 - 810) / 2);
  const WindowPlace small = PlaceWindow(WindowPlace{10, 10, 360, 700, false}, fourK, 405, 720, 374, 665, 1);
  EXPECT_EQ(small.width, 405);
  EXPECT_EQ(small.height, 720);
  const WindowPlace low = PlaceWindow(std::nullopt, {{0, 0, 1366, 600}}, 405, 720, 374, 665, 1);
  EXPECT_EQ(low.width, 374);
  EXPECT_EQ(low.height, 665);
}

}  // namespace

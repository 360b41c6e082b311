// The scene registry: which builder makes which scene.
#include "scenes/Scenes.h"

#include <charconv>
#include <ostream>
#include <string>
#include <vector>

#include "board/SudokuGrid.h"
#include "engine/Storage.h"
#include "engine/Ui.h"
#include "flow/GameSettings.h"
#include "levels/Config.h"
#include "scenes/DarkLook.h"
#include "scenes/GameScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/Pictures.h"
#include "scenes/Systems.h"
#include "scenes/Theme.h"

namespace scenes {
namespace {

// Frames a scene change with its start-up may take at most; one that takes longer is reported, not awaited.
constexpr int kMaxStartFrames = 10;

// Steps frames until `done` holds; false when it still does not after kMaxStartFrames.
template <class Done>
bool StepUntil(engine::Runtime& runtime, Done done) {
  for (int i = 0; i < kMaxStartFrames && !done(); ++i) runtime.Step();
  return done();
}

// "play MODE N": what a level button does, then frames until the new board says it is ready, so the next line
// finds a board that takes taps.
bool Play(const std::vector<std::string>& args, std::ostream& why) {
  auto mode = ParseGameMode(args[0]);
  if (!mode || *mode == EGameMode::NOT_SET) {
    why << "play: MODE is EASY, MEDIUM, HARD, EXPERT or MINE, not '" << args[0] << "'\n";
    return false;
  }
  const std::string& n = args[1];
  int level = 0;
  auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), level);
  if (ec != std::errc{} || end != n.data() + n.size() || level < 1) {
    why << "play: N is a level number from 1, not '" << n << "'\n";
    return false;
  }
  const std::string path = Config::LevelPath(*mode, level);
  if (!engine::Files::Exists(path)) {
    why << "play: no level file " << path << '\n';
    return false;
  }
  engine::Runtime& runtime = engine::Runtime::Current();
  // A game in progress leaves through the menu first, as by the back button: opening the new level straight
  // away would save the old board under the new level's path.
  if (engine::Scenes::ActiveName() == kGameScene) {
    engine::Scenes::Load(kMainMenu);
    runtime.Step();
    if (!StepUntil(runtime, [] { return engine::Scenes::ActiveName() == kMainMenu; })) {
      why << "play: the game did not go back to the menu\n";
      return false;
    }
  }
  // The settings' start clears the difficulty: a level can only be opened once they have started.
  if (!StepUntil(runtime, [] { return GameSettings::Instance && GameSettings::Instance->Started(); })) {
    why << "play: the game has not started\n";
    return false;
  }
  Config::LoadGame(*mode, level);
  // The load lands at the end of this frame and takes the board that was playing (if any) with it.
  runtime.Step();
  if (!StepUntil(runtime, [] { return SudokuGrid::Instance && SudokuGrid::Instance->Ready(); })) {
    why << "play: the board of " << path << " did not load\n";
    return false;
  }
  return true;
}

}  // namespace

void RegisterScenes(engine::Runtime& runtime) {
  pictures::RegisterPictures();
  InstallDarkLook(runtime);
  runtime.AllowWideCanvas(theme::kWideCanvasMinWidth);
  runtime.RegisterScene(kMainMenu, BuildMainMenuScene);
  runtime.RegisterScene(kGameScene, BuildGameScene);
}

void AddGameCommands(engine::ScriptRunner& runner) { runner.AddCommand("play", {2, 2, "play MODE N", Play}); }

}  // namespace scenes

// The scene registry: which builder makes which scene.
#include "scenes/Scenes.h"

#include <charconv>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Storage.h"
#include "engine/Ui.h"
#include "levels/Config.h"
#include "scenes/GameScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/Systems.h"

namespace scenes {
namespace {

// "play MODE N": what a level button does, then frames until everything has started: the scene change lands at
// the end of the first, the board builds its cells in the next start pass and the cells start in the one after,
// so the next line finds a board that is ready for taps.
bool Play(const std::vector<std::string>& args, std::ostream& why) {
  auto mode = ParseGameMode(args[0]);
  if (!mode || *mode == EGameMode::NOT_SET) {
    why << "play: MODE is EASY, MEDIUM, HARD or EXPERT, not '" << args[0] << "'\n";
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
  // A button can only be tapped once the menu has run a frame; before it, the settings' start would undo the mode.
  if (runtime.FrameNumber() == 0) runtime.Step();
  Config::LoadGame(*mode, level);
  runtime.Step();
  for (int i = 0; i < 10 && runtime.StartsPending(); ++i) runtime.Step();
  return true;
}

}  // namespace

void RegisterScenes(engine::Runtime& runtime) {
  runtime.RegisterScene(kMainMenu, BuildMainMenuScene);
  runtime.RegisterScene(kGameScene, BuildGameScene);
}

void AddGameCommands(engine::ScriptRunner& runner) { runner.AddCommand("play", {2, 2, "play MODE N", Play}); }

}  // namespace scenes

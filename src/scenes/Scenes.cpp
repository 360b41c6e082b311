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
#include "scenes/Systems.h"

namespace scenes {
namespace {

engine::Button& AddButton(engine::Node& parent, const char* name, const char* text, engine::Vec2 at) {
  engine::Node& n = parent.AddChild(name);
  n.Place(at, {600, 160});
  n.Add<engine::Image>().color = engine::Color::Rgba8(80, 120, 220);
  auto& button = n.Add<engine::Button>();
  engine::Node& t = n.AddChild("Text");
  t.Fill();
  auto& label = t.Add<engine::Label>();
  label.text = text;
  label.color = engine::kWhite;
  return button;
}

void BuildMainMenu(engine::Node& root) {
  AddSystems(root, true);
  engine::Node& title = root.AddChild("Title");
  title.Place({0, 600}, {1000, 200});
  title.Add<engine::Label>().text = "Sudoku Zindles";
  AddButton(root, "PlayButton", "Play", {0, 0}).onClick.AddListener([] { engine::Scenes::Load(kGameScene); });
}

// "play MODE N": what a level button does, then one frame so that the scene change lands.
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
  Config::LoadGame(*mode, level);
  engine::Runtime::Current().Step();
  return true;
}

}  // namespace

void RegisterScenes(engine::Runtime& runtime) {
  runtime.RegisterScene(kMainMenu, BuildMainMenu);
  runtime.RegisterScene(kGameScene, BuildGameScene);
}

void AddGameCommands(engine::ScriptRunner& runner) { runner.AddCommand("play", {2, 2, "play MODE N", Play}); }

}  // namespace scenes

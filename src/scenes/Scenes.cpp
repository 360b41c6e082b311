// The scene registry: which builder makes which scene.
#include "scenes/Scenes.h"

#include "engine/Ui.h"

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
  engine::Node& title = root.AddChild("Title");
  title.Place({0, 600}, {1000, 200});
  title.Add<engine::Label>().text = "Sudoku Zindles";
  AddButton(root, "PlayButton", "Play", {0, 0}).onClick.AddListener([] { engine::Scenes::Load(kGameScene); });
}

void BuildGameScene(engine::Node& root) {
  AddButton(root, "BackButton", "Back", {0, -700}).onClick.AddListener([] { engine::Scenes::Load(kMainMenu); });
}

}  // namespace

void RegisterScenes(engine::Runtime& runtime) {
  runtime.RegisterScene(kMainMenu, BuildMainMenu);
  runtime.RegisterScene(kGameScene, BuildGameScene);
}

void AddGameCommands(engine::ScriptRunner&) {}

}  // namespace scenes

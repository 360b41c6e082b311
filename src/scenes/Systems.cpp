// The systems node shared by both scenes.
#include "scenes/Systems.h"

#include "flow/GameSettings.h"
#include "levels/Config.h"
#include "levels/FileController.h"
#include "scenes/LanguageScreen.h"

namespace scenes {

engine::Node& AddSystems(engine::Node& root, bool withLibrary) {
  engine::Node& systems = root.AddChild("Systems");
  systems.Add<Config>();
  if (withLibrary) systems.Add<FileController>();
  // Its own node: the surviving instance takes its node out of the scene, and only the settings must go along.
  systems.AddChild("GameSettings").Add<GameSettings>();
  AddLanguageSystems(systems);
  return systems;
}

}  // namespace scenes

// The systems node shared by both scenes.
#include "scenes/Systems.h"

#include "flow/GameSettings.h"
#include "levels/Config.h"
#include "levels/FileController.h"

namespace scenes {

engine::Node& AddSystems(engine::Node& root, bool withLibrary) {
  engine::Node& systems = root.AddChild("Systems");
  systems.Add<Config>();
  if (withLibrary) systems.Add<FileController>();
  // Its own node, and the last child: the surviving instance takes its node out of the scene while the
  // scene is being activated, and nothing may sit behind it in this node.
  systems.AddChild("GameSettings").Add<GameSettings>();
  return systems;
}

}  // namespace scenes

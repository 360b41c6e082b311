// The node of components every scene needs before anything else runs: paths, library, cross-scene settings.
#pragma once

#include "engine/Node.h"

namespace scenes {

// Adds "Systems" to `root`: Config (sets the level paths), with `withLibrary` also FileController (creates
// the level library and copies the shipped levels, then settles a win left unpaid), and a child "GameSettings" that
// moves to the nodes kept across scenes when it is the first one. Call it before adding anything that reads level
// files: components are created in tree order.
engine::Node& AddSystems(engine::Node& root, bool withLibrary);

// Adds "AdManager" with the deployment's advert identifiers. The first one lives on across scene loads, so an
// advert shown as a scene is left closes over the next one, and the occasional-advert count runs on.
void AddAdManager(engine::Node& root);

// Adds "SaveNotice", once a run, and keeps it across scene loads over everything else (adverts included): a strip
// along the bottom edge, hidden while the game saves, that says "Progress can't be saved" and why for as long as
// saving fails. It lets taps through to what lies under it. On a wide canvas it is as wide as the tall canvas, in
// the middle (the game screen moves it into its column).
void AddSaveNotice(engine::Node& root);
inline constexpr float kSaveNoticeHeight = 104;

}  // namespace scenes

// The dark look: the dark counterpart of every colour the scenes are built in, and the switch between looks.
//
// Scenes stay built in the light colours. Turning the dark look on re-colours the trees of the running
// runtime (the scene, hidden screens and popups included, and the nodes kept across scenes); every scene
// loaded later and every copy of a template is re-coloured as it joins, and code painting at run time goes
// through palette::Paint. Turning it off brings back exactly the light colours.
#pragma once

#include <functional>

#include "common/Palette.h"
#include "engine/Node.h"
#include "engine/Runtime.h"

namespace scenes {

// The counterparts, fills and inks, as installed by InstallDarkLook.
std::span<const palette::Counterpart> DarkFills();
std::span<const palette::Counterpart> DarkInks();

// Installs the table and the hooks on `runtime`: re-colouring of loaded scenes and of template copies.
void InstallDarkLook(engine::Runtime& runtime);

// Shows the dark look or the light one from now on, re-colouring what the runtime holds.
void SetDarkLook(bool dark);

// Brings every drawn colour below `root` to the current look.
void Recolour(engine::Node& root);

// Calls `visit` with every drawn colour field below `root`, with its use, as Recolour sees them.
void ForEachDrawnColour(engine::Node& root,
                        const std::function<void(engine::Color&, palette::Use, const engine::Component&)>& visit);

}  // namespace scenes

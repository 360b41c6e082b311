// The look being shown: the light colours every scene is built in, or their dark counterparts.
//
// Scenes are always built in the light colours. While the dark look is on, every drawn colour that has a dark
// counterpart shows that instead: the scenes re-colour their trees when the look changes, and code that paints
// at run time asks here for the colour to draw, naming the light one.
//
// White means two things in the light look: the surface of cards and cells, and the ink on primary buttons.
// So counterparts are kept apart by use: fills (shapes, backgrounds, cells) and inks (text, icons, outlines).
#pragma once

#include <span>

#include "engine/Math.h"
#include "engine/Ui.h"

namespace palette {

enum class Use { Fill, Ink };

struct Counterpart {
  engine::Color light;
  engine::Color dark;
};

// The dark look's table; the scenes install it at start. A light colour appears once per use, and no dark
// colour is also another light one of the same use (a colour kept in both looks is its own counterpart), so
// the dark look can always be undone exactly. A table that breaks this throws std::logic_error naming the colour.
void SetCounterparts(std::span<const Counterpart> fills, std::span<const Counterpart> inks);

bool IsDark();
// Only the flag: whoever flips it re-colours what is already drawn.
void SetDark(bool dark);

// The colour to draw now for the light colour `light`.
engine::Color Shade(engine::Color light, Use use);
// Any colour drawn in either look, shown in the current one: a light colour darkened, a dark one lightened
// (when the light look is back), anything else as it is.
engine::Color Current(engine::Color shown, Use use);

// Paints in the current look: an image without a picture is a fill, a picture is tinted like ink.
void Paint(engine::Image& image, engine::Color light);
void Paint(engine::Label& label, engine::Color light);

}  // namespace palette

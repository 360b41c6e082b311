// Where the window opens: the remembered place while it is still on a display, else the default size centred.
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/sdl/Frontend.h"

namespace engine::sdl {

WindowPlace PlaceWindow(const std::optional<WindowPlace>& remembered, const std::vector<DisplayArea>& displays,
                        int defaultWidth, int defaultHeight, int minWidth, int minHeight, float density) {
  if (density > 1) {
    defaultWidth = static_cast<int>(std::lround(defaultWidth * density));
    defaultHeight = static_cast<int>(std::lround(defaultHeight * density));
  }
  // Enough of the title strip to take hold of and drag the window back.
  constexpr int kGrip = 64, kTitleStrip = 32;
  if (remembered && remembered->width >= minWidth && remembered->height >= minHeight) {
    const WindowPlace& r = *remembered;
    // In 64 bits: a remembered place may hold any int (a hand-edited store), and its edges must not overflow.
    using Wide = long long;
    for (const DisplayArea& d : displays) {
      const Wide across = std::min(Wide{r.x} + r.width, Wide{d.x} + d.width) - std::max(Wide{r.x}, Wide{d.x});
      const Wide down = std::min(Wide{r.y} + kTitleStrip, Wide{d.y} + d.height) - std::max(Wide{r.y}, Wide{d.y});
      if (across >= std::min(kGrip, r.width) && down >= kTitleStrip / 2) return r;
    }
  }
  WindowPlace place{0, 0, defaultWidth, defaultHeight, remembered && remembered->fullscreen};
  if (displays.empty()) {
    place.x = place.y = SDL_WINDOWPOS_CENTERED;
    return place;
  }
  const DisplayArea& primary = displays.front();
  const float room = std::min(primary.width * 0.9f / defaultWidth, primary.height * 0.9f / defaultHeight);
  if (room < 1) {
    place.width = std::max(minWidth, static_cast<int>(defaultWidth * room));
    place.height = std::max(minHeight, static_cast<int>(defaultHeight * room));
  }
  place.x = primary.x + (primary.width - place.width) / 2;
  place.y = primary.y + (primary.height - place.height) / 2;
  return place;
}

}  // namespace engine::sdl

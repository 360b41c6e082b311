// libFuzzer target over the window's placement: any remembered place (a hand-edited store holds any ints) on any
// displays SDL could report gives a place without overflow, either the remembered one or the default size
// (shrunk at most to the smallest the game takes), with the full screen as remembered.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "engine/sdl/Frontend.h"

namespace {

void Require(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using engine::sdl::DisplayArea;
  using engine::sdl::WindowPlace;
  FuzzedDataProvider in(data, size);
  std::optional<WindowPlace> remembered;
  if (in.ConsumeBool()) {
    remembered = WindowPlace{in.ConsumeIntegral<int>(), in.ConsumeIntegral<int>(), in.ConsumeIntegral<int>(),
                             in.ConsumeIntegral<int>(), in.ConsumeBool()};
  }
  std::vector<DisplayArea> displays(in.ConsumeIntegralInRange<std::size_t>(0, 4));
  for (DisplayArea& d : displays) {
    d.x = in.ConsumeIntegralInRange(-(1 << 20), 1 << 20);
    d.y = in.ConsumeIntegralInRange(-(1 << 20), 1 << 20);
    d.width = in.ConsumeIntegralInRange(1, 1 << 16);
    d.height = in.ConsumeIntegralInRange(1, 1 << 16);
  }
  const WindowPlace got = engine::sdl::PlaceWindow(remembered, displays, 405, 720);
  Require(got.fullscreen == (remembered && remembered->fullscreen));
  const bool kept = remembered && got.x == remembered->x && got.y == remembered->y && got.width == remembered->width &&
                    got.height == remembered->height;
  if (!kept) Require(got.width >= 180 && got.width <= 405 && got.height >= 320 && got.height <= 720);
  return 0;
}

// The registry of pictures drawn in code.
#include "engine/Picture.h"

#include <cmath>
#include <functional>
#include <map>
#include <numbers>

#include "engine/PerRuntime.h"

namespace engine {
namespace {

// Each runtime's own: the game registers its pictures as it registers its scenes.
PerRuntime<std::map<std::string, PictureDrawing, std::less<>>> drawings;
PerRuntime<std::vector<PictureLayer>> appIcon;

// The return converts the per-runtime field to a reference to the current runtime's own map, so
// callers fetch it anew each time and don't keep it past that runtime.
std::map<std::string, PictureDrawing, std::less<>>& Drawings() { return drawings; }
std::vector<PictureLayer>& AppIconLayers() { return appIcon; }

}  // namespace

std::vector<PicturePoint> StarPoints(PicturePoint centre, float outer, float inner) {
  constexpr float kPi = std::numbers::pi_v<float>;
  std::vector<PicturePoint> points;
  for (int i = 0; i < 10; ++i) {
    // With y down, -pi/2 points straight up, so corner 0 is the top point. Each step turns 36
    // degrees clockwise on screen, even corners on the outer radius and odd ones on the inner.
    const float a = -kPi / 2 + i * kPi / 5;
    const float r = i % 2 == 0 ? outer : inner;
    points.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
  }
  return points;
}

void PictureBook::Register(std::string id, PictureDrawing draw) { Drawings()[std::move(id)] = draw; }

PictureDrawing PictureBook::Find(std::string_view id) {
  // The map's std::less<> compares a string_view with the keys directly, so no string is built.
  auto it = Drawings().find(id);
  return it == Drawings().end() ? nullptr : it->second;
}

void PictureBook::SetAppIcon(std::vector<PictureLayer> layers) { AppIconLayers() = std::move(layers); }

const std::vector<PictureLayer>& PictureBook::AppIcon() { return AppIconLayers(); }

}  // namespace engine

// Draws the runtime's node tree onto an SDL renderer: shapes, pictures and text, with texture caches.
//
// The window and the off-screen screenshots share this one painter, so a screenshot shows what the window
// shows. A painter belongs to one renderer; its textures die with it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#include "engine/Math.h"
#include "engine/Runtime.h"
#include "engine/sdl/Fonts.h"
#include "engine/sdl/Handles.h"
#include "engine/sdl/Raster.h"
#include "engine/sdl/Viewport.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace engine::sdl {

inline constexpr SDL_Color kLetterboxColor{24, 26, 32, 255};
inline constexpr SDL_Color kCanvasColor{255, 255, 255, 255};

class Painter {
 public:
  Painter(SDL_Renderer* renderer, Fonts& fonts) : renderer_(renderer), fonts_(fonts) {}

  // Clears the output and draws the scene, then the kept nodes, in sibling order.
  void Draw(const Runtime& runtime, const Viewport& viewport);

 private:
  // A uniform scale about a point, accumulated from the animators above a node: p -> p * k + t.
  struct Transform {
    float k = 1;
    Vec2 t{};
    Vec2 Apply(Vec2 p) const { return p * k + t; }
  };
  struct PixelRect {
    float x0, y0, x1, y1;  // top-left and bottom-right, pixels
  };
  struct CachedTexture {
    TexturePtr texture;
    int width = 0;
    int height = 0;
    std::uint64_t lastUsed = 0;
  };

  void DrawNode(const Node& node, Transform transform);
  void DrawImage(const Image& image, const Node& node, const Transform& transform);
  void DrawLabel(const Label& label, const Node& node, const Transform& transform);
  void FillRect(const PixelRect& r, Color color);
  void FillRounded(const PixelRect& r, float radius, Color color);
  void StrokeRounded(const PixelRect& r, float radius, float width, Color color);
  void DrawIcon(const std::string& picture, int baseSize, float cx, float cy, float k, Color color);
  void DrawMask(CachedTexture& t, const SDL_Rect& dst, Color color, SDL_RendererFlip flip = SDL_FLIP_NONE);

  PixelRect ToPixels(const Rect& canvasRect, const Transform& transform) const;
  CachedTexture* Corner(int radius, int ring);
  CachedTexture* Icon(const std::string& picture, int size);
  CachedTexture* Text(const Label& label, int pixelSize, int wrapWidth);
  CachedTexture MakeMaskTexture(const Mask& mask);
  void Evict();

  SDL_Renderer* renderer_;
  Fonts& fonts_;
  Viewport viewport_;
  std::uint64_t frame_ = 0;
  std::unordered_map<const Image*, Color> tints_;
  std::map<std::pair<int, int>, CachedTexture> corners_;
  std::map<std::pair<std::string, int>, CachedTexture> icons_;
  std::map<std::tuple<std::string, int, std::uint32_t, bool, int, int>, CachedTexture> texts_;
  std::map<std::string, bool> warnedPictures_;
};

}  // namespace engine::sdl

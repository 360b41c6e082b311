// Draws the runtime's node tree onto an SDL renderer: shapes, pictures and text, with texture caches.
//
// A frame is first turned into a list of draw commands in output pixels, then the commands are played. The
// window keeps the last list and replays only where the new one differs, so a clock ticking or an icon
// pulsing redraws a few small rectangles instead of the screen. The window and the off-screen screenshots
// share this one painter, so a screenshot shows what the window shows. A painter belongs to one renderer;
// its textures die with it.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "engine/Runtime.h"
#include "engine/sdl/Fonts.h"
#include "engine/sdl/Frontend.h"
#include "engine/sdl/Handles.h"
#include "engine/sdl/Raster.h"
#include "engine/sdl/Viewport.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace engine::sdl {

inline constexpr SDL_Color kCanvasColor{255, 255, 255, 255};

// Where a node lies in the world, passed down the walk so no node climbs its parents again.
struct Placement {
  Rect world;
  Vec2 scale{1, 1};  // the node's world scale
  Vec2 size;         // the node's own size, before scale
  static Placement Of(const Node& node);
  Placement Child(const Node& child) const;
};

class Painter {
 public:
  Painter(SDL_Renderer* renderer, Fonts& fonts) : renderer_(renderer), fonts_(fonts) {}

  // Clears the output and draws the scene, then the kept nodes, in sibling order.
  void Draw(const Runtime& runtime, const Viewport& viewport);

  // Redraws into the current render target only what differs from the frame this call drew last (all of it
  // when `everything` is set or the frame's make-up changed). False when nothing differed. `movedOnly`, when not
  // empty, says that since the last call nothing changed but the scale of the animators on these nodes, or the
  // labels on them (a change watch tells): only their subtrees are walked again, the rest of the frame's commands
  // are kept.
  bool Update(const Runtime& runtime, const Viewport& viewport, bool everything,
              std::span<const Node* const> movedOnly = {});
  // The output rectangles the last Update painted (the whole output when it painted everything).
  const std::vector<SDL_Rect>& Repainted() const { return repainted_; }
  // Makes the textures a frame of the runtime at `viewport` needs (its texts, icons and corners), drawing
  // nothing: what Update compares against and replays stays as it was. The window calls it with the other canvas
  // shape while idle, so the first switch of shape finds its text drawn already.
  void Warm(const Runtime& runtime, const Viewport& viewport);
  // From now on every Build also lists the ink box of each label and picture it draws into `boxes` (null: stop).
  // Meant for a fresh painter: textures made before the call know no ink.
  void ListDrawnBoxes(std::vector<DrawnBox>* boxes) { boxes_ = boxes; }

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
    std::uint64_t id = 0;  // unique for the painter's life: commands compare textures by it
    int width = 0;
    int height = 0;
    std::uint64_t lastUsed = 0;
    SDL_Rect ink{0, 0, 0, 0};  // the inked part, in texture pixels; known only while boxes are listed
    Fonts::Drawn drawn;        // a text's size and fit as the fonts drew it
  };
  struct Command {
    SDL_Rect dst;
    std::uint32_t rgba;
    std::uint64_t textureId;  // 0: a filled rectangle
    SDL_Texture* texture;
    bool operator==(const Command& o) const {
      return dst.x == o.dst.x && dst.y == o.dst.y && dst.w == o.dst.w && dst.h == o.dst.h && rgba == o.rgba &&
             textureId == o.textureId;
    }
  };

  // Where the commands of a node with an animator lie in the list, and how its walk began.
  struct Animated {
    const Node* node;
    std::size_t begin, end;
    Placement placement;
    Transform transform;
    bool nested;  // inside another animated subtree, whose scale moves it too
    bool alone;   // no other recorded node below it
  };

  void Build(const Runtime& runtime, const Viewport& viewport);
  bool Rebuild(const Viewport& viewport, std::span<const Node* const> moved);
  void Play(const SDL_Rect& clip);
  void Walk(const Node& node, const Placement& placement, Transform transform);
  void AddImage(const Image& image, const Node& node, const Placement& placement, const Transform& transform);
  void AddLabel(const Label& label, const Placement& placement, const Transform& transform);
  void AddFocusRing(const Node& node);
  void AddFill(const PixelRect& r, Color color);
  void AddFill(const SDL_Rect& r, Color color);
  void AddRounded(const PixelRect& r, float radius, Color color);
  void AddRoundedOutline(const PixelRect& r, float radius, float width, Color color);
  void AddCorners(int R, int ring, int x0, int y0, int x1, int y1, Color color);
  void AddIcon(const Node& node, const std::string& picture, int baseSize, float cx, float cy, float k, Color color);
  void AddTexture(const CachedTexture& t, const SDL_Rect& dst, Color color);
  // `room`: a text's label box.
  void ListBox(const Node& node, bool text, const CachedTexture& t, const SDL_Rect& dst,
               const PixelRect* room = nullptr);

  PixelRect ToPixels(const Rect& canvasRect, const Transform& transform) const;
  CachedTexture* Corner(int radius, int ring, int flip);
  CachedTexture* Icon(const std::string& picture, int size);
  CachedTexture* Text(const Label& label, int pixelSize, int maxWidth, int maxHeight);
  CachedTexture MakeMaskTexture(const Mask& mask);
  CachedTexture Keep(SDL_Texture* texture, int width, int height);
  void Evict();

  SDL_Renderer* renderer_;
  Fonts& fonts_;
  Viewport viewport_;
  SDL_Rect canvas_{};
  std::uint64_t frame_ = 0;
  std::uint64_t nextTextureId_ = 1;
  std::vector<Command> commands_;
  std::vector<Animated> animated_;  // of the last Build, in walk order
  int animatedDepth_ = 0;           // animated nodes above the one being walked
  bool recording_ = false;          // Walk notes animated nodes (in Build, not in Rebuild)
  bool built_ = false;
  std::vector<Command> rewalked_;
  std::vector<Command> shown_;  // the commands on screen, for Update
  SDL_Rect shownCanvas_{};
  std::vector<SDL_Rect> repainted_;
  std::unordered_map<const Image*, Color> tints_;
  std::map<std::tuple<int, int, int>, CachedTexture> corners_;
  std::map<std::pair<std::string, int>, CachedTexture> icons_;
  std::map<std::tuple<std::string, int, std::uint32_t, bool, int, int, int>, CachedTexture> texts_;
  std::map<std::string, bool> warnedPictures_;
  std::vector<DrawnBox>* boxes_ = nullptr;
};

}  // namespace engine::sdl

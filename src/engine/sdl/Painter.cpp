// The tree walk that draws a frame, the pixel mapping of the canvas, and the watch that tells when a frame changed.
#include "engine/sdl/Painter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Focus.h"
#include "engine/Log.h"
#include "engine/Ui.h"
#include "engine/sdl/Frontend.h"

namespace engine::sdl {
namespace {

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }

std::uint32_t Rgb8(Color c) {
  return static_cast<std::uint32_t>(Channel(c.r)) << 16 | static_cast<std::uint32_t>(Channel(c.g)) << 8 | Channel(c.b);
}

int Round(float v) { return static_cast<int>(std::lround(v)); }

bool Invisible(Color c) { return c.a < 1.f / 512; }

// The smallest rectangle holding every pixel whose alpha (from `alphaAt`) is plainly seen; the faint fringe of
// smoothing is left out. Empty when nothing is.
template <class AlphaAt>
SDL_Rect InkOf(int width, int height, AlphaAt alphaAt) {
  constexpr int kSeen = 64;
  int x0 = width, y0 = height, x1 = -1, y1 = -1;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (alphaAt(x, y) >= kSeen) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  if (x1 < 0) return {0, 0, 0, 0};
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// What a component is to the painter. Every frame asks this of every component, so the answer is kept per
// dynamic type: one pointer comparison per component instead of a chain of dynamic casts.
enum class Kind { Other, Image, Label, Selectable, Animator };

Kind KindOf(const Component& c) {
  static std::vector<std::pair<const std::type_info*, Kind>> known;
  const std::type_info* type = &typeid(c);
  for (auto& [t, kind] : known)
    if (t == type) return kind;
  Kind kind = dynamic_cast<const Image*>(&c)        ? Kind::Image
              : dynamic_cast<const Label*>(&c)      ? Kind::Label
              : dynamic_cast<const Selectable*>(&c) ? Kind::Selectable
              : dynamic_cast<const Animator*>(&c)   ? Kind::Animator
                                                    : Kind::Other;
  known.emplace_back(type, kind);
  return kind;
}

const Image* FirstImage(const Node& node) {
  for (auto& c : node.Components())
    if (KindOf(*c) == Kind::Image) return static_cast<const Image*>(c.get());
  return nullptr;
}

void CollectTints(const Node& node, std::unordered_map<const Image*, Color>& tints) {
  if (!node.ActiveInTree()) return;
  for (auto& c : node.Components()) {
    if (KindOf(*c) != Kind::Selectable || !c->Enabled()) continue;
    auto* s = static_cast<const Selectable*>(c.get());
    const Image* target = s->targetGraphic.Value() ? s->targetGraphic.Value().get() : FirstImage(node);
    if (target) tints[target] = s->DisplayedTint();
  }
  for (auto& child : node.Children()) CollectTints(*child, tints);
}

Mask Mirrored(const Mask& mask, int flip) {
  if (flip == SDL_FLIP_NONE) return mask;
  Mask out = mask;
  for (int y = 0; y < mask.height; ++y) {
    const int fromY = flip & SDL_FLIP_VERTICAL ? mask.height - 1 - y : y;
    for (int x = 0; x < mask.width; ++x) {
      const int fromX = flip & SDL_FLIP_HORIZONTAL ? mask.width - 1 - x : x;
      out.alpha[static_cast<std::size_t>(y) * mask.width + x] = mask.At(fromX, fromY);
    }
  }
  return out;
}

// The painter follows a node's first animator only.
const Animator* FirstAnimator(const Node& node) {
  for (auto& c : node.Components())
    if (KindOf(*c) == Kind::Animator) return static_cast<const Animator*>(c.get());
  return nullptr;
}

bool HasLabel(const Node& node) {
  for (auto& c : node.Components())
    if (KindOf(*c) == Kind::Label) return true;
  return false;
}

float ScaleOf(const Animator* animator) { return animator && animator->Live() ? animator->CurrentScale() : 1.f; }

float AnimatorScale(const Node& node) { return ScaleOf(FirstAnimator(node)); }

// Clears the whole output to the game's letterbox colour, opaque.
void ClearToLetterbox(SDL_Renderer* renderer, const Runtime& runtime) {
  const Color c = runtime.LetterboxColor();
  SDL_SetRenderDrawColor(renderer, Channel(c.r), Channel(c.g), Channel(c.b), 255);
  SDL_RenderClear(renderer);
}

}  // namespace

// ---------------------------------------------------------------- viewport

Viewport Viewport::Fit(Vec2 canvas, int outputWidth, int outputHeight) {
  Viewport v;
  v.canvas = canvas;
  v.outputWidth = outputWidth;
  v.outputHeight = outputHeight;
  v.scale = std::min(outputWidth / canvas.x, outputHeight / canvas.y);
  // Whole-pixel bars keep the canvas edges crisp.
  v.offsetX = std::floor((outputWidth - canvas.x * v.scale) / 2);
  v.offsetY = std::floor((outputHeight - canvas.y * v.scale) / 2);
  return v;
}

Vec2 Viewport::ToCanvas(float pixelX, float pixelY) const {
  return {(pixelX - offsetX) / scale, canvas.y - (pixelY - offsetY) / scale};
}

Vec2 Viewport::WindowToCanvas(float windowX, float windowY, int windowWidth, int windowHeight) const {
  return ToCanvas(windowX * outputWidth / static_cast<float>(std::max(windowWidth, 1)),
                  windowY * outputHeight / static_cast<float>(std::max(windowHeight, 1)));
}

void Viewport::MinimumWindow(Vec2 canvas, float smallestText, float readable, int& width, int& height) {
  const float scale = readable / std::max(1.0f, smallestText);
  width = static_cast<int>(std::ceil(canvas.x * scale));
  height = static_cast<int>(std::ceil(canvas.y * scale));
}

// ---------------------------------------------------------------- placement

Placement Placement::Of(const Node& node) { return {node.WorldRect(), node.WorldScale(), node.Size()}; }

// The same arithmetic as Node::WorldRect, one level down from the parent's result.
Placement Placement::Child(const Node& child) const {
  const Layout& l = child.layout;
  Placement p;
  p.size = (l.anchorMax - l.anchorMin) * size + l.size;
  p.scale = scale * l.scale;
  Vec2 anchorRef = (l.anchorMin + (l.anchorMax - l.anchorMin) * l.pivot) * size;
  Vec2 min = anchorRef + l.position - p.size * l.pivot * l.scale;
  Vec2 max = min + p.size * l.scale;
  p.world = {world.min + min * scale, world.min + max * scale};
  return p;
}

// ---------------------------------------------------------------- drawing

void Painter::Draw(const Runtime& runtime, const Viewport& viewport) {
  Build(runtime, viewport);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  ClearToLetterbox(renderer_, runtime);
  Play(canvas_);
  shown_.clear();  // a full draw elsewhere says nothing about what Update's target holds
  Evict();
}

void Painter::Warm(const Runtime& runtime, const Viewport& viewport) {
  const Viewport keptViewport = viewport_;
  const SDL_Rect keptCanvas = canvas_;
  std::vector<Command> keptCommands = std::move(commands_);
  std::vector<Animated> keptAnimated = std::move(animated_);
  std::unordered_map<const Image*, Color> keptTints = std::move(tints_);
  const bool keptBuilt = built_;
  std::vector<DrawnBox>* keptBoxes = std::exchange(boxes_, nullptr);
  Build(runtime, viewport);
  viewport_ = keptViewport;
  canvas_ = keptCanvas;
  commands_ = std::move(keptCommands);
  animated_ = std::move(keptAnimated);
  tints_ = std::move(keptTints);
  built_ = keptBuilt;
  boxes_ = keptBoxes;
}

bool Painter::Update(const Runtime& runtime, const Viewport& viewport, bool everything,
                     std::span<const Node* const> movedOnly) {
  if (everything || movedOnly.empty() || !Rebuild(viewport, movedOnly)) Build(runtime, viewport);
  repainted_.clear();
  std::vector<SDL_Rect> dirty;
  const bool sameMakeUp = !everything && shown_.size() == commands_.size() && SDL_RectEquals(&shownCanvas_, &canvas_);
  if (sameMakeUp) {
    for (std::size_t i = 0; i < commands_.size(); ++i) {
      if (commands_[i] == shown_[i]) continue;
      dirty.push_back(shown_[i].dst);
      dirty.push_back(commands_[i].dst);
    }
    if (dirty.empty()) return false;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  if (!sameMakeUp) {
    ClearToLetterbox(renderer_, runtime);
    Play(canvas_);
    repainted_.push_back({0, 0, viewport.outputWidth, viewport.outputHeight});
  } else {
    // Overlapping or touching changes are merged, so each pixel is painted once; many scattered ones
    // become their bounding box.
    std::vector<SDL_Rect> merged;
    for (SDL_Rect r : dirty) {
      r = {r.x - 1, r.y - 1, r.w + 2, r.h + 2};  // the smooth edge of a shape may spill a pixel
      for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t j = 0; j < merged.size(); ++j) {
          if (!SDL_HasIntersection(&merged[j], &r)) continue;
          SDL_UnionRect(&merged[j], &r, &r);
          merged.erase(merged.begin() + static_cast<std::ptrdiff_t>(j));
          grew = true;
          break;
        }
      }
      merged.push_back(r);
    }
    if (merged.size() > 8) {
      SDL_Rect all = merged[0];
      for (const SDL_Rect& r : merged) SDL_UnionRect(&all, &r, &all);
      merged = {all};
    }
    for (const SDL_Rect& r : merged) {
      SDL_Rect clip;
      if (!SDL_IntersectRect(&r, &canvas_, &clip)) continue;
      Play(clip);
      repainted_.push_back(clip);
    }
  }
  shown_ = commands_;
  shownCanvas_ = canvas_;
  Evict();
  return true;
}

void Painter::Build(const Runtime& runtime, const Viewport& viewport) {
  viewport_ = viewport;
  ++frame_;
  canvas_ = {Round(viewport.offsetX), Round(viewport.offsetY), Round(viewport.canvas.x * viewport.scale),
             Round(viewport.canvas.y * viewport.scale)};
  commands_.clear();
  animated_.clear();
  tints_.clear();
  if (runtime.SceneRoot()) CollectTints(*runtime.SceneRoot(), tints_);
  CollectTints(runtime.KeptRoot(), tints_);
  recording_ = true;
  if (runtime.SceneRoot()) Walk(*runtime.SceneRoot(), Placement::Of(*runtime.SceneRoot()), {});
  Walk(runtime.KeptRoot(), Placement::Of(runtime.KeptRoot()), {});
  if (const Selectable* focused = runtime.Focus().Ringed()) AddFocusRing(focused->node());
  recording_ = false;
  built_ = true;
}

// A pulsing icon would otherwise cost a walk of the whole scene at each pixel it grows. Everything but the moved
// subtrees is as the last Build left it (tints included), so their commands are made again from where their walk
// began then and put in place of the old ones. Textures stay as they are too: nothing ages or is evicted here.
bool Painter::Rebuild(const Viewport& viewport, std::span<const Node* const> moved) {
  if (!built_ || !(viewport == viewport_)) return false;
  std::vector<std::size_t> found;
  for (const Node* node : moved) {
    auto it = std::find_if(animated_.begin(), animated_.end(), [node](const Animated& a) { return a.node == node; });
    if (it == animated_.end() || it->nested) return false;
    // A label's node with recorded nodes below it: walking it again would leave their places in the list behind.
    if (!it->alone && !FirstAnimator(*node)) return false;
    found.push_back(static_cast<std::size_t>(it - animated_.begin()));
  }
  for (std::size_t index : found) {
    Animated& a = animated_[index];
    rewalked_.clear();
    std::swap(commands_, rewalked_);
    Walk(*a.node, a.placement, a.transform);
    std::swap(commands_, rewalked_);
    const auto at = commands_.begin() + static_cast<std::ptrdiff_t>(a.begin);
    const std::size_t had = a.end - a.begin;
    if (rewalked_.size() == had) {
      std::copy(rewalked_.begin(), rewalked_.end(), at);
      continue;
    }
    commands_.erase(at, at + static_cast<std::ptrdiff_t>(had));
    commands_.insert(commands_.begin() + static_cast<std::ptrdiff_t>(a.begin), rewalked_.begin(), rewalked_.end());
    // What is walked later moves along (nodes inside this subtree too, but those are never walked alone).
    a.end = a.begin + rewalked_.size();
    for (std::size_t later = index + 1; later < animated_.size(); ++later) {
      animated_[later].begin = animated_[later].begin + rewalked_.size() - had;
      animated_[later].end = animated_[later].end + rewalked_.size() - had;
    }
  }
  return true;
}

// Around the control, clear of its face: an amber band with a white edge outside, seen on light and dark alike.
void Painter::AddFocusRing(const Node& node) {
  // Within the spacing of a grid of buttons (the level list), so the ring never covers a neighbour.
  constexpr float kGap = 4, kBand = 6, kEdge = 2;
  constexpr Color kBandColor = Color::Rgba8(245, 158, 11);
  const Placement placement = Placement::Of(node);
  Rect world = placement.world;
  float radius = 14;
  if (const Image* face = FirstImage(node)) {
    if (face->shape == Shape::Circle) {
      const float side = std::min(world.Width(), world.Height());
      const Vec2 c = world.Center();
      world = {{c.x - side / 2, c.y - side / 2}, {c.x + side / 2, c.y + side / 2}};
      radius = side / 2;
    } else if (face->shape == Shape::RoundedRect) {
      radius = face->cornerRadius * placement.scale.y;
    }
  }
  // In pixels, never so thin that a small window loses the ring.
  const float s = viewport_.scale;
  const float gap = std::max(kGap * s, 1.5f), band = std::max(kBand * s, 3.0f), edge = std::max(kEdge * s, 1.0f);
  const PixelRect face = ToPixels(world, {});
  auto grown = [&](float by) { return PixelRect{face.x0 - by, face.y0 - by, face.x1 + by, face.y1 + by}; };
  AddRoundedOutline(grown(gap + band + edge), radius * s + gap + band + edge, edge, kWhite);
  AddRoundedOutline(grown(gap + band), radius * s + gap + band, band, kBandColor);
}

void Painter::Play(const SDL_Rect& clip) {
  // Nothing is drawn outside the canvas: the letterbox bars stay clean.
  SDL_RenderSetClipRect(renderer_, &clip);
  SDL_SetRenderDrawColor(renderer_, kCanvasColor.r, kCanvasColor.g, kCanvasColor.b, 255);
  SDL_RenderFillRect(renderer_, &clip);
  for (const Command& c : commands_) {
    if (!SDL_HasIntersection(&c.dst, &clip)) continue;
    const Uint8 r = c.rgba >> 24, g = c.rgba >> 16 & 0xFF, b = c.rgba >> 8 & 0xFF, a = c.rgba & 0xFF;
    if (!c.texture) {
      SDL_SetRenderDrawColor(renderer_, r, g, b, a);
      SDL_RenderFillRect(renderer_, &c.dst);
      continue;
    }
    SDL_SetTextureColorMod(c.texture, r, g, b);
    SDL_SetTextureAlphaMod(c.texture, a);
    SDL_RenderCopy(renderer_, c.texture, nullptr, &c.dst);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void Painter::Walk(const Node& node, const Placement& placement, Transform transform) {
  if (!node.ActiveInTree()) return;
  const Animator* animator = FirstAnimator(node);
  // Walked again alone when only its animator's scale or its label changed.
  const bool recorded = recording_ && (animator || HasLabel(node));
  const std::size_t record = animated_.size();
  if (recorded) animated_.push_back({&node, commands_.size(), 0, placement, transform, animatedDepth_ > 0, false});
  if (float k = ScaleOf(animator); k != 1) {
    // The animator scales the node and everything below it about the node's centre.
    Vec2 c = transform.Apply(placement.world.Center());
    transform = {transform.k * k, (transform.t - c) * k + c};
  }
  for (auto& component : node.Components()) {
    if (!component->Enabled()) continue;
    switch (KindOf(*component)) {
      case Kind::Image: AddImage(static_cast<const Image&>(*component), node, placement, transform); break;
      case Kind::Label: AddLabel(static_cast<const Label&>(*component), placement, transform); break;
      default: break;
    }
  }
  const bool animated = animator && recording_;
  animatedDepth_ += animated;
  for (auto& child : node.Children())
    if (child->ActiveInTree()) Walk(*child, placement.Child(*child), transform);
  animatedDepth_ -= animated;
  if (!recorded) return;
  animated_[record].end = commands_.size();
  animated_[record].alone = animated_.size() == record + 1;
}

Painter::PixelRect Painter::ToPixels(const Rect& r, const Transform& transform) const {
  Vec2 a = transform.Apply(r.min), b = transform.Apply(r.max);
  const float s = viewport_.scale;
  return {viewport_.offsetX + a.x * s, viewport_.offsetY + (viewport_.canvas.y - b.y) * s, viewport_.offsetX + b.x * s,
          viewport_.offsetY + (viewport_.canvas.y - a.y) * s};
}

void Painter::AddImage(const Image& image, const Node& node, const Placement& placement, const Transform& transform) {
  Color color = image.color;
  if (auto it = tints_.find(&image); it != tints_.end()) color = color * it->second;
  const Rect& world = placement.world;
  const PixelRect r = ToPixels(world, transform);
  const float unitsToPixels = viewport_.scale * placement.scale.y * transform.k;

  if (const std::string& picture = image.picture; !picture.empty()) {
    if (IsKnownIcon(picture)) {
      if (Invisible(color)) return;
      int base = Round(std::min(world.Width(), world.Height()) * viewport_.scale);
      AddIcon(node, picture, base, (r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2, transform.k, color);
      return;
    }
    if (!warnedPictures_[picture]) {
      warnedPictures_[picture] = true;
      Log::Warning("No drawing for picture '" + picture + "' on " + node.PathFromRoot() + "; showing its shape");
    }
  }

  PixelRect shape = r;
  float radius = 0;
  switch (image.shape) {
    case Shape::Rect: break;
    case Shape::RoundedRect: radius = image.cornerRadius * unitsToPixels; break;
    case Shape::Circle: {
      float side = std::min(r.x1 - r.x0, r.y1 - r.y0);
      float cx = (r.x0 + r.x1) / 2, cy = (r.y0 + r.y1) / 2;
      shape = {cx - side / 2, cy - side / 2, cx + side / 2, cy + side / 2};
      radius = side / 2;
      break;
    }
  }
  if (!Invisible(color)) AddRounded(shape, radius, color);
  if (image.outlineWidth > 0 && !Invisible(image.outlineColor))
    AddRoundedOutline(shape, radius, image.outlineWidth * unitsToPixels, image.outlineColor);
}

void Painter::AddLabel(const Label& label, const Placement& placement, const Transform& transform) {
  const std::string& text = label.text;
  if (text.empty() || Invisible(label.color)) return;
  const Rect& world = placement.world;
  const PixelRect r = ToPixels(world, transform);
  const float basePixels = viewport_.scale * placement.scale.y;
  const float k = transform.k;
  const float cy = (r.y0 + r.y1) / 2;

  auto alignedX = [&](float width) {
    switch (label.alignment) {
      case TextAlign::Left: return r.x0;
      case TextAlign::Right: return r.x1 - width;
      case TextAlign::Center: break;
    }
    return (r.x0 + r.x1 - width) / 2;
  };

  if (label.icon) {
    int base = Round(label.fontSize * basePixels);
    if (base <= 0) return;
    float drawn = base * k;
    AddIcon(label.node(), text, base, alignedX(drawn) + drawn / 2, cy, k, label.color);
    return;
  }

  int pixelSize = Round(label.fontSize * basePixels);
  if (pixelSize <= 0) return;
  if (text.find_first_not_of(' ') == std::string::npos) return;  // blank: nothing to see
  // A label too low for a second line is one line at every window size: it is never broken (a clock would
  // read "00:06:1" over "9" where rounding makes its text a pixel wider than the label) but drawn smaller.
  const bool singleLine = text.find('\n') == std::string::npos && r.y1 - r.y0 < 2.0f * pixelSize * k;
  CachedTexture* texture = singleLine ? Text(label, pixelSize, 0, 0)
                                      : Text(label, pixelSize, Round(world.Width() * viewport_.scale),
                                             Round(world.Height() * viewport_.scale));
  if (!texture) return;
  int w = Round(texture->width * k), h = Round(texture->height * k);
  if (singleLine && w > r.x1 - r.x0 && w > 0) {
    const float fit = (r.x1 - r.x0) / static_cast<float>(w);
    w = Round(w * fit);
    h = Round(h * fit);
  }
  const SDL_Rect dst{Round(alignedX(static_cast<float>(w))), Round(cy - h / 2.f), w, h};
  AddTexture(*texture, dst, Color{1, 1, 1, label.color.a});
  ListBox(label.node(), true, *texture, dst, &r);
}

void Painter::AddFill(const PixelRect& r, Color color) {
  AddFill(SDL_Rect{Round(r.x0), Round(r.y0), Round(r.x1) - Round(r.x0), Round(r.y1) - Round(r.y0)}, color);
}

void Painter::AddFill(const SDL_Rect& r, Color color) {
  if (r.w <= 0 || r.h <= 0) return;
  commands_.push_back({r, Rgb8(color) << 8 | Channel(color.a), 0, nullptr});
}

void Painter::AddTexture(const CachedTexture& t, const SDL_Rect& dst, Color color) {
  if (dst.w <= 0 || dst.h <= 0) return;
  commands_.push_back({dst, Rgb8(color) << 8 | Channel(color.a), t.id, t.texture.get()});
}

void Painter::AddRounded(const PixelRect& r, float radius, Color color) {
  const int x0 = Round(r.x0), y0 = Round(r.y0), x1 = Round(r.x1), y1 = Round(r.y1);
  const int w = x1 - x0, h = y1 - y0;
  if (w <= 0 || h <= 0) return;
  const int R = std::clamp(Round(radius), 0, std::min(w, h) / 2);
  if (R <= 0 || !Corner(R, 0, SDL_FLIP_NONE)) {
    AddFill(SDL_Rect{x0, y0, w, h}, color);
    return;
  }
  AddCorners(R, 0, x0, y0, x1, y1, color);
  AddFill(SDL_Rect{x0 + R, y0, w - 2 * R, R}, color);
  AddFill(SDL_Rect{x0, y0 + R, w, h - 2 * R}, color);
  AddFill(SDL_Rect{x0 + R, y1 - R, w - 2 * R, R}, color);
}

// The four corners of a rectangle, each from the corner texture mirrored as that corner needs.
void Painter::AddCorners(int R, int ring, int x0, int y0, int x1, int y1, Color color) {
  const struct {
    int x, y;
    int flip;
  } corners[] = {{x0, y0, SDL_FLIP_NONE},
                 {x1 - R, y0, SDL_FLIP_HORIZONTAL},
                 {x0, y1 - R, SDL_FLIP_VERTICAL},
                 {x1 - R, y1 - R, SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL}};
  for (const auto& c : corners)
    if (CachedTexture* t = Corner(R, ring, c.flip)) AddTexture(*t, {c.x, c.y, R, R}, color);
}

void Painter::AddRoundedOutline(const PixelRect& r, float radius, float width, Color color) {
  const int x0 = Round(r.x0), y0 = Round(r.y0), x1 = Round(r.x1), y1 = Round(r.y1);
  const int w = x1 - x0, h = y1 - y0;
  if (w <= 0 || h <= 0) return;
  const int o = std::clamp(Round(width), 1, std::min(w, h) / 2 + 1);
  const int R = std::clamp(Round(radius), 0, std::min(w, h) / 2);
  if (R > 0 && Corner(R, o, SDL_FLIP_NONE)) {
    AddCorners(R, o, x0, y0, x1, y1, color);
    AddFill(SDL_Rect{x0 + R, y0, w - 2 * R, o}, color);
    AddFill(SDL_Rect{x0 + R, y1 - o, w - 2 * R, o}, color);
    AddFill(SDL_Rect{x0, y0 + R, o, h - 2 * R}, color);
    AddFill(SDL_Rect{x1 - o, y0 + R, o, h - 2 * R}, color);
  } else {
    // Square corners: the top and bottom bands run the full width, the sides fit between them.
    AddFill(SDL_Rect{x0, y0, w, o}, color);
    AddFill(SDL_Rect{x0, y1 - o, w, o}, color);
    AddFill(SDL_Rect{x0, y0 + o, o, h - 2 * o}, color);
    AddFill(SDL_Rect{x1 - o, y0 + o, o, h - 2 * o}, color);
  }
}

void Painter::AddIcon(const Node& node, const std::string& picture, int baseSize, float cx, float cy, float k,
                      Color color) {
  if (baseSize <= 0) return;
  CachedTexture* icon = Icon(picture, baseSize);
  if (!icon) return;
  int side = Round(baseSize * k);
  const SDL_Rect dst{Round(cx - side / 2.f), Round(cy - side / 2.f), side, side};
  AddTexture(*icon, dst, color);
  ListBox(node, false, *icon, dst);
}

void Painter::ListBox(const Node& node, bool text, const CachedTexture& t, const SDL_Rect& dst,
                      const PixelRect* room) {
  if (!boxes_ || dst.w <= 0 || dst.h <= 0 || t.width <= 0 || t.height <= 0 || t.ink.w <= 0 || t.ink.h <= 0) return;
  const float sx = static_cast<float>(dst.w) / t.width, sy = static_cast<float>(dst.h) / t.height;
  const int x0 = dst.x + static_cast<int>(std::floor(t.ink.x * sx)),
            y0 = dst.y + static_cast<int>(std::floor(t.ink.y * sy));
  const int x1 = dst.x + static_cast<int>(std::ceil((t.ink.x + t.ink.w) * sx));
  const int y1 = dst.y + static_cast<int>(std::ceil((t.ink.y + t.ink.h) * sy));
  DrawnBox& box = boxes_->emplace_back(DrawnBox{&node, text, x0, y0, x1 - x0, y1 - y0});
  if (text) {
    box.textSize = t.drawn.pixelSize * sy;
    box.fits = t.drawn.fits;
  }
  if (room) {
    box.roomX = Round(room->x0), box.roomY = Round(room->y0);
    box.roomW = Round(room->x1) - box.roomX, box.roomH = Round(room->y1) - box.roomY;
  }
}

// ---------------------------------------------------------------- caches

Painter::CachedTexture Painter::MakeMaskTexture(const Mask& mask) {
  CachedTexture t;
  if (mask.width <= 0 || mask.height <= 0) return t;
  std::vector<Uint32> pixels(mask.alpha.size());
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<Uint32>(mask.alpha[i]) << 24 | 0xFFFFFFu;
  t.texture.reset(
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, mask.width, mask.height));
  if (!t.texture) {
    Log::Error(std::string("Can't make a texture: ") + SDL_GetError());
    return t;
  }
  SDL_UpdateTexture(t.texture.get(), nullptr, pixels.data(), mask.width * 4);
  return Keep(t.texture.release(), mask.width, mask.height);
}

Painter::CachedTexture Painter::Keep(SDL_Texture* texture, int width, int height) {
  CachedTexture t;
  t.texture.reset(texture);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  t.id = nextTextureId_++;
  t.width = width;
  t.height = height;
  t.lastUsed = frame_;
  return t;
}

// Each mirror image is a texture of its own: the software renderer would otherwise mirror the texture again on
// every draw, through a temporary surface (four corners on every rounded shape of every frame).
Painter::CachedTexture* Painter::Corner(int radius, int ring, int flip) {
  auto& entry = corners_[{radius, ring, flip}];
  if (!entry.id) entry = MakeMaskTexture(Mirrored(CornerMask(radius, static_cast<float>(ring)), flip));
  entry.lastUsed = frame_;
  return entry.texture ? &entry : nullptr;
}

Painter::CachedTexture* Painter::Icon(const std::string& picture, int size) {
  auto& entry = icons_[{picture, size}];
  if (!entry.texture) {
    Mask mask;
    if (IconMask(picture, size, mask)) {
      entry = MakeMaskTexture(mask);
      if (boxes_) entry.ink = InkOf(mask.width, mask.height, [&mask](int x, int y) { return mask.At(x, y); });
    }
  }
  entry.lastUsed = frame_;
  return entry.texture ? &entry : nullptr;
}

Painter::CachedTexture* Painter::Text(const Label& label, int pixelSize, int maxWidth, int maxHeight) {
  auto key = std::make_tuple(label.text.Value(), pixelSize, Rgb8(label.color), label.bold.Value(), maxWidth,
                             static_cast<int>(label.alignment.Value()), maxHeight);
  auto it = texts_.find(key);
  if (it != texts_.end()) {
    it->second.lastUsed = frame_;
    return it->second.texture ? &it->second : nullptr;
  }
  CachedTexture& entry = texts_[key];
  entry.lastUsed = frame_;
  const SDL_Color fg{Channel(label.color.r), Channel(label.color.g), Channel(label.color.b), 255};
  const Fonts::Align align = label.alignment == TextAlign::Left    ? Fonts::Align::Left
                             : label.alignment == TextAlign::Right ? Fonts::Align::Right
                                                                   : Fonts::Align::Center;
  // Long texts and texts with line breaks wrap inside the label's width.
  Fonts::Drawn drawn;
  SurfacePtr surface =
      fonts_.Render(label.text.Value(), label.bold, pixelSize, fg, maxWidth, align, maxHeight, &drawn);
  if (!surface) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface.get());
  if (!texture) return nullptr;
  entry = Keep(texture, surface->w, surface->h);
  entry.drawn = drawn;
  if (boxes_) {
    if (SurfacePtr argb{SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0)}) {
      entry.ink = InkOf(argb->w, argb->h, [&argb](int x, int y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        return static_cast<int>(row[x] >> 24);
      });
    }
  }
  return &entry;
}

void Painter::Evict() {
  // Textures not drawn for a couple of seconds go once a cache grows large (texts of a counting clock, say).
  auto prune = [this](auto& cache, std::size_t limit) {
    if (cache.size() <= limit) return;
    for (auto it = cache.begin(); it != cache.end();)
      it = it->second.lastUsed + 120 < frame_ ? cache.erase(it) : std::next(it);
  };
  prune(texts_, 768);
  prune(icons_, 256);
  prune(corners_, 256);
}

// ---------------------------------------------------------------- change watch

namespace {

// Hashes what reaches the screen from a subtree, at the precision it reaches it: geometry in whole output pixels
// (after animator scaling), colours in 8 bits. A slow animation that moves nothing by a pixel changes nothing.
struct Fingerprint {
  float scale;
  std::uint64_t h = 1469598103934665603ull;

  void Mix(std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h *= 1099511628211ull;
  }
  void MixPixels(float canvasUnits) { Mix(static_cast<std::uint64_t>(std::llround(canvasUnits * scale))); }

  // `own`: the scale of the node's animator (AnimatorScale, or what it will be later).
  void Walk(const Node& node, const Placement& placement, float k, Vec2 t, float own) {
    if (!node.ActiveInTree()) return;
    const Rect& world = placement.world;
    if (float a = own; a != 1) {
      Vec2 c = world.Center() * k + t;
      t = (t - c) * a + c;
      k *= a;
    }
    Vec2 lo = world.min * k + t, hi = world.max * k + t;
    MixPixels(lo.x), MixPixels(lo.y), MixPixels(hi.x), MixPixels(hi.y);
    const float units = k * placement.scale.y;
    for (auto& component : node.Components()) {
      switch (KindOf(*component)) {
        case Kind::Image: {
          auto* image = static_cast<const Image*>(component.get());
          MixPixels(image->cornerRadius * units), MixPixels(image->outlineWidth * units);
          break;
        }
        case Kind::Label: MixPixels(static_cast<const Label*>(component.get())->fontSize * units); break;
        default: break;
      }
    }
    for (auto& child : node.Children())
      if (child->ActiveInTree()) Walk(*child, placement.Child(*child), k, t, AnimatorScale(*child));
  }
  void Walk(const Node& node) { Walk(node, Placement::Of(node), 1, {}, AnimatorScale(node)); }
};

bool SameLayout(const Layout& a, const Layout& b) {
  return a.anchorMin == b.anchorMin && a.anchorMax == b.anchorMax && a.pivot == b.pivot && a.position == b.position &&
         a.size == b.size && a.scale == b.scale;
}

// Keeps `seen` equal to `now`; 1 when it had to change. A number, not a bool, because every field must be kept:
// callers join the answers with `|`, which does not stop at the first change.
template <class T>
int Keep(T& seen, const std::type_identity_t<T>& now) {
  if (seen == now) return 0;
  seen = now;
  return 1;
}

}  // namespace

struct ChangeWatch::Seen {
  struct NodeState {
    const Node* node;
    Layout layout;
  };
  struct ImageState {
    const Image* image;
    bool enabled;
    Color color, outlineColor;
    Shape shape;
    float cornerRadius, outlineWidth;
    std::string picture;
  };
  struct LabelState {
    const Label* label;
    bool enabled;
    Color color;
    float fontSize;
    TextAlign alignment;
    bool bold, icon;
    std::string text;
  };
  struct TintState {
    const Selectable* control;
    bool enabled;
    Color tint;
    const Image* target;
  };
  struct AnimatorState {
    const Animator* animator;
    float scale;
    std::uint64_t pixels;  // what the scale does to the subtree, in whole pixels
  };

  std::vector<NodeState> nodes;
  std::vector<ImageState> images;
  std::vector<LabelState> labels;
  std::vector<TintState> tints;
  std::vector<AnimatorState> animators;
  // Those live at the last full look: only they can play on while nothing drawn is assigned, since switching an
  // animator on is a drawn change and showing its node a change of shape.
  std::vector<std::size_t> live;

  void Collect(const Node& node) {
    if (!node.ActiveInTree()) return;
    nodes.push_back({&node, node.layout});
    bool animated = false;
    for (auto& component : node.Components()) {
      const Component* c = component.get();
      switch (KindOf(*c)) {
        case Kind::Image: {
          auto* i = static_cast<const Image*>(c);
          images.push_back(
              {i, i->Enabled(), i->color, i->outlineColor, i->shape, i->cornerRadius, i->outlineWidth, i->picture});
          break;
        }
        case Kind::Label: {
          auto* l = static_cast<const Label*>(c);
          labels.push_back({l, l->Enabled(), l->color, l->fontSize, l->alignment, l->bold, l->icon, l->text});
          break;
        }
        case Kind::Selectable: {
          auto* s = static_cast<const Selectable*>(c);
          tints.push_back({s, s->Enabled(), s->DisplayedTint(), s->targetGraphic.Value().get()});
          break;
        }
        case Kind::Animator:
          // The painter follows a node's first animator only.
          if (!animated) animators.push_back({static_cast<const Animator*>(c), AnimatorScale(node), 0});
          animated = true;
          break;
        default: break;
      }
    }
    for (auto& child : node.Children()) Collect(*child);
  }

  // Each kept state made equal to what is shown now; true when it had to change.
  static bool Refresh(NodeState& n) {
    if (SameLayout(n.layout, n.node->layout)) return false;
    n.layout = n.node->layout;
    return true;
  }
  static bool Refresh(ImageState& s) {
    const Image& i = *s.image;
    return Keep(s.enabled, i.Enabled()) | Keep(s.color, i.color) | Keep(s.outlineColor, i.outlineColor) |
           Keep(s.shape, i.shape) | Keep(s.cornerRadius, i.cornerRadius) | Keep(s.outlineWidth, i.outlineWidth) |
           Keep(s.picture, i.picture);
  }
  static bool Refresh(TintState& s) {
    const Selectable& c = *s.control;
    return Keep(s.enabled, c.Enabled()) | Keep(s.tint, c.DisplayedTint()) |
           Keep(s.target, c.targetGraphic.Value().get());
  }
  static bool Refresh(LabelState& s) {
    const Label& l = *s.label;
    return Keep(s.enabled, l.Enabled()) | Keep(s.color, l.color) | Keep(s.fontSize, l.fontSize) |
           Keep(s.alignment, l.alignment) | Keep(s.bold, l.bold) | Keep(s.icon, l.icon) | Keep(s.text, l.text);
  }

  static void Note(std::vector<const Node*>& moved, const Node& node) {
    if (std::find(moved.begin(), moved.end(), &node) == moved.end()) moved.push_back(&node);
  }

  // `moved`: when nothing changed but labels and the scales of animators (a clock's text, a pulse), their nodes,
  // which the painter can walk again alone; empty when anything else changed.
  bool Compare(float pixelsPerUnit, std::vector<const Node*>& moved) {
    bool others = false;
    for (NodeState& n : nodes) others |= Refresh(n);
    for (ImageState& s : images) others |= Refresh(s);
    for (TintState& s : tints) others |= Refresh(s);
    for (LabelState& s : labels)
      if (Refresh(s)) Note(moved, s.label->node());
    for (AnimatorState& s : animators)
      if (Follow(s, pixelsPerUnit)) Note(moved, s.animator->node());
    NoteLive();
    if (others) moved.clear();
    return others || !moved.empty();
  }

  // Where each kept state's values lie in memory, so that a change said by its address finds its state.
  enum class Held { Node, Image, Label, Tint, Animator };
  struct Span {
    const char* begin;
    const char* end;
    Held kind;
    std::size_t index;
  };
  std::vector<Span> spans;  // by address; made at the first look that needs them
  bool spanned = false;

  template <class T>
  void AddSpan(const T* object, Held kind, std::size_t index) {
    const char* begin = reinterpret_cast<const char*>(object);
    spans.push_back({begin, begin + sizeof(T), kind, index});
  }
  void MakeSpans() {
    spanned = true;
    for (std::size_t i = 0; i < nodes.size(); ++i) AddSpan(&nodes[i].node->layout, Held::Node, i);
    for (std::size_t i = 0; i < images.size(); ++i) AddSpan(images[i].image, Held::Image, i);
    for (std::size_t i = 0; i < labels.size(); ++i) AddSpan(labels[i].label, Held::Label, i);
    for (std::size_t i = 0; i < tints.size(); ++i) AddSpan(tints[i].control, Held::Tint, i);
    for (std::size_t i = 0; i < animators.size(); ++i) AddSpan(animators[i].animator, Held::Animator, i);
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.begin < b.begin; });
  }
  const Span* SpanOf(const void* where) const {
    const char* at = static_cast<const char*>(where);
    auto it =
        std::upper_bound(spans.begin(), spans.end(), at, [](const char* p, const Span& s) { return p < s.begin; });
    if (it == spans.begin()) return nullptr;
    --it;
    return at < it->end ? &*it : nullptr;
  }

  // Compare for changes said by where they were made: only the states holding them are compared, and the animators
  // that play followed. Nothing when one of them lies outside every state kept here (on a hidden node, say, or an
  // animator's own), or was not said: then everything must be compared.
  std::optional<bool> CompareAt(std::span<const void* const> where, float pixelsPerUnit,
                                std::vector<const Node*>& moved) {
    if (!spanned) MakeSpans();
    // Every change placed before any state is touched: a compare of everything must still find them all.
    std::vector<const Span*> touched;
    touched.reserve(where.size());
    for (const void* w : where) {
      const Span* span = w ? SpanOf(w) : nullptr;
      if (!span || span->kind == Held::Animator) return std::nullopt;
      touched.push_back(span);
    }
    bool others = false;
    for (const Span* span : touched) {
      switch (span->kind) {
        case Held::Node: others |= Refresh(nodes[span->index]); break;
        case Held::Image: others |= Refresh(images[span->index]); break;
        case Held::Tint: others |= Refresh(tints[span->index]); break;
        case Held::Label:
          if (Refresh(labels[span->index])) Note(moved, labels[span->index].label->node());
          break;
        case Held::Animator: break;
      }
    }
    for (std::size_t i : live)
      if (AnimatorState& s = animators[i]; s.animator->Playing() && Follow(s, pixelsPerUnit))
        Note(moved, s.animator->node());
    if (others) moved.clear();
    return others || !moved.empty();
  }

  void NoteLive() {
    live.clear();
    for (std::size_t i = 0; i < animators.size(); ++i)
      if (animators[i].animator->Live()) live.push_back(i);
  }

  // Nothing drawn was assigned since the last look: only the animators that play can have moved anything. Their
  // nodes go to `moved`.
  bool ComparePlaying(float pixelsPerUnit, std::vector<const Node*>& moved) {
    for (std::size_t i : live)
      if (AnimatorState& s = animators[i]; s.animator->Playing() && Follow(s, pixelsPerUnit))
        moved.push_back(&s.animator->node());
    return !moved.empty();
  }

  bool Follow(AnimatorState& s, float pixelsPerUnit) {
    const Node& node = s.animator->node();
    if (!Keep(s.scale, AnimatorScale(node))) return false;
    // A scale that moves nothing by a whole pixel (most steps of a slow pulse) changes nothing on screen.
    Fingerprint f{pixelsPerUnit};
    f.Walk(node);
    return Keep(s.pixels, f.h);
  }
};

ChangeWatch::ChangeWatch() = default;
ChangeWatch::~ChangeWatch() = default;

bool ChangeWatch::Changed(const Runtime& runtime, float pixelsPerUnit) {
  // The focus ring is drawn over the tree, not from it: when it moved, the whole frame is built again.
  const Selectable* ringed = runtime.Focus().Ringed();
  const bool ringMoved = std::exchange(ringed_, ringed) != ringed;
  const bool treeChanged = TreeChanged(runtime, pixelsPerUnit);
  if (ringMoved) moved_.clear();
  return treeChanged || ringMoved;
}

std::optional<double> ChangeWatch::NextAnimatorStep(double step, double within, int nth) const {
  if (!seen_) return std::nullopt;
  std::optional<double> next;
  for (std::size_t i : seen_->live) {
    const Seen::AnimatorState& s = seen_->animators[i];
    const Animator& animator = *s.animator;
    if (!animator.Playing()) continue;
    const Node& node = animator.node();
    const Placement placement = Placement::Of(node);
    std::uint64_t shown = s.pixels;
    int changes = 0;
    for (double t = step; t <= within + 1e-9 && (!next || t < *next); t += step) {
      Fingerprint f{pixelsPerUnit_};
      f.Walk(node, placement, 1, {}, animator.ScaleAt(animator.Time() + static_cast<float>(t)));
      if (f.h == shown) continue;
      shown = f.h;
      if (++changes == nth) {
        next = t;
        break;
      }
    }
  }
  return next;
}

bool ChangeWatch::TreeChanged(const Runtime& runtime, float pixelsPerUnit) {
  moved_.clear();
  const Node* scene = runtime.SceneRoot();
  const Node* kept = &runtime.KeptRoot();
  if (seen_ && shape_ == Node::ShapeChanges() && generation_ == runtime.TreeGeneration() && scene_ == scene &&
      kept_ == kept && pixelsPerUnit_ == pixelsPerUnit) {
    if (drawn_ == DrawnChanges()) return seen_->ComparePlaying(pixelsPerUnit, moved_);
    // Something drawn was assigned, perhaps on a hidden node or to the value it had: compare what is shown. A few
    // changes said by their place (a clock's second) compare only where they were made.
    const std::uint64_t since = std::exchange(drawn_, DrawnChanges());
    if (drawn_ - since <= kDrawnChangesKept) {
      const void* where[kDrawnChangesKept];
      for (std::uint64_t n = since; n < drawn_; ++n) where[n - since] = DrawnChangeAt(n);
      if (std::optional<bool> changed =
              seen_->CompareAt({where, static_cast<std::size_t>(drawn_ - since)}, pixelsPerUnit, moved_))
        return *changed;
      moved_.clear();
    }
    return seen_->Compare(pixelsPerUnit, moved_);
  }
  // Nodes came or went, or were shown or hidden: look again at everything shown.
  seen_ = std::make_unique<Seen>();
  if (scene) seen_->Collect(*scene);
  seen_->Collect(*kept);
  for (Seen::AnimatorState& s : seen_->animators) {
    Fingerprint f{pixelsPerUnit};
    f.Walk(s.animator->node());
    s.pixels = f.h;
  }
  seen_->NoteLive();
  shape_ = Node::ShapeChanges();
  drawn_ = DrawnChanges();
  generation_ = runtime.TreeGeneration();
  scene_ = scene;
  kept_ = kept;
  pixelsPerUnit_ = pixelsPerUnit;
  return true;
}

}  // namespace engine::sdl

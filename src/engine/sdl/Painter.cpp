// The tree walk that draws a frame, the pixel mapping of the canvas, and the fingerprint of visible state.
#include "engine/sdl/Painter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "engine/Log.h"
#include "engine/Ui.h"
#include "engine/sdl/Frontend.h"

namespace engine::sdl {
namespace {

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }

std::uint32_t Rgb8(Color c) {
  return static_cast<std::uint32_t>(Channel(c.r)) << 16 | static_cast<std::uint32_t>(Channel(c.g)) << 8 |
         Channel(c.b);
}

int Round(float v) { return static_cast<int>(std::lround(v)); }

bool Invisible(Color c) { return c.a < 1.f / 512; }

void CollectTints(const Node& node, std::unordered_map<const Image*, Color>& tints) {
  if (!node.ActiveInTree()) return;
  for (auto& c : node.Components()) {
    auto* s = dynamic_cast<const Selectable*>(c.get());
    if (!s || !s->Enabled()) continue;
    const Image* target = s->targetGraphic ? s->targetGraphic : node.Get<Image>();
    if (target) tints[target] = s->DisplayedTint();
  }
  for (auto& child : node.Children()) CollectTints(*child, tints);
}

float AnimatorScale(const Node& node) {
  auto* animator = node.Get<Animator>();
  return animator && animator->Live() ? animator->CurrentScale() : 1.f;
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

// ---------------------------------------------------------------- drawing

void Painter::Draw(const Runtime& runtime, const Viewport& viewport) {
  viewport_ = viewport;
  ++frame_;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, kLetterboxColor.r, kLetterboxColor.g, kLetterboxColor.b, 255);
  SDL_RenderClear(renderer_);
  SDL_Rect canvas{Round(viewport.offsetX), Round(viewport.offsetY), Round(viewport.canvas.x * viewport.scale),
                  Round(viewport.canvas.y * viewport.scale)};
  SDL_SetRenderDrawColor(renderer_, kCanvasColor.r, kCanvasColor.g, kCanvasColor.b, 255);
  SDL_RenderFillRect(renderer_, &canvas);
  // Nothing is drawn outside the canvas: the letterbox bars stay clean.
  SDL_RenderSetClipRect(renderer_, &canvas);

  tints_.clear();
  if (runtime.SceneRoot()) CollectTints(*runtime.SceneRoot(), tints_);
  CollectTints(runtime.KeptRoot(), tints_);
  if (runtime.SceneRoot()) DrawNode(*runtime.SceneRoot(), {});
  DrawNode(runtime.KeptRoot(), {});

  SDL_RenderSetClipRect(renderer_, nullptr);
  Evict();
}

void Painter::DrawNode(const Node& node, Transform transform) {
  if (!node.ActiveInTree()) return;
  if (float k = AnimatorScale(node); k != 1) {
    // The animator scales the node and everything below it about the node's centre.
    Vec2 c = transform.Apply(node.WorldRect().Center());
    transform = {transform.k * k, (transform.t - c) * k + c};
  }
  for (auto& component : node.Components()) {
    if (!component->Enabled()) continue;
    if (auto* image = dynamic_cast<const Image*>(component.get()))
      DrawImage(*image, node, transform);
    else if (auto* label = dynamic_cast<const Label*>(component.get()))
      DrawLabel(*label, node, transform);
  }
  for (auto& child : node.Children()) DrawNode(*child, transform);
}

Painter::PixelRect Painter::ToPixels(const Rect& r, const Transform& transform) const {
  Vec2 a = transform.Apply(r.min), b = transform.Apply(r.max);
  const float s = viewport_.scale;
  return {viewport_.offsetX + a.x * s, viewport_.offsetY + (viewport_.canvas.y - b.y) * s, viewport_.offsetX + b.x * s,
          viewport_.offsetY + (viewport_.canvas.y - a.y) * s};
}

void Painter::DrawImage(const Image& image, const Node& node, const Transform& transform) {
  Color color = image.color;
  if (auto it = tints_.find(&image); it != tints_.end()) color = color * it->second;
  const Rect world = node.WorldRect();
  const PixelRect r = ToPixels(world, transform);
  const float unitsToPixels = viewport_.scale * node.WorldScale().y * transform.k;

  if (!image.picture.empty()) {
    if (IsKnownIcon(image.picture)) {
      if (Invisible(color)) return;
      int base = Round(std::min(world.Width(), world.Height()) * viewport_.scale);
      DrawIcon(image.picture, base, (r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2, transform.k, color);
      return;
    }
    if (!warnedPictures_[image.picture]) {
      warnedPictures_[image.picture] = true;
      Log::Warning("No drawing for picture '" + image.picture + "'; showing its shape");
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
  if (!Invisible(color)) FillRounded(shape, radius, color);
  if (image.outlineWidth > 0 && !Invisible(image.outlineColor))
    StrokeRounded(shape, radius, image.outlineWidth * unitsToPixels, image.outlineColor);
}

void Painter::DrawLabel(const Label& label, const Node& node, const Transform& transform) {
  if (label.text.empty() || Invisible(label.color)) return;
  const Rect world = node.WorldRect();
  const PixelRect r = ToPixels(world, transform);
  const float basePixels = viewport_.scale * node.WorldScale().y;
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
    DrawIcon(label.text, base, alignedX(drawn) + drawn / 2, cy, k, label.color);
    return;
  }

  int pixelSize = Round(label.fontSize * basePixels);
  if (pixelSize <= 0) return;
  CachedTexture* text = Text(label, pixelSize, Round(world.Width() * viewport_.scale));
  if (!text) return;
  int w = Round(text->width * k), h = Round(text->height * k);
  SDL_Rect dst{Round(alignedX(static_cast<float>(w))), Round(cy - h / 2.f), w, h};
  SDL_SetTextureAlphaMod(text->texture.get(), Channel(label.color.a));
  SDL_RenderCopy(renderer_, text->texture.get(), nullptr, &dst);
}

void Painter::FillRect(const PixelRect& r, Color color) {
  SDL_Rect rect{Round(r.x0), Round(r.y0), Round(r.x1) - Round(r.x0), Round(r.y1) - Round(r.y0)};
  if (rect.w <= 0 || rect.h <= 0) return;
  SDL_SetRenderDrawColor(renderer_, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
  SDL_RenderFillRect(renderer_, &rect);
}

void Painter::FillRounded(const PixelRect& r, float radius, Color color) {
  const int x0 = Round(r.x0), y0 = Round(r.y0), x1 = Round(r.x1), y1 = Round(r.y1);
  const int w = x1 - x0, h = y1 - y0;
  if (w <= 0 || h <= 0) return;
  const int R = std::clamp(Round(radius), 0, std::min(w, h) / 2);
  CachedTexture* corner = R > 0 ? Corner(R, 0) : nullptr;
  if (!corner) {
    FillRect(r, color);
    return;
  }
  DrawMask(*corner, {x0, y0, R, R}, color);
  DrawMask(*corner, {x1 - R, y0, R, R}, color, SDL_FLIP_HORIZONTAL);
  DrawMask(*corner, {x0, y1 - R, R, R}, color, SDL_FLIP_VERTICAL);
  DrawMask(*corner, {x1 - R, y1 - R, R, R}, color, static_cast<SDL_RendererFlip>(SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL));
  SDL_SetRenderDrawColor(renderer_, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
  const SDL_Rect bands[] = {{x0 + R, y0, w - 2 * R, R}, {x0, y0 + R, w, h - 2 * R}, {x0 + R, y1 - R, w - 2 * R, R}};
  for (const SDL_Rect& band : bands)
    if (band.w > 0 && band.h > 0) SDL_RenderFillRect(renderer_, &band);
}

void Painter::StrokeRounded(const PixelRect& r, float radius, float width, Color color) {
  const int x0 = Round(r.x0), y0 = Round(r.y0), x1 = Round(r.x1), y1 = Round(r.y1);
  const int w = x1 - x0, h = y1 - y0;
  if (w <= 0 || h <= 0) return;
  const int o = std::clamp(Round(width), 1, std::min(w, h) / 2 + 1);
  const int R = std::clamp(Round(radius), 0, std::min(w, h) / 2);
  SDL_Rect bands[4];
  if (CachedTexture* corner = R > 0 ? Corner(R, o) : nullptr) {
    DrawMask(*corner, {x0, y0, R, R}, color);
    DrawMask(*corner, {x1 - R, y0, R, R}, color, SDL_FLIP_HORIZONTAL);
    DrawMask(*corner, {x0, y1 - R, R, R}, color, SDL_FLIP_VERTICAL);
    DrawMask(*corner, {x1 - R, y1 - R, R, R}, color,
             static_cast<SDL_RendererFlip>(SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL));
    bands[0] = {x0 + R, y0, w - 2 * R, o};
    bands[1] = {x0 + R, y1 - o, w - 2 * R, o};
    bands[2] = {x0, y0 + R, o, h - 2 * R};
    bands[3] = {x1 - o, y0 + R, o, h - 2 * R};
  } else {
    // Square corners: the top and bottom bands run the full width, the sides fit between them.
    bands[0] = {x0, y0, w, o};
    bands[1] = {x0, y1 - o, w, o};
    bands[2] = {x0, y0 + o, o, h - 2 * o};
    bands[3] = {x1 - o, y0 + o, o, h - 2 * o};
  }
  SDL_SetRenderDrawColor(renderer_, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
  for (const SDL_Rect& band : bands)
    if (band.w > 0 && band.h > 0) SDL_RenderFillRect(renderer_, &band);
}

void Painter::DrawIcon(const std::string& picture, int baseSize, float cx, float cy, float k, Color color) {
  if (baseSize <= 0) return;
  CachedTexture* icon = Icon(picture, baseSize);
  if (!icon) return;
  int side = Round(baseSize * k);
  DrawMask(*icon, {Round(cx - side / 2.f), Round(cy - side / 2.f), side, side}, color);
}

void Painter::DrawMask(CachedTexture& t, const SDL_Rect& dst, Color color, SDL_RendererFlip flip) {
  if (dst.w <= 0 || dst.h <= 0) return;
  SDL_SetTextureColorMod(t.texture.get(), Channel(color.r), Channel(color.g), Channel(color.b));
  SDL_SetTextureAlphaMod(t.texture.get(), Channel(color.a));
  SDL_RenderCopyEx(renderer_, t.texture.get(), nullptr, &dst, 0, nullptr, flip);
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
  SDL_SetTextureBlendMode(t.texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t.texture.get(), SDL_ScaleModeLinear);
  t.width = mask.width;
  t.height = mask.height;
  return t;
}

Painter::CachedTexture* Painter::Corner(int radius, int ring) {
  auto& entry = corners_[{radius, ring}];
  if (!entry.texture) entry = MakeMaskTexture(CornerMask(radius, static_cast<float>(ring)));
  entry.lastUsed = frame_;
  return entry.texture ? &entry : nullptr;
}

Painter::CachedTexture* Painter::Icon(const std::string& picture, int size) {
  auto& entry = icons_[{picture, size}];
  if (!entry.texture) {
    Mask mask;
    if (IconMask(picture, size, mask)) entry = MakeMaskTexture(mask);
  }
  entry.lastUsed = frame_;
  return entry.texture ? &entry : nullptr;
}

Painter::CachedTexture* Painter::Text(const Label& label, int pixelSize, int maxWidth) {
  auto key = std::make_tuple(label.text, pixelSize, Rgb8(label.color), label.bold, maxWidth,
                             static_cast<int>(label.alignment));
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
  SurfacePtr surface = fonts_.Render(label.text, label.bold, pixelSize, fg, maxWidth, align);
  if (!surface) return nullptr;
  entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
  if (!entry.texture) return nullptr;
  SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
  entry.width = surface->w;
  entry.height = surface->h;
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

// ---------------------------------------------------------------- fingerprint

namespace {

struct Hasher {
  std::uint64_t h = 1469598103934665603ull;
  void Mix(std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h *= 1099511628211ull;
  }
  void Mix(float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    Mix(static_cast<std::uint64_t>(bits));
  }
  void Mix(Color c) { Mix(c.r), Mix(c.g), Mix(c.b), Mix(c.a); }
  void Mix(const std::string& s) { Mix(static_cast<std::uint64_t>(std::hash<std::string>{}(s))); }
};

void HashNode(const Node& node, Hasher& h) {
  if (!node.ActiveInTree()) return;
  h.Mix(reinterpret_cast<std::uintptr_t>(&node));
  Rect r = node.WorldRect();
  h.Mix(r.min.x), h.Mix(r.min.y), h.Mix(r.max.x), h.Mix(r.max.y);
  for (auto& component : node.Components()) {
    const Component* c = component.get();
    h.Mix(static_cast<std::uint64_t>(c->Enabled()));
    if (auto* image = dynamic_cast<const Image*>(c)) {
      h.Mix(image->color), h.Mix(image->picture), h.Mix(static_cast<std::uint64_t>(image->shape));
      h.Mix(image->cornerRadius), h.Mix(image->outlineColor), h.Mix(image->outlineWidth);
    } else if (auto* label = dynamic_cast<const Label*>(c)) {
      h.Mix(label->text), h.Mix(label->color), h.Mix(label->fontSize);
      h.Mix(static_cast<std::uint64_t>(label->alignment) << 2 | label->bold << 1 | label->icon);
    } else if (auto* selectable = dynamic_cast<const Selectable*>(c)) {
      h.Mix(selectable->DisplayedTint());
      h.Mix(reinterpret_cast<std::uintptr_t>(selectable->targetGraphic));
    } else if (auto* animator = dynamic_cast<const Animator*>(c)) {
      h.Mix(animator->Live() ? animator->CurrentScale() : 1.f);
    }
  }
  h.Mix(static_cast<std::uint64_t>(node.ChildCount()));
  for (auto& child : node.Children()) HashNode(*child, h);
}

}  // namespace

std::uint64_t VisibleStateHash(const Runtime& runtime) {
  Hasher h;
  h.Mix(runtime.TreeGeneration());
  if (runtime.SceneRoot()) HashNode(*runtime.SceneRoot(), h);
  h.Mix(static_cast<std::uint64_t>(0xC0FFEE));
  HashNode(runtime.KeptRoot(), h);
  return h.h;
}

}  // namespace engine::sdl

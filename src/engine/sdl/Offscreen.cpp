// Off-screen frames: the painter on a software renderer over a plain surface, and image files in and out.
#include <SDL_image.h>

#include <cmath>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Storage.h"
#include "engine/sdl/Frontend.h"
#include "engine/sdl/Handles.h"
#include "engine/sdl/Painter.h"

namespace engine::sdl {
namespace {

// The runtime's frame drawn at `width` x `height` pixels; `boxes`, when given, lists what the painter drew.
SurfacePtr RenderFrame(const Runtime& runtime, int width, int height, std::string& error,
                       std::vector<DrawnBox>* boxes = nullptr) {
  // Declared before the fonts so that it is destroyed after them: SDL_ttf stays started for as
  // long as this frame draws text.
  TtfUse ttf;
  if (!ttf.ok()) {
    error = std::string("can't start SDL_ttf: ") + TTF_GetError();
    return nullptr;
  }
  Fonts fonts;
  if (!fonts.Init(error)) return nullptr;
  // A canvas scaled down far enough rounds to 0 pixels, and such a size is refused here, before a
  // surface is made.
  if (width <= 0 || height <= 0) {
    error = "the frame would be empty";
    return nullptr;
  }
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface) {
    error = std::string("can't make a surface: ") + SDL_GetError();
    return nullptr;
  }
  {
    // The renderer draws straight into the surface's pixels, so this inner scope ends the painter
    // and then the renderer before the surface is handed to the caller.
    RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer) {
      error = std::string("can't make a software renderer: ") + SDL_GetError();
      return nullptr;
    }
    Painter painter(renderer.get(), fonts);  // its textures go before the renderer
    // Set before Draw, because the painter works out a texture's ink bounds only when it makes
    // that texture with a list present.
    if (boxes) painter.ListDrawnBoxes(boxes);
    // Fit keeps the canvas's proportions: an 800 x 600 canvas in a 1000 x 600 frame gets scale 1
    // and a 100-pixel bar on the left and right.
    painter.Draw(runtime, Viewport::Fit(runtime.CanvasSize(), width, height));
    // SDL may queue draw calls; the flush makes sure they have reached the surface.
    SDL_RenderFlush(renderer.get());
  }
  return surface;
}

// The canvas at `scale` pixels to its unit.
SurfacePtr RenderAtScale(const Runtime& runtime, float scale, std::string& error) {
  const Vec2 canvas = runtime.CanvasSize();
  // Each side is rounded on its own: 1280 x 720 at 0.33 gives 422.4 x 237.6, so a frame of 422 x
  // 238.
  return RenderFrame(runtime, static_cast<int>(std::lround(canvas.x * scale)),
                     static_cast<int>(std::lround(canvas.y * scale)), error);
}

// Copies any surface into packed 32-bit pixels with red in the highest byte and alpha in the
// lowest: opaque red is 0xFF0000FF. `out` is left alone when the conversion fails.
bool ToBitmap(SDL_Surface* surface, Bitmap& out, std::string& error) {
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA8888, 0));
  if (!rgba) {
    error = std::string("can't convert the image: ") + SDL_GetError();
    return false;
  }
  out.width = rgba->w;
  out.height = rgba->h;
  out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
  for (int y = 0; y < out.height; ++y) {
    // The pitch counts bytes and may be more than width * 4, so the offset is taken on a byte
    // pointer and rows are copied one at a time, without their padding.
    auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch);
    std::copy(row, row + out.width, out.pixels.begin() + static_cast<std::ptrdiff_t>(y) * out.width);
  }
  return true;
}

bool SavePng(SDL_Surface* surface, const std::string& file, std::string& error) {
  if (IMG_SavePNG(surface, file.c_str()) != 0) {
    error = "can't write " + file + ": " + IMG_GetError();
    return false;
  }
  // The encoder does not see every failed write (a full disk leaves an empty or cut file): a whole PNG ends
  // in its IEND chunk.
  constexpr std::string_view kEnd("IEND\xAE\x42\x60\x82", 8);
  auto written = Files::ReadAllText(file);
  // A PNG starts with an 8-byte signature, so anything under 16 bytes can't hold that and the
  // ending too. The size test also keeps `size() - 8` from wrapping round on a tiny file.
  if (!written || written->size() < 8 + kEnd.size() || std::string_view(*written).substr(written->size() - 8) != kEnd) {
    error = "can't write " + file + ": the file was cut short (" + std::to_string(written ? written->size() : 0) +
            " bytes landed)";
    Files::Delete(file);
    return false;
  }
  return true;
}

}  // namespace

// Draws a whole frame just for its boxes and drops the pixels. On failure `out` stays empty; each
// box points at its node, so the list must not outlive the tree.
bool MeasureFrame(const Runtime& runtime, int width, int height, std::vector<DrawnBox>& out, std::string& error) {
  out.clear();
  return RenderFrame(runtime, width, height, error, &out) != nullptr;
}

bool RenderToBitmap(const Runtime& runtime, Bitmap& out, std::string& error, float scale) {
  SurfacePtr surface = RenderAtScale(runtime, scale, error);
  return surface && ToBitmap(surface.get(), out, error);
}

bool RenderToPng(const Runtime& runtime, const std::string& file, std::string& error) {
  SurfacePtr surface = RenderAtScale(runtime, 1, error);
  return surface && SavePng(surface.get(), file, error);
}

bool WritePng(const Bitmap& image, const std::string& file, std::string& error) {
  // SDL will read width x height pixels from the borrowed buffer, so the count must match exactly:
  // a 4 x 3 image needs 12.
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) {
    error = "can't write " + file + ": the image is empty or its pixels don't match its size";
    return false;
  }
  // The surface only borrows the pixels; SDL_image reads them as they are.
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(image.pixels.data()), image.width,
                                                        image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA8888));
  if (!surface) {
    error = std::string("can't make a surface: ") + SDL_GetError();
    return false;
  }
  return SavePng(surface.get(), file, error);
}

// Members are destroyed from last to first, so the renderer goes before the surface it draws into,
// and SDL_ttf is released last.
struct OffscreenView::Parts {
  TtfUse ttf;
  Fonts fonts;
  SurfacePtr surface;
  RendererPtr renderer;
  std::unique_ptr<Painter> painter;  // last, so its textures go before the renderer
  ChangeWatch watch;
};

OffscreenView::OffscreenView(float scale) : scale_(scale) {}
// Defined here, where Parts is a complete type and can be deleted.
OffscreenView::~OffscreenView() = default;

// False means failure, with `error` set. True with `changed` false means the frame is as before
// and `pixels_` was not touched.
bool OffscreenView::Update(const Runtime& runtime, bool& changed, std::string& error) {
  changed = false;
  const Vec2 canvas = runtime.CanvasSize();
  const int w = static_cast<int>(std::lround(canvas.x * scale_)), h = static_cast<int>(std::lround(canvas.y * scale_));
  bool first = !parts_;
  if (first) {
    // Built in a local and moved to `parts_` only when complete, so after a failed start the next
    // call tries again from the beginning.
    auto parts = std::make_unique<Parts>();
    if (!parts->ttf.ok()) {
      error = std::string("can't start SDL_ttf: ") + TTF_GetError();
      return false;
    }
    if (!parts->fonts.Init(error)) return false;
    parts->surface.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (parts->surface) parts->renderer.reset(SDL_CreateSoftwareRenderer(parts->surface.get()));
    if (!parts->renderer) {
      error = std::string("can't make a software renderer: ") + SDL_GetError();
      return false;
    }
    parts->painter = std::make_unique<Painter>(parts->renderer.get(), parts->fonts);
    parts_ = std::move(parts);
  }
  const Viewport viewport = Viewport::Fit(canvas, w, h);
  // The watch is asked first even on the first call, since asking is also how it records what is
  // shown now. That call draws whatever the answer.
  if (!parts_->watch.Changed(runtime, viewport.scale) && !first) return true;
  // The first call paints everything. Later the painter may walk only the moved nodes again, and
  // it answers false when its commands come out the same, which spares the conversion below.
  changed = parts_->painter->Update(runtime, viewport, first, parts_->watch.MovedByAnimators());
  SDL_RenderFlush(parts_->renderer.get());
  return !changed || ToBitmap(parts_->surface.get(), pixels_, error);
}

bool ReadImage(const std::string& file, Bitmap& out, std::string& error) {
  SurfacePtr surface(IMG_Load(file.c_str()));
  if (!surface) {
    error = "can't read " + file + ": " + IMG_GetError();
    return false;
  }
  return ToBitmap(surface.get(), out, error);
}

}  // namespace engine::sdl

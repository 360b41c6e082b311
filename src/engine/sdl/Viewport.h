// Where the fixed-size canvas sits in a window or image of any size: scaled to fit, centred, letterboxed.
#pragma once

#include "engine/Math.h"

namespace engine::sdl {

// Canvas units times `scale` are output pixels; the canvas's top-left corner is at `offset` (pixels, y down).
struct Viewport {
  float scale = 1;
  float offsetX = 0;
  float offsetY = 0;
  int outputWidth = 0;
  int outputHeight = 0;
  Vec2 canvas{1080, 1920};

  // The largest canvas that fits in the output, centred on whole pixels.
  static Viewport Fit(Vec2 canvas, int outputWidth, int outputHeight);
  // An output pixel to a canvas point (y up).
  Vec2 ToCanvas(float pixelX, float pixelY) const;
  // A point of a window of `windowWidth` x `windowHeight` screen units to a canvas point, where the window's
  // output has this viewport's pixels: on a high-density display a screen unit is several pixels.
  Vec2 WindowToCanvas(float windowX, float windowY, int windowWidth, int windowHeight) const;
  // The smallest window (screen units) in which text of `smallestText` canvas units is `readable` units tall.
  static void MinimumWindow(Vec2 canvas, float smallestText, float readable, int& width, int& height);
  friend bool operator==(const Viewport&, const Viewport&) = default;
};

}  // namespace engine::sdl

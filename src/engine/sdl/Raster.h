// Coverage masks drawn in code: anti-aliased corners and rings for shapes, the renderer's own interface icons,
// the pictures the game registers (engine/Picture.h) and the window icon.
//
// Everything is evaluated per pixel from signed distances, so edges get one pixel of smooth coverage at any
// size. Masks are 8-bit coverage; the renderer turns them into white textures and tints them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/Picture.h"

namespace engine::sdl {

struct Mask {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> alpha;  // row by row from the top
  std::uint8_t At(int x, int y) const { return alpha[static_cast<std::size_t>(y) * width + x]; }
};

using Point = PicturePoint;

// Draws into a mask in "design units" (see PictureCanvas), `designSize` units a side.
class VectorCanvas : public PictureCanvas {
 public:
  VectorCanvas(int width, int height, float designSize = 24);

  void Circle(Point c, float r) override;
  void Ring(Point c, float r, float width) override;
  void Arc(Point c, float r, float a0, float a1, float width) override;
  void Line(Point a, Point b, float width) override;
  void Polyline(std::initializer_list<Point> points, float width) override;
  void Polygon(const std::vector<Point>& points) override;
  void Polygon(std::initializer_list<Point> points) { Polygon(std::vector<Point>(points)); }
  void RoundRect(Point min, Point max, float radius) override;

  void BeginErase() override { erase_ = true; }
  void EndErase() override { erase_ = false; }

  Mask Take();

 private:
  template <class Distance>
  void Apply(float minX, float minY, float maxX, float maxY, Distance distance);
  Point ToPixels(Point p) const { return {offsetX_ + p.x * scale_, offsetY_ + p.y * scale_}; }

  int width_;
  int height_;
  float scale_;
  float offsetX_;
  float offsetY_;
  bool erase_ = false;
  std::vector<float> coverage_;
};

// A quarter of a disc of radius `r` pixels (r x r), the disc's centre at the bottom-right corner of the mask:
// the top-left corner of a rounded rectangle. With `ring` > 0 only the outer band of that width is covered.
Mask CornerMask(int r, float ring = 0);

// The icon `picture` (registered by the game, else one of ours) drawn to fill a square of `size` pixels; false
// for an id nobody draws.
bool IconMask(std::string_view picture, int size, Mask& out);
bool IsKnownIcon(std::string_view picture);

// The application icon the game set (PictureBook::AppIcon) as RGBA (0xRRGGBBAA) pixels of size x size; empty
// when there is none.
std::vector<std::uint32_t> AppIconPixels(int size);

}  // namespace engine::sdl

// Pictures drawn in code: the game registers each by its id with a drawing, and the renderer rasterises it at any
// size and tints it with the image's colour. The desktop renderer has a few plain interface icons of its own.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

struct PicturePoint {
  float x;
  float y;
};

// Shapes in "design units": a 24 x 24 square, y down, fitted and centred in the picture. Painting adds
// coverage; between BeginErase and EndErase shapes remove it (holes, gaps, slashes).
class PictureCanvas {
 public:
  virtual ~PictureCanvas() = default;

  virtual void Circle(PicturePoint c, float r) = 0;
  virtual void Ring(PicturePoint c, float r, float width) = 0;
  // An arc of a ring from angle a0 to a1 (radians, clockwise from +x on screen), with round ends.
  virtual void Arc(PicturePoint c, float r, float a0, float a1, float width) = 0;
  // A stroke with round caps.
  virtual void Line(PicturePoint a, PicturePoint b, float width) = 0;
  virtual void Polyline(std::initializer_list<PicturePoint> points, float width) = 0;
  virtual void Polygon(const std::vector<PicturePoint>& points) = 0;
  virtual void RoundRect(PicturePoint min, PicturePoint max, float radius) = 0;
  virtual void BeginErase() = 0;
  virtual void EndErase() = 0;
};

using PictureDrawing = void (*)(PictureCanvas&);

// The corners of a five-pointed star, point up: outer and inner radius alternating, for Polygon.
std::vector<PicturePoint> StarPoints(PicturePoint centre, float outer, float inner);

// One colour of a picture in several colours (the application icon): the first layer's shape is the
// picture's outline, each later layer covers what lies under it in its colour.
struct PictureLayer {
  Color color;
  PictureDrawing draw;
};

class PictureBook {
 public:
  // Registers the drawing of `id`, replacing an earlier one.
  static void Register(std::string id, PictureDrawing draw);
  // nullptr when no drawing is registered under `id`.
  static PictureDrawing Find(std::string_view id);
  // The application's own icon (the desktop window's), empty until the game sets it.
  static void SetAppIcon(std::vector<PictureLayer> layers);
  static const std::vector<PictureLayer>& AppIcon();
};

}  // namespace engine

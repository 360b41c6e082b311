// A PictureCanvas that writes SVG: the same drawings the renderer rasterises, as shapes in the 24 x 24 design
// units, for the scalable icon the desktop shows.
#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Picture.h"

namespace icongen {

// Collects one drawing's shapes as SVG elements; painted and erased shapes keep their order.
class SvgCanvas final : public engine::PictureCanvas {
 public:
  void Circle(engine::PicturePoint c, float r) override;
  void Ring(engine::PicturePoint c, float r, float width) override;
  void Arc(engine::PicturePoint c, float r, float a0, float a1, float width) override;
  void Line(engine::PicturePoint a, engine::PicturePoint b, float width) override;
  void Polyline(std::initializer_list<engine::PicturePoint> points, float width) override;
  void Polygon(const std::vector<engine::PicturePoint>& points) override;
  void RoundRect(engine::PicturePoint min, engine::PicturePoint max, float radius) override;
  void BeginErase() override { erase_ = true; }
  void EndErase() override { erase_ = false; }

  // The shapes as the content of a <mask>: painted ones white, erased ones black.
  std::string MaskContent() const;

 private:
  struct Shape {
    std::string element;  // with a {paint} mark where the colour goes
    bool erase;
  };
  void AddFilled(std::string element);
  void AddStroked(std::string element, float width);

  std::vector<Shape> shapes_;
  bool erase_ = false;
};

// A whole SVG document of the layered picture (the application icon), `size` pixels a side: the first layer's
// shape is the outline, each later layer covers what lies under it, inside that outline.
std::string LayeredSvg(const std::vector<engine::PictureLayer>& layers, int size);

// "#rrggbb" of a colour.
std::string HexColour(engine::Color c);

}  // namespace icongen

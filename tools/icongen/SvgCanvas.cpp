// SVG output of pictures drawn in code.
#include "SvgCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <sstream>

namespace icongen {
namespace {

// Turns drawing calls into SVG text. Each shape call formats one self-closing element and stores
// it, with a mark where the colour goes, beside the erase state of that moment. LayeredSvg gives
// each layer a fresh canvas, lets the layer draw on it and writes the result as a mask, where
// white shows and black hides. The colours come from full-size rectangles seen through those
// masks, so erasing opens a hole in a layer instead of painting over what lies beneath.
constexpr float kPi = std::numbers::pi_v<float>;
constexpr const char* kPaintMark = "{paint}";

// Short, locale-free numbers: at most three decimals, no trailing zeros.
std::string Num(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", static_cast<double>(v));
  std::string s = text;
  // The format gives three decimals, so only zeros of the fraction can go: "12.500" becomes
  // "12.5", and "100.000" becomes "100." and then "100". A tiny negative such as -0.0001 ends as
  // "-0", which the last line turns into "0".
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

std::string Points(const std::vector<engine::PicturePoint>& points) {
  std::string out;
  for (const auto& p : points) out += (out.empty() ? "" : " ") + Num(p.x) + "," + Num(p.y);
  return out;
}

std::string ReplacePaint(std::string element, const std::string& colour) {
  // Each search starts again from the front, so the loop ends only because a colour never contains
  // the mark itself.
  for (auto at = element.find(kPaintMark); at != std::string::npos; at = element.find(kPaintMark))
    element.replace(at, std::string_view(kPaintMark).size(), colour);
  return element;
}

}  // namespace

std::string HexColour(engine::Color c) {
  // Clamping before scaling keeps each channel at two hex digits, so the text fills the eight
  // chars exactly, terminator included. A channel of 0.5 gives 127.5, rounds to 128 and prints as
  // 80.
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
  return text;
}

void SvgCanvas::AddFilled(std::string element) {
  // The element must end in "/>": the attributes go in just before those two characters, inside
  // the tag.
  shapes_.push_back({element.insert(element.size() - 2, std::string(" fill=\"") + kPaintMark + "\""), erase_});
}

void SvgCanvas::AddStroked(std::string element, float width) {
  element.insert(element.size() - 2, std::string(" fill=\"none\" stroke=\"") + kPaintMark + "\" stroke-width=\"" +
                                         Num(width) + "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"");
  shapes_.push_back({std::move(element), erase_});
}

void SvgCanvas::Circle(engine::PicturePoint c, float r) {
  AddFilled("<circle cx=\"" + Num(c.x) + "\" cy=\"" + Num(c.y) + "\" r=\"" + Num(r) + "\"/>");
}

void SvgCanvas::Ring(engine::PicturePoint c, float r, float width) {
  AddStroked("<circle cx=\"" + Num(c.x) + "\" cy=\"" + Num(c.y) + "\" r=\"" + Num(r) + "\"/>", width);
}

void SvgCanvas::Arc(engine::PicturePoint c, float r, float a0, float a1, float width) {
  const float span = a1 - a0;
  // An SVG arc whose two ends coincide draws nothing, so a full turn has to become a circle.
  if (span >= 2 * kPi) return Ring(c, r, width);
  // Two end points and a radius fit both a short and a long arc, so the large-arc flag chooses: a
  // span of 3π/2 sets it to 1, a span of π/2 leaves it 0.
  const engine::PicturePoint e0{c.x + r * std::cos(a0), c.y + r * std::sin(a0)};
  const engine::PicturePoint e1{c.x + r * std::cos(a1), c.y + r * std::sin(a1)};
  // Angles grow clockwise on screen (y down), which is SVG's positive sweep.
  AddStroked("<path d=\"M" + Num(e0.x) + "," + Num(e0.y) + " A" + Num(r) + "," + Num(r) + " 0 " +
                 (span > kPi ? "1" : "0") + " 1 " + Num(e1.x) + "," + Num(e1.y) + "\"/>",
             width);
}

void SvgCanvas::Line(engine::PicturePoint a, engine::PicturePoint b, float width) {
  AddStroked("<line x1=\"" + Num(a.x) + "\" y1=\"" + Num(a.y) + "\" x2=\"" + Num(b.x) + "\" y2=\"" + Num(b.y) + "\"/>",
             width);
}

void SvgCanvas::Polyline(std::initializer_list<engine::PicturePoint> points, float width) {
  AddStroked("<polyline points=\"" + Points(points) + "\"/>", width);
}

void SvgCanvas::Polygon(const std::vector<engine::PicturePoint>& points) {
  if (points.size() >= 3) AddFilled("<polygon points=\"" + Points(points) + "\"/>");
}

void SvgCanvas::RoundRect(engine::PicturePoint min, engine::PicturePoint max, float radius) {
  // Half the shorter side is the limit for the corners: a 10 by 4 box with radius 3 gets 2.
  const float r = std::min({radius, (max.x - min.x) / 2, (max.y - min.y) / 2});
  AddFilled("<rect x=\"" + Num(min.x) + "\" y=\"" + Num(min.y) + "\" width=\"" + Num(max.x - min.x) + "\" height=\"" +
            Num(max.y - min.y) + "\" rx=\"" + Num(r) + "\"/>");
}

std::string SvgCanvas::MaskContent() const {
  std::string out;
  // Later elements paint over earlier ones, so a shape painted after an erased one fills that part
  // of the hole again.
  for (const Shape& s : shapes_) out += "      " + ReplacePaint(s.element, s.erase ? "#000000" : "#ffffff") + "\n";
  return out;
}

std::string LayeredSvg(const std::vector<engine::PictureLayer>& layers, int size) {
  std::ostringstream svg;
  svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << size << "\" height=\"" << size
      << "\" viewBox=\"0 0 24 24\">\n  <defs>\n";
  for (std::size_t i = 0; i < layers.size(); ++i) {
    SvgCanvas canvas;
    layers[i].draw(canvas);
    svg << "    <mask id=\"layer" << i
        << "\" maskUnits=\"userSpaceOnUse\" x=\"0\" y=\"0\" width=\"24\" height=\"24\">\n"
        << canvas.MaskContent() << "    </mask>\n";
  }
  svg << "  </defs>\n";
  if (!layers.empty()) {
    // The first layer's colour fills its outline; every later layer covers it, inside that outline.
    svg << "  <g mask=\"url(#layer0)\">\n"
        << "    <rect width=\"24\" height=\"24\" fill=\"" << HexColour(layers[0].color) << "\"/>\n";
    // Layer 0 is left out because its mask is already on the group, which clips these rectangles a
    // second time.
    for (std::size_t i = 1; i < layers.size(); ++i)
      svg << "    <rect width=\"24\" height=\"24\" fill=\"" << HexColour(layers[i].color) << "\" mask=\"url(#layer" << i
          << ")\"/>\n";
    svg << "  </g>\n";
  }
  svg << "</svg>\n";
  return svg.str();
}

}  // namespace icongen

// Signed-distance drawing of masks: shape corners, the icon set and the window icon.
#include "engine/sdl/Raster.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <string>

namespace engine::sdl {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// std::sqrt rather than std::hypot would matter only for huge values; here the inputs are pixel
// distances, so the squares stay far inside a float's range.
float Length(float x, float y) { return std::sqrt(x * x + y * y); }

// Projects p onto the line through a and b, with t as the fraction of the way from a to b.
// Clamping t to 0..1 measures past an end from that end point, which is what gives Line its round
// caps. When a equals b, len2 is 0 and t stays 0, so the result is the distance to a and the
// division is skipped.
float SegmentDistance(Point p, Point a, Point b) {
  float vx = b.x - a.x, vy = b.y - a.y;
  float wx = p.x - a.x, wy = p.y - a.y;
  float len2 = vx * vx + vy * vy;
  float t = len2 > 0 ? std::clamp((wx * vx + wy * vy) / len2, 0.f, 1.f) : 0.f;
  return Length(wx - vx * t, wy - vy * t);
}

// One pixel of smooth edge: full coverage a half pixel inside the boundary, none a half pixel outside.
float CoverageOf(float signedDistance) { return std::clamp(0.5f - signedDistance, 0.f, 1.f); }

}  // namespace

VectorCanvas::VectorCanvas(int width, int height, float designSize)
    : width_(width), height_(height), coverage_(static_cast<std::size_t>(width) * height, 0.f) {
  float side = static_cast<float>(std::min(width, height));
  // Scaling by the shorter side keeps shapes undistorted, and the offsets centre the design
  // square. A 48 x 24 canvas with 24 units gets scale 1, offsetX_ 12 and offsetY_ 0.
  scale_ = side / designSize;
  offsetX_ = (width - side) / 2;
  offsetY_ = (height - side) / 2;
}

// The shape methods all end here. The bounds and `distance` are in pixels, and `distance` must be
// negative inside the shape, zero on its edge and positive outside. The bounds only limit the
// work, so they must enclose the shape: whatever lies beyond them is not drawn.
template <class Distance>
void VectorCanvas::Apply(float minX, float minY, float maxX, float maxY, Distance distance) {
  // The extra pixel each way leaves room for the soft edge, which reaches half a pixel past the
  // boundary. Clamping to the canvas lets shapes hang over its border; x1 and y1 are exclusive.
  int x0 = std::max(0, static_cast<int>(std::floor(minX)) - 1);
  int y0 = std::max(0, static_cast<int>(std::floor(minY)) - 1);
  int x1 = std::min(width_, static_cast<int>(std::ceil(maxX)) + 1);
  int y1 = std::min(height_, static_cast<int>(std::ceil(maxY)) + 1);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      // Sampled at the pixel's centre, hence the half: a vertical edge at x = 3.5 passes through
      // the centre of pixel 3 and gives it coverage 0.5.
      float c = CoverageOf(distance(Point{x + 0.5f, y + 0.5f}));
      float& dst = coverage_[static_cast<std::size_t>(y) * width_ + x];
      // The maximum makes a union, so overlapping strokes don't add up: 0.5 over 0.5 stays 0.5.
      // Erasing caps the pixel at what the shape leaves uncovered, and where c is 0 nothing
      // changes. Erasing affects only what was drawn before it, so the order of calls shapes the
      // picture.
      dst = erase_ ? std::min(dst, 1 - c) : std::max(dst, c);
    }
  }
}

void VectorCanvas::Circle(Point c, float r) {
  Point pc = ToPixels(c);
  float pr = r * scale_;
  Apply(pc.x - pr, pc.y - pr, pc.x + pr, pc.y + pr, [=](Point p) { return Length(p.x - pc.x, p.y - pc.y) - pr; });
}

void VectorCanvas::Ring(Point c, float r, float width) {
  Point pc = ToPixels(c);
  float pr = r * scale_, half = width * scale_ / 2;
  float reach = pr + half;
  // The distance to the circle of radius pr, less half the width, is negative only within the
  // band.
  Apply(pc.x - reach, pc.y - reach, pc.x + reach, pc.y + reach,
        [=](Point p) { return std::abs(Length(p.x - pc.x, p.y - pc.y) - pr) - half; });
}

// Angles are in radians and, with y down, grow clockwise on screen. a1 must not be below a0: a
// negative span would leave just the two round ends.
void VectorCanvas::Arc(Point c, float r, float a0, float a1, float width) {
  Point pc = ToPixels(c);
  float pr = r * scale_, half = width * scale_ / 2;
  float reach = pr + half;
  Point e0{pc.x + pr * std::cos(a0), pc.y + pr * std::sin(a0)};
  Point e1{pc.x + pr * std::cos(a1), pc.y + pr * std::sin(a1)};
  float span = a1 - a0;
  Apply(pc.x - reach, pc.y - reach, pc.x + reach, pc.y + reach, [=](Point p) {
    // Measured from a0 and wrapped into one turn, so a0 may be negative or pass the ±pi seam of
    // atan2. With a0 = -pi/2 and a1 = pi/2, a point to the right gives pi/2, within the span of
    // pi; one to the left gives 3pi/2, outside it.
    float a = std::atan2(p.y - pc.y, p.x - pc.x) - a0;
    while (a < 0) a += 2 * kPi;
    while (a >= 2 * kPi) a -= 2 * kPi;
    if (a <= span) return std::abs(Length(p.x - pc.x, p.y - pc.y) - pr) - half;
    // Outside the sweep the nearest part is one of the end points, which gives the arc round caps.
    return std::min(Length(p.x - e0.x, p.y - e0.y), Length(p.x - e1.x, p.y - e1.y)) - half;
  });
}

void VectorCanvas::Line(Point a, Point b, float width) {
  Point pa = ToPixels(a), pb = ToPixels(b);
  float half = width * scale_ / 2;
  Apply(std::min(pa.x, pb.x) - half, std::min(pa.y, pb.y) - half, std::max(pa.x, pb.x) + half,
        std::max(pa.y, pb.y) + half, [=](Point p) { return SegmentDistance(p, pa, pb) - half; });
}

// Each segment has round caps, so neighbours meet in a round joint. A single point draws nothing.
void VectorCanvas::Polyline(std::initializer_list<Point> points, float width) {
  const Point* prev = nullptr;
  for (const Point& p : points) {
    if (prev) Line(*prev, p, width);
    prev = &p;
  }
}

void VectorCanvas::Polygon(const std::vector<Point>& points) {
  // Also keeps px.size() - 1 below from wrapping round on an empty list.
  if (points.size() < 3) return;
  std::vector<Point> px;
  px.reserve(points.size());
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  for (const Point& p : points) {
    Point q = ToPixels(p);
    px.push_back(q);
    minX = std::min(minX, q.x), minY = std::min(minY, q.y), maxX = std::max(maxX, q.x), maxY = std::max(maxY, q.y);
  }
  // Capturing by reference avoids copying the points; Apply uses the function only before it
  // returns, while px is alive.
  Apply(minX, minY, maxX, maxY, [&px](Point p) {
    bool inside = false;
    float best = 1e9f;
    // j trails i and starts at the last point, so the closing edge is included without repeating
    // the first point.
    for (std::size_t i = 0, j = px.size() - 1; i < px.size(); j = i++) {
      const Point& a = px[i];
      const Point& b = px[j];
      // Even-odd test: counts the edges crossed by a ray going right from p, so the winding
      // direction doesn't matter. The first comparison is true only when the ends lie on different
      // sides of p.y, which skips horizontal edges and keeps the divisor from being zero.
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
      best = std::min(best, SegmentDistance(p, a, b));
    }
    return inside ? -best : best;
  });
}

// `min` is the top-left corner and `max` the bottom-right one.
void VectorCanvas::RoundRect(Point min, Point max, float radius) {
  Point a = ToPixels(min), b = ToPixels(max);
  // Limited to half the shorter side: a 10 x 4 pixel box asking for radius 3 gets 2, and its short
  // ends become half circles.
  float r = std::min({radius * scale_, (b.x - a.x) / 2, (b.y - a.y) / 2});
  Point c{(a.x + b.x) / 2, (a.y + b.y) / 2};
  // Half extents of the inner box whose corners are the centres of the rounding arcs.
  float hx = (b.x - a.x) / 2 - r, hy = (b.y - a.y) / 2 - r;
  Apply(a.x, a.y, b.x, b.y, [=](Point p) {
    float qx = std::abs(p.x - c.x) - hx, qy = std::abs(p.y - c.y) - hy;
    float outside = Length(std::max(qx, 0.f), std::max(qy, 0.f));
    // Distance to the inner box, moved out by r. For a 20 x 10 box with r = 2, hx is 8 and hy 3;
    // at the centre qx is -8 and qy -3, giving 0 - 3 - 2 = -5, the distance to the nearest side.
    return outside + std::min(std::max(qx, qy), 0.f) - r;
  });
}

// Copies the coverage and leaves the canvas as it was, so drawing may go on afterwards.
Mask VectorCanvas::Take() {
  Mask m;
  m.width = width_;
  m.height = height_;
  m.alpha.resize(coverage_.size());
  for (std::size_t i = 0; i < coverage_.size(); ++i)
    m.alpha[i] = static_cast<std::uint8_t>(std::lround(std::clamp(coverage_[i], 0.f, 1.f) * 255));
  return m;
}

Mask CornerMask(int r, float ring) {
  Mask m;
  // A zero or negative radius gives an empty mask, and the loops below don't run.
  m.width = m.height = std::max(r, 0);
  m.alpha.resize(static_cast<std::size_t>(m.width) * m.height);
  for (int y = 0; y < r; ++y) {
    for (int x = 0; x < r; ++x) {
      float d = Length(r - (x + 0.5f), r - (y + 0.5f));
      float c = CoverageOf(d - r);
      // Cuts away the inner disc of radius r - ring. With r = 10 and ring = 2, d = 9 keeps full
      // coverage and d = 7 gets none. A ring as wide as r or wider leaves the whole quarter disc.
      if (ring > 0) c = std::min(c, 1 - CoverageOf(d - (r - ring)));
      m.alpha[static_cast<std::size_t>(y) * r + x] = static_cast<std::uint8_t>(std::lround(c * 255));
    }
  }
  return m;
}

// ---------------------------------------------------------------- icons (24 x 24 design units, y down)

namespace {

using Draw = void (*)(VectorCanvas&);

std::vector<Point> Star(Point c, float outer, float inner) { return StarPoints(c, outer, inner); }

void Pencil(VectorCanvas& v) {
  // A pencil lying from bottom-left (tip) to top-right.
  v.Polygon({{15.5f, 3.5f}, {20.5f, 8.5f}, {9, 20}, {4, 15}});
  v.Polygon({{4, 15}, {9, 20}, {3, 21}});
  v.BeginErase();
  // A gap parallel to the blunt end separates the end cap from the shaft.
  v.Line({13.2f, 5.8f}, {18.2f, 10.8f}, 1.2f);
  v.EndErase();
}

void Speaker(VectorCanvas& v) { v.Polygon({{3, 9}, {7.5f, 9}, {12.5f, 4.5f}, {12.5f, 19.5f}, {7.5f, 15}, {3, 15}}); }

void MusicNote(VectorCanvas& v) {
  v.Circle({7.5f, 17.5f}, 3);
  v.Circle({17, 15.5f}, 3);
  v.Line({10, 17.5f}, {10, 5.5f}, 1.8f);
  v.Line({19.5f, 15.5f}, {19.5f, 3.5f}, 1.8f);
  // The beam spans the outer edges of both stems: 10 - 0.9 = 9.1 and 19.5 + 0.9 = 20.4.
  v.Polygon({{9.1f, 4.8f}, {20.4f, 2.6f}, {20.4f, 6.6f}, {9.1f, 8.8f}});
}

void Slash(VectorCanvas& v) {
  v.BeginErase();
  v.Line({3, 3}, {21, 21}, 4.4f);
  v.EndErase();
  v.Line({3.5f, 3.5f}, {20.5f, 20.5f}, 2);
}

// Built on the first call and shared afterwards. std::less<> lets find take a string_view without
// making a std::string.
const std::map<std::string, Draw, std::less<>>& IconTable() {
  static const std::map<std::string, Draw, std::less<>> table = {
      {"pause",
       [](VectorCanvas& v) {
         v.RoundRect({6.5f, 4.5f}, {10, 19.5f}, 1.2f);
         v.RoundRect({14, 4.5f}, {17.5f, 19.5f}, 1.2f);
       }},
      {"play",
       [](VectorCanvas& v) {
         v.Polygon({{7.5f, 4.5f}, {19.5f, 12}, {7.5f, 19.5f}});
       }},
      {"settings",
       [](VectorCanvas& v) {
         v.Circle({12, 12}, 7.2f);
         for (int i = 0; i < 8; ++i) {  // square teeth, slightly narrower at the tip
           // (ca, sa) points outward along the tooth and (px, py) across it. For i = 0, at(10,
           // 1.5) is (22, 13.5). The teeth start at radius 6, inside the 7.2 disc, so they join it
           // without a gap.
           float a = i * kPi / 4, ca = std::cos(a), sa = std::sin(a), px = -sa, py = ca;
           auto at = [&](float r, float half) { return Point{12 + r * ca + half * px, 12 + r * sa + half * py}; };
           v.Polygon({at(6, 1.9f), at(10, 1.5f), at(10, -1.5f), at(6, -1.9f)});
         }
         v.BeginErase();
         v.Circle({12, 12}, 3.2f);
         v.EndErase();
       }},
      {"back",
       [](VectorCanvas& v) {
         v.Line({19.5f, 12}, {5, 12}, 2.6f);
         v.Polyline({{11.5f, 5.5f}, {5, 12}, {11.5f, 18.5f}}, 2.6f);
       }},
      {"close",
       [](VectorCanvas& v) {
         v.Line({6, 6}, {18, 18}, 2.6f);
         v.Line({18, 6}, {6, 18}, 2.6f);
       }},
      {"check",
       [](VectorCanvas& v) {
         v.Polyline({{4.5f, 12.5f}, {9.5f, 17.5f}, {19.5f, 6.5f}}, 2.8f);
       }},
      {"notes_on", [](VectorCanvas& v) { Pencil(v); }},
      {"notes_off",
       [](VectorCanvas& v) {
         Pencil(v);
         Slash(v);
       }},
      {"eraser",
       [](VectorCanvas& v) {
         v.Polygon({{13.5f, 3.5f}, {21, 11}, {12, 20}, {4.5f, 12.5f}});
         v.BeginErase();
         // Runs between the midpoints of two opposite sides, splitting the block in half.
         v.Line({9, 8}, {16.5f, 15.5f}, 1.4f);
         v.EndErase();
         v.Line({10, 21}, {20.5f, 21}, 1.6f);
       }},
      {"undo",
       [](VectorCanvas& v) {
         // A U-turn to the left: the way back.
         v.Arc({13.5f, 13.5f}, 6, -kPi / 2, kPi / 2, 2.4f);
         v.Line({13.5f, 7.5f}, {5.5f, 7.5f}, 2.4f);
         v.Polyline({{9.5f, 3.5f}, {5.5f, 7.5f}, {9.5f, 11.5f}}, 2.4f);
         v.Line({13.5f, 19.5f}, {8, 19.5f}, 2.4f);
       }},
      {"lock",
       [](VectorCanvas& v) {
         v.RoundRect({5, 10.5f}, {19, 21}, 2.2f);
         // From pi to 2 pi passes over the top, since y points down. The ends, at 12 ± 4.4, are
         // where the two straight legs carry on into the body.
         v.Arc({12, 8.5f}, 4.4f, kPi, 2 * kPi, 2.2f);
         v.Line({7.6f, 8.5f}, {7.6f, 11}, 2.2f);
         v.Line({16.4f, 8.5f}, {16.4f, 11}, 2.2f);
         v.BeginErase();
         v.Circle({12, 15}, 1.7f);
         v.Line({12, 15}, {12, 18}, 1.4f);
         v.EndErase();
       }},
      {"star",
       [](VectorCanvas& v) {
         v.Polygon(Star({12, 12.8f}, 10.5f, 4.4f));
       }},
      {"rate",
       [](VectorCanvas& v) {
         auto pts = Star({12, 12.8f}, 10, 4.2f);
         // The modulo joins the last point back to the first, closing the outline.
         for (std::size_t i = 0; i < pts.size(); ++i) v.Line(pts[i], pts[(i + 1) % pts.size()], 1.9f);
       }},
      {"clock",
       [](VectorCanvas& v) {
         v.Ring({12, 12}, 9, 2.2f);
         v.Polyline({{12, 6.5f}, {12, 12}, {16, 14.5f}}, 2);
       }},
      {"sound_on",
       [](VectorCanvas& v) {
         Speaker(v);
         v.Arc({12.5f, 12}, 4, -kPi / 4, kPi / 4, 1.9f);
         v.Arc({12.5f, 12}, 7.8f, -kPi / 4, kPi / 4, 1.9f);
       }},
      {"sound_off",
       [](VectorCanvas& v) {
         Speaker(v);
         v.Line({15.5f, 9}, {21, 15}, 2);
         v.Line({21, 9}, {15.5f, 15}, 2);
       }},
      {"music_on", [](VectorCanvas& v) { MusicNote(v); }},
      {"music_off",
       [](VectorCanvas& v) {
         MusicNote(v);
         Slash(v);
       }},
      {"share",
       [](VectorCanvas& v) {
         v.Line({6, 12}, {18, 5}, 1.8f);
         v.Line({6, 12}, {18, 19}, 1.8f);
         v.Circle({18, 5}, 3);
         v.Circle({6, 12}, 3);
         v.Circle({18, 19}, 3);
       }},
      {"gift",
       [](VectorCanvas& v) {
         v.RoundRect({3.5f, 9}, {20.5f, 13.5f}, 1);
         v.RoundRect({5, 14.5f}, {19, 21.5f}, 1);
         v.Ring({9.3f, 6.6f}, 2.4f, 1.6f);
         v.Ring({14.7f, 6.6f}, 2.4f, 1.6f);
         v.BeginErase();
         // The ribbon is a two-unit gap through lid and box, cut after both are drawn.
         v.RoundRect({11, 8.5f}, {13, 22}, 0);
         v.EndErase();
       }},
  };
  return table;
}

}  // namespace

bool IsKnownIcon(std::string_view picture) {
  return PictureBook::Find(picture) || IconTable().find(picture) != IconTable().end();
}

// A picture registered by the game takes precedence over a built-in one of the same id. `out` is
// left untouched when the result is false.
bool IconMask(std::string_view picture, int size, Mask& out) {
  if (size <= 0) return false;
  VectorCanvas canvas(size, size);
  if (PictureDrawing game = PictureBook::Find(picture)) {
    game(canvas);
  } else if (auto it = IconTable().find(picture); it != IconTable().end()) {
    it->second(canvas);
  } else {
    return false;
  }
  out = canvas.Take();
  return true;
}

std::vector<std::uint32_t> AppIconPixels(int size) {
  const std::vector<PictureLayer>& layers = PictureBook::AppIcon();
  if (layers.empty() || size <= 0) return {};
  std::vector<Mask> masks;
  for (const PictureLayer& layer : layers) {
    // A canvas of its own for each layer, so erasing in one cannot cut into another.
    VectorCanvas canvas(size, size);
    layer.draw(canvas);
    masks.push_back(canvas.Take());
  }
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * size);
  auto channel = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    // The first layer's colour and shape, each later layer blended over it by its coverage.
    Color c = layers.front().color;
    for (std::size_t l = 1; l < layers.size(); ++l) {
      const float w = masks[l].alpha[i] / 255.f;
      const Color& over = layers[l].color;
      c.r += (over.r - c.r) * w, c.g += (over.g - c.g) * w, c.b += (over.b - c.b) * w;
    }
    // Opacity comes from the first layer alone, so later layers show only within its shape. Red
    // goes in the top byte: an opaque pure red pixel is 0xFF0000FF.
    pixels[i] = channel(c.r) << 24 | channel(c.g) << 16 | channel(c.b) << 8 | masks.front().alpha[i];
  }
  return pixels;
}

}  // namespace engine::sdl

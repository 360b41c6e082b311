// The drawings of the game's own pictures, in the 24 x 24 design units of engine::PictureCanvas, y down.
#include "scenes/Pictures.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/Picture.h"
#include "scenes/Theme.h"

namespace pictures {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

struct Entry {
  const char* id;
  engine::PictureDrawing draw;
};

// Order matters inside each drawing: an erase block cuts only into shapes drawn before it, and
// shapes after it add ink again.
const Entry kPictures[] = {
    {kHint,
     [](engine::PictureCanvas& v) {
       v.Circle({12, 9.5f}, 6.8f);
       v.RoundRect({8.8f, 13}, {15.2f, 18.2f}, 1);
       v.Line({10, 20.8f}, {14, 20.8f}, 1.8f);
       v.BeginErase();
       v.Arc({12, 9.5f}, 4, kPi * 1.05f, kPi * 1.45f, 1.3f);
       v.Line({8.5f, 16.4f}, {15.5f, 16.4f}, 0.9f);
       v.EndErase();
     }},
    {kWand,
     [](engine::PictureCanvas& v) {
       v.Line({4, 20}, {14.5f, 9.5f}, 2.6f);
       v.Polygon(engine::StarPoints({17.5f, 6.5f}, 4.6f, 1.8f));
       v.Circle({20.5f, 13}, 1.1f);
       v.Circle({10.5f, 4}, 1.1f);
     }},
    {kFeather,
     [](engine::PictureCanvas& v) {
       std::vector<engine::PicturePoint> leaf;
       // Points follow a spine from (7, 17) to (20, 4). The half width w is zero at both ends, and
       // 0.7071 splits it equally over x and y, at right angles to the spine. At t = 0.5, w is
       // 4.29 and the point is about (10.5, 7.5).
       for (int i = 0; i <= 16; ++i) {  // one side of the vane, then back along the other
         float t = i / 16.f, w = 5.2f * std::sin(t * kPi) * (1 - 0.35f * t);
         leaf.push_back({7 + 13 * t - w * 0.7071f, 17 - 13 * t - w * 0.7071f});
       }
       // Runs backwards so the outline continues from the tip without crossing itself; 4.2 makes
       // this side narrower.
       for (int i = 16; i >= 0; --i) {
         float t = i / 16.f, w = 4.2f * std::sin(t * kPi) * (1 - 0.35f * t);
         leaf.push_back({7 + 13 * t + w * 0.7071f, 17 - 13 * t + w * 0.7071f});
       }
       v.Polygon(leaf);
       v.BeginErase();
       v.Line({7.5f, 16.5f}, {17.5f, 6.5f}, 1.1f);
       v.EndErase();
       // Drawn after the erase, so the quill stays solid where it overlaps the slit.
       v.Line({3.5f, 20.5f}, {9, 15}, 1.6f);
     }},
    {kEye,
     [](engine::PictureCanvas& v) {
       std::vector<engine::PicturePoint> almond;
       for (int i = 0; i <= 20; ++i) {
         float t = i / 20.f;
         almond.push_back({2 + 20 * t, 12 - 7.5f * std::sin(t * kPi)});
       }
       // Skips 0 and 20, because the upper curve already holds both corners.
       for (int i = 19; i > 0; --i) {
         float t = i / 20.f;
         almond.push_back({2 + 20 * t, 12 + 7.5f * std::sin(t * kPi)});
       }
       v.Polygon(almond);
       v.BeginErase();
       v.Circle({12, 12}, 4.6f);
       v.EndErase();
       // Fills the middle of the hole again, leaving a clear ring 2 units wide.
       v.Circle({12, 12}, 2.6f);
     }},
    {kCoin,
     [](engine::PictureCanvas& v) {
       v.Circle({12, 12}, 10);
       v.BeginErase();
       v.Ring({12, 12}, 7.6f, 1.3f);
       v.Polygon(engine::StarPoints({12, 12.4f}, 5, 2.1f));
       v.EndErase();
     }},
    {kTrophy,
     [](engine::PictureCanvas& v) {
       std::vector<engine::PicturePoint> cup{{6.5f, 3.5f}, {17.5f, 3.5f}};
       // Continues from the rim's right end: (17.5, 8), down to (12, 14.5) at i = 6, up to (6.5,
       // 8).
       for (int i = 0; i <= 12; ++i) {
         float a = i * kPi / 12;
         cup.push_back({12 + 5.5f * std::cos(a), 8 + 6.5f * std::sin(a)});
       }
       v.Polygon(cup);
       v.Arc({6.5f, 8}, 2.8f, kPi / 2, kPi * 1.5f, 1.7f);
       v.Arc({17.5f, 8}, 2.8f, -kPi / 2, kPi / 2, 1.7f);
       // Overlaps the cup above and the base below, so no gap shows.
       v.RoundRect({10.8f, 13.5f}, {13.2f, 18.5f}, 0.4f);
       v.RoundRect({7, 18}, {17, 21}, 1);
     }},
};

void IconTile(engine::PictureCanvas& v) { v.RoundRect({0.5f, 0.5f}, {23.5f, 23.5f}, 5); }

void IconCells(engine::PictureCanvas& v) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      // Cells of 4.4 with gaps of 0.9 span 4.5 to 19.5, centred on 12.
      const float x = 4.5f + i * 5.3f, y = 4.5f + j * 5.3f;
      v.RoundRect({x, y}, {x + 4.4f, y + 4.4f}, 0.9f);
    }
}

// Matches the cell at i = j = 1 (4.5 + 5.3 = 9.8), so change both together.
void IconCentre(engine::PictureCanvas& v) { v.RoundRect({9.8f, 9.8f}, {14.2f, 14.2f}, 0.9f); }

}  // namespace

void RegisterPictures() {
  for (const Entry& e : kPictures) engine::PictureBook::Register(e.id, e.draw);
  // Layers go from back to front; the accent cell covers the white one beneath it.
  engine::PictureBook::SetAppIcon(
      {{theme::kPrimary, IconTile}, {engine::kWhite, IconCells}, {theme::kAccent, IconCentre}});
}

}  // namespace pictures

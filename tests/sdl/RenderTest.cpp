// Off-screen frames: sizes, where shapes, lines, text and icons land, tints, animator scale, the fingerprint.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Harness.h"
#include "board/NoteButton.h"
#include "board/SudokuGrid.h"
#include "engine/Focus.h"
#include "engine/Log.h"
#include "engine/Ui.h"
#include "engine/sdl/Frontend.h"
#include "engine/sdl/LineBreaks.h"
#include "engine/sdl/Raster.h"
#include "engine/sdl/Viewport.h"
#include "levels/Config.h"
#include "scenes/Pictures.h"
#include "shell/SettingManager.h"
#include "shell/SoundManager.h"

namespace {

using engine::Color;
using engine::Vec2;
using engine::sdl::Bitmap;
using testing_support::GameHarness;
using testing_support::HarnessOptions;

// Canvas height in units. At scale 1 it is also the bitmap's height in pixels, which is why tests
// subtract a canvas y (upwards) from it to get a bitmap row (downwards).
constexpr float kCanvasHeight = 1920;

// Pixels are packed with red in the top byte, then green, then blue. The lowest byte is not read
// by these three helpers, so comparisons built on them ignore it.
int Red(std::uint32_t p) { return static_cast<int>(p >> 24 & 0xFF); }
int Green(std::uint32_t p) { return static_cast<int>(p >> 16 & 0xFF); }
int Blue(std::uint32_t p) { return static_cast<int>(p >> 8 & 0xFF); }
// Compares channel by channel, with the tolerance included: by default 252 still counts as 255,
// but 251 does not.
bool Near(std::uint32_t p, int r, int g, int b, int tolerance = 3) {
  return std::abs(Red(p) - r) <= tolerance && std::abs(Green(p) - g) <= tolerance && std::abs(Blue(p) - b) <= tolerance;
}
bool IsWhite(std::uint32_t p) { return Near(p, 255, 255, 255); }
// All three channels must be under half, so strong colours such as pure red are not dark, and an
// edge pixel of black ink on white counts only when the ink covers more than about half of it. The
// ink counts below therefore measure solid strokes rather than their faint borders.
bool IsDark(std::uint32_t p) { return Red(p) < 128 && Green(p) < 128 && Blue(p) < 128; }

// The pixel whose area holds the canvas point (x, y), y up, in a full-size frame.
std::uint32_t At(const Bitmap& b, float x, float y) {
  // The casts cut off the fraction: y = 1300.5 gives 619.5 and so row 619, whose area spans y 1300
  // to 1301. A whole y such as 1300 gives row 620, the pixel just below that height, which is why
  // checks near an edge use .5 coordinates. A y of 0 would give row 1920, one past the last, and a
  // frame drawn at another scale needs its own conversion.
  return b.At(static_cast<int>(x), static_cast<int>(kCanvasHeight - y));
}

// Renders scenes built by each test on an empty runtime (white canvas).
class Offscreen : public ::testing::Test {
 protected:
  // Replaces the whole runtime with one whose only content is what `build` adds. The builder has
  // run by the time this returns, so it may capture locals by reference and hand node pointers
  // back to the test. Calling Show again destroys the earlier scene, so nodes and components kept
  // from it must not be used afterwards.
  void Show(std::function<void(engine::Node&)> build) {
    HarnessOptions options;
    options.firstScene = "";
    options.registerGameScenes = false;
    // Assigning the result of make_unique alone would construct the new harness while the old one
    // is still alive, since the old object is destroyed only in the assignment.
    harness_.reset();  // one runtime at a time
    harness_ = std::make_unique<GameHarness>(options);
    harness_->runtime().RegisterScene("Test", std::move(build));
    harness_->runtime().LoadSceneNow("Test");
    harness_->Step();
  }
  // Draws the scene in its present state; nothing here steps the runtime, so a test that changes
  // nodes calls Step first where the change needs a frame to take effect. A failed render is
  // recorded by EXPECT and the test goes on with whatever the bitmap then holds.
  Bitmap Render(float scale = 1) {
    Bitmap b;
    std::string error;
    EXPECT_TRUE(engine::sdl::RenderToBitmap(harness_->runtime(), b, error, scale)) << error;
    return b;
  }
  engine::Node& Get(const std::string& path) { return harness_->Get(path); }

  std::unique_ptr<GameHarness> harness_;
};

// A node placed by its canvas rectangle (x, y of the bottom-left corner).
engine::Node& AddBox(engine::Node& parent, const std::string& name, float x, float y, float w, float h) {
  // With both anchors and the pivot at (0, 0), the position is the offset of this node's lower
  // left corner from its parent's. Nested boxes therefore use local coordinates: a child at x = 90
  // in a box at x = 490 lands at 580 on the canvas.
  engine::Node& n = parent.AddChild(name);
  n.layout.anchorMin = n.layout.anchorMax = {0, 0};
  n.layout.pivot = {0, 0};
  n.layout.position = {x, y};
  n.layout.size = {w, h};
  return n;
}

// Returns the image rather than its node, so a caller can set shape or picture directly and reach
// the node through node(). The reference belongs to the node and lives no longer than the scene.
engine::Image& AddFill(engine::Node& parent, const std::string& name, float x, float y, float w, float h, Color color) {
  auto& image = AddBox(parent, name, x, y, w, h).Add<engine::Image>();
  image.color = color;
  return image;
}

// Works in bitmap pixels with rows running down, and leaves out x1 and y1 themselves. A canvas
// band from y = 800 to 1200 is therefore rows 1920 - 1200 to 1920 - 800, top first. The corners
// are not clamped, so callers keep them inside the bitmap.
int CountDark(const Bitmap& b, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += IsDark(b.At(x, y));
  return n;
}

// Draws the same frame at two scales to check that the size follows the scale, then judges only
// the full one for content. Blankness is tested in two ways because either alone can be fooled: a
// few stray colours, or one large flat area.
TEST(OffscreenGame, HomeScreenRendersAtCanvasSizeAndIsNotBlank) {
  GameHarness h;
  h.Step();
  Bitmap full, half;
  std::string error;
  ASSERT_TRUE(engine::sdl::RenderToBitmap(h.runtime(), full, error)) << error;
  ASSERT_TRUE(engine::sdl::RenderToBitmap(h.runtime(), half, error, 0.5f)) << error;
  EXPECT_EQ(full.width, 1080);
  EXPECT_EQ(full.height, 1920);
  EXPECT_EQ(half.width, 540);
  EXPECT_EQ(half.height, 960);

  std::set<std::uint32_t> colours(full.pixels.begin(), full.pixels.end());
  EXPECT_GT(colours.size(), 8u) << "a frame of a real screen has more than a few flat colours";
  // The corner pixel stands in for the background. At 1080 x 1920 the frame has 2073600 pixels, so
  // more than 20736 of them must differ from it.
  std::uint32_t corner = full.At(0, 0);
  auto differing = std::count_if(full.pixels.begin(), full.pixels.end(), [&](auto p) { return p != corner; });
  EXPECT_GT(differing, static_cast<long>(full.pixels.size() / 100));
}

// Compares the decoded file with a second render of the same runtime. No step is taken between the
// two, because a moving clock or animation would make them differ; exact equality also means that
// writing and reading the file loses nothing.
TEST(OffscreenGame, PngFileHoldsTheRenderedFrame) {
  GameHarness h;
  h.Step();
  const std::string file = h.dataDir() + "/shot.png";
  std::string error;
  ASSERT_TRUE(engine::sdl::RenderToPng(h.runtime(), file, error)) << error;
  Bitmap fromFile, direct;
  ASSERT_TRUE(engine::sdl::ReadImage(file, fromFile, error)) << error;
  ASSERT_TRUE(engine::sdl::RenderToBitmap(h.runtime(), direct, error)) << error;
  EXPECT_EQ(fromFile.width, 1080);
  EXPECT_EQ(fromFile.height, 1920);
  EXPECT_TRUE(fromFile.pixels == direct.pixels);
}

// The folder in the path does not exist, so the write has to fail. The message must contain the
// path, since that is what lets a user find the cause.
TEST(OffscreenGame, UnwritablePngIsAnErrorWithTheFileName) {
  GameHarness h;
  std::string error;
  EXPECT_FALSE(engine::sdl::RenderToPng(h.runtime(), h.dataDir() + "/no/such/folder/shot.png", error));
  EXPECT_NE(error.find("no/such/folder/shot.png"), std::string::npos) << error;
}

// The real game screen: between neighbouring cells of one block the gap is narrow, between blocks it is wide,
// and both are drawn in line colours, darker between blocks, wherever the cells' rectangles put them.
TEST(OffscreenGame, GameScreenDrawsThickBlockLinesBetweenTheRealCells) {
  // The script brings up a real level, and its result is asserted first because the cells looked
  // up below exist only on the game screen.
  GameHarness h;
  ASSERT_EQ(h.Script("play EASY 1"), engine::ScriptRunner::kHeld);
  Bitmap b;
  std::string error;
  ASSERT_TRUE(engine::sdl::RenderToBitmap(h.runtime(), b, error)) << error;
  EXPECT_EQ(b.width, 1080);
  EXPECT_EQ(b.height, 1920);

  // Cells are numbered along rows from the top left, nine to a row, so cell 40 is row 4, column 4.
  // The rectangles are read from the live layout, so the sample points follow it when spacing
  // changes.
  auto rect = [&](int i) { return h.Get("Board/Cell" + std::to_string(i)).WorldRect(); };
  auto brightness = [](std::uint32_t p) { return Red(p) + Green(p) + Blue(p); };
  const float midY = rect(0).Center().y;
  // Cells 0 and 1 are neighbours in one block, while 2 and 3 stand on either side of a block
  // border.
  const float inBlock = rect(1).min.x - rect(0).max.x;
  const float betweenBlocks = rect(3).min.x - rect(2).max.x;
  EXPECT_GT(betweenBlocks, inBlock * 2) << "the layout puts wider gaps between blocks";
  // Columns 2 and 5 are the last of their blocks. For each, one sample is taken in the middle of
  // the wide gap after it and one in the narrow gap before it, both at the mid height of the top
  // row, so the two line colours can be compared directly.
  for (int c : {2, 5}) {
    const float gapX = (rect(c).max.x + rect(c + 1).min.x) / 2;
    const float thinX = (rect(c - 1).max.x + rect(c).min.x) / 2;
    EXPECT_TRUE(IsDark(At(b, gapX, midY))) << "block line after column " << c;
    EXPECT_LT(brightness(At(b, gapX, midY)), brightness(At(b, thinX, midY))) << "thin lines are lighter";
  }
  const float midX = rect(0).Center().x;
  // Cell r * 9 is the first of row r. Rows run downwards while y runs upwards, so the gap lies
  // between this cell's min.y and the max.y of the cell in the next row.
  for (int r : {2, 5}) {
    const float gapY = (rect(r * 9).min.y + rect((r + 1) * 9).max.y) / 2;
    EXPECT_TRUE(IsDark(At(b, midX, gapY))) << "block line after row " << r;
  }
  // Sampled a third of the cell's height below its centre, since a digit in the middle of the cell
  // could make the centre itself dark.
  EXPECT_FALSE(IsDark(At(b, rect(40).Center().x, rect(40).Center().y - rect(40).Height() / 3))) << "cells are light";
}

// A 9 x 9 board: white 100-unit cells, 4-unit gaps inside a block, 12-unit gaps between blocks and round it.
constexpr int kCell = 100, kThin = 4, kThick = 12;
// The board's size is 900 + 24 + 48 = 972, so these offsets centre it: (1080 - 972) / 2 = 54 and
// (1920 - 972) / 2 = 474. They must be worked out again if a cell or gap size changes.
constexpr int kBoardX = 54, kBoardY = 474;
constexpr int kBoardSize = 9 * kCell + 6 * kThin + 4 * kThick;
// Start of cell i along either axis, from the board's edge. The thin gaps before it number i less
// the block borders passed, and the outer border is added once. For i = 4: 12 + 400 + 3 * 4 + 1 *
// 12 = 436. Cell 8 starts at 860, and 860 + 100 + 12 gives the full 972.
int CellStart(int i) { return kThick + i * kCell + (i - i / 3) * kThin + (i / 3) * kThick; }

TEST_F(Offscreen, BoardGapsLandWhereTheLayoutPutsThem) {
  Show([](engine::Node& root) {
    auto& board = AddBox(root, "Board", kBoardX, kBoardY, kBoardSize, kBoardSize);
    board.Add<engine::Image>().color = Color::Rgba8(40, 50, 80);
    for (int r = 0; r < 9; ++r)
      for (int c = 0; c < 9; ++c)
        AddFill(board, "Cell", static_cast<float>(CellStart(c)), static_cast<float>(CellStart(r)), kCell, kCell,
                engine::kWhite);
  });
  Bitmap b = Render();
  // Rows count from the top, so the canvas height of the middle of row 4 is flipped: 1920 - (474 +
  // 436 + 50) = 960.
  const int row = static_cast<int>(kCanvasHeight) - (kBoardY + CellStart(4) + kCell / 2);  // through a middle row
  // The first and last pixel of each cell must be pure white and each pixel of the gap after it
  // pure board colour, so an edge that is one pixel off, or blended, fails here.
  for (int c = 0; c < 9; ++c) {
    const int x0 = kBoardX + CellStart(c), x1 = x0 + kCell;
    EXPECT_TRUE(IsWhite(b.At(x0, row))) << "first column of cell " << c;
    EXPECT_TRUE(IsWhite(b.At(x1 - 1, row))) << "last column of cell " << c;
    // After the last cell comes only the outer border, which the count down the column covers.
    if (c == 8) continue;
    const int gap = CellStart(c + 1) - CellStart(c) - kCell;
    EXPECT_EQ(gap, (c % 3 == 2) ? kThick : kThin);
    for (int x = x1; x < x1 + gap; ++x)
      EXPECT_TRUE(Near(b.At(x, row), 40, 50, 80)) << "gap after cell " << c << " at " << x;
  }
  // The same across rows: block gaps are the full 12 pixels, inner gaps 4, measured down the middle column.
  const int column = kBoardX + CellStart(4) + kCell / 2;
  // Counts board coloured pixels over the board's whole height, borders included, so the total
  // must be 6 * 4 + 4 * 12 = 72. One total is enough here, because the order of the gaps has
  // already been checked across the columns.
  int dark = 0;
  for (int y = static_cast<int>(kCanvasHeight) - (kBoardY + kBoardSize); y < kCanvasHeight - kBoardY; ++y)
    dark += Near(b.At(column, y), 40, 50, 80);
  EXPECT_EQ(dark, 6 * kThin + 4 * kThick);
  EXPECT_TRUE(IsWhite(b.At(kBoardX - 1, row))) << "nothing outside the board";
}

// Three shapes of 400 x 200 are stacked well apart, and each is probed at points just inside and
// just outside its expected outline. The half unit offsets put the probes at pixel centres.
TEST_F(Offscreen, CirclesAndRoundedCornersHaveSmoothEdgesInsideTheirRect) {
  Show([](engine::Node& root) {
    auto& circle = AddFill(root, "Circle", 340, 1200, 400, 200, engine::Color{0, 0, 0, 1});
    circle.shape = engine::Shape::Circle;
    auto& rounded = AddFill(root, "Rounded", 340, 800, 400, 200, engine::Color{0, 0, 0, 1});
    rounded.shape = engine::Shape::RoundedRect;
    rounded.cornerRadius = 60;
    auto& outline = AddFill(root, "Outline", 340, 400, 400, 200, engine::kClear);
    outline.outlineColor = Color::Rgba8(255, 0, 0);
    outline.outlineWidth = 10;
  });
  Bitmap b = Render();
  // The circle takes the shorter side and sits in the middle.
  EXPECT_TRUE(IsDark(At(b, 540, 1300)));
  // In a 400 x 200 rectangle the circle has a diameter of 200 and spans x 440 to 640. So x = 380
  // is inside the rectangle yet white, a corner of the circle's own square is white too, and a
  // point 2.5 units above its lowest edge is black.
  EXPECT_TRUE(IsWhite(At(b, 540 - 160, 1300.5f)));
  EXPECT_TRUE(IsWhite(At(b, 441.5f, 1201.5f)));
  EXPECT_TRUE(IsDark(At(b, 540.5f, 1202.5f)));
  // At 60.5 units above the centre, a circle of radius 100 is about 79.6 units wide on each side,
  // so its edges fall near x = 460 and 620, within the scan. Each edge should give at least one
  // grey pixel; a hard stepped edge gives none.
  int partial = 0;
  for (int x = 400; x < 680; ++x) {
    int v = Red(At(b, static_cast<float>(x), 1300 + 60.5f));
    partial += v > 20 && v < 235;
  }
  EXPECT_GE(partial, 2) << "the edge is blended, not stepped";

  // The top left corner's arc is centred at (400, 940) with radius 60. The point (341.5, 998.5) is
  // about 83 away from that centre and so is cut off, while x = 400.5 is already past the arc, on
  // the straight top edge.
  EXPECT_TRUE(IsWhite(At(b, 341.5f, 998.5f))) << "rounded corner cut away";
  EXPECT_TRUE(IsDark(At(b, 400.5f, 998.5f))) << "straight edge past the corner";
  EXPECT_TRUE(IsDark(At(b, 341.5f, 900.5f)));

  // The outline is 10 wide and grows inwards: it covers x 340 to 350 on the left and y 590 to 600
  // at the top, so these probes hit its middle. The points at 360.5 and 335.5 lie on its two sides
  // and must stay white.
  EXPECT_TRUE(Near(At(b, 345.5f, 500.5f), 255, 0, 0)) << "outline inside the left edge";
  EXPECT_TRUE(Near(At(b, 540.5f, 595.5f), 255, 0, 0)) << "outline inside the top edge";
  EXPECT_TRUE(IsWhite(At(b, 360.5f, 500.5f))) << "clear fill shows what lies beneath";
  EXPECT_TRUE(IsWhite(At(b, 335.5f, 500.5f))) << "outline stays within the rect";
}

struct AlignmentCase {
  engine::TextAlign alignment;
  const char* name;
};

TEST_F(Offscreen, LabelsAlignTheirTextInsideTheirRect) {
  const AlignmentCase cases[] = {
      {engine::TextAlign::Left, "Left"}, {engine::TextAlign::Center, "Center"}, {engine::TextAlign::Right, "Right"}};
  Show([&](engine::Node& root) {
    // Both this loop and the measuring loop start at 1400 and go down by 300 per case, so the two
    // must be changed together or ink is attributed to the wrong label.
    float y = 1400;
    for (auto& c : cases) {
      auto& label = AddBox(root, c.name, 40, y, 1000, 160).Add<engine::Label>();
      label.text = "Sudoku";
      label.fontSize = 80;
      label.alignment = c.alignment;
      y -= 300;
    }
  });
  Bitmap b = Render();
  float y = 1400;
  for (auto& c : cases) {
    int minX = 1080, maxX = -1, minRow = 1920, maxRow = -1;
    // Covers just this label's band, for example rows 360 to 519 for the label at y = 1400. When
    // no pixel is dark, maxX keeps its -1 and the assertion below stops the test before the
    // extents are used.
    for (int row = static_cast<int>(kCanvasHeight - y - 160); row < kCanvasHeight - y; ++row)
      for (int x = 0; x < 1080; ++x)
        if (IsDark(b.At(x, row)))
          minX = std::min(minX, x), maxX = std::max(maxX, x), minRow = std::min(minRow, row),
          maxRow = std::max(maxRow, row);
    ASSERT_GE(maxX, 0) << c.name << " drew nothing";
    EXPECT_GT(maxX - minX, 200) << c.name;
    EXPECT_GT(maxRow - minRow, 40) << c.name << ": an 80-unit font is tall";
    // Each alignment is judged by the side it holds to: the label spans x 40 to 1040, so its
    // middle is 540. The 20 units of slack allow for the blank space a font leaves beside its
    // glyphs.
    switch (c.alignment) {
      case engine::TextAlign::Left: EXPECT_LT(minX - 40, 20) << c.name; break;
      case engine::TextAlign::Right: EXPECT_LT(1040 - maxX, 20) << c.name; break;
      case engine::TextAlign::Center: EXPECT_NEAR((minX + maxX) / 2.0, 540, 20) << c.name; break;
    }
    y -= 300;
  }
}

// The boxes a frame lists are its ink at the window's size: a short text in a wide, tall label (centred, left,
// wrapped, shrunk to fit) and an icon in a large node, each where its dark pixels are and no larger.
TEST_F(Offscreen, DrawnBoxesAreTheInkOfEachLabelAndPicture) {
  // The labels are chosen so that ink and rectangle differ in separate ways: a short text far
  // smaller than its box, one at the left, one over several lines, and one that must be drawn
  // smaller than its font size. A box taken from the layout, or from the unshrunk text, would fail
  // at least one of them.
  Show([](engine::Node& root) {
    struct L {
      const char* name;
      float y;
      const char* text;
      engine::TextAlign align;
      float height;
    } labels[] = {{"Centred", 1600, "Hg", engine::TextAlign::Center, 200},
                  {"Left", 1350, "1", engine::TextAlign::Left, 200},
                  {"Wrapped", 900, "A long line of words that wraps", engine::TextAlign::Center, 300},
                  {"Shrunk", 700, "A line too long for its label by far", engine::TextAlign::Center, 60}};
    for (const L& l : labels) {
      auto& label = AddBox(root, l.name, 140, l.y, 500, l.height).Add<engine::Label>();
      label.text = l.text;
      label.fontSize = 56;
      label.alignment = l.align;
      label.color = {0, 0, 0, 1};
    }
    auto& icon = AddFill(root, "Icon", 140, 200, 400, 400, {0, 0, 0, 1});
    icon.picture = "gift";
  });
  // Gives a 405 x 720 frame. MeasureFrame is then asked for exactly that size, because its boxes
  // are in output pixels and could not be compared with ink drawn at another size.
  constexpr float kScale = 0.375f;
  Bitmap b = Render(kScale);
  std::vector<engine::sdl::DrawnBox> boxes;
  std::string error;
  ASSERT_TRUE(engine::sdl::MeasureFrame(harness_->runtime(), b.width, b.height, boxes, error)) << error;
  // Four labels and the icon; the count also shows that containers without ink add no box.
  ASSERT_EQ(boxes.size(), 5u);
  for (const auto& box : boxes) {
    SCOPED_TRACE(box.node->Name());
    // The darkest pixels of the node's own rectangle (a little grown) lie inside the box, and the box is no
    // larger than they need, give or take the faint edge pixels.
    const engine::Rect world = box.node->WorldRect();
    // The search area is the node's rectangle grown by 4 pixels, so ink slightly outside it is
    // found too. The closest nodes are 50 units apart, almost 19 pixels at this scale, so a
    // neighbour's ink stays out of the area. The rows are flipped, which makes max.y the upper
    // limit.
    const int x0 = static_cast<int>(world.min.x * kScale) - 4, x1 = static_cast<int>(world.max.x * kScale) + 4;
    const int y0 = static_cast<int>((kCanvasHeight - world.max.y) * kScale) - 4;
    const int y1 = static_cast<int>((kCanvasHeight - world.min.y) * kScale) + 4;
    int minX = b.width, maxX = -1, minY = b.height, maxY = -1;
    for (int y = std::max(y0, 0); y < std::min(y1, b.height); ++y)
      for (int x = std::max(x0, 0); x < std::min(x1, b.width); ++x)
        if (IsDark(b.At(x, y)))
          minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
    ASSERT_GE(maxX, 0) << "drew nothing";
    EXPECT_NEAR(box.x, minX, 1);
    EXPECT_NEAR(box.y, minY, 1);
    // A box holds x and a width, so its last column is x + w - 1, while maxX is itself the last
    // dark column. One pixel of slack covers edge pixels too faint to count as dark.
    EXPECT_NEAR(box.x + box.w - 1, maxX, 1);
    EXPECT_NEAR(box.y + box.h - 1, maxY, 1);
  }
}

TEST_F(Offscreen, LongTextWrapsInsideItsLabel) {
  Show([](engine::Node& root) {
    auto& label = AddBox(root, "Text", 340, 800, 400, 400).Add<engine::Label>();
    label.text = "A long line of words that cannot fit on one line";
    label.fontSize = 50;
  });
  Bitmap b = Render();
  // The label spans x 340 to 740. The side strips begin 5 pixels beyond it, leaving room for glyph
  // edges, and run over the full height so that overflow on any row is found. The lower bound on
  // ink inside stops an empty label from passing.
  EXPECT_EQ(CountDark(b, 0, 0, 335, 1920) + CountDark(b, 745, 0, 1080, 1920), 0);
  EXPECT_GT(CountDark(b, 340, 1920 - 1200, 740, 1920 - 800), 500);
}

// A translation longer than the box it was laid out for comes out smaller, whole, on one line: never a word cut
// in two or spilling over.
TEST_F(Offscreen, AWordWiderThanItsLabelShrinksInsteadOfBreaking) {
  Show([](engine::Node& root) {
    auto& label = AddBox(root, "Text", 340, 800, 300, 120).Add<engine::Label>();
    label.text = "\u041F\u0440\u043E\u0434\u043E\u043B\u0436\u0438\u0442\u044C";  // "Продолжить"
    label.fontSize = 60;
    label.bold = true;
  });
  Bitmap b = Render();
  EXPECT_EQ(CountDark(b, 0, 0, 338, 1920) + CountDark(b, 642, 0, 1080, 1920), 0) << "nothing outside the label";
  int top = 1920, bottom = -1;
  // Searches each row of the label's columns instead of just its own band, so a second line pushed
  // above or below the label would stretch the measured height past 60 as well.
  for (int y = 0; y < 1920; ++y)
    for (int x = 340; x < 640; ++x)
      if (IsDark(b.At(x, y))) top = std::min(top, y), bottom = std::max(bottom, y);
  ASSERT_GE(bottom, 0) << "drew nothing";
  EXPECT_LT(bottom - top, 60) << "one line, not a word broken over two";
  EXPECT_GT(CountDark(b, 340, 1920 - 920, 640, 1920 - 800), 400);
}

// A label one line high stays one line at every window scale, also when its text is a little too wide for it:
// a clock must never read "00:06:1" over "9".
TEST_F(Offscreen, SingleLineLabelNeverWrapsAtAnyWindowSize) {
  // Covers a text close to its label's width, the same text in a label far too narrow for it, and
  // a text containing a space, where a line break would come most easily.
  struct Case {
    const char* text;
    float width;
  };
  const Case cases[] = {{"00:06:19", 190}, {"00:06:19", 120}, {"Mistakes :2/3", 200}};
  for (const Case& c : cases) {
    Show([&](engine::Node& root) {
      auto& label = AddBox(root, "Text", 400, 900, c.width, 60).Add<engine::Label>();
      label.text = c.text;
      label.fontSize = 46;
    });
    // Runs 29 scales from 0.3 to 1.0. Glyph widths round differently at each size, so a text that
    // fits at one scale can come out a pixel too wide at the next; only the rendering is repeated,
    // as the layout in canvas units stays the same.
    for (int step = 0; step <= 28; ++step) {
      const float scale = 0.3f + 0.025f * step;
      SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.width) + " at scale " + std::to_string(scale));
      Bitmap b = Render(scale);
      // Rows and columns of the frame that hold ink; one line of text is one unbroken band of rows.
      int firstRow = -1, lastRow = -1, blankBetween = 0, minX = b.width, maxX = -1;
      // Adds up the blank rows between rows with ink: ink in rows 10 to 20 and again from 25 gives
      // 4. The digits beside a colon fill the rows between its two dots, so a single line leaves
      // the sum at 0.
      for (int y = 0; y < b.height; ++y) {
        bool ink = false;
        for (int x = 0; x < b.width; ++x)
          if (IsDark(b.At(x, y))) ink = true, minX = std::min(minX, x), maxX = std::max(maxX, x);
        if (!ink) continue;
        if (lastRow >= 0) blankBetween += y - lastRow - 1;
        if (firstRow < 0) firstRow = y;
        lastRow = y;
      }
      ASSERT_GE(firstRow, 0) << "nothing drawn";
      EXPECT_EQ(blankBetween, 0) << "a second line";
      // The limits are the label's edges at this scale, with one pixel of slack for rounding, so a
      // text that avoids wrapping by running out of its label fails too.
      EXPECT_GE(minX, static_cast<int>(400 * scale) - 1);
      EXPECT_LE(maxX, static_cast<int>((400 + c.width) * scale) + 1);
    }
  }
}

TEST_F(Offscreen, BoldTextIsHeavier) {
  Show([](engine::Node& root) {
    for (bool bold : {false, true}) {
      auto& label = AddBox(root, bold ? "Bold" : "Regular", 40, bold ? 1000 : 600, 1000, 200).Add<engine::Label>();
      label.text = "Sudoku 123";
      label.fontSize = 90;
      label.bold = bold;
    }
  });
  Bitmap b = Render();
  // The two labels carry the same text at the same size in separate bands of 200 rows, so the
  // counts differ only through weight. Bold must have over a tenth more dark pixels than regular.
  int regular = CountDark(b, 0, 1920 - 800, 1080, 1920 - 600);
  int bold = CountDark(b, 0, 1920 - 1200, 1080, 1920 - 1000);
  EXPECT_GT(regular, 1000);
  EXPECT_GT(bold, regular * 11 / 10);
}

// Chinese bold comes from a bold face of its own. A regular face thickened stroke by stroke comes out nearly twice
// as dark as the regular text at a caption's size in the opening window, the small spaces of dense characters
// filled in; a bold face is about half as dark again, its spaces open.
TEST_F(Offscreen, ChineseBoldIsARealBoldFaceNotAThickenedRegularOne) {
  Show([](engine::Node& root) {
    for (bool bold : {false, true}) {
      auto& label = AddBox(root, bold ? "Bold" : "Regular", 40, bold ? 1000 : 600, 1000, 200).Add<engine::Label>();
      label.text = "\u6570\u72EC\u6E38\u620F\u6BCF\u65E5\u6311\u6218";
      label.fontSize = 52;
      label.bold = bold;
    }
  });
  constexpr float kWindowScale = 405.0f / 1080;
  Bitmap b = Render(kWindowScale);
  // Takes the distance from the canvas top in units and scales both ends of the 200 unit band to
  // pixels. The regular label at y = 600 has its top edge at 1920 - 800 = 1120, so its rows are
  // 420 to 494.
  auto dark = [&](float top) {
    return CountDark(b, 0, static_cast<int>(top * kWindowScale), b.width, static_cast<int>((top + 200) * kWindowScale));
  };
  const int regular = dark(1920 - 800), bold = dark(1920 - 1200);
  ASSERT_GT(regular, 500);
  // The two bounds enclose a real bold face: for a regular count of 1000, the bold one must lie
  // from 1201 to 1749. Too little means the weight made no difference; too much means the strokes
  // were thickened.
  EXPECT_GT(bold, regular * 6 / 5);
  EXPECT_LT(bold, regular * 7 / 4) << "the regular face thickened";
}

TEST_F(Offscreen, CharactersTheMainFaceLacksComeFromAFallbackFace) {
  // Two different ideographs drawn as the same missing-glyph box would look alike; and the Latin part of a
  // mixed text must still be drawn by the main face, the same as on its own.
  const char* texts[] = {"\u4F60", "\u597D", "Level 5", "Level 5 \u5173"};
  Show([&](engine::Node& root) {
    float y = 1600;
    for (const char* text : texts) {
      auto& label = AddBox(root, "Text", 140, y, 800, 200).Add<engine::Label>();
      label.text = text;
      label.fontSize = 100;
      label.alignment = engine::TextAlign::Left;
      y -= 400;
    }
  });
  Bitmap b = Render();
  // Dark pixels per column of label i, over its whole height.
  auto columns = [&](int index) {
    int top = 1920 - (1600 - index * 400) - 200;
    std::vector<int> counts(800);
    for (int x = 0; x < 800; ++x)
      for (int y = top; y < top + 200; ++y) counts[x] += IsDark(b.At(140 + x, y));
    return counts;
  };
  auto ideograph1 = columns(0), ideograph2 = columns(1), latin = columns(2), mixed = columns(3);
  EXPECT_NE(ideograph1, ideograph2);
  EXPECT_GT(std::accumulate(ideograph1.begin(), ideograph1.end(), 0), 500);
  // One past the last column with ink in the text that is Latin only. The mixed text is split
  // here: what comes before must match exactly, what follows belongs to the ideograph.
  int latinEnd = 0;
  for (int x = 0; x < 800; ++x)
    if (latin[x]) latinEnd = x + 1;
  ASSERT_GT(latinEnd, 100);
  // Exact equality works because both labels are left aligned at the same x and size, so the
  // shared characters fall on the same pixels. Centring them would shift the mixed text and break
  // the comparison.
  EXPECT_TRUE(std::equal(latin.begin(), latin.begin() + latinEnd, mixed.begin())) << "Latin glyphs changed face";
  EXPECT_GT(std::accumulate(mixed.begin() + latinEnd, mixed.end(), 0), 500) << "the ideograph after them";
}

// Each action receives the label's node in a freshly built scene, so the cases cannot affect one
// another.
struct HiddenCase {
  const char* name;
  std::function<void(engine::Node& box)> hide;
};

TEST_F(Offscreen, HiddenNodesAndDisabledLabelsDrawNothing) {
  const HiddenCase cases[] = {
      {"shown", [](engine::Node&) {}},
      {"inactive node", [](engine::Node& n) { n.SetActive(false); }},
      {"inactive parent", [](engine::Node& n) { n.Parent()->SetActive(false); }},
      {"disabled label", [](engine::Node& n) { n.Get<engine::Label>()->SetEnabled(false); }},
  };
  for (auto& c : cases) {
    Show([](engine::Node& root) {
      auto& holder = AddBox(root, "Holder", 0, 0, 1080, 1920);
      auto& label = AddBox(holder, "Text", 140, 900, 800, 200).Add<engine::Label>();
      label.text = "Hidden?";
      label.fontSize = 90;
    });
    c.hide(Get("Holder/Text"));
    harness_->Step();
    int dark = CountDark(Render(), 0, 0, 1080, 1920);
    // The control case: it proves that this label does draw ink when left alone, without which a
    // renderer that draws nothing would pass the rest. It is picked out by its name, so the name
    // here and in the table must agree.
    if (std::string(c.name) == "shown") {
      EXPECT_GT(dark, 1000) << c.name;
    } else {
      EXPECT_EQ(dark, 0) << c.name;
    }
  }
}

struct TintCase {
  const char* name;
  bool interactable;
  bool tintChild;
  int r, g, b;  // expected at the tinted image
};

// The button's image covers x 140 to 940 and y 800 to 1100, and the child covers 440 to 640 and
// 900 to 1000 on top of it. Hence (200, 850) shows the button's own image and (540, 950) the
// child's. Both are white, so multiplying by a tint yields the tint itself.
TEST_F(Offscreen, SelectableTintMultipliesItsTargetImageOnly) {
  const TintCase cases[] = {
      {"normal", true, false, 255, 0, 0},
      {"disabled", false, false, 0, 0, 255},
      {"target elsewhere", true, true, 255, 0, 0},
  };
  for (auto& c : cases) {
    Show([&](engine::Node& root) {
      auto& own = AddFill(root, "Button", 140, 800, 800, 300, engine::kWhite);
      auto& child = AddFill(own.node(), "Child", 300, 100, 200, 100, engine::kWhite);
      auto& button = own.node().Add<engine::Button>();
      button.colors.normalColor = Color::Rgba8(255, 0, 0);
      button.colors.disabledColor = Color::Rgba8(0, 0, 255);
      // Without a fade the tint is complete after the steps below; with one, the pixel could be
      // caught between two colours.
      button.colors.fadeDuration = 0;
      button.SetInteractable(c.interactable);
      // Left unset, the button tints the image on its own node, which is what the first two cases
      // check.
      if (c.tintChild) button.targetGraphic = &child;
    });
    harness_->Step(3);
    Bitmap b = Render();
    std::uint32_t tinted = c.tintChild ? At(b, 540, 950) : At(b, 200, 850);
    std::uint32_t other = c.tintChild ? At(b, 200, 850) : At(b, 540, 950);
    EXPECT_TRUE(Near(tinted, c.r, c.g, c.b)) << c.name;
    if (c.tintChild) {
      EXPECT_TRUE(IsWhite(other)) << c.name << ": the button's own image keeps its colour";
    }
  }
}

TEST_F(Offscreen, AnimatorScalesTheNodeAndItsChildrenAboutItsCentre) {
  Show([](engine::Node& root) {
    auto& box = AddFill(root, "Box", 490, 910, 100, 100, engine::Color{0, 0, 0, 1});
    AddFill(box.node(), "Dot", 90, 45, 10, 10, Color::Rgba8(255, 0, 0));
    // A key is a time and a scale. Both keys hold 2, so the expected picture does not depend on
    // when the frame is drawn.
    box.node().Add<engine::Animator>().keys = {{0, 2}, {1, 2}};
  });
  Bitmap b = Render();
  // The box spans x 490 to 590 about its centre at 540, so doubled it spans 440 to 640. Scaling
  // about a corner instead would move one of these edges and fail.
  EXPECT_TRUE(IsDark(At(b, 450.5f, 960.5f))) << "beyond the unscaled left edge";
  EXPECT_TRUE(IsWhite(At(b, 385.5f, 960.5f))) << "beyond the scaled left edge";
  // The dot at the right edge (x 580..590 unscaled) moves out to 620..640.
  EXPECT_TRUE(Near(At(b, 630.5f, 960.5f), 255, 0, 0));
  // The dot was here before scaling. Black shows that it has moved with its parent and was not
  // drawn a second time at its old place.
  EXPECT_TRUE(IsDark(At(b, 585.5f, 960.5f)));
}

TEST_F(Offscreen, EveryNamedPictureDrawsItsOwnIconInsideItsRect) {
  const std::vector<std::string> pictures = {
      "pause",     "settings",  "back",  "hint", "wand",  "feather", "eye",    "check",    "notes_on",
      "notes_off", "eraser",    "lock",  "star", "coin",  "clock",   "trophy", "sound_on", "sound_off",
      "music_on",  "music_off", "close", "play", "share", "rate",    "gift"};
  constexpr int kSide = 160, kPitch = 200;
  Show([&](engine::Node& root) {
    pictures::RegisterPictures();  // the runtime's own, as the game registers them with its scenes
    for (std::size_t i = 0; i < pictures.size(); ++i) {
      // Five icons to a row, going down from y = 1700. Icon 7 is in column 2 of row 1, at x = 420
      // and y = 1500, and its top pixel row is 1920 - 1500 - 160 = 260, which is the calculation
      // the measuring loop repeats.
      float x = 20.f + static_cast<float>(i % 5) * kPitch, y = 1700.f - static_cast<float>(i / 5) * kPitch;
      AddFill(root, pictures[i], x, y, kSide, kSide, engine::Color{0, 0, 0, 1}).picture = pictures[i];
    }
  });
  Bitmap b = Render();
  std::set<std::vector<bool>> seen;
  // Starts as all dark pixels of the frame and loses each icon's own share in the loop, so what
  // remains at the end is ink that fell between the rectangles.
  int outside = CountDark(b, 0, 0, 1080, 1920);
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    int x0 = 20 + static_cast<int>(i % 5) * kPitch, y0 = 1920 - (1700 - static_cast<int>(i / 5) * kPitch) - kSide;
    int dark = CountDark(b, x0, y0, x0 + kSide, y0 + kSide);
    outside -= dark;
    // A rectangle has 25600 pixels, so the ink must lie between 1280 and 19200. The upper bound
    // catches a picture without a drawing, which would fill its rectangle with the plain shape.
    EXPECT_GT(dark, kSide * kSide / 20) << pictures[i] << " is nearly empty";
    EXPECT_LT(dark, kSide * kSide * 3 / 4) << pictures[i] << " is nearly a filled square";
    // Samples every fourth pixel in both directions, giving 1600 flags per icon. Inserting an
    // equal pattern into the set fails, which shows two names that share one drawing.
    std::vector<bool> shape;
    for (int y = y0; y < y0 + kSide; y += 4)
      for (int x = x0; x < x0 + kSide; x += 4) shape.push_back(IsDark(b.At(x, y)));
    EXPECT_TRUE(seen.insert(shape).second) << pictures[i] << " looks like another picture";
  }
  EXPECT_EQ(outside, 0) << "icons stay inside their rects";
}

// Every picture the two scenes name has a drawing: images, icon labels, and the pictures the note button and the
// switches swap in, on hidden screens too.
TEST(OffscreenGame, EveryPictureTheScenesNameCanBeDrawn) {
  GameHarness h;
  h.Step();
  // emplace keeps the first entry for a key, so a failure names the first node met with that
  // picture and later ones do not overwrite it.
  std::map<std::string, std::string> named;  // picture to the first node naming it
  auto collect = [&named](const engine::Node& root) {
    auto add = [&named](const std::string& picture, const engine::Node& node) {
      if (!picture.empty()) named.emplace(picture, node.PathFromRoot());
    };
    std::vector<engine::Image*> images;
    root.CollectInTree(images);
    for (const engine::Image* image : images) add(image->picture, image->node());
    std::vector<engine::Label*> labels;
    root.CollectInTree(labels);
    // An icon label holds a picture name in its text; the text of an ordinary label is prose and
    // must not be looked up.
    for (const engine::Label* label : labels)
      if (label->icon) add(label->text, label->node());
    std::vector<NoteButton*> notes;
    root.CollectInTree(notes);
    for (const NoteButton* n : notes) add(n->on_image, n->node()), add(n->off_image, n->node());
    std::vector<SettingManager*> settings;
    root.CollectInTree(settings);
    for (const SettingManager* m : settings) add(m->toggleOn, m->node()), add(m->toggleOff, m->node());
    std::vector<SoundManager*> sounds;
    root.CollectInTree(sounds);
    for (const SoundManager* m : sounds) add(m->toggleOn, m->node()), add(m->toggleOff, m->node());
  };
  // Collected before the level loads, because loading replaces the active scene and its nodes with
  // it.
  collect(*h.runtime().SceneRoot());
  Config::LoadGame(EGameMode::EASY, 1);
  // The board takes some frames to become ready, so the loop steps up to ten times and leaves
  // early once it is. If it never gets there, the check on the active scene stops the test rather
  // than collecting from the wrong one.
  for (int i = 0; i < 10 && !(SudokuGrid::Instance && SudokuGrid::Instance->Ready()); ++i) h.Step();
  ASSERT_EQ(engine::Scenes::ActiveName(), "GameScene");
  collect(*h.runtime().SceneRoot());
  collect(h.runtime().KeptRoot());

  // Guards the search itself: if hidden screens were skipped, the loop below would have fewer
  // names to check and would pass without saying so.
  ASSERT_TRUE(named.count(pictures::kTrophy)) << "the win popup's trophy is among them";
  for (const auto& [picture, path] : named) EXPECT_TRUE(engine::sdl::IsKnownIcon(picture)) << picture << " on " << path;
  // The window icon too: the board's tile, its centre cell in the accent colour.
  const std::vector<std::uint32_t> icon = engine::sdl::AppIconPixels(48);
  ASSERT_EQ(icon.size(), 48u * 48u);
  // The icon is stored row by row, so row 24, column 24 of a 48 pixel icon is index 24 * 48 + 24.
  EXPECT_TRUE(Near(icon[24 * 48 + 24], 255, 173, 51));
}

TEST_F(Offscreen, UnknownPictureShowsItsShapeAndSaysSo) {
  Show([](engine::Node& root) {
    AddFill(root, "Promo", 440, 860, 200, 200, Color::Rgba8(0, 128, 0)).picture = "promo_banner_7";
  });
  Bitmap b = Render();
  // A picture name without a drawing falls back to the plain rectangle in the image's own colour,
  // and the log warning names the picture, so a misspelt name is visible in both places.
  EXPECT_TRUE(Near(At(b, 540, 960), 0, 128, 0));
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "promo_banner_7"));
}

// Keeps one view across updates and compares it with a frame drawn from nothing. Redrawing only
// the changed parts is correct only if the old place of a moved node is repaired, including
// whatever lies below it, here the card and the backdrop.
TEST_F(Offscreen, RedrawingOnlyWhatChangedGivesTheSameFrameAsDrawingItAll) {
  Show([](engine::Node& root) {
    AddFill(root, "Back", 0, 0, 1080, 1920, Color::Rgba8(242, 245, 251));
    auto& card = AddFill(root, "Card", 90, 600, 900, 700, engine::kWhite);
    card.shape = engine::Shape::RoundedRect;
    card.cornerRadius = 40;
    auto& label = AddBox(card.node(), "Clock", 100, 500, 700, 120).Add<engine::Label>();
    label.text = "00:00:07";
    label.fontSize = 80;
    auto& dot = AddFill(card.node(), "Dot", 380, 200, 140, 140, Color::Rgba8(58, 110, 240));
    dot.shape = engine::Shape::Circle;
    AddFill(root, "Bar", 90, 300, 900, 100, Color::Rgba8(232, 72, 85)).picture = "star";
  });
  engine::sdl::OffscreenView view;
  bool changed = false;
  std::string error;
  ASSERT_TRUE(view.Update(harness_->runtime(), changed, error)) << error;
  EXPECT_TRUE(changed) << "the first frame is drawn whole";
  ASSERT_TRUE(view.Update(harness_->runtime(), changed, error)) << error;
  EXPECT_FALSE(changed) << "nothing changed, nothing drawn";

  // Four kinds of change fall into one update: a text that grows, a move, a colour and a scale.
  // The dot both moves and grows, so its old and new areas overlap only in part.
  Get("Card/Clock").Get<engine::Label>()->text = "00:00:08 and more";
  Get("Card/Dot").layout.position.x += 37;
  Get("Bar").Get<engine::Image>()->color = Color::Rgba8(44, 182, 116);
  Get("Card/Dot").Add<engine::Animator>().keys = {{0, 1.3f}};
  harness_->Step();
  ASSERT_TRUE(view.Update(harness_->runtime(), changed, error)) << error;
  EXPECT_TRUE(changed);
  Bitmap whole = Render();
  // Asserted before the loop, which indexes both pixel arrays by the same counter.
  ASSERT_EQ(view.Pixels().pixels.size(), whole.pixels.size());
  std::size_t differing = 0;
  for (std::size_t i = 0; i < whole.pixels.size(); ++i) differing += view.Pixels().pixels[i] != whole.pixels[i];
  EXPECT_EQ(differing, 0u);

  Get("Card/Dot").SetActive(false);
  harness_->Step();
  ASSERT_TRUE(view.Update(harness_->runtime(), changed, error)) << error;
  EXPECT_TRUE(view.Pixels().pixels == Render().pixels) << "a node taken away leaves no trace";
}

TEST_F(Offscreen, AViewFollowingAnimationsShowsWhatAWholeFrameShows) {
  using Keys = std::vector<engine::Animator::Key>;
  // Static, so the builders below can use it without capturing anything. It returns the image it
  // was given, which lets a caller go on setting the shape or picture in the same expression.
  static auto pulse = [](engine::Image& image, Keys keys) -> engine::Image& {
    auto& animator = image.node().Add<engine::Animator>();
    animator.keys = std::move(keys);
    animator.loop = true;
    return image;
  };
  struct Case {
    const char* name;
    std::function<void(engine::Node&)> build;
    // Runs before each step. The default does nothing, so the cases that only animate leave it
    // out.
    std::function<void(engine::Runtime&, int frame)> meanwhile = [](engine::Runtime&, int) {};
  };
  const Case cases[] = {
      {"a pulse with a label, under another node",
       [](engine::Node& root) {
         // Grown to 1.3 the badge spans 155 to 545 and runs under the bar that starts at x = 400.
         // Redrawing the badge therefore means drawing the bar again on top of it, and the digit
         // must scale along with it.
         auto& badge =
             pulse(AddFill(root, "Badge", 200, 200, 300, 300, Color::Rgba8(58, 110, 240)), {{0, 1}, {1, 1.3f}, {2, 1}});
         badge.shape = engine::Shape::Circle;
         auto& digit = AddBox(badge.node(), "Digit", 50, 50, 200, 200).Add<engine::Label>();
         digit.text = "7";
         digit.fontSize = 150;
         AddFill(root, "Over", 400, 300, 200, 100, Color::Rgba8(232, 72, 85));
       }},
      {"one that shrinks to nothing and back, before another",
       [](engine::Node& root) {
         // Between 0.3 and 0.7 s the scale is 0 and the dot covers no pixels. The area it had
         // before must still be cleared, and the animated image after it has to keep being
         // followed.
         pulse(AddFill(root, "Dot", 700, 700, 60, 60, Color::Rgba8(44, 182, 116)),
               {{0, 1}, {0.3f, 0}, {0.7f, 0}, {1, 1}})
             .shape = engine::Shape::Circle;
         pulse(AddFill(root, "After", 100, 1600, 200, 100, Color::Rgba8(200, 120, 20)), {{0, 1}, {1, 1.2f}, {2, 1}})
             .picture = "star";
       }},
      {"one inside another",
       [](engine::Node& root) {
         // The two loops last 3 s and 1.4 s, so the combined scale of the inner image keeps taking
         // new values instead of repeating in step with the outer one.
         auto& outer = pulse(AddFill(root, "Outer", 600, 1200, 300, 300, Color::Rgba8(90, 90, 90)),
                             {{0, 1}, {1.5f, 1.2f}, {3, 1}});
         pulse(AddFill(outer.node(), "Inner", 100, 100, 100, 100, Color::Rgba8(20, 20, 200)),
               {{0, 1}, {0.7f, 1.4f}, {1.4f, 1}});
       }},
      {"a pulse switched on later",
       [](engine::Node& root) {
         pulse(AddFill(root, "Dot", 700, 700, 60, 60, Color::Rgba8(44, 182, 116)), {{0, 1}, {0.5f, 1.5f}, {1, 1}})
             .node()
             .Get<engine::Animator>()
             ->SetEnabled(false);
       },
       [](engine::Runtime& rt, int frame) {
         if (frame == 3) rt.FindPath("Dot")->Get<engine::Animator>()->SetEnabled(true);
       }},
      {"a clock counting beside a pulse, and a label inside another",
       [](engine::Node& root) {
         pulse(AddFill(root, "Icon", 100, 1700, 48, 48, Color::Rgba8(90, 90, 90)), {{0, 1}, {0.5f, 1.08f}, {1, 1}});
         auto& badge =
             pulse(AddFill(root, "Badge", 500, 300, 300, 300, Color::Rgba8(58, 110, 240)), {{0, 1}, {1, 1.3f}, {2, 1}});
         auto& inside = AddBox(badge.node(), "Mark", 50, 50, 200, 200).Add<engine::Label>();
         inside.text = "1";
         inside.fontSize = 150;
         auto& time = AddBox(root, "Time", 160, 1700, 300, 60).Add<engine::Label>();
         time.text = "00:00:00";
         time.fontSize = 44;
       },
       [](engine::Runtime& rt, int frame) {
         // With 30 frames, frame / 3 stays between 0 and 9, so the clock keeps a fixed number of
         // characters. The badge's text changes at frame 7, while its own node is being scaled.
         if (frame % 3 == 0) rt.FindPath("Time")->Get<engine::Label>()->text = "00:00:0" + std::to_string(frame / 3);
         if (frame == 7) rt.FindPath("Badge/Mark")->Get<engine::Label>()->text = "22";
       }},
      {"labels that grow, go, come back, and one with a label below it",
       [](engine::Node& root) {
         auto& outer = AddBox(root, "Outer", 100, 400, 600, 200).Add<engine::Label>();
         outer.text = "Level";
         outer.fontSize = 60;
         auto& inner = AddBox(outer.node(), "Inner", 0, 0, 600, 80).Add<engine::Label>();
         inner.text = "3";
         inner.fontSize = 50;
         auto& other = AddBox(root, "Other", 100, 900, 800, 100).Add<engine::Label>();
         other.text = "short";
         other.fontSize = 60;
       },
       [](engine::Runtime& rt, int frame) {
         // Spreads the changes over separate frames: a longer text, off, on again, then a parent
         // whose text changes while its child label is off, and the child's return. Each of them
         // can leave old ink behind or lose a label lying in the repaired area.
         engine::Label& other = *rt.FindPath("Other")->Get<engine::Label>();
         if (frame == 2) other.text = "a good deal longer";
         if (frame == 5) other.SetEnabled(false);
         if (frame == 8) other.SetEnabled(true);
         if (frame == 11) rt.FindPath("Outer/Inner")->Get<engine::Label>()->SetEnabled(false);
         if (frame == 14) rt.FindPath("Outer")->Get<engine::Label>()->text = "Niveau";
         if (frame == 16) rt.FindPath("Outer/Inner")->Get<engine::Label>()->SetEnabled(true);
         if (frame == 17) other.color = Color::Rgba8(232, 72, 85);
       }},
      {"a clock's text, a colour beside it and a hidden node's changing in the same frames",
       [](engine::Node& root) {
         auto& time = AddBox(root, "Time", 160, 1700, 300, 60).Add<engine::Label>();
         time.text = "00:00:00";
         time.fontSize = 44;
         AddFill(root, "Box", 500, 1700, 100, 60, Color::Rgba8(58, 110, 240));
         AddFill(root, "Gone", 700, 1700, 100, 60, Color::Rgba8(58, 110, 240)).node().SetActive(false);
       },
       [](engine::Runtime& rt, int frame) {
         // Intervals of 3, 5 and 2 frames make the changes fall together in some frames and apart
         // in others. The hidden node's colour changes too, and must neither show nor keep the
         // visible changes from being drawn.
         if (frame % 3 == 0) rt.FindPath("Time")->Get<engine::Label>()->text = "00:00:0" + std::to_string(frame / 3);
         if (frame % 5 == 0) rt.FindPath("Box")->Get<engine::Image>()->color.g = frame / 30.f;
         if (frame % 2 == 0) rt.FindPath("Gone")->Get<engine::Image>()->color.r = frame / 30.f;
       }},
      {"the focus ring moving while a pulse plays",
       [](engine::Node& root) {
         pulse(AddFill(root, "Dot", 700, 700, 60, 60, Color::Rgba8(44, 182, 116)), {{0, 1}, {0.5f, 1.5f}, {1, 1}});
         AddFill(root, "Yes", 100, 1000, 300, 120, Color::Rgba8(58, 110, 240)).node().Add<engine::Button>();
         AddFill(root, "No", 600, 1000, 300, 120, Color::Rgba8(232, 72, 85)).node().Add<engine::Button>();
       },
       [](engine::Runtime& rt, int frame) {
         // Focus moves every fourth frame: frames 1, 9, 17 and 25 take Yes, and frames 5, 13, 21
         // and 29 take No. The ring has to disappear from the old button while the dot elsewhere
         // is being redrawn.
         if (frame % 4 == 1) rt.Focus().FocusOn(*rt.FindPath(frame % 8 == 1 ? "Yes" : "No")->Get<engine::Button>());
       }},
  };
  for (const Case& c : cases) {
    Show(c.build);
    engine::sdl::OffscreenView view;
    bool changed = false;
    std::string error;
    ASSERT_TRUE(view.Update(harness_->runtime(), changed, error)) << error;
    // Thirty steps of 0.07 s make 2.1 s, just over one round of the 2 s pulses. The view is kept
    // across all of them, so an error in one partial redraw would stay on it, and the frame number
    // in the message tells where it began.
    for (int frame = 0; frame < 30; ++frame) {
      c.meanwhile(harness_->runtime(), frame);
      harness_->runtime().Step(0.07f);
      ASSERT_TRUE(view.Update(harness_->runtime(), changed, error)) << error;
      ASSERT_TRUE(view.Pixels().pixels == Render().pixels) << c.name << ", frame " << frame;
    }
  }
}

// `change` gets the root of a fresh scene, and `shows` says whether the next look at that scene
// must report something.
struct WatchCase {
  const char* name;
  std::function<void(engine::Node& root)> change;
  bool shows;
};

TEST_F(Offscreen, ChangeWatchSeesWhatIsShownOnlyAndEachChangeOnce) {
  using engine::Node;
  // These take the root on each call instead of keeping pointers, because the scene is rebuilt for
  // each case.
  auto label = [](Node& r) { return r.FindPath("Text")->Get<engine::Label>(); };
  auto image = [](Node& r, const char* path) { return r.FindPath(path)->Get<engine::Image>(); };
  // The return type is spelled out, as a lambda would otherwise return a copy of the layout and
  // the writes below would be lost.
  auto box = [](Node& r) -> engine::Layout& { return r.FindPath("Box")->layout; };
  auto button = [](Node& r) { return r.FindPath("Box")->Get<engine::Button>(); };
  auto rest = [](Node& r) { return r.FindPath("Dot")->Get<engine::Animator>(); };
  // Every value the painter reads, written the ways game code writes them; and writes that change nothing shown.
  const WatchCase cases[] = {
      {"nothing", [](Node&) {}, false},
      {"the same text again", [&](Node& r) { label(r)->text = "1"; }, false},
      {"the same layout again", [&](Node& r) { box(r) = engine::Layout(box(r)); }, false},
      {"the same colour again", [&](Node& r) { image(r, "Box")->color = engine::kWhite; }, false},
      {"label text", [&](Node& r) { label(r)->text = "2"; }, true},
      {"label text appended", [&](Node& r) { label(r)->text += "0"; }, true},
      {"label colour", [&](Node& r) { label(r)->color = engine::kWhite; }, true},
      {"label alpha", [&](Node& r) { label(r)->color.a = 0.5f; }, true},
      {"font size", [&](Node& r) { label(r)->fontSize *= 1.5f; }, true},
      {"alignment", [&](Node& r) { label(r)->alignment = engine::TextAlign::Left; }, true},
      {"bold", [&](Node& r) { label(r)->bold = true; }, true},
      {"icon font", [&](Node& r) { label(r)->icon = true; }, true},
      {"label switched off", [&](Node& r) { label(r)->SetEnabled(false); }, true},
      {"image colour", [&](Node& r) { image(r, "Box")->color = engine::kClear; }, true},
      {"image red", [&](Node& r) { image(r, "Box")->color.r = 0; }, true},
      {"picture", [&](Node& r) { image(r, "Box")->picture = "star"; }, true},
      {"shape", [&](Node& r) { image(r, "Box")->shape = engine::Shape::Circle; }, true},
      {"corner radius", [&](Node& r) { image(r, "Box")->cornerRadius = 12; }, true},
      {"outline colour", [&](Node& r) { image(r, "Box")->outlineColor = engine::kWhite; }, true},
      {"outline width", [&](Node& r) { image(r, "Box")->outlineWidth += 2; }, true},
      {"image switched off", [&](Node& r) { image(r, "Box")->SetEnabled(false); }, true},
      {"moved", [&](Node& r) { box(r).position.x += 1; }, true},
      {"moved through a reference",
       [&](Node& r) {
         // Writes through a reference to the nested value, so the change has to be noticed on the
         // value itself and not through some setter of the layout.
         auto& at = box(r).position;
         at.y = 7;
       },
       true},
      {"resized", [](Node& r) { r.FindPath("Text")->layout.size.y += 1; }, true},
      {"anchored",
       [&](Node& r) {
         box(r).anchorMin = {0.1f, 0};
       },
       true},
      {"stretched", [&](Node& r) { box(r).anchorMax.x = 0.2f; }, true},
      {"pivot",
       [&](Node& r) {
         box(r).pivot = {0.5f, 0.5f};
       },
       true},
      {"scaled",
       [&](Node& r) {
         box(r).scale = {2, 2};
       },
       true},
      {"placed",
       [](Node& r) {
         r.FindPath("Box")->Place({1, 2}, {3, 4});
       },
       true},
      {"hidden", [](Node& r) { r.FindPath("Box")->SetActive(false); }, true},
      {"shown", [](Node& r) { r.FindPath("Gone")->SetActive(true); }, true},
      {"added", [](Node& r) { r.AddChild("New").Add<engine::Image>(); }, true},
      {"reordered", [](Node& r) { r.FindPath("Box")->SetAsLastSibling(); }, true},
      {"tint", [&](Node& r) { button(r)->SetInteractable(false); }, true},
      {"tint on another image", [&](Node& r) { button(r)->targetGraphic = label(r)->node().Get<engine::Image>(); },
       true},
      {"control switched off", [&](Node& r) { button(r)->SetEnabled(false); }, true},
      {"hidden node's colour", [&](Node& r) { image(r, "Gone")->color = engine::kClear; }, false},
      {"hidden node moved", [](Node& r) { r.FindPath("Gone")->layout.position.x = 0; }, false},
      {"animator added", [](Node& r) { r.FindPath("Box")->Add<engine::Animator>(); }, true},
      {"resting animator's keys",
       [&](Node& r) {
         rest(r)->keys = {{0, 1.5f}};
       },
       true},
      {"resting animator switched off", [&](Node& r) { rest(r)->SetEnabled(false); }, true},
      // Several changes in one look, some where nothing is shown.
      {"label text, then a hidden node's colour",
       [&](Node& r) {
         label(r)->text = "2";
         image(r, "Gone")->color = engine::kClear;
       },
       true},
      {"label text, then a value of no node",
       [&](Node& r) {
         label(r)->text = "2";
         // This value belongs to no node, so its change has nothing on the screen to point to. The
         // label's change made just before must still be reported.
         engine::Drawn<float> loose;
         loose = 3;
       },
       true},
      {"label text, then more changes of a hidden node than are said",
       [&](Node& r) {
         label(r)->text = "2";
         // Forty writes to a hidden node follow one visible change. However many changes come
         // after it, the visible one must not be lost.
         for (int i = 0; i < 40; ++i) r.FindPath("Gone")->layout.position.x = static_cast<float>(i);
       },
       true},
      {"a text changed and put back", [&](Node& r) { label(r)->text = "2", label(r)->text = "1"; }, false},
  };
  for (auto& c : cases) {
    Show([](Node& root) {
      AddFill(root, "Box", 100, 100, 100, 100, engine::kWhite).node().Add<engine::Button>();
      AddFill(root, "Gone", 300, 100, 100, 100, engine::kWhite).node().SetActive(false);
      auto& text = AddBox(root, "Text", 100, 300, 300, 100);
      text.Add<engine::Label>().text = "1";
      // A clear image on the label's node draws nothing itself; it is there as the other target
      // for the case that redirects the button's tint.
      text.Add<engine::Image>().color = engine::kClear;
      // A single key keeps the dot at a constant scale of 1.2, so this animator causes no change
      // of its own and the cases can alter its keys or switch it off.
      AddFill(root, "Dot", 500, 500, 100, 100, engine::kWhite).node().Add<engine::Animator>().keys = {{0, 1.2f}};
    });
    // A new watch reports its first look as a change, since it has nothing to compare with. The
    // second look must be quiet; without that, a later true could be left over from building the
    // scene and say nothing about the case.
    engine::sdl::ChangeWatch watch;
    EXPECT_TRUE(watch.Changed(harness_->runtime())) << "a first look sees everything";
    EXPECT_FALSE(watch.Changed(harness_->runtime())) << c.name;
    c.change(*harness_->runtime().SceneRoot());
    harness_->Step();  // tints follow their control's state in its frame step
    EXPECT_EQ(watch.Changed(harness_->runtime()), c.shows) << c.name;
    EXPECT_FALSE(watch.Changed(harness_->runtime())) << c.name << ": seen once";
  }
}

TEST_F(Offscreen, ChangeWatchSeesAnAnimatorOnlyWhenItMovesAWholePixel) {
  engine::Animator* pulse = nullptr;
  Show([&](engine::Node& root) {
    auto& dot = AddFill(root, "Dot", 500, 500, 100, 100, engine::kWhite);
    pulse = &dot.node().Add<engine::Animator>();
    // The scale gains 0.1 on 100 units, so over the loop's 100 steps of 0.1 s each edge moves out
    // by 5 pixels in all. Reports should come on a few of the hundred steps, which the two bounds
    // express without fixing the rounding.
    pulse->keys = {{0, 1}, {10, 1.1f}};  // 100 units grow by 1 in 10 s: a pixel edge every second at scale 1
  });
  engine::sdl::ChangeWatch watch;
  // The result is dropped: this look only sets the state against which later ones compare.
  watch.Changed(harness_->runtime());
  int shown = 0;
  for (int frame = 0; frame < 100; ++frame) {
    harness_->runtime().Step(0.1f);
    shown += watch.Changed(harness_->runtime());
  }
  EXPECT_GT(shown, 3) << "the growing dot is seen";
  EXPECT_LT(shown, 20) << "steps that move no pixel are not";
}

// The window sleeps until then: the frame before shows nothing new, that one does.
TEST_F(Offscreen, ChangeWatchKnowsWhenAPlayingAnimatorNextMovesAPixel) {
  engine::Animator* pulse = nullptr;
  Show([&](engine::Node& root) {
    auto& dot = AddFill(root, "Dot", 500, 500, 100, 100, engine::kWhite);
    pulse = &dot.node().Add<engine::Animator>();
    // The 100 s of growth outlast all the steps below, so the animator is still playing whenever a
    // next step is asked for.
    pulse->keys = {{0, 1}, {100, 2}};  // its edges move half a unit a second
  });
  // At 0.5 units a second, an edge crosses a pixel about every 2 s at scale 1, every 5.6 s at 0.36
  // and every 0.8 s at 2.5. The same animation must therefore give different waiting times at
  // different output sizes.
  for (float pixelsPerUnit : {1.0f, 0.36f, 2.5f}) {
    SCOPED_TRACE(pixelsPerUnit);
    engine::sdl::ChangeWatch watch;
    watch.Changed(harness_->runtime(), pixelsPerUnit);
    for (int change = 0; change < 3; ++change) {
      const std::optional<double> next = watch.NextAnimatorStep(0.05, 10);
      ASSERT_TRUE(next);
      // Steps to one 0.05 s frame before the predicted time, where nothing may have changed yet,
      // and then takes that last frame. If the prediction is already a single frame away, there is
      // no earlier frame to check.
      if (*next > 0.05) {
        harness_->runtime().Step(static_cast<float>(*next - 0.05));
        EXPECT_FALSE(watch.Changed(harness_->runtime(), pixelsPerUnit)) << "a step before it";
      }
      harness_->runtime().Step(0.05f);
      EXPECT_TRUE(watch.Changed(harness_->runtime(), pixelsPerUnit)) << "change " << change;
    }
  }
  {
    // The window tells a pulse's steps from an animation's by how close the second step follows the first.
    engine::sdl::ChangeWatch watch;
    watch.Changed(harness_->runtime());
    // The last argument asks for the second step ahead. Both times count from the same look, so
    // once the first has passed, the time left should be their difference, give or take one 0.05 s
    // frame.
    const std::optional<double> first = watch.NextAnimatorStep(0.05, 10), second = watch.NextAnimatorStep(0.05, 10, 2);
    ASSERT_TRUE(first && second);
    EXPECT_GT(*second, *first);
    harness_->runtime().Step(static_cast<float>(*first));
    EXPECT_TRUE(watch.Changed(harness_->runtime()));
    ASSERT_TRUE(watch.NextAnimatorStep(0.05, 10));
    EXPECT_NEAR(*watch.NextAnimatorStep(0.05, 10), *second - *first, 0.051) << "the second is the next one's next";
  }
  engine::sdl::ChangeWatch watch;
  watch.Changed(harness_->runtime());
  // The runtime itself reports no wake time for a playing animator, so a caller that sleeps
  // between frames has to ask the watch as well.
  EXPECT_FALSE(harness_->runtime().NextWakeIn()) << "a playing animator asks for no frames";
  pulse->SetEnabled(false);
  harness_->runtime().Step(0.05f);
  // Looks once more after switching off, so that the watch has taken in the new state before it is
  // asked for a next step.
  watch.Changed(harness_->runtime());
  EXPECT_FALSE(watch.NextAnimatorStep(0.05, 20)) << "an animator that is off never moves";
}

TEST_F(Offscreen, ChangeWatchSeesTheStepThatEndsAnAnimation) {
  Show([&](engine::Node& root) {
    AddFill(root, "Dot", 500, 500, 100, 100, engine::kWhite).node().Add<engine::Animator>().keys = {{0, 1}, {1, 2}};
  });
  engine::sdl::ChangeWatch watch;
  watch.Changed(harness_->runtime());
  harness_->runtime().Step(0.5f);
  EXPECT_TRUE(watch.Changed(harness_->runtime())) << "half grown";
  // The time is now 1.25 s and the last key is at 1 s, so the scale goes from 1.5 to 2 in the same
  // step in which playing ends. A watch that followed only playing animators would miss this last
  // change and leave the dot half grown on the screen.
  harness_->runtime().Step(0.75f);  // past the last key: the animator stops playing at its full size
  EXPECT_TRUE(watch.Changed(harness_->runtime())) << "grown to the last key";
  harness_->runtime().Step(0.5f);
  EXPECT_FALSE(watch.Changed(harness_->runtime())) << "at rest";
}

TEST(Viewport, WideOutputLetterboxesAndMapsPixelsBackToTheCanvas) {
  // The scale is the smaller of 2000 / 1080 and 1920 / 1920, that is 1. The 920 pixels left over
  // in width are split evenly, which gives the offset of 460.
  auto v = engine::sdl::Viewport::Fit({1080, 1920}, 2000, 1920);
  EXPECT_FLOAT_EQ(v.scale, 1);
  EXPECT_FLOAT_EQ(v.offsetX, 460);
  EXPECT_FLOAT_EQ(v.offsetY, 0);
  // Pixel rows run down and canvas y runs up, so the top of the picture maps to 1920. The offset
  // is taken off before dividing by the scale.
  Vec2 topLeft = v.ToCanvas(460, 0), centre = v.ToCanvas(1000, 960);
  EXPECT_FLOAT_EQ(topLeft.x, 0);
  EXPECT_FLOAT_EQ(topLeft.y, 1920);
  EXPECT_FLOAT_EQ(centre.x, 540);
  EXPECT_FLOAT_EQ(centre.y, 960);

  // Here the width decides: 405 / 1080 = 0.375 makes the picture 720 high, leaving bars of (1000 -
  // 720) / 2 = 140. Row 500 is then 360 pixels below the picture's top, or 960 units.
  auto small = engine::sdl::Viewport::Fit({1080, 1920}, 405, 1000);  // tall output: bars above and below
  EXPECT_FLOAT_EQ(small.scale, 0.375f);
  EXPECT_FLOAT_EQ(small.offsetX, 0);
  EXPECT_FLOAT_EQ(small.offsetY, 140);
  EXPECT_FLOAT_EQ(small.ToCanvas(202.5f, 500).y, 960);
}

// Two pixels a screen unit: the frame is drawn at the output's pixels, twice as fine, and a point of the window
// (in screen units) lands where it does on a plain display.
TEST(Viewport, AHighDensityWindowDrawsAtItsPixelsAndTakesPointsInItsUnits) {
  const auto plain = engine::sdl::Viewport::Fit({1080, 1920}, 405, 720);
  const auto dense = engine::sdl::Viewport::Fit({1080, 1920}, 810, 1440);
  EXPECT_FLOAT_EQ(dense.scale, 2 * plain.scale);
  for (Vec2 at : {Vec2{202.5f, 360}, Vec2{0, 0}, Vec2{405, 720}, Vec2{100, 650}}) {
    // The window's size in its own units is passed along, so the point can be turned into output
    // pixels first. In the dense case 202.5 becomes pixel 405, and 405 / 0.75 = 540, the same as
    // 202.5 / 0.375 on the plain one.
    const Vec2 a = plain.WindowToCanvas(at.x, at.y, 405, 720), b = dense.WindowToCanvas(at.x, at.y, 405, 720);
    EXPECT_FLOAT_EQ(a.x, b.x);
    EXPECT_FLOAT_EQ(a.y, b.y);
  }
  const Vec2 centre = dense.WindowToCanvas(202.5f, 360, 405, 720);
  EXPECT_FLOAT_EQ(centre.x, 540);
  EXPECT_FLOAT_EQ(centre.y, 960);
}

// The smallest window shows the smallest text 9 units tall, and one a unit smaller either way would not.
TEST(Viewport, TheMinimumWindowKeepsTheSmallestTextReadable) {
  int width = 0, height = 0;
  // Text of 26 units shown at 9 needs a scale of 9 / 26, about 0.3462. That makes 373.8 by 664.6,
  // and both are rounded up, since rounding down would put the text just under 9.
  engine::sdl::Viewport::MinimumWindow({1080, 1920}, 26, 9, width, height);
  EXPECT_EQ(width, 374);
  EXPECT_EQ(height, 665);
  EXPECT_GE(engine::sdl::Viewport::Fit({1080, 1920}, width, height).scale * 26, 9 - 1e-4);
  // One unit less in width gives 373 / 1080 * 26, about 8.98, and one less in height about 8.99.
  // Each side is checked alone because the smaller ratio sets the scale, so both sides have to be
  // large enough.
  EXPECT_LT(engine::sdl::Viewport::Fit({1080, 1920}, width - 1, height).scale * 26, 9);
  EXPECT_LT(engine::sdl::Viewport::Fit({1080, 1920}, width, height - 1).scale * 26, 9);
}

}  // namespace

namespace {

// The lines of `text` at `width` characters a line, as strings.
std::vector<std::u32string> Lines(std::u32string_view text, int width) {
  std::vector<std::u32string> lines;
  // Each character counts as one unit wide, so `width` is a number of characters and the expected
  // breaks need no font. The function measures the characters from a up to but not including b,
  // the same half-open form in which the lines come back.
  const auto widthOf = [](std::size_t a, std::size_t b) { return static_cast<int>(b - a); };
  for (auto [a, b] : engine::sdl::BreakLines(text, width, widthOf)) lines.emplace_back(text.substr(a, b - a));
  return lines;
}

}  // namespace

// A break that would part a mark from its character moves back. The first text has nine characters
// at width 8: breaking after eight would leave the full stop alone, so the character before it
// goes down too, giving lines of seven and two. At width 3 a line would end in the opening
// bracket, so it stops after two characters. The expected lines also fix what happens to a space
// at a break: it stays at the end of the line before Han text, but belongs to neither line between
// Latin words.
TEST(LineBreaks, HanLinesKeepClosingMarksOffTheirStartAndOpeningMarksOffTheirEnd) {
  const struct {
    const char* what;
    std::u32string_view text;
    int width;
    std::vector<std::u32string> lines;
  } cases[] = {
      {"a full stop goes with the character before it", U"出错三次游戏结束。", 8, {U"出错三次游戏结", U"束。"}},
      {"so does a comma", U"四种难度，共三百关", 4, {U"四种难", U"度，共三", U"百关"}},
      {"an opening bracket goes with what it opens", U"点击「继续」返回", 3, {U"点击", U"「继", U"续」返", U"回"}},
      {"a run of closing marks stays together", U"好了吗？！是的", 4, {U"好了", U"吗？！是", U"的"}},
      {"Han text still breaks anywhere else", U"数独谜题", 2, {U"数独", U"谜题"}},
      {"Latin words break at spaces", U"Alt+Enter 相同。", 10, {U"Alt+Enter ", U"相同。"}},
      {"a no-break space holds", U"3\u00A0s left", 4, {U"3\u00A0s", U"left"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Lines(c.text, c.width), c.lines) << c.what;
}

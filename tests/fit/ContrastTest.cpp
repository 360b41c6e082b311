// Colours that read: every text drawn on every screen, in both looks, against the fill it is drawn on,
// and the board's lines and marks against the cells beside them, measured as WCAG's contrast ratio.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Fit.h"
#include "Harness.h"
#include "Screens.h"
#include "board/GridSquare.h"
#include "board/SudokuGrid.h"
#include "common/Palette.h"
#include "engine/Ui.h"
#include "flow/GameSettings.h"
#include "levels/Config.h"
#include "profile/Assists.h"
#include "scenes/Theme.h"

namespace {

using engine::Color;
using engine::Node;
using testing_support::GameHarness;

// Body text reads at 4.5:1; large text (24 px, or 18.7 px bold, in the window as it opens), icons and the board's
// lines and marks at 3:1.
constexpr double kBodyText = 4.5;
constexpr double kLarge = 3.0;
constexpr float kWindowScale = static_cast<float>(testing_support::kWindowWidth) / 1080;
bool LargeText(const engine::Label& label) {
  const float pixels = label.fontSize * kWindowScale;
  return pixels >= 24 || (label.bold && pixels >= 18.66f);
}

double Linear(double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double Luminance(Color c) { return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b); }
double Contrast(Color a, Color b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
// `top` drawn over the opaque `under`.
Color Over(Color top, Color under) {
  const float a = top.a;
  return {top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a), top.b * a + under.b * (1 - a), 1};
}
std::string Describe(Color c) {
  std::ostringstream out;
  out << "(" << std::lround(c.r * 255) << ", " << std::lround(c.g * 255) << ", " << std::lround(c.b * 255) << ")";
  return out.str();
}

// A shape the painter fills (an image without a picture), as it is shown: its colour times its control's tint.
struct Fill {
  engine::Rect rect;
  Color color;
};

// What a node's controls do to the images they tint.
Color TintOf(const Node& node, const engine::Image& image) {
  for (const auto& c : node.Components()) {
    const auto* s = dynamic_cast<const engine::Selectable*>(c.get());
    if (!s || !s->Enabled()) continue;
    const engine::Image* target = s->targetGraphic.Value() ? s->targetGraphic.Value().get() : node.Get<engine::Image>();
    if (target == &image) return s->DisplayedTint();
  }
  return engine::kWhite;
}

// The painter's order: a node's own images, then its children; each label and picture records the fills drawn
// before it.
struct Walk {
  std::vector<Fill> fills;
  struct Ink {
    const Node* node;
    std::size_t fillsBefore;
  };
  std::vector<Ink> inks;

  void Visit(const Node& n) {
    if (!n.ActiveInTree()) return;
    for (const auto& c : n.Components()) {
      if (!c->Enabled()) continue;
      if (const auto* image = dynamic_cast<const engine::Image*>(c.get())) {
        if (!image->picture.empty()) {
          inks.push_back({&n, fills.size()});
        } else if (Color(image->color).a > 0) {
          fills.push_back({n.WorldRect(), Color(image->color) * TintOf(n, *image)});
        }
      } else if (dynamic_cast<const engine::Label*>(c.get())) {
        inks.push_back({&n, fills.size()});
      }
    }
    for (const auto& child : n.Children()) Visit(*child);
  }

  // What lies under a canvas point when `count` fills are drawn.
  Color Under(engine::Vec2 p, std::size_t count) const {
    Color shown{0, 0, 0, 1};
    for (std::size_t i = 0; i < count; ++i)
      if (fills[i].rect.Contains(p)) shown = Over(fills[i].color, shown);
    return shown;
  }
};

// A label of a control that can't be used (the continue button with nothing to continue) need not read.
bool InInactiveControl(const Node& node) {
  for (const Node* n = &node; n; n = n->Parent())
    if (const auto* s = n->Get<engine::Selectable>(); s && s->Enabled() && !s->IsInteractable()) return true;
  return false;
}

// One line for every text under `screen` that reads below its threshold, and for every text smaller than
// the smallest size the window keeps readable.
std::vector<std::string> Unreadable(const engine::Runtime& runtime, const Node& screen) {
  Walk walk;
  if (const Node* scene = runtime.SceneRoot()) walk.Visit(*scene);
  walk.Visit(runtime.KeptRoot());
  std::vector<std::string> found;
  for (const engine::sdl::DrawnBox& box : testing_support::DrawnBoxes(runtime, screen)) {
    // Pictures are checked where they carry a state (the board's marks, the notes tool); the logotype is art.
    if (!box.text || InInactiveControl(*box.node) || box.node->PathFromRoot() == "Home/Subtitle") continue;
    std::size_t before = 0;
    bool seen = false;
    for (const auto& ink : walk.inks)
      if (ink.node == box.node) before = ink.fillsBefore, seen = true;
    if (!seen) continue;
    // The middle of its ink, on the canvas (y up).
    const engine::Vec2 at{(box.x + box.w / 2.0f) / kWindowScale,
                          runtime.CanvasSize().y - (box.y + box.h / 2.0f) / kWindowScale};
    if (!engine::Rect{{0, 0}, runtime.CanvasSize()}.Contains(at)) continue;  // scrolled out of the window
    const Color under = walk.Under(at, before);
    Color ink;
    double needed = kLarge;
    const auto* label = box.node->Get<engine::Label>();
    if (box.text && label) {
      ink = label->color;
      if (!LargeText(*label)) needed = kBodyText;
      if (label->fontSize < theme::kSmallestTextSize)
        found.push_back(box.node->PathFromRoot() + " is smaller than the smallest text the window keeps readable");
    } else {
      continue;
    }
    if (ink.a < 0.05f) continue;
    const double ratio = Contrast(Over(ink, under), under);
    if (ratio + 1e-6 < needed) {
      std::ostringstream line;
      line << box.node->PathFromRoot() << ": " << Describe(Over(ink, under)) << " on " << Describe(under) << " is "
           << std::round(ratio * 100) / 100 << ":1, below " << needed << ":1";
      found.push_back(line.str());
    }
  }
  return found;
}

class ColoursRead : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    Config::path->clear();
    GameSettings::isMenu = false;
    h = std::make_unique<GameHarness>();
    h->Step(2);
    fit_screens::WinFirstLevels();
    if (GetParam()) Assists::Set(Assist::DarkTheme, true);
    h->Step();
    h->Tap("Tutorial/Skip");
    h->Wait(0.6);
  }
  void TearDown() override { h.reset(); }

  void Check(const std::vector<fit_screens::Screen>& screens) {
    for (const fit_screens::Screen& screen : screens) {
      SCOPED_TRACE(screen.name);
      screen.reach(*h);
      const Node& root = *screen.root ? h->Get(screen.root) : *h->runtime().SceneRoot();
      ASSERT_TRUE(root.ActiveInTree());
      for (const std::string& line : Unreadable(h->runtime(), root)) ADD_FAILURE() << line;
    }
  }

  // A cell's fill as shown: its image times its tint, with its selection frame's fill over it when shown.
  Color CellFill(int i) {
    const Node& cell = h->Get("Board/Cell" + std::to_string(i));
    const auto& image = *cell.Get<engine::Image>();
    Color shown = Over(Color(image.color) * TintOf(cell, image), Color{0, 0, 0, 1});
    const Node& frame = h->Get("Board/Cell" + std::to_string(i) + "/Frame");
    if (frame.ActiveInTree()) shown = Over(frame.Get<engine::Image>()->color, shown);
    return shown;
  }
  Color ImageColour(const std::string& path) {
    const Node& n = h->Get(path);
    const auto& image = *n.Get<engine::Image>();
    return Color(image.color) * TintOf(n, image);
  }

  std::unique_ptr<GameHarness> h;
};

TEST_P(ColoursRead, EveryTextOfTheMenuReadsOnItsFill) { Check(fit_screens::MenuScreens()); }

TEST_P(ColoursRead, EveryTextOfTheGameReadsOnItsFill) { Check(fit_screens::GameScreens()); }

// Cell 40 selected (row 4, column 4, block 4): cell 36 shares its row, cell 0 nothing. Notes sit in a highlighted
// cell and in a plain one, so the walk sees them on both.
TEST_P(ColoursRead, TheBoardsLinesAndMarksStandOutAndTheSelectionMost) {
  h->Script("play EASY 3\n");
  h->Wait(0.6);
  SudokuGrid& grid = h->Component<SudokuGrid>("Board");
  ASSERT_TRUE(grid.Ready());
  auto emptyIn = [&](std::initializer_list<int> cells) {
    for (int i : cells)
      if (h->Component<GridSquare>("Board/Cell" + std::to_string(i)).GetSquareNumber() == 0) return i;
    return -1;
  };
  h->Tap("Tools/Notes");
  for (int cell : {emptyIn({36, 37, 38, 39, 41, 42, 43, 44}), emptyIn({0, 1, 2, 9, 10, 11, 18, 19, 20})}) {
    if (cell < 0) continue;
    h->Tap("Board/Cell" + std::to_string(cell));
    for (int d = 1; d <= 9; ++d) h->Tap("Numbers/Number" + std::to_string(d));
  }
  h->Tap("Tools/Notes");
  h->Tap("Board/Cell40");
  h->Wait(0.3);  // the cells' tints fade in
  const Color plain = CellFill(0);
  const Color lit = CellFill(36);
  const Color selected = CellFill(40);
  const Color outline = h->Get("Board/Cell40/Frame").Get<engine::Image>()->outlineColor;
  struct Pair {
    const char* what;
    Color a, b;
    double needed;
  };
  const Pair pairs[] = {
      {"the thin lines against a cell", ImageColour("Board/Block0"), plain, kLarge},
      {"the block lines against a cell", ImageColour("Board"), plain, kLarge},
      {"the highlight against a plain cell", lit, plain, kLarge},
      {"the selection frame against the highlight", outline, lit, kLarge},
      {"the selection frame against a plain cell", outline, plain, kLarge},
      {"the selected cell against its highlighted row", selected, lit, kLarge},
  };
  for (const Pair& p : pairs)
    EXPECT_GE(Contrast(p.a, p.b), p.needed) << p.what << ": " << Describe(p.a) << " and " << Describe(p.b);
  // The strongest mark: the selection stands out from the highlight more than the highlight from a plain cell.
  EXPECT_GT(Contrast(outline, lit), Contrast(lit, plain));
  EXPECT_GT(Contrast(selected, lit), 0.9 * Contrast(lit, plain));

  for (const std::string& line : Unreadable(h->runtime(), *h->runtime().SceneRoot())) ADD_FAILURE() << line;

  // Notes mode on reads at a glance: its button's fill changes, not only its picture.
  const Color off = ImageColour("Tools/Notes");
  h->Tap("Tools/Notes");
  h->Wait(0.3);
  const Color on = ImageColour("Tools/Notes");
  EXPECT_GE(Contrast(on, off), kLarge) << "notes on " << Describe(on) << ", off " << Describe(off);
  h->Tap("Tools/Notes");

  // The magic eye tints the cells of the selected digit (it stays on until the scene is left); the selected cell
  // looks as it did.
  h->Tap("Powers/MagicEye");
  h->Wait(0.3);
  EXPECT_EQ(Describe(CellFill(40)), Describe(selected)) << "the magic eye leaves the selected cell as it was";
}

INSTANTIATE_TEST_SUITE_P(Looks, ColoursRead, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Dark" : "Light"; });

}  // namespace

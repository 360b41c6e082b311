// The two layouts of the scenes: the canvas each window shape gets, the main paths in every shape with every
// control reachable and clear of the others, and a switch of shape in the middle of a game.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "Harness.h"
#include "board/NoteButton.h"
#include "common/Palette.h"
#include "engine/Focus.h"
#include "engine/PageView.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "engine/WideLayout.h"
#include "profile/Assists.h"
#include "scenes/Theme.h"

namespace {

using engine::CanvasShape;
using engine::Rect;
using testing_support::GameHarness;
using testing_support::HarnessOptions;

struct WindowCase {
  const char* name;
  int width, height;
  CanvasShape shape;
  float canvasWidth;
  friend void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }
};

constexpr WindowCase kWindows[] = {
    {"Default", 405, 720, CanvasShape::Tall, 1080},
    {"Square", 720, 720, CanvasShape::Tall, 1080},
    {"TallAndWide", 900, 1000, CanvasShape::Tall, 1080},
    {"Laptop", 1280, 720, CanvasShape::Wide, 3413},
    {"Maximised", 1600, 1000, CanvasShape::Wide, 3072},
    // Barely wider than tall: the narrowest wide canvas, letterboxed above and below.
    {"NearlySquare", 1000, 960, CanvasShape::Wide, theme::kWideCanvasMinWidth},
};

std::string Named(const ::testing::TestParamInfo<WindowCase>& info) { return info.param.name; }

bool Overlap(const Rect& a, const Rect& b) {
  const float w = std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x);
  const float h = std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y);
  return w > 0.5f && h > 0.5f;
}

bool Holds(const engine::Node& outer, const engine::Node* inner) {
  for (; inner; inner = inner->Parent())
    if (inner == &outer) return true;
  return false;
}

// Every control a tap can reach on the canvas is clear of every other one and of the advert strip.
void ExpectControlsClear(const engine::Runtime& runtime, const std::string& screen) {
  std::vector<engine::Selectable*> all;
  if (runtime.SceneRoot()) runtime.SceneRoot()->CollectInTree(all);
  runtime.KeptRoot().CollectInTree(all);
  // Those a tap can reach (a scrolled list's rows past the edge are not).
  const Rect canvas{{0, 0}, runtime.CanvasSize()};
  std::vector<const engine::Selectable*> reached;
  for (const engine::Selectable* c : all)
    if (c->Live() && c->IsInteractable() && runtime.ControlAt(c->node().WorldRect().Center()) == c &&
        canvas.Contains(c->node().WorldRect().Center()))
      reached.push_back(c);
  ASSERT_FALSE(reached.empty()) << screen;
  const engine::Node* banner = runtime.KeptRoot().Find("Banner");
  for (std::size_t i = 0; i < reached.size(); ++i) {
    const engine::Node& a = reached[i]->node();
    const Rect at = a.WorldRect();
    EXPECT_TRUE(canvas.Contains(at.min) && canvas.Contains(at.max))
        << screen << ": " << a.PathFromRoot() << " is off the canvas";
    if (banner && banner->ActiveInTree() && !Holds(*banner, &a)) {
      EXPECT_FALSE(Overlap(at, banner->WorldRect())) << screen << ": the advert strip covers " << a.PathFromRoot();
    }
    for (std::size_t j = i + 1; j < reached.size(); ++j) {
      const engine::Node& b = reached[j]->node();
      if (Holds(a, &b) || Holds(b, &a)) continue;
      EXPECT_FALSE(Overlap(at, b.WorldRect()))
          << screen << ": " << a.PathFromRoot() << " runs into " << b.PathFromRoot();
    }
  }
}

class EveryWindow : public ::testing::TestWithParam<WindowCase> {};

TEST_P(EveryWindow, GetsTheCanvasOfItsShape) {
  const WindowCase& c = GetParam();
  GameHarness h(HarnessOptions::NoScene());
  h.runtime().FitWindow(c.width, c.height);
  EXPECT_EQ(h.runtime().Shape(), c.shape);
  EXPECT_FLOAT_EQ(h.runtime().CanvasSize().x, c.canvasWidth);
  EXPECT_FLOAT_EQ(h.runtime().CanvasSize().y, 1920);
}

// The tutorial, home, the settings and the tutorial's second page, the quit popup, the level list, a level with a
// few entries, pause and resume, and the game's settings: each reached by taps (a tap on a hidden or covered
// control fails), every control clear of the others.
TEST_P(EveryWindow, PlaysTheMainPathsWithEveryControlClear) {
  const WindowCase& c = GetParam();
  HarnessOptions options;
  options.houseAdverts = engine::AdFill::Fill;
  GameHarness h(options);
  h.runtime().FitWindow(c.width, c.height);
  h.Step(2);
  ExpectControlsClear(h.runtime(), "tutorial");
  h.Tap("Tutorial/Skip");
  h.Wait(3);  // the advert strip comes
  ExpectControlsClear(h.runtime(), "home");
  h.Tap("Home/Top/Settings");
  h.Wait(0.6);
  ExpectControlsClear(h.runtime(), "settings");
  h.Tap("Settings/More/Tutorial");
  h.Wait(0.6);
  h.Tap("SettingsTutorial/Next");
  h.Wait(0.6);
  ExpectControlsClear(h.runtime(), "tutorial's second page");
  h.Tap("SettingsTutorial/Play");
  h.Wait(0.6);
  h.Key("escape");
  h.Wait(0.6);
  ASSERT_TRUE(h.Visible("QuitPopup"));
  ExpectControlsClear(h.runtime(), "quit popup");
  h.Tap("QuitPopup/Card/Resume");
  h.Wait(0.6);

  h.Tap("Home/PlayButton");
  h.Wait(0.6);
  ExpectControlsClear(h.runtime(), "level list");
  h.Tap("Levels/Panels/EASY/Level1");
  h.Wait(3);
  ASSERT_TRUE(h.Visible("Board"));
  ASSERT_TRUE(h.Visible("Banner"));
  ExpectControlsClear(h.runtime(), "board");
  const SudokuBoardData& board = h.Component<SudokuGrid>("Board").data;
  int entered = 0;
  for (int i = 0; i < 81 && entered < 3; ++i) {
    if (board.unsolved_data[i] != 0) continue;
    h.Tap(game_test::CellPath(i));
    h.Tap(game_test::NumberPath(board.solved_data[i]));
    EXPECT_EQ(h.Text(game_test::CellPath(i) + "/Number"), std::to_string(board.solved_data[i])) << i;
    ++entered;
  }
  h.Tap("Info/Pause");
  ExpectControlsClear(h.runtime(), "pause");
  h.Tap("PauseScreen/Card/Resume");
  EXPECT_FALSE(h.Visible("PauseScreen"));
  h.Tap("Top/Settings");
  h.Wait(0.6);
  ExpectControlsClear(h.runtime(), "game settings");
  h.Tap("Settings/Close");
  h.Wait(0.6);
  EXPECT_FALSE(h.Visible("Settings"));
  EXPECT_EQ(h.runtime().Shape(), c.shape) << "the shape holds through the scene loads";
}

INSTANTIATE_TEST_SUITE_P(Windows, EveryWindow, ::testing::ValuesIn(kWindows), Named);

class ShapeSwitch : public game_test::GameTest {
 protected:
  engine::Runtime& runtime() { return h.runtime(); }
  Rect At(const std::string& path) { return h.Get(path).WorldRect(); }
};

// The same nodes rearranged: the selected cell, the notes mode, the ring and an open popup stay as they were,
// taps land where the controls now are, and the tall layout comes back exactly.
TEST_F(ShapeSwitch, KeepsSelectionNotesModeFocusRingAndAnOpenPopup) {
  Open(game_test::LevelFile());
  const Rect tallBoard = At("Board"), tallPad = At("Numbers/Number5"), tallTools = At("Tools/Notes");
  h.Tap(game_test::CellPath(40));
  h.Tap("Tools/Notes");
  h.Key("tab");
  const engine::Selectable* ringed = runtime().Focus().Ringed();
  ASSERT_NE(ringed, nullptr);

  runtime().FitWindow(1280, 720);
  h.Step();
  ASSERT_EQ(runtime().Shape(), CanvasShape::Wide);
  EXPECT_EQ(SudokuGrid::selectedGridSquare.get(), &Cell(40));
  EXPECT_TRUE(h.Component<NoteButton>("Tools/Notes").active_);
  EXPECT_EQ(runtime().Focus().Ringed(), ringed);
  // The board fills the height on the left, the pad stands beside it.
  EXPECT_GT(At("Board").Height(), 0.85f * 1920);
  EXPECT_LT(At("Board").max.x, At("Numbers/Number1").min.x);
  EXPECT_LT(At("Board").max.x, At("Tools/Eraser").min.x);
  h.Tap(game_test::NumberPath(5));
  EXPECT_EQ(h.Text(game_test::CellPath(40) + "/Notes/Note5"), "5") << "a note, in the selected cell";

  h.Tap("Info/Pause");
  runtime().FitWindow(405, 720);
  h.Step();
  ASSERT_EQ(runtime().Shape(), CanvasShape::Tall);
  EXPECT_TRUE(h.Visible("PauseScreen"));
  h.Tap("PauseScreen/Card/Resume");
  EXPECT_EQ(SudokuGrid::selectedGridSquare.get(), &Cell(40));
  EXPECT_TRUE(h.Component<NoteButton>("Tools/Notes").active_);
  for (auto [path, tall] : {std::pair{"Board", tallBoard}, {"Numbers/Number5", tallPad}, {"Tools/Notes", tallTools}}) {
    EXPECT_EQ(At(path).min, tall.min) << path;
    EXPECT_EQ(At(path).max, tall.max) << path;
  }
}

// A node hidden while the shape changes (a notice, the advert strip between adverts) shows where the new shape
// puts it.
TEST_F(ShapeSwitch, AHiddenNodeShowsInTheLayoutOfTheShapeNow) {
  Open(game_test::LevelFile());
  ASSERT_FALSE(h.Visible("NoZindles"));
  runtime().FitWindow(1600, 1000);
  h.Step();
  h.Get("NoZindles").SetActive(true);
  h.Step();
  EXPECT_GT(At("NoZindles").min.x, At("Board").max.x) << "in the column, beside the board";
  h.Get("NoZindles").SetActive(false);
  runtime().FitWindow(405, 720);
  h.Get("NoZindles").SetActive(true);
  h.Step();
  EXPECT_FLOAT_EQ(At("NoZindles").Center().x, 540);
}

// The can't-save strip, kept across scenes over the advert strip: at the foot of the column beside the board on
// the game screen, in the middle at the tall canvas's width on the menus, along the whole foot in the tall layout.
TEST_F(ShapeSwitch, TheCantSaveStripStandsClearOfTheBoard) {
  Open(game_test::LevelFile());
  runtime().FitWindow(1280, 720);
  h.Step();
  h.Get("SaveNotice/Notice").SetActive(true);
  h.Step();
  ASSERT_TRUE(h.Visible("SaveNotice/Notice"));
  const Rect strip = At("SaveNotice/Notice");
  EXPECT_GT(strip.min.x, At("Board").max.x) << "beside the board, not over its frame";
  EXPECT_LT(strip.max.x, runtime().CanvasSize().x);
  for (int digit = 1; digit <= 9; ++digit) EXPECT_FALSE(Overlap(strip, At(game_test::NumberPath(digit)))) << digit;
  EXPECT_NEAR(strip.min.y, At("Board").min.y, 1) << "over the advert strip's foot, level with the board's";

  runtime().FitWindow(405, 720);
  h.Step();
  EXPECT_EQ(At("SaveNotice/Notice").min, (engine::Vec2{0, 0}));
  EXPECT_FLOAT_EQ(At("SaveNotice/Notice").max.x, 1080);

  runtime().FitWindow(1280, 720);
  ASSERT_EQ(h.Script("tap Top/Back\nwait 0.5\n"), engine::ScriptRunner::kHeld);
  ASSERT_TRUE(h.Visible("Home/PlayButton"));
  const Rect onMenu = At("SaveNotice/Notice");
  EXPECT_FLOAT_EQ(onMenu.Center().x, runtime().CanvasSize().x / 2);
  EXPECT_FLOAT_EQ(onMenu.Width(), 1080);
  EXPECT_FLOAT_EQ(onMenu.min.y, 0);
}

// The bars beside the canvas are the screens' background, in the light look and in the dark one.
TEST(Letterbox, TakesTheBackgroundOfTheLookShown) {
  GameHarness h;
  h.Step();
  EXPECT_EQ(h.runtime().LetterboxColor(), theme::kBackground);
  Assists::Set(Assist::DarkTheme, true);
  h.Step();
  EXPECT_EQ(h.runtime().LetterboxColor(), palette::Shade(theme::kBackground, palette::Use::Fill));
  EXPECT_NE(h.runtime().LetterboxColor(), theme::kBackground);
  const engine::Color background = h.Get("Background").Get<engine::Image>()->color;
  EXPECT_EQ(h.runtime().LetterboxColor(), background);
  Assists::Set(Assist::DarkTheme, false);
  EXPECT_EQ(h.runtime().LetterboxColor(), theme::kBackground);
}

// A drag under way when the window changes shape goes on from where the pointer is: the page view moves with
// the pointer as before, and a drag past half a page still turns it.
TEST(DragAcrossTheSwitch, GoesOnFromWhereThePointerIs) {
  GameHarness h;
  h.Step(2);
  auto& view = h.Component<engine::PageView>("Tutorial/Pages/GamePlay/View");
  engine::Runtime& runtime = h.runtime();
  const engine::Vec2 start = h.Get("Tutorial/Pages/GamePlay/View").WorldRect().Center();
  double t = 0;
  runtime.PointerDown(start, t);
  for (int i = 1; i <= 10; ++i) {
    runtime.PointerMove(start + engine::Vec2{-30.0f * i, 0}, t += 0.05);
    h.Step();
  }
  runtime.FitWindow(1280, 720);
  h.Step();
  // The same point of the view is under the pointer: where the press was on the tall canvas, moved with it.
  const engine::Vec2 moved = h.Get("Tutorial/Pages/GamePlay/View").WorldRect().Center() - engine::Vec2{300, 0};
  for (int i = 1; i <= 10; ++i) {
    runtime.PointerMove(moved + engine::Vec2{-30.0f * i, 0}, t += 0.05);
    h.Step();
  }
  runtime.PointerUp(moved + engine::Vec2{-300, 0}, t += 0.5);
  h.Wait(1);
  EXPECT_EQ(view.CurrentPage(), 1) << "a drag of 600 units, more than half a page";
}

}  // namespace

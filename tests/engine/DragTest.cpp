// The pointer: a press that moves becomes a drag and taps nothing; the page view follows drags and snaps.
#include <gtest/gtest.h>

#include "Harness.h"
#include "engine/PageView.h"
#include "engine/Ui.h"

using testing_support::GameHarness;

namespace {

// Drives a page view through the runtime's pointer calls and through script lines, then checks
// where it comes to rest. Build loads the scene, Press sends a timed press, moves and release and
// steps one frame so that the view sees them, and Settle lets the snap run out before offsets are
// compared. Page n rests at -n * kWidth, so page 1 is at -600. The current page changes on
// release, ahead of the animation that brings the offset there.
constexpr float kWidth = 600;

// A view of `pages` pages over a button, in the middle of the canvas, and a button outside it.
class DragTest : public ::testing::Test {
 public:
  // Loads the scene and runs one frame before a test looks at it. The button and the view don't
  // overlap, so a press aimed at one can't land on the other.
  void Build(int pages) {
    rt().RegisterScene("Test", [this, pages](engine::Node& root) {
      engine::Node& button = root.AddChild("Button");
      button.Place({0, -700}, {300, 200});
      button.Add<engine::Image>();
      button.Add<engine::Button>().onClick.AddListener([this] { ++taps; });
      engine::Node& viewNode = root.AddChild("View");
      viewNode.Place({0, 200}, {kWidth, 800});
      viewNode.Add<engine::Image>().color = engine::kClear;
      view = &viewNode.Add<engine::PageView>();
      engine::Node& dots = root.AddChild("Dots");
      for (int i = 0; i < pages; ++i) {
        engine::Node& page = viewNode.AddChild("Page" + std::to_string(i));
        page.Add<engine::Image>();
        engine::Node& dot = dots.AddChild("Dot" + std::to_string(i));
        view->indicators.push_back(&dot.Add<engine::Image>());
      }
      view->startingPage = 1;
    });
    rt().LoadSceneNow("Test");
    h.Step();
  }
  engine::Runtime& rt() { return h.runtime(); }
  engine::Vec2 ViewCentre() { return h.Get("View").WorldRect().Center(); }
  engine::Vec2 ButtonCentre() { return h.Get("Button").WorldRect().Center(); }
  // A press at `from` moved by `by` in `moves` equal steps `secondsPerMove` apart, then released.
  engine::TapResult Press(engine::Vec2 from, engine::Vec2 by, int moves, double secondsPerMove) {
    // The whole gesture is sent between two frames, so its speed rests on these stamps: 120 units
    // in 4 moves of 0.02 is 1500 a second.
    double t = rt().GameTime();
    rt().PointerDown(from, t);
    for (int i = 1; i <= moves; ++i)
      rt().PointerMove(from + by * (static_cast<float>(i) / moves), t + i * secondsPerMove);
    engine::TapResult r = rt().PointerUp(from + by, t + moves * secondsPerMove);
    h.Step();  // the pointer's events reach the view in the next frame
    return r;
  }
  void Settle() { h.Wait(1); }
  // Tells a selected dot by its colour alone; `dot` must be below the page count given to Build,
  // as the index is unchecked.
  bool Selected(int dot) { return view->indicators[dot]->color == view->selectedColor; }

  GameHarness h{testing_support::HarnessOptions::Bare()};
  engine::PageView* view = nullptr;
  int taps = 0;
};

TEST_F(DragTest, APressThatMovesIsADragAndNotATap) {
  Build(3);
  struct Case {
    engine::Vec2 by;
    bool taps;
  };
  // Straddles the drag distance: 2 short of it still taps, 4 past it doesn't, whether sideways or
  // upright.
  const Case cases[] = {{{0, 0}, true},
                        {{engine::Runtime::kDragDistance - 2, 0}, true},
                        {{0, engine::Runtime::kDragDistance + 4}, false},
                        {{-120, 40}, false}};
  for (const Case& c : cases) {
    taps = 0;
    engine::TapResult r = Press(ButtonCentre(), c.by, 4, 0.05);
    EXPECT_EQ(r.delivered, c.taps) << c.by.x << "," << c.by.y;
    EXPECT_EQ(taps, c.taps ? 1 : 0) << c.by.x << "," << c.by.y;
    EXPECT_FALSE(rt().PointerPressed());
  }
}

TEST_F(DragTest, StartsOnItsStartingPageWithItsIndicatorSelected) {
  Build(3);
  EXPECT_EQ(view->CurrentPage(), 1);
  EXPECT_FLOAT_EQ(view->Offset(), -kWidth);
  EXPECT_FALSE(Selected(0));
  EXPECT_TRUE(Selected(1));
  EXPECT_FALSE(Selected(2));
  EXPECT_FLOAT_EQ(h.Get("View/Page2").layout.position.x, kWidth);
}

TEST_F(DragTest, MovingToAPageIsClampedAndTheIndexChangesAtOnce) {
  Build(3);
  // With three pages the indices run from 0 to 2, so 7 becomes 2 and, further down, -3 becomes 0.
  view->GoToPage(7);
  EXPECT_EQ(view->CurrentPage(), 2);
  EXPECT_TRUE(Selected(2));
  EXPECT_FALSE(Selected(1));
  h.Step();
  EXPECT_GT(view->Offset(), -2 * kWidth) << "the move is animated";
  Settle();
  EXPECT_FLOAT_EQ(view->Offset(), -2 * kWidth);
  view->NextPage();
  EXPECT_EQ(view->CurrentPage(), 2);
  view->GoToPage(-3);
  EXPECT_EQ(view->CurrentPage(), 0);
  // No frame has run since the move to page 0 was asked for, so Init has to drop that pending move
  // too.
  view->Init();
  EXPECT_EQ(view->CurrentPage(), 1);
  EXPECT_FLOAT_EQ(view->Offset(), -kWidth) << "re-initialising jumps without animation";
  EXPECT_TRUE(Selected(1));
  EXPECT_FALSE(Selected(0));
}

TEST_F(DragTest, ReleaseSnapsToTheNearestPageAndAFastSwipeToTheNeighbour) {
  struct Case {
    const char* what;
    float dx;
    int moves;
    double secondsPerMove;
    int page;
  };
  // Each row starts at offset -600, with the halfway marks at -900 and -300. A slow -240 ends at
  // -840 and returns, while a slow -360 ends at -960 and goes on to page 2. A flick of -120 in
  // 0.08 seconds changes the page though it gets no further than -720.
  const Case cases[] = {
      {"slow, less than half a page left", -0.4f * kWidth, 30, 0.05, 1},
      {"slow, more than half a page left", -0.6f * kWidth, 30, 0.05, 2},
      {"slow, more than half a page right", 0.6f * kWidth, 30, 0.05, 0},
      {"fast, a short flick left", -0.2f * kWidth, 4, 0.02, 2},
      {"fast, a short flick right", 0.2f * kWidth, 4, 0.02, 0},
      {"fast, a long flick goes one page only", -0.9f * kWidth, 4, 0.02, 2},
  };
  Build(3);
  for (const Case& c : cases) {
    view->Init();
    taps = 0;
    engine::TapResult r = Press(ViewCentre(), {c.dx, 0}, c.moves, c.secondsPerMove);
    EXPECT_FALSE(r.delivered) << c.what;
    EXPECT_EQ(view->CurrentPage(), c.page) << c.what;
    Settle();
    EXPECT_FLOAT_EQ(view->Offset(), -c.page * kWidth) << c.what;
    EXPECT_TRUE(Selected(c.page)) << c.what;
  }
}

TEST_F(DragTest, DraggingMovesThePagesWithThePointer) {
  Build(3);
  const engine::Vec2 from = ViewCentre();
  rt().PointerDown(from, 0);
  rt().PointerMove(from + engine::Vec2{-100, 0}, 0.5);
  // The offset follows the whole distance from the press, not the last step, and ignores the 30 of
  // vertical movement: -600 - 150 = -750.
  rt().PointerMove(from + engine::Vec2{-150, 30}, 1.0);
  h.Step();
  EXPECT_TRUE(rt().Dragging());
  EXPECT_FLOAT_EQ(view->Offset(), -kWidth - 150);
  EXPECT_EQ(view->CurrentPage(), 1) << "the page changes on release";
  rt().PointerUp(from + engine::Vec2{-150, 30}, 2.0);
  h.Step();
  EXPECT_EQ(view->CurrentPage(), 1);
}

TEST_F(DragTest, SwipesPastTheEndsStayOnTheEndPages) {
  Build(2);
  view->startingPage = 0;
  view->Init();
  // 100 units in 0.06 seconds is quick enough to change the page, as the next press shows, so it
  // is the end of the row that holds this one at 0.
  Press(ViewCentre(), {100, 0}, 3, 0.02);
  EXPECT_EQ(view->CurrentPage(), 0);
  Press(ViewCentre(), {-100, 0}, 3, 0.02);
  EXPECT_EQ(view->CurrentPage(), 1);
  Settle();
  Press(ViewCentre(), {-100, 0}, 3, 0.02);
  EXPECT_EQ(view->CurrentPage(), 1);
}

TEST_F(DragTest, ScriptSwipeAndDrag) {
  Build(3);
  std::string out;
  EXPECT_EQ(h.Script("swipe View left\nwait 1\n", &out), engine::ScriptRunner::kHeld) << out;
  EXPECT_EQ(view->CurrentPage(), 2);
  // The path names a page inside the view, and the swipe still reaches the view around it.
  EXPECT_EQ(h.Script("swipe View/Page2 right\n", &out), engine::ScriptRunner::kHeld) << out;
  EXPECT_EQ(view->CurrentPage(), 1);
  EXPECT_EQ(h.Script("wait 1\ndrag View -200 0\n", &out), engine::ScriptRunner::kHeld) << out;
  EXPECT_EQ(view->CurrentPage(), 1) << "a slow drag of a third of a page snaps back";
  EXPECT_EQ(h.Script("drag View 400 0\n", &out), engine::ScriptRunner::kHeld) << out;
  EXPECT_EQ(view->CurrentPage(), 0);
  EXPECT_EQ(h.Script("drag Button 0 80\n", &out), engine::ScriptRunner::kHeld) << out;
  EXPECT_EQ(taps, 0);

  struct Bad {
    const char* line;
    engine::ScriptRunner::Outcome outcome;
    const char* says;
  };
  // A drag whose numbers are missing or unreadable is a script error; the swipes fail on their
  // direction or their target instead.
  const Bad bad[] = {
      {"swipe View up", engine::ScriptRunner::kFailed, "left or right"},
      {"swipe Button left", engine::ScriptRunner::kFailed, "takes drags"},
      {"swipe Nowhere left", engine::ScriptRunner::kFailed, "no node"},
      {"drag View ten 0", engine::ScriptRunner::kScriptError, "usage: drag PATH DX DY"},
      {"drag View 10", engine::ScriptRunner::kScriptError, "usage: drag PATH DX DY"},
  };
  for (const Bad& b : bad) {
    // Emptied so that an earlier row's message can't satisfy this row's search.
    out.clear();
    EXPECT_EQ(h.Script(std::string(b.line) + "\n", &out), b.outcome) << b.line;
    EXPECT_NE(out.find(b.says), std::string::npos) << b.line << ": " << out;
  }
}

}  // namespace

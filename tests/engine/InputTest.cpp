// Taps reach the topmost live, interactable control under the point; everything else gets nothing.
#include <gtest/gtest.h>

#include "Harness.h"
#include "engine/Ui.h"

using testing_support::GameHarness;

namespace {

// Sets up overlapping controls and checks which of them a tap reaches, and what a refused tap
// reports. The constructor loads the scene and runs a frame; each button's handler then adds its
// name to `taps`. Tap and TapNode answer at once whether a control was found, but handlers run in
// the next frame, so tests call Step before they read `taps`. In offsets from the canvas centre,
// Back spans -200 to 200 both ways and Front lies over its right half, from 0 to 200 across.
class InputTest : public ::testing::Test {
 public:
  InputTest() {
    rt().RegisterScene("Test", [this](engine::Node& root) {
      back = &AddButton(root, "Back", {0, 0}, {400, 400});
      front = &AddButton(root, "Front", {100, 0}, {200, 200});
      engine::Node& cover = root.AddChild("Cover");
      cover.Place({-150, 0}, {100, 100});
      cover.Add<engine::Image>();  // a plain image blocks what lies beneath
      engine::Node& text = root.AddChild("Caption");
      text.Place({0, -150}, {100, 100});
      text.Add<engine::Label>().text = "labels take no taps";
    });
    rt().LoadSceneNow("Test");
    h.Step();
  }
  engine::Button& AddButton(engine::Node& root, const char* name, engine::Vec2 at, engine::Vec2 size) {
    engine::Node& n = root.AddChild(name);
    n.Place(at, size);
    n.Add<engine::Image>();
    auto& b = n.Add<engine::Button>();
    // Captures the name as a pointer, so callers must pass text that outlives the button, such as
    // a literal.
    b.onClick.AddListener([this, name] { taps.push_back(name); });
    return b;
  }
  engine::Runtime& rt() { return h.runtime(); }
  engine::Vec2 Centre() const { return {540, 960}; }
  GameHarness h{testing_support::HarnessOptions::Bare()};
  engine::Button* back = nullptr;
  engine::Button* front = nullptr;
  std::vector<std::string> taps;
};

TEST_F(InputTest, LaterSiblingOnTopTakesTheTap) {
  // This point lies in both buttons and goes to the later sibling; the next one, at -50, is left
  // of Front's edge and finds Back alone.
  EXPECT_TRUE(rt().Tap(Centre() + engine::Vec2{100, 0}).delivered);
  EXPECT_TRUE(rt().Tap(Centre() + engine::Vec2{-50, 100}).delivered);
  h.Step();
  EXPECT_EQ(taps, (std::vector<std::string>{"Front", "Back"}));
}

// Input between frames reaches game code inside the next frame, where a scene load waits for the frame's end: the
// second handler of a button whose first one asked for another scene still runs on a live button.
TEST_F(InputTest, TapsBetweenFramesReachTheirHandlersInsideTheNextFrame) {
  rt().RegisterScene("Other", [](engine::Node&) {});
  std::vector<bool> inFrame;
  // A Ref reads null once its button is freed, which the raw pointer `front` could not show.
  engine::Ref<engine::Button> button = front;
  front->onClick.AddListener([&] {
    inFrame.push_back(rt().InFrame());
    engine::Scenes::Load("Other");
  });
  front->onClick.AddListener([&] {
    inFrame.push_back(rt().InFrame());
    EXPECT_TRUE(button) << "the button was freed under its own handlers";
  });
  ASSERT_TRUE(rt().Tap(Centre() + engine::Vec2{100, 0}).delivered);
  EXPECT_TRUE(inFrame.empty()) << "a handler ran between frames";
  // The frame runs both handlers and then changes the scene, so `front` and `back` must not be
  // used after it.
  h.Step();
  EXPECT_EQ(inFrame, (std::vector<bool>{true, true}));
  EXPECT_EQ(rt().ActiveSceneName(), "Other");
}

// Two taps that came between frames: the first hides what the second was aimed at, which then gets nothing.
TEST_F(InputTest, AQueuedTapWhoseControlWasCoveredMeanwhileIsDropped) {
  // Back also lies under the second tap's point. A single "Back" in the result shows that the
  // dropped tap was not passed on to what lay beneath.
  back->onClick.AddListener([this] { front->node().SetActive(false); });
  ASSERT_TRUE(rt().Tap(Centre() + engine::Vec2{-50, 100}).delivered);
  ASSERT_TRUE(rt().Tap(Centre() + engine::Vec2{100, 0}).delivered);
  h.Step();
  EXPECT_EQ(taps, (std::vector<std::string>{"Back"}));
}

TEST_F(InputTest, RefusedTapsSayWhy) {
  struct Case {
    const char* path;
    std::function<void(InputTest&)> arrange;
    const char* reason;
  };
  const Case cases[] = {
      {"Front", [](InputTest& t) { t.front->node().SetActive(false); }, "is hidden"},
      {"Front", [](InputTest& t) { t.front->SetInteractable(false); }, "is not interactable"},
      {"Caption", [](InputTest&) {}, "is not a control"},
  };
  for (const Case& c : cases) {
    InputTest& self = *this;
    c.arrange(self);
    // TapNode aims at a node instead of a point, so a refusal can name what was wrong with that
    // node. The path lookup still finds Front while it is hidden.
    engine::TapResult r = rt().TapNode(*rt().FindPath(c.path));
    EXPECT_FALSE(r.delivered) << c.path;
    EXPECT_NE(r.reason.find(c.reason), std::string::npos) << r.reason;
    // Undoes the row's change, so that the next row starts with Front shown and interactable.
    front->node().SetActive(true);
    front->SetInteractable(true);
  }
  EXPECT_TRUE(taps.empty());
}

TEST_F(InputTest, CoveredControlIsRefusedAndTheCoverGetsNothing) {
  rt().FindPath("Cover")->layout.position = {100, 0};  // over Front
  // At 300 wide around x 100 the cover spans -50 to 250 and hides all of Front. It was added after
  // Front, so it is already on top.
  rt().FindPath("Cover")->layout.size = {300, 300};
  engine::TapResult r = rt().TapNode(*rt().FindPath("Front"));
  EXPECT_FALSE(r.delivered);
  EXPECT_NE(r.reason.find("covered by 'Cover'"), std::string::npos) << r.reason;
  EXPECT_TRUE(taps.empty());
}

TEST_F(InputTest, KeysAreDownForExactlyOneFrame) {
  rt().PressKey("escape");
  // The key press waits for the next frame, just as taps do, so nothing is down yet.
  EXPECT_FALSE(engine::Input::BackKeyDown());
  h.Step();
  EXPECT_TRUE(engine::Input::BackKeyDown());
  h.Step();
  EXPECT_FALSE(engine::Input::BackKeyDown());
}

// Which control a tap reaches when nodes overlap, reach outside their parent, are scaled, hidden or kept.
struct TapTarget {
  const char* name;
  std::function<void(InputTest&)> arrange;
  engine::Vec2 offset;  // from the canvas centre
  const char* taken;    // the control that takes the tap
};
// GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes.
void PrintTo(const TapTarget& c, std::ostream* os) { *os << c.name; }

class TapTargetTest : public InputTest, public ::testing::WithParamInterface<TapTarget> {};

TEST_P(TapTargetTest, TopmostLiveTargetTakesTheTap) {
  GetParam().arrange(*this);
  // Gives the arrangement a frame of its own before the tap is aimed.
  h.Step();
  engine::TapResult r = rt().Tap(Centre() + GetParam().offset);
  h.Step();
  EXPECT_TRUE(r.delivered) << r.reason;
  EXPECT_EQ(taps, (std::vector<std::string>{GetParam().taken}));
}

// Lays the cover over Front as its topmost sibling. Left like this it would block the tap, so the
// rows that use it show that hiding it or disabling its image is what lets the tap through.
void CoverFront(InputTest& t) {
  engine::Node& cover = *t.rt().FindPath("Cover");
  cover.layout.position = {100, 0};
  cover.layout.size = {300, 300};
  cover.SetAsLastSibling();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TapTargetTest,
    ::testing::Values(TapTarget{"ChildOutsideItsParent",
                                [](InputTest& t) {
                                  // The knob's centre is 100 + 250 = 350 from the canvas centre,
                                  // well past Front's edge at 200, so a parent's bounds must not
                                  // cut off its children.
                                  t.AddButton(t.front->node(), "Knob", {250, 0}, {50, 50});
                                },
                                {350, 0},
                                "Knob"},
                      TapTarget{"ChildOfAScaledParent",
                                [](InputTest& t) {
                                  t.AddButton(t.front->node(), "Knob", {60, 0}, {40, 40});
                                  // Scaling moves the knob to 100 + 60 * 2 = 220 and widens it to
                                  // span 180 to 260. Unscaled it would end at 180 and the tap
                                  // would miss it.
                                  t.front->node().layout.scale = {2, 2};
                                },
                                {220, 0},
                                "Knob"},
                      TapTarget{"ImageInsideAControlTapsTheControl",
                                [](InputTest& t) { t.front->node().AddChild("Icon").Add<engine::Image>(); },
                                {100, 0},
                                "Front"},
                      TapTarget{"HiddenCoverLetsTapsThrough",
                                [](InputTest& t) {
                                  CoverFront(t);
                                  t.rt().FindPath("Cover")->SetActive(false);
                                },
                                {100, 0},
                                "Front"},
                      TapTarget{"DisabledImageLetsTapsThrough",
                                [](InputTest& t) {
                                  CoverFront(t);
                                  // The node itself stays active here; only its image stops
                                  // blocking.
                                  t.rt().FindPath("Cover")->Get<engine::Image>()->SetEnabled(false);
                                },
                                {100, 0},
                                "Front"},
                      TapTarget{
                          "KeptNodeLiesOverTheScene",
                          [](InputTest& t) {
                            engine::Button& overlay = t.AddButton(*t.rt().SceneRoot(), "Overlay", {100, 0}, {50, 50});
                            // Index 0 puts the overlay beneath every other sibling, so only being
                            // kept across loads can bring it over Front.
                            overlay.node().SetSiblingIndex(0);
                            t.rt().KeepAcrossLoads(overlay.node());
                          },
                          {100, 0},
                          "Overlay"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

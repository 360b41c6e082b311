// The tutorials: the tab named "GamePlay" selected first, the next step through the first tab's pages and the
// tabs, the next and play buttons of both variants, swipes and drags of the page view.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Harness.h"
#include "engine/Focus.h"
#include "engine/PageView.h"
#include "flow/GameSettings.h"
#include "levels/Config.h"
#include "shell/TabGropTutorial.h"

namespace {

// Which tutorial a case drives, and how it is opened from a fresh start.
struct Variant {
  const char* screen;
  bool firstRun;
};

class TutorialTest : public ::testing::TestWithParam<Variant> {
 protected:
  void SetUp() override {
    Config::path->clear();
    GameSettings::isMenu = false;
    h = std::make_unique<testing_support::GameHarness>();
    h->Step(2);
    if (!GetParam().firstRun) {
      h->Tap("Tutorial/Skip");
      h->Tap("Home/Top/Settings");
      h->Tap("Settings/More/Tutorial");
      h->Step();
    }
  }
  void TearDown() override { h.reset(); }

  std::string P(const std::string& path) const { return std::string(GetParam().screen) + "/" + path; }
  std::string SelectedTab() {
    TabButtonTutorial* tab = h->Component<TabGropTutorial>(P("Tabs")).selectedTab;
    return tab ? tab->node().Name() : "(none)";
  }
  engine::PageView& View() { return h->Component<engine::PageView>(P("Pages/GamePlay/View")); }
  bool DotSelected(int i) {
    engine::PageView& view = View();
    return h->Component<engine::Image>(P("Pages/GamePlay/Dots/Dot" + std::to_string(i))).color == view.selectedColor;
  }
  void Next() { h->Tap(P("Next")); }
  // Only the selected tab's page is shown.
  void ExpectPageOf(const std::string& tab) {
    for (const char* name : {"GamePlay", "PowerUps", "Coins", "Levels", "Keys"})
      EXPECT_EQ(h->Visible(P(std::string("Pages/") + name)), tab == name) << name;
  }

  std::unique_ptr<testing_support::GameHarness> h;
};

TEST_P(TutorialTest, OpensOnGamePlayAtItsFirstPage) {
  EXPECT_TRUE(h->Visible(GetParam().screen));
  EXPECT_EQ(SelectedTab(), "GamePlay");
  ExpectPageOf("GamePlay");
  EXPECT_EQ(View().CurrentPage(), 0);
  EXPECT_TRUE(DotSelected(0));
  EXPECT_FALSE(DotSelected(1));
  EXPECT_TRUE(h->Visible(P("Next")));
  if (GetParam().firstRun) {
    EXPECT_FALSE(h->Visible(P("Play")));
  }
}

TEST_P(TutorialTest, NextWalksTheFirstTabsPagesThenTheTabs) {
  struct Step {
    int page;
    const char* tab;
  };
  const Step steps[] = {{1, "GamePlay"}, {2, "GamePlay"}, {3, "GamePlay"}, {3, "PowerUps"},
                        {3, "Coins"},    {3, "Levels"},   {3, "Keys"},     {3, "Keys"}};
  int press = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE("press " + std::to_string(++press));
    if (h->Visible(P("Next"))) Next();
    EXPECT_EQ(View().CurrentPage(), step.page);
    EXPECT_TRUE(DotSelected(step.page));
    EXPECT_EQ(SelectedTab(), step.tab);
    ExpectPageOf(step.tab);
  }
  EXPECT_FALSE(h->Visible(P("Next"))) << "the last tab has no next step";
}

TEST_P(TutorialTest, TheLastTabSwapsNextForPlayOnlyInTheFirstRunTutorial) {
  // The settings tutorial leaves its play button as the scene set it: hidden here, it stays hidden.
  if (!GetParam().firstRun) h->Get(P("Play")).SetActive(false);
  h->Tap(P("Tabs/Keys"));
  EXPECT_FALSE(h->Visible(P("Next")));
  EXPECT_EQ(h->Visible(P("Play")), GetParam().firstRun);
  h->Tap(P("Tabs/Coins"));
  EXPECT_TRUE(h->Visible(P("Next")));
  EXPECT_FALSE(h->Visible(P("Play")));
}

// Walking the tutorial with the keyboard alone: when next gives way on the last tab, the ring goes to the button
// in its place, not back to the first control of the screen.
TEST_P(TutorialTest, TheRingPassesFromTheLastNextToPlay) {
  engine::KeyFocus& focus = h->runtime().Focus();
  auto ringed = [&] { return focus.Ringed() ? focus.Ringed()->node().PathFromRoot() : std::string(); };
  h->Key("shift+tab");
  ASSERT_EQ(ringed(), P("Next"));
  for (int i = 0; i < 12 && h->Visible(P("Next")); ++i) h->Key("return");
  ASSERT_FALSE(h->Visible(P("Next")));
  EXPECT_EQ(ringed(), P("Play"));
  h->Key("return");
  EXPECT_FALSE(h->Visible(GetParam().screen));
}

// Left and Right page the view and leave the ring on next, so Enter goes on from the page they showed; Up and
// Down still move the ring.
TEST_P(TutorialTest, LeftAndRightPageTheViewAndTheRingStaysForEnter) {
  engine::KeyFocus& focus = h->runtime().Focus();
  auto ringed = [&] { return focus.Ringed() ? focus.Ringed()->node().PathFromRoot() : std::string(); };
  h->Key("shift+tab");
  ASSERT_EQ(ringed(), P("Next"));
  struct Press {
    const char* key;
    int page;
  };
  for (const Press& p : {Press{"right", 1}, Press{"right", 2}, Press{"left", 1}, Press{"left", 0}, Press{"left", 0},
                         Press{"right", 1}, Press{"right", 2}}) {
    SCOPED_TRACE(p.key);
    h->Key(p.key);
    EXPECT_EQ(View().CurrentPage(), p.page);
    EXPECT_TRUE(DotSelected(p.page));
    EXPECT_EQ(ringed(), P("Next"));
  }
  h->Key("return");
  EXPECT_EQ(View().CurrentPage(), 3);
  h->Key("up");
  EXPECT_NE(ringed(), P("Next"));
  // On another tab the view is hidden and the arrows move the ring again.
  h->Tap(P("Tabs/Coins"));
  h->Key("shift+tab");
  const std::string before = ringed();
  h->Key("left");
  EXPECT_NE(ringed(), before);
  EXPECT_EQ(View().CurrentPage(), 3);
}

// A click on a dot shows its page; the wheel turns a page a notch, and a touchpad's fractions add up.
TEST_P(TutorialTest, TheDotsAndTheWheelPageTheView) {
  h->Tap(P("Pages/GamePlay/Dots/Dot2"));
  EXPECT_EQ(View().CurrentPage(), 2);
  EXPECT_TRUE(DotSelected(2));
  const std::string view = P("Pages/GamePlay/View");
  struct Turn {
    const char* steps;
    int page;
  };
  for (const Turn& t : {Turn{"-1", 3}, Turn{"-1", 3}, Turn{"2", 1}, Turn{"0.5", 1}, Turn{"0.5", 0}}) {
    SCOPED_TRACE(t.steps);
    std::string out;
    ASSERT_EQ(h->Script("wheel " + view + " " + t.steps + "\n", &out), engine::ScriptRunner::kHeld) << out;
    EXPECT_EQ(View().CurrentPage(), t.page);
  }
  h->Tap(P("Pages/GamePlay/Dots/Dot3"));
  Next();
  EXPECT_EQ(SelectedTab(), "PowerUps") << "next goes on from the page the dot showed";
}

TEST_P(TutorialTest, TheHighlightSlidesToTheSelectedTabInAFifthOfASecond) {
  engine::Node& highlight = h->Get(P("Tabs/Highlight"));
  const engine::Vec2 target = h->Get(P("Tabs/Coins")).layout.position;
  h->Tap(P("Tabs/Coins"));
  h->Wait(0.1);
  EXPECT_NE(highlight.layout.position, target);
  h->Wait(0.15);
  EXPECT_EQ(highlight.layout.position, target);
}

TEST_P(TutorialTest, ASwipeChangesThePageNextContinuesFrom) {
  const std::string view = P("Pages/GamePlay/View");
  std::string out;
  ASSERT_EQ(h->Script("swipe " + view + " left\nwait 0.5\nswipe " + view + " left\nwait 0.5\n", &out),
            engine::ScriptRunner::kHeld)
      << out;
  EXPECT_EQ(View().CurrentPage(), 2);
  EXPECT_TRUE(DotSelected(2));
  Next();
  EXPECT_EQ(View().CurrentPage(), 3);
  ASSERT_EQ(h->Script("wait 0.5\nswipe " + view + " right\nwait 0.5\n", &out), engine::ScriptRunner::kHeld) << out;
  EXPECT_EQ(View().CurrentPage(), 2);
  Next();
  Next();
  EXPECT_EQ(SelectedTab(), "PowerUps");
}

TEST_P(TutorialTest, ADragIsNotATap) {
  std::string out;
  // A press on the next button that wanders off it is a drag: no next step.
  ASSERT_EQ(h->Script("drag " + P("Next") + " 0 60\n", &out), engine::ScriptRunner::kHeld) << out;
  EXPECT_EQ(View().CurrentPage(), 0);
  // A slow drag of a third of a page over the pages snaps back; more than half goes on.
  ASSERT_EQ(h->Script("drag " + P("Pages/GamePlay/View/Page0") + " -300 0\n", &out), engine::ScriptRunner::kHeld)
      << out;
  EXPECT_EQ(View().CurrentPage(), 0);
  ASSERT_EQ(h->Script("drag " + P("Pages/GamePlay/View") + " -600 0\nwait 0.5\n", &out), engine::ScriptRunner::kHeld)
      << out;
  EXPECT_EQ(View().CurrentPage(), 1);
  EXPECT_EQ(SelectedTab(), "GamePlay");
}

TEST_P(TutorialTest, AViewOfFewerThanFourPagesNeverLeavesTheFirstTab) {
  engine::Node& content = View().node();
  content.Child(3)->Destroy();
  content.Child(2)->Destroy();
  h->Step();
  ASSERT_EQ(View().PageCount(), 2);
  for (int i = 0; i < 5; ++i) Next();
  EXPECT_EQ(View().CurrentPage(), 1);
  EXPECT_EQ(SelectedTab(), "GamePlay");
}

INSTANTIATE_TEST_SUITE_P(Variants, TutorialTest,
                         ::testing::Values(Variant{"Tutorial", true}, Variant{"SettingsTutorial", false}),
                         [](const auto& info) { return std::string(info.param.firstRun ? "FirstRun" : "Settings"); });

// Opening from the settings selects the first tab and puts the view back on its first page.
TEST(SettingsTutorial, OpeningAgainStartsOverOnTheFirstTabAndPage) {
  Config::path->clear();
  GameSettings::isMenu = false;
  testing_support::GameHarness h;
  h.Step(2);
  h.Tap("Tutorial/Skip");
  h.Tap("Home/Top/Settings");
  h.Tap("Settings/More/Tutorial");
  h.Step();
  h.Tap("SettingsTutorial/Next");
  h.Tap("SettingsTutorial/Tabs/Coins");
  h.Tap("SettingsTutorial/Close");
  h.Tap("Settings/More/Tutorial");
  EXPECT_EQ(h.Component<TabGropTutorial>("SettingsTutorial/Tabs").selectedTab->node().Name(), "GamePlay");
  EXPECT_TRUE(h.Visible("SettingsTutorial/Pages/GamePlay"));
  EXPECT_FALSE(h.Visible("SettingsTutorial/Pages/Coins"));
  EXPECT_EQ(h.Component<engine::PageView>("SettingsTutorial/Pages/GamePlay/View").CurrentPage(), 0);
}

}  // namespace

// The level list: the difficulty tabs, the level buttons' four looks from their files, the best time, starting a level.
#include <algorithm>
#include <cmath>
#include <string>

#include "MenuFixture.h"
#include "engine/Focus.h"
#include "engine/Log.h"
#include "engine/Script.h"
#include "engine/Storage.h"
#include "engine/Ui.h"
#include "levels/LevelData.h"
#include "levels/LockedLevel.h"
#include "levels/TabButton.h"
#include "levels/TabGroup.h"
#include "scenes/Theme.h"

namespace menu_tests {
namespace {

// Writes level files into the game's library, opens the level list by tapping through the menu,
// and checks that the tabs, buttons, marks and best time agree with those files. A path built from
// a difficulty and a level number ties each file's expectations to its button. The list takes in
// file contents when a tab is filled, so a test writes its files first and then opens the list,
// taps a tab or rebuilds the menu. The later tests follow taps onward, into the game scene for an
// open level and into the shake for a locked one.
std::string LevelPath(const std::string& mode, int n) { return "Levels/Panels/" + mode + "/Level" + std::to_string(n); }

class LevelList : public MenuTest {
 protected:
  engine::Button& Button(const std::string& mode, int n) { return h->Component<engine::Button>(LevelPath(mode, n)); }
  // An absent tab group and a group with nothing selected both give "", so a test expecting a tab
  // name fails on the comparison instead of dereferencing null.
  std::string SelectedTab() const {
    const TabGroup* group = TabGroup::Instance;
    return group && group->selectedTab ? group->selectedTab->node().Name() : "";
  }
};

TEST_F(LevelList, FirstStartSelectsEasyWithTheShippedLocksAndNoMarks) {
  OpenLevels();
  EXPECT_EQ(SelectedTab(), "EASY");
  EXPECT_TRUE(h->Visible("Levels/Panels/EASY"));
  for (const char* other : {"MEDIUM", "HARD", "EXPERT"})
    EXPECT_FALSE(h->Visible(std::string("Levels/Panels/") + other));
  EXPECT_EQ(h->Text("Levels/BestTime"), "Best Time: ");

  // Checking the count first ties the loop below to the whole panel: levels 1 to 75 are then all
  // the children there are.
  EXPECT_EQ(h->Get("Levels/Panels/EASY").ChildCount(), 75u);
  for (int n = 1; n <= 75; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    // Of the shipped EASY files only level 1 is open, so the expected value flips from true to
    // false after the first pass.
    EXPECT_EQ(Button("EASY", n).IsInteractable(), n == 1);
    EXPECT_EQ(h->Text(LevelPath("EASY", n) + "/Number"), std::to_string(n));
    EXPECT_EQ(h->Text(LevelPath("EASY", n) + "/Time"), "");
    EXPECT_FALSE(h->Visible(LevelPath("EASY", n) + "/Check"));
    EXPECT_FALSE(h->Visible(LevelPath("EASY", n) + "/Pause"));
  }
}

// One level file and the look its button must have. `time` here is the label expected on the
// button, whereas `file.time` is the text written to the file; the two differ for a paused level,
// whose stored time is not displayed.
struct LookCase {
  const char* name;
  LevelFile file;
  bool tappable;
  bool check;
  bool pause;
  const char* time;
  bool lock;
};

// LevelList already derives from the GoogleTest base class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second copy of that base.
class LevelLook : public LevelList, public ::testing::WithParamInterface<LookCase> {};

TEST_P(LevelLook, ButtonShowsWhatItsLevelFileSays) {
  const LookCase& c = GetParam();
  // Level 4 of MEDIUM is written before its tab is tapped, so the tap fills the button from this
  // file.
  WriteLevel(EGameMode::MEDIUM, c.file);
  OpenLevels();
  h->Tap("Levels/Tabs/MEDIUM");
  EXPECT_EQ(SelectedTab(), "MEDIUM");
  ASSERT_TRUE(h->Visible("Levels/Panels/MEDIUM"));
  EXPECT_FALSE(h->Visible("Levels/Panels/EASY"));

  const std::string path = LevelPath("MEDIUM", c.file.level);
  EXPECT_EQ(Button("MEDIUM", c.file.level).IsInteractable(), c.tappable);
  EXPECT_EQ(h->Visible(path + "/Check"), c.check);
  EXPECT_EQ(h->Visible(path + "/Pause"), c.pause);
  EXPECT_EQ(h->Text(path + "/Time"), c.time);
  EXPECT_EQ(h->Visible(path + "/Lock"), c.lock);
  const auto& face = h->Component<engine::Image>(path);
  const auto& number = h->Component<engine::Label>(path + "/Number");
  const auto& level = h->Component<LevelData>(path);
  // In these names "selected" goes with a button that can be tapped, not with a chosen level: an
  // open level has levelSelected and a locked one levelDeselected.
  EXPECT_EQ(face.color, c.tappable ? level.levelSelected : level.levelDeselected);
  // A tappable button's labels are white; a locked one's greyed.
  EXPECT_EQ(number.color == engine::kWhite, c.tappable);
  // A won level's mark covers its face in a colour of its own, under the labels.
  if (c.check) {
    const engine::Node& check = h->Get(path + "/Check");
    EXPECT_NE(check.Get<engine::Image>()->color, level.levelSelected);
    EXPECT_EQ(check.layout.size, face.node().layout.size);
    EXPECT_LT(check.SiblingIndex(), number.node().SiblingIndex());
  }
}

// The file values are level, lock, pause, complete, time and errors, and a lock of 1 means open.
// Only exactly 1 sets a flag, so 2, 7 and -1 give the plain locked look. The label drops
// fractions: 83.7 becomes 83 seconds, which is 1 minute 23, "00:01:23". An empty time removes the
// line from the file, which is a different case from a line holding the unreadable "soon".
INSTANTIATE_TEST_SUITE_P(
    FourLooks, LevelLook,
    ::testing::Values(LookCase{"Locked", {4, 0, 0, 0, "0", 0}, false, false, false, "", true},
                      LookCase{"Unlocked", {4, 1, 0, 0, "0", 0}, true, false, false, "", false},
                      LookCase{"Paused", {4, 1, 1, 0, "35.5", 0}, true, false, true, "", false},
                      LookCase{"Complete", {4, 1, 0, 1, "83.7", 0}, true, true, false, "00:01:23", false},
                      LookCase{"CompleteWithoutTime", {4, 1, 0, 1, "", 0}, true, true, false, "00:00:-1", false},
                      LookCase{
                          "CompleteWithUnreadableTime", {4, 1, 0, 1, "soon", 0}, true, true, false, "00:00:00", false},
                      LookCase{"FlagsOtherThanOne", {4, 2, 7, -1, "12", 0}, false, false, false, "", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelList, BestTimeIsTheFastestCompleteLevelOfTheTab) {
  WriteLevel(EGameMode::HARD, {1, 1, 0, 1, "100", 0});
  WriteLevel(EGameMode::HARD, {2, 1, 0, 1, "83.7", 2});
  // Level 3 has the smallest time, 20, but is only paused. If unfinished levels counted, the label
  // would read 20 seconds instead of the 83.7 of level 2.
  WriteLevel(EGameMode::HARD, {3, 1, 1, 0, "20", 0});
  OpenLevels();
  EXPECT_EQ(h->Text("Levels/BestTime"), "Best Time: ");
  h->Tap("Levels/Tabs/HARD");
  EXPECT_EQ(h->Text("Levels/BestTime"), "Best Time: 00:01:23");
  // EASY has no complete level, so going there must also clear the time left from HARD.
  h->Tap("Levels/Tabs/EASY");
  EXPECT_EQ(h->Text("Levels/BestTime"), "Best Time: ");
}

TEST_F(LevelList, AMissingLevelFileShowsLockedAndIsNamedOnceInTheLog) {
  const std::string gone = Config::LevelPath(EGameMode::HARD, 5);
  WriteLevel(EGameMode::HARD, {6, 1, 0, 1, "42", 0});
  ASSERT_TRUE(engine::Files::Delete(gone));
  OpenLevels();
  // Clearing after the list is open leaves only the messages logged from the tap on HARD onwards
  // to be counted below.
  engine::Log::Clear();
  h->Tap("Levels/Tabs/HARD");
  EXPECT_FALSE(Button("HARD", 5).IsInteractable());
  EXPECT_FALSE(h->Visible(LevelPath("HARD", 5) + "/Check"));
  EXPECT_EQ(h->Text("Levels/BestTime"), "Best Time: 00:00:42") << "the other files still count";
  int lines = 0;
  // Each error entry that names the deleted file adds 1, so the total catches both a silent
  // failure and a message repeated for the same file.
  for (const auto& entry : engine::Log::Recent())
    lines += entry.level == engine::LogLevel::Error && entry.text.find(gone) != std::string::npos;
  EXPECT_EQ(lines, 1);
}

TEST_F(LevelList, SelectingTheSelectedTabAgainReadsTheFilesAnew) {
  OpenLevels();
  ASSERT_FALSE(Button("EASY", 3).IsInteractable());
  WriteLevel(EGameMode::EASY, {3, 1, 0, 1, "61", 0});
  h->Tap("Levels/Tabs/EASY");
  EXPECT_TRUE(Button("EASY", 3).IsInteractable());
  EXPECT_TRUE(h->Visible(LevelPath("EASY", 3) + "/Check"));
  EXPECT_EQ(h->Component<engine::Label>(LevelPath("EASY", 3) + "/Number").color, engine::kWhite);
  EXPECT_EQ(Button("EASY", 1).onClick.Count(), 1u) << "fills replace the click handler";
}

TEST_F(LevelList, TappingAnUnlockedLevelStartsItAndALockedOneDoesNothing) {
  OpenLevels();
  EXPECT_FALSE(h->TryTap(LevelPath("EASY", 2)).delivered);
  EXPECT_EQ(engine::Scenes::ActiveName(), scenes::kMainMenu);

  h->Tap(LevelPath("EASY", 1));
  EXPECT_EQ(engine::Scenes::ActiveName(), scenes::kGameScene);
  // Starting a level leaves its file path in Config::path and its difficulty in GameSettings, so
  // both are checked along with the scene.
  EXPECT_EQ(Config::path, Config::LevelPath(EGameMode::EASY, 1));
  EXPECT_EQ(GameSettings::Instance->GetGameMode(), "EASY");
}

// A tap on a locked level lands on its lock: the button shakes sideways, dies away back into its place in the
// grid, and nothing opens.
TEST_F(LevelList, TappingALockedLevelShakesItInPlaceAndOpensNothing) {
  OpenLevels();
  engine::Node& level = h->Get(LevelPath("EASY", 2));
  const engine::Vec2 rest = level.layout.position;
  const engine::Vec2 centre = level.WorldRect().Center();
  ASSERT_TRUE(h->Visible(LevelPath("EASY", 2) + "/Lock"));

  const engine::TapResult tap = h->runtime().Tap(centre);
  EXPECT_EQ(tap.control, h->Find(LevelPath("EASY", 2) + "/Lock")->Get<LockedLevel>());
  float widest = 0;
  for (int frame = 0; frame < 20; ++frame) {
    h->Step();
    EXPECT_EQ(level.layout.position.y, rest.y);
    widest = std::max(widest, std::abs(level.layout.position.x - rest.x));
  }
  EXPECT_GT(widest, 8.f) << "the button shakes";
  EXPECT_LE(widest, LockedLevel::kShakeDistance);
  h->Wait(1);
  EXPECT_EQ(level.layout.position, rest) << "and comes back to its place";
  EXPECT_EQ(engine::Scenes::ActiveName(), scenes::kMainMenu);
  EXPECT_TRUE(Config::path->empty());

  // A shake cut short by another tab leaves the button in its place when the tab comes back.
  h->runtime().Tap(centre);
  h->Step(3);
  h->Tap("Levels/Tabs/MEDIUM");
  h->Tap("Levels/Tabs/EASY");
  h->Step();
  EXPECT_EQ(level.layout.position, rest);

  h->Tap(LevelPath("EASY", 1));
  EXPECT_EQ(engine::Scenes::ActiveName(), scenes::kGameScene) << "an open level takes the tap itself";
}

// The lock and the won look follow the files through a tab switch and through the menu built again.
TEST_F(LevelList, RebuiltListsShowTheLocksAndWonLevelsOfTheFilesNow) {
  OpenLevels();
  // The nodes are looked up by path on each call, so the same checks work after the menu has been
  // rebuilt. Level 2 is won in 95 seconds, which is 1 minute 35, level 3 is open but not won, and
  // level 4 keeps its shipped lock.
  auto expectLooks = [&](const char* when) {
    SCOPED_TRACE(when);
    EXPECT_FALSE(h->Visible(LevelPath("EASY", 2) + "/Lock"));
    EXPECT_TRUE(h->Visible(LevelPath("EASY", 2) + "/Check"));
    EXPECT_EQ(h->Text(LevelPath("EASY", 2) + "/Time"), "00:01:35");
    EXPECT_FALSE(h->Visible(LevelPath("EASY", 3) + "/Lock"));
    EXPECT_FALSE(h->Visible(LevelPath("EASY", 3) + "/Check"));
    EXPECT_TRUE(h->Visible(LevelPath("EASY", 4) + "/Lock"));
  };
  // EASY is already filled at this point, so the new files show only after leaving the tab and
  // returning.
  WriteLevel(EGameMode::EASY, {2, 1, 0, 1, "95", 0});
  WriteLevel(EGameMode::EASY, {3, 1, 0, 0, "0", 0});
  h->Tap("Levels/Tabs/HARD");
  h->Tap("Levels/Tabs/EASY");
  expectLooks("after switching tabs");
  ReloadMenu();
  OpenLevels();
  expectLooks("after coming back to the menu");
}

// The game's own canvases hold the whole list: nothing scrolls and no bar shows. On a screen too short for it (a
// canvas of 1080 x 1280) the list scrolls: the wheel moves it a row a notch between its first row and its last
// under a thin bar, rows that go up out of its room are covered, the arrows bring the ring's row into view, and
// the list opens at its top again.
TEST_F(LevelList, AListTallerThanItsScreenScrollsWithTheWheelUnderAScrollBar) {
  auto wheel = [&](const char* steps) {
    std::string out;
    ASSERT_EQ(h->Script(std::string("wheel Levels/Panels/EASY/Level40 ") + steps + "\n", &out),
              engine::ScriptRunner::kHeld)
        << out;
  };
  auto centre = [&](int n) { return h->Get(LevelPath("EASY", n)).WorldRect().Center(); };
  OpenLevels();
  const float home = centre(1).y;
  wheel("-3");
  EXPECT_EQ(centre(1).y, home);
  EXPECT_FALSE(h->Visible("Levels/ScrollBar"));

  testing_support::HarnessOptions shorter;
  shorter.canvasSize = {1080, 1280};
  h.reset();
  h = std::make_unique<testing_support::GameHarness>(shorter);
  h->Step();
  h->Restart();  // past the first run's tutorial, whose Skip lies above this window
  h->Step();
  for (int n = 1; n <= 75; ++n) WriteLevel(EGameMode::EASY, {n, 1});
  OpenLevels();
  const engine::Rect canvas{{0, 0}, h->runtime().CanvasSize()};
  // What a tap at the level's centre reaches: the level, or what covers it.
  auto reached = [&](int n) {
    const engine::Node* hit = h->runtime().TapTargetAt(centre(n));
    for (; hit; hit = hit->Parent())
      if (hit->Name() == "Level" + std::to_string(n)) return true;
    return false;
  };
  const engine::Node& bar = h->Get("Levels/ScrollBar");
  ASSERT_TRUE(h->Visible("Levels/ScrollBar"));
  const engine::Rect barAtTop = bar.WorldRect();
  const float top = centre(1).y;
  EXPECT_FALSE(canvas.Contains(centre(75))) << "the last row is below the window at first";
  wheel("-1");
  EXPECT_NEAR(centre(1).y - top, 106, 0.5) << "a row a notch";
  EXPECT_LT(bar.WorldRect().max.y, barAtTop.max.y);
  wheel("-100");
  EXPECT_TRUE(reached(75)) << "the last row in view";
  EXPECT_FALSE(reached(7)) << "the second row is covered where it went up out of the list's room";
  EXPECT_NEAR(bar.WorldRect().min.y, h->Get("Levels").WorldRect().min.y + 56, 1)
      << "the thumb at the bottom of its track, above the list's margin";
  const float end = centre(1).y;
  wheel("-1");
  EXPECT_EQ(centre(1).y, end) << "no further than the last row";
  wheel("100");
  EXPECT_EQ(centre(1).y, top);
  EXPECT_NEAR(bar.WorldRect().max.y, barAtTop.max.y, 0.01);

  // The ring walks down the first column; each row it reaches comes into view, the next one's centre with it.
  h->runtime().Focus().FocusOn(Button("EASY", 1));
  for (int row = 1; row < 13; ++row) h->Key("down");
  EXPECT_EQ(h->runtime().Focus().Ringed(), &Button("EASY", 73));
  EXPECT_TRUE(reached(73));

  h->Key("escape");
  OpenLevels();
  EXPECT_EQ(centre(1).y, top) << "opened again at the top";
}

}  // namespace
}  // namespace menu_tests

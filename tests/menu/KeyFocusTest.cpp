// Keyboard play on the menu: Tab and the arrows walk the controls a tap could reach, Enter and Space tap them.
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "engine/Focus.h"
#include "engine/Ui.h"

namespace menu_tests {
namespace {

class KeyFocusTest : public MenuTest {
 protected:
  engine::KeyFocus& Focus() { return h->runtime().Focus(); }
  // The focused control's path, "" for none.
  std::string Focused() {
    const engine::Selectable* s = Focus().Focused();
    return s ? s->node().PathFromRoot() : "";
  }
  std::string Ringed() {
    const engine::Selectable* s = Focus().Ringed();
    return s ? s->node().PathFromRoot() : "";
  }
  std::vector<std::string> Walk(const std::string& key, int presses) {
    std::vector<std::string> seen;
    for (int i = 0; i < presses; ++i) {
      h->Key(key);
      seen.push_back(Ringed());
    }
    return seen;
  }
};

// The home screen in reading order (the continue button without a saved game can't be tapped: passed over),
// round at the end; Shift+Tab goes back; Enter taps the focused control.
TEST_F(KeyFocusTest, TabWalksTheHomeScreenAndEnterOpensTheLevelList) {
  SkipTutorial();
  EXPECT_EQ(Ringed(), "");
  EXPECT_EQ(Walk("tab", 6), (std::vector<std::string>{"Home/Top/Coins", "Home/Top/Language", "Home/Top/Settings",
                                                      "Home/PlayButton", "Home/StatisticsButton", "Home/Top/Coins"}));
  EXPECT_EQ(Walk("shift+tab", 3),
            (std::vector<std::string>{"Home/StatisticsButton", "Home/PlayButton", "Home/Top/Settings"}));
  h->Key("tab");
  h->Key("return");
  EXPECT_TRUE(h->Visible("Levels"));
  EXPECT_FALSE(h->Visible("Home"));
  // The ring comes with the player to the new screen, on its first control.
  EXPECT_EQ(Ringed(), "Levels/Top/Back");
}

// The quit popup takes the focus from the screen under it and gives it back when it closes.
TEST_F(KeyFocusTest, PopupKeepsTheFocusAndGivesItBack) {
  SkipTutorial();
  Walk("tab", 4);  // the play button
  h->Key("escape");
  ASSERT_TRUE(h->Visible("QuitPopup"));
  EXPECT_EQ(Ringed(), "QuitPopup/Card/Resume");
  EXPECT_EQ(Walk("tab", 3),
            (std::vector<std::string>{"QuitPopup/Card/Quit", "QuitPopup/Card/Resume", "QuitPopup/Card/Quit"}));
  EXPECT_EQ(Walk("up", 1), (std::vector<std::string>{"QuitPopup/Card/Resume"}));
  h->Key("space");
  EXPECT_FALSE(h->Visible("QuitPopup"));
  EXPECT_FALSE(h->runtime().QuitRequested());
  EXPECT_EQ(Ringed(), "Home/PlayButton");
}

// The arrows move to the nearest control that way, in the grid to the neighbour, and stop at its edges and
// at locked levels; Enter opens the level.
TEST_F(KeyFocusTest, ArrowsMoveThroughTheLevelGridAndEnterPlays) {
  for (int level = 1; level <= 18; ++level) WriteLevel(EGameMode::EASY, {level, 1});
  OpenLevels();
  ASSERT_EQ(Ringed(), "");
  h->Key("down");  // shows the ring on the first control
  EXPECT_EQ(Ringed(), "Levels/Top/Back");
  // Six levels a row, the EASY tab over the first column.
  EXPECT_EQ(Walk("down", 3),
            (std::vector<std::string>{"Levels/Tabs/EASY", "Levels/Panels/EASY/Level1", "Levels/Panels/EASY/Level7"}));
  EXPECT_EQ(Walk("right", 2), (std::vector<std::string>{"Levels/Panels/EASY/Level8", "Levels/Panels/EASY/Level9"}));
  // The rows below the last open one are locked: their locks take taps, not the focus, which passes them for the
  // entry of the player's own puzzles below the grid.
  EXPECT_EQ(Walk("down", 2), (std::vector<std::string>{"Levels/Panels/EASY/Level15", "Levels/MyPuzzles"}));
  EXPECT_EQ(Walk("up", 1), (std::vector<std::string>{"Levels/Panels/EASY/Level17"}));
  // Nothing lies left of the first column: the back button above it is not there.
  EXPECT_EQ(Walk("left", 5), (std::vector<std::string>{"Levels/Panels/EASY/Level16", "Levels/Panels/EASY/Level15",
                                                       "Levels/Panels/EASY/Level14", "Levels/Panels/EASY/Level13",
                                                       "Levels/Panels/EASY/Level13"}));
  h->Key("return");
  h->Step(3);
  EXPECT_EQ(engine::Scenes::ActiveName(), scenes::kGameScene);
  EXPECT_EQ(Config::path, Config::LevelPath(EGameMode::EASY, 13));
}

// The language screen's column: down walks the languages in order, Enter chooses one.
TEST_F(KeyFocusTest, ArrowsWalkTheLanguagesAndEnterChoosesOne) {
  SkipTutorial();
  h->Tap("Home/Top/Language");
  h->Step();
  h->Key("tab");
  EXPECT_EQ(Ringed(), "Language/Close");
  EXPECT_EQ(Walk("down", 3),
            (std::vector<std::string>{"Language/Buttons/zh-CHS", "Language/Buttons/en", "Language/Buttons/fr"}));
  h->Key("return");
  EXPECT_TRUE(h->Visible("Language/Buttons/fr/Current"));
}

// A press of the pointer hides the ring; Enter and Space then tap nothing, and the next key shows it again.
TEST_F(KeyFocusTest, PointerHidesTheRingAndEnterThenDoesNothing) {
  SkipTutorial();
  Walk("tab", 4);
  ASSERT_EQ(Ringed(), "Home/PlayButton");
  h->runtime().PointerDown({5, 5}, 0);
  h->runtime().PointerCancel();
  EXPECT_EQ(Ringed(), "");
  h->Key("return");
  h->Key("space");
  EXPECT_TRUE(h->Visible("Home"));
  h->Key("tab");
  EXPECT_EQ(Ringed(), "Home/StatisticsButton");
}

// Scripts send the chords by name and check where the ring is; their taps are a finger's and hide it.
TEST_F(KeyFocusTest, ScriptsSendTabChordsAndExpectTheFocus) {
  SkipTutorial();
  std::string out;
  EXPECT_EQ(h->Script("key tab\nexpect-focus Home/Top/Coins\nkey shift+tab\nexpect-focus Home/StatisticsButton\n"
                      "tap Home/Top/Language\nexpect-focus none\n",
                      &out),
            engine::ScriptRunner::kHeld)
      << out;
  EXPECT_EQ(h->Script("key tab\nexpect-focus Home/PlayButton\n", &out), engine::ScriptRunner::kFailed);
  EXPECT_NE(out.find("expected the focus ring on 'Home/PlayButton' but it is on 'Language/Close'"), std::string::npos)
      << out;
}

}  // namespace
}  // namespace menu_tests

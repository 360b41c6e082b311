// The assists' switches on the settings screen of both scenes: their pictures, their own store entries, a
// restart, and the scrolling that brings them into view.
#include "AssistsFixture.h"
#include "engine/Focus.h"
#include "engine/KeyValueStore.h"

namespace assists_test {
namespace {

class EachSwitch : public AssistsTest, public ::testing::WithParamInterface<Assist> {};

TEST_P(EachSwitch, FlipsOnlyItsOwnEntryInEitherSceneAndIsRememberedAcrossARestart) {
  const Assist a = GetParam();
  if (h.Visible("Tutorial")) h.Tap("Tutorial/Skip");
  h.Tap("Home/Top/Settings");
  ScrollToAssists();
  EXPECT_EQ(Picture(a), "close") << "off until the player turns it on";
  h.Tap(RowOf(a));
  EXPECT_EQ(Picture(a), "check");
  EXPECT_TRUE(Assists::On(a));
  EXPECT_EQ(engine::Prefs::GetInt(Assists::Key(a), -1), 1);
  for (Assist other : kAssists) {
    if (other == a) continue;
    EXPECT_FALSE(engine::Prefs::HasKey(Assists::Key(other))) << Assists::Key(other);
  }
  EXPECT_EQ(engine::Prefs::GetString("Sudoku"), Preference::ToXml(Preference::Instance().DataGame))
      << "the profile document keeps its own fields only";

  h.Restart();
  h.Step();
  Open(LevelFile());
  h.Tap("Top/Settings");
  ScrollToAssists();
  EXPECT_EQ(Picture(a), "check") << "the game scene's screen shows what the last start stored";
  EXPECT_TRUE(Assists::On(a));
  h.Tap(RowOf(a));
  EXPECT_EQ(Picture(a), "close");
  EXPECT_EQ(engine::Prefs::GetInt(Assists::Key(a), -1), 0);
}

INSTANTIATE_TEST_SUITE_P(Assists, EachSwitch,
                         ::testing::Values(Assist::DarkTheme, Assist::MarkDigits, Assist::ShowConflicts,
                                           Assist::AutoNotes),
                         [](const auto& info) { return std::string(Assists::Key(info.param)); });

// The screen is taller than the window: rows go under the header as it scrolls, and it opens at the top.
TEST_F(AssistsTest, SettingsScrollUnderTheHeaderAndOpenAtTheTopAgain) {
  Open(LevelFile());
  h.Tap("Top/Settings");
  const float top = h.Get("Settings/Assists").layout.position.y;
  ASSERT_EQ(h.Script("drag Settings/Gameplay 0 200"), engine::ScriptRunner::kHeld);
  EXPECT_NEAR(h.Get("Settings/Assists").layout.position.y, top + 200, 1);
  const engine::TapResult music = h.TryTap("Settings/Sound/Music");
  EXPECT_FALSE(music.delivered);
  EXPECT_NE(music.reason.find("HeaderBar"), std::string::npos) << music.reason;
  EXPECT_TRUE(h.TryTap("Settings/Close").delivered);
  h.Wait(0.3);

  h.Tap("Top/Settings");
  EXPECT_EQ(h.Get("Settings/Assists").layout.position.y, top);
  EXPECT_TRUE(h.TryTap("Settings/Sound/Music").delivered);
}

// Keyboard play: the focus walks every row, scrolling the screen as it goes, and Enter flips a switch.
TEST_F(AssistsTest, TabReachesTheAssistsBelowTheWindowAndShiftTabComesBackToTheTop) {
  Open(LevelFile());
  h.Tap("Top/Settings");
  const std::string last = RowOf(Assist::AutoNotes);
  auto ringed = [&] {
    const engine::Selectable* s = h.runtime().Focus().Ringed();
    return s ? s->node().PathFromRoot() : std::string();
  };
  for (int i = 0; i < 40 && ringed() != last; ++i) h.Key("tab");
  ASSERT_EQ(ringed(), last);
  h.Key("return");
  EXPECT_TRUE(Assists::On(Assist::AutoNotes));
  EXPECT_EQ(Picture(Assist::AutoNotes), "check");

  for (int i = 0; i < 40 && ringed() != "Settings/Sound/Music"; ++i) h.Key("shift+tab");
  EXPECT_EQ(ringed(), "Settings/Sound/Music");
}

}  // namespace
}  // namespace assists_test

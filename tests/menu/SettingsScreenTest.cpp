// The settings screen: switches stored in the profile with their pictures, links, sharing, credits and tutorial.
#include <string>
#include <vector>

#include "Installed.h"
#include "MenuFixture.h"
#include "engine/Clipboard.h"
#include "engine/Platform.h"
#include "engine/Ui.h"
#include "shell/SettingManager.h"

namespace menu_tests {
namespace {

// One switch of the settings screen and the profile field it flips. The row is a path below
// "Settings/", and its part after the slash also becomes the test's name.
struct SwitchCase {
  const char* row;
  // A pointer to member, so the same test body can set the field in the live profile and read it
  // from the stored one.
  int DataGame::*field;
};

class Switch : public MenuTest, public ::testing::WithParamInterface<SwitchCase> {
 protected:
  // Reads the picture from the icon on the switch's knob. For the row "Sound/Music" that is the
  // image at "Settings/Sound/Music/Switch/Knob/Icon".
  std::string Picture() const {
    return h->Component<engine::Image>(std::string("Settings/") + GetParam().row + "/Switch/Knob/Icon").picture;
  }
  // Parses the stored preferences again instead of asking the Preference singleton, so a tap that
  // changed the value in memory without saving it would fail the test.
  int Stored() const { return (*StoredProfile()).*GetParam().field; }
};

TEST_P(Switch, TapFlipsTheStoredValueAndThePicture) {
  Preference& profile = Preference::Instance();
  // Set, save, then build the menu again: the test starts from a known 0 whatever the profile's
  // default is, and the rebuilt screen has to take its picture from that value.
  profile.DataGame.*GetParam().field = 0;
  profile.SaveData();
  ReloadMenu();
  SkipTutorial();
  h->Tap("Home/Top/Settings");
  EXPECT_EQ(Picture(), "close") << "the picture shows the stored value when the screen opens";

  const std::string row = std::string("Settings/") + GetParam().row;
  h->Tap(row);
  EXPECT_EQ(Stored(), 1);
  EXPECT_EQ(Picture(), "check");
  // The second tap proves a flip and not just a switching on: 0 with "close" becomes 1 with
  // "check", then 0 with "close" again.
  h->Tap(row);
  EXPECT_EQ(Stored(), 0);
  EXPECT_EQ(Picture(), "close");
}

// A stored 5 is neither on nor off, and a tap must not turn it into either. The picture is
// compared with the one seen before the tap, so the test doesn't fix which picture such a value
// gets.
TEST_P(Switch, ValueOtherThanZeroOrOneIsLeftAlone) {
  Preference& profile = Preference::Instance();
  profile.DataGame.*GetParam().field = 5;
  profile.SaveData();
  ReloadMenu();
  SkipTutorial();
  h->Tap("Home/Top/Settings");
  const std::string before = Picture();
  h->Tap(std::string("Settings/") + GetParam().row);
  EXPECT_EQ(Stored(), 5);
  EXPECT_EQ(Picture(), before);
}

INSTANTIATE_TEST_SUITE_P(Rows, Switch,
                         ::testing::Values(SwitchCase{"Gameplay/Timer", &DataGame::IsHideTimer},
                                           SwitchCase{"Gameplay/Count", &DataGame::IsCountHideNum},
                                           SwitchCase{"Gameplay/Highlight", &DataGame::IsHighLightArea},
                                           SwitchCase{"Gameplay/Notify", &DataGame::IsNotifyOn},
                                           SwitchCase{"Sound/Music", &DataGame::IsMusic},
                                           SwitchCase{"Sound/Effects", &DataGame::IsSound}),
                         [](const auto& info) {
                           std::string name = info.param.row;
                           // GoogleTest allows no slash in a test name, so "Gameplay/Timer" is cut
                           // to "Timer". The parts after the slash must therefore stay unique
                           // among the rows. A row without a slash would keep its whole name, as
                           // npos + 1 wraps round to 0.
                           return name.substr(name.find('/') + 1);
                         });

struct LinkCase {
  const char* button;
  // A std::string and not a const char* like the button: the privacy address is joined at run
  // time, and a pointer into that temporary would dangle.
  std::string url;
};

class Link : public MenuTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(Link, OpensItsAddress) {
  SkipTutorial();
  h->Tap("Home/Top/Settings");
  h->Tap(std::string("Settings/More/") + GetParam().button);
  // Has to be an ASSERT, which ends the test here: back() on an empty list is undefined.
  ASSERT_FALSE(h->host().openedUrls.empty());
  EXPECT_EQ(h->host().openedUrls.back(), GetParam().url);
  // Gives a notice a frame to come up, so that its absence means something.
  h->Step();
  EXPECT_FALSE(h->Visible("LinkNotice")) << "a link that opens needs no notice";
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, Link,
    ::testing::Values(LinkCase{"Rate", "https://zindles.example/store/apps/details?id=com.zindles.sudoku"},
                      LinkCase{"Facebook", "https://zindles.example/social/facebook"},
                      LinkCase{"Twitter", "https://zindles.example/social/twitter"},
                      LinkCase{"Instagram", "https://zindles.example/social/instagram"},
                      // The statement installed with the game, never a page on the web.
                      LinkCase{"Privacy", std::string("file://") + installed::kBuildData + "/privacy.html"}),
    [](const auto& info) { return std::string(info.param.button); });

// Links the desktop can't open: no opener to start, an opener that gives up (no browser, nothing for files),
// and a privacy statement missing from the installation. Each says so on screen for a moment.
struct UnopenedCase {
  const char* name;
  bool noHandler;
  bool handlerFails;
  bool statementInstalled;
  const char* button;
};

class UnopenedLink : public MenuTest, public ::testing::WithParamInterface<UnopenedCase> {
 protected:
  // Replaces the base SetUp instead of calling it, because the documents directory has to be in
  // the options when the harness is built. The two opener flags are set on the host after the
  // start, before a link is tapped.
  void SetUp() override {
    testing_support::HarnessOptions options;
    // An empty directory stands in for the installed documents, so the privacy statement is not
    // found there.
    if (!GetParam().statementInstalled) options.documentsDir = empty_.path();
    h = std::make_unique<testing_support::GameHarness>(options);
    h->Step();
    h->host().noHandler = GetParam().noHandler;
    h->host().handlerFails = GetParam().handlerFails;
  }
  testing_support::TempDir empty_;
};

TEST_P(UnopenedLink, SaysSoOnScreenForAMoment) {
  SkipTutorial();
  h->Tap("Home/Top/Settings");
  h->Tap(std::string("Settings/More/") + GetParam().button);
  h->Step();
  EXPECT_TRUE(h->Visible("LinkNotice"));
  EXPECT_EQ(h->Text("LinkNotice/Text"), "No browser or viewer can open this link");
  // With the statement missing, the game must not fall back to another address, so the host may
  // not have been asked to open one.
  if (!GetParam().statementInstalled) {
    EXPECT_TRUE(h->host().openedUrls.empty()) << "nothing else is opened instead";
  }
  h->Wait(3.2);
  EXPECT_FALSE(h->Visible("LinkNotice"));
  EXPECT_TRUE(h->Visible("Settings")) << "the settings stay open under the notice";
}

// Each case breaks one thing only. "StatementMissing" leaves both opener flags off, so its notice
// can come only from the missing file.
INSTANTIATE_TEST_SUITE_P(Desktops, UnopenedLink,
                         ::testing::Values(UnopenedCase{"NoOpener", true, false, true, "Privacy"},
                                           UnopenedCase{"OpenerGivesUp", false, true, true, "Facebook"},
                                           UnopenedCase{"StatementMissing", false, false, false, "Privacy"}),
                         [](const auto& info) { return std::string(info.param.name); });

class SettingsScreen : public MenuTest {
 protected:
  void SetUp() override {
    // The base SetUp comes first since it creates the harness that the taps below use. The tests
    // of this fixture then start with the settings open.
    MenuTest::SetUp();
    SkipTutorial();
    h->Tap("Home/Top/Settings");
  }
};

TEST_F(SettingsScreen, ShareCopiesTheShareTextAndSaysSoForAMoment) {
  h->Tap("Settings/More/Share");
  EXPECT_EQ(engine::Clipboard::Service().Text(),
            "Hey!!! Checkout New Sudoku Game \n"
            "PlayStore: https://zindles.example/store/apps/details?id=com.zindles.sudoku\n"
            "AppStore: https://zindles.example/appstore/app/id1700000001");
  EXPECT_TRUE(h->Visible("ShareNotice"));
  h->Wait(3);
  EXPECT_FALSE(h->Visible("ShareNotice"));

  h->Tap("Settings/Close");
  // The settings take a fifth of a second to close, so the home screen's language button is tapped
  // only after that.
  h->Wait(0.3);
  h->Tap("Home/Top/Language");
  h->Tap("Language/Buttons/de");
  h->Tap("Language/Close");
  h->Wait(0.6);
  h->Tap("Home/Top/Settings");
  h->Tap("Settings/More/Share");
  // Only the greeting follows the chosen language; the two store lines stay as they were in
  // English.
  EXPECT_EQ(engine::Clipboard::Service().Text(),
            "Hey! Probier dieses neue Sudoku-Spiel aus\n"
            "PlayStore: https://zindles.example/store/apps/details?id=com.zindles.sudoku\n"
            "AppStore: https://zindles.example/appstore/app/id1700000001");
}

// The wheel scrolls the screen between its top and its end, and the scroll bar's thumb follows from the top of
// its track to the bottom.
TEST_F(SettingsScreen, TheWheelScrollsTheScreenAndTheScrollBarFollows) {
  engine::Node& bar = h->Get("Settings/ScrollBar");
  engine::Node& assists = h->Get("Settings/Assists");
  const float home = assists.layout.position.y;
  ASSERT_TRUE(h->Visible("Settings/ScrollBar"));
  // Y grows upwards here: max.y is the thumb's top edge, and scrolling down raises the content
  // while the thumb sinks.
  const float barTop = bar.WorldRect().max.y;
  const engine::Rect canvas{{0, 0}, h->runtime().CanvasSize()};
  auto inView = [&](const char* path) { return canvas.Contains(h->Get(path).WorldRect().Center()); };
  EXPECT_FALSE(inView("Settings/Assists/AutoNotes")) << "below the window at first";
  // The ASSERT inside leaves only this lambda, not the test, and it compiles because the lambda
  // returns nothing.
  auto wheel = [&](const char* steps) {
    std::string out;
    ASSERT_EQ(h->Script(std::string("wheel Settings/Gameplay ") + steps + "\n", &out), engine::ScriptRunner::kHeld)
        << out;
  };
  wheel("-1");
  const float oneNotch = assists.layout.position.y - home;
  EXPECT_GT(oneNotch, 50);
  EXPECT_LT(bar.WorldRect().max.y, barTop);
  // Far more notches than the screen is long, so this also checks that scrolling stops at the end.
  wheel("-100");
  EXPECT_TRUE(inView("Settings/Assists/AutoNotes")) << "the end is in view";
  // Being inside the canvas doesn't prove that a control can be reached, so a tap has to arrive as
  // well.
  EXPECT_TRUE(h->TryTap("Settings/Assists/AutoNotes").delivered);
  const float end = assists.layout.position.y;
  EXPECT_GT(end, home + oneNotch);
  EXPECT_NEAR(bar.WorldRect().min.y, h->Get("Settings").WorldRect().min.y + 16, 1) << "the thumb at the bottom";
  EXPECT_TRUE(canvas.Contains(bar.WorldRect().Center()));
  wheel("-1");
  EXPECT_EQ(assists.layout.position.y, end) << "no further than the end";
  wheel("100");
  EXPECT_EQ(assists.layout.position.y, home);
  EXPECT_NEAR(bar.WorldRect().max.y, barTop, 0.01);
}

// A malformed line, with a word for the steps or a count of 101, is a script error. A well-formed
// line that can't be carried out, here on a hidden screen, is a failed step.
TEST_F(SettingsScreen, AWheelLineNeedsANumberAndSomethingThatScrolls) {
  std::string out;
  EXPECT_EQ(h->Script("wheel Settings/Gameplay up\n", &out), engine::ScriptRunner::kScriptError);
  EXPECT_NE(out.find("usage: wheel PATH STEPS"), std::string::npos) << out;
  EXPECT_EQ(h->Script("wheel Settings/Gameplay 101\n", &out), engine::ScriptRunner::kScriptError);
  // Emptied so that the message checked below can only come from the next script.
  out.clear();
  EXPECT_EQ(h->Script("wheel Levels 1\n", &out), engine::ScriptRunner::kFailed);
  EXPECT_NE(out.find("wheel refused: 'Levels' is hidden"), std::string::npos) << out;
}

TEST_F(SettingsScreen, ClosingWaitsAFifthOfASecond) {
  h->Tap("Settings/Close");
  EXPECT_TRUE(h->Visible("Settings"));
  // Just past the fifth of a second, while the check before it shows that the screen doesn't
  // vanish at once.
  h->Wait(0.25);
  EXPECT_FALSE(h->Visible("Settings"));
}

TEST_F(SettingsScreen, CreditsOpenOverTheSettingsAndCloseBackToThem) {
  h->Tap("Settings/More/Credits");
  EXPECT_TRUE(h->Visible("Credits"));
  EXPECT_TRUE(h->Visible("Settings"));
  h->Tap("Credits/Card/Close");
  EXPECT_FALSE(h->Visible("Credits"));
  EXPECT_TRUE(h->Visible("Settings"));
}

TEST_F(SettingsScreen, TutorialCloseReturnsToTheSettingsAndPlayToTheScreenBelow) {
  h->Tap("Settings/More/Tutorial");
  EXPECT_TRUE(h->Visible("SettingsTutorial"));
  EXPECT_FALSE(h->Visible("Settings"));
  h->Tap("SettingsTutorial/Close");
  EXPECT_FALSE(h->Visible("SettingsTutorial"));
  EXPECT_TRUE(h->Visible("Settings"));

  // Possible only because closing the tutorial brought the settings back; this second round leaves
  // by Play, which closes both.
  h->Tap("Settings/More/Tutorial");
  h->Tap("SettingsTutorial/Play");
  EXPECT_FALSE(h->Visible("SettingsTutorial"));
  EXPECT_FALSE(h->Visible("Settings"));
  EXPECT_TRUE(h->Visible("Home"));
}

struct CloseCase {
  const char* name;
  const char* open;   // tapped on the settings screen, or null for the settings screen itself
  const char* close;  // tapped to close, or null for the back key
  const char* shown;  // the screen that closes
  // GoogleTest finds this by argument-dependent lookup and prints the case's name; without it, the
  // struct would be shown as raw bytes.
  friend void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }
};

class ClosingSound : public SettingsScreen, public ::testing::WithParamInterface<CloseCase> {};

// Leaving a screen of the settings, by its control or by the back key, clicks once.
TEST_P(ClosingSound, ClicksOnce) {
  const CloseCase& c = GetParam();
  if (c.open) h->Tap(c.open);
  h->Step();
  ASSERT_TRUE(h->Visible(c.shown));
  // Counted after the screen has opened, so the click that opened it is left out. With two clips
  // before and three after, the erase below leaves just the closing one.
  const std::size_t before = h->audio().Clips().size();
  if (c.close)
    h->Tap(c.close);
  else
    h->Key("escape");
  // Long enough for the delayed closing of the settings, and for a second click to show up if
  // there were one.
  h->Wait(0.3);
  EXPECT_FALSE(h->Visible(c.shown));
  std::vector<std::string> played = h->audio().Clips();
  played.erase(played.begin(), played.begin() + static_cast<std::ptrdiff_t>(before));
  // Comparing the whole list catches a missing click, a doubled one and a different sound alike.
  EXPECT_EQ(played, std::vector<std::string>{"Audio/click.wav"});
}

// Each of the three screens is left once by the back key and once by its own control. The settings
// cases open nothing, as the fixture already shows that screen.
INSTANTIATE_TEST_SUITE_P(
    Screens, ClosingSound,
    ::testing::Values(CloseCase{"SettingsByKey", nullptr, nullptr, "Settings"},
                      CloseCase{"SettingsByClose", nullptr, "Settings/Close", "Settings"},
                      CloseCase{"CreditsByKey", "Settings/More/Credits", nullptr, "Credits"},
                      CloseCase{"CreditsByClose", "Settings/More/Credits", "Credits/Card/Close", "Credits"},
                      CloseCase{"TutorialByKey", "Settings/More/Tutorial", nullptr, "SettingsTutorial"},
                      CloseCase{"TutorialByClose", "Settings/More/Tutorial", "SettingsTutorial/Close",
                                "SettingsTutorial"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace menu_tests

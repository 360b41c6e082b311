// The interface language through the real menu: first start, choosing, restarting, screens catching up.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Harness.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "profile/PlayerData.h"
#include "shell/ApplicationLanguage.h"
#include "shell/LanguageEnums.h"
#include "shell/MenuController.h"
#include "shell/UILanguageManager.h"

namespace {

using testing_support::GameHarness;

// Plays through the menu's language choice in a simulated game and checks the result in the stored
// preferences, the loaded texts and the labels on screen. The fixture starts a game of its own for
// each test and leaves it on the home screen; its helpers then tap through choosing, closing and
// restarting, and the tests read labels back by node path. Choose needs the home screen in front
// and leaves the language screen open, so Close has to come before a tap on anything behind it.
// The list below is also the expected order of the buttons.
const std::vector<std::string> kCodes{"zh-CHS", "en", "fr", "de", "ru", "vi"};

class LanguageTest : public ::testing::Test {
 protected:
  // The harness exists by the time this body runs, although h is declared last: default member
  // initializers come first.
  LanguageTest() { Boot(); }

  // One frame brings the first screen up. The tutorial is skipped only if it shows, so the same
  // steps serve a first start and a restart.
  void Boot() {
    h->Step();
    if (h->Visible("Tutorial")) h->Tap("Tutorial/Skip");
  }
  void Restart() {
    h->Restart();
    Boot();
  }
  void Choose(const std::string& code) {
    h->Tap("Home/Top/Language");
    h->Tap("Language/Buttons/" + code);
  }
  void Close() {
    h->Tap("Language/Close");
    // The screen hides about half a second after the tap; 0.6 s outlasts that.
    h->Wait(0.6);
  }
  // The codes of the shown language buttons, and the one whose tick shows.
  std::vector<std::string> ShownButtons(std::string* marked = nullptr) {
    std::vector<std::string> codes;
    // Names are collected in child order, so comparing the result with kCodes checks the order as
    // well as the set.
    for (const auto& child : h->Get("Language/Buttons").Children()) {
      if (!child->ActiveSelf()) continue;
      codes.push_back(child->Name());
      // Appends instead of assigning: ticks on both en and fr would give "enfr", which matches no
      // single code. The caller has to pass an empty string.
      if (marked && child->Find("Current")->ActiveSelf()) *marked += child->Name();
    }
    return codes;
  }

  std::unique_ptr<GameHarness> h = std::make_unique<GameHarness>();
};

TEST_F(LanguageTest, FirstStartStoresEnglishAndShowsEnglishTexts) {
  EXPECT_EQ(engine::Prefs::GetString("PlayerLanguage"), "en");
  EXPECT_EQ(engine::Prefs::GetString("NativeLanguage"), "English");
  EXPECT_EQ(ApplicationLanguage::Text_label_play, "Play");
  EXPECT_EQ(h->Text("Home/PlayButton/Text"), "Play");
  EXPECT_EQ(h->Text("Home/StatisticsButton/Text"), "Statistics");
}

TEST_F(LanguageTest, TheScreenListsEveryLanguageByNativeNameWithTheCurrentOneTicked) {
  h->Tap("Home/Top/Language");
  ASSERT_TRUE(h->Visible("Language"));
  std::string marked;
  EXPECT_EQ(ShownButtons(&marked), kCodes);
  EXPECT_EQ(marked, "en");
  EXPECT_EQ(h->Text("Language/Buttons/fr/Text"), "Français");
  EXPECT_EQ(h->Text("Language/Buttons/zh-CHS/Text"), "简体中文");
  EXPECT_EQ(h->Text("Language/Title"), "Language");
  // The template lies beside the buttons, not among them, so ShownButtons would not notice it
  // showing.
  EXPECT_FALSE(h->Visible("Language/Template"));
}

TEST_F(LanguageTest, ChoosingStoresAtOnceHomeChangesAtCloseOtherScreensWhenTheyOpen) {
  Choose("fr");
  EXPECT_EQ(engine::Prefs::GetString("PlayerLanguage"), "fr");
  EXPECT_EQ(engine::Prefs::GetString("NativeLanguage"), "Français");
  EXPECT_EQ(h->Text("Language/Title"), "Langue");
  std::string marked;
  ShownButtons(&marked);
  EXPECT_EQ(marked, "fr");
  EXPECT_EQ(h->Text("Home/PlayButton/Text"), "Play") << "home labels wait for the screen to close";

  // Tapped directly, since Close() would also wait 0.6 s and hide whether the home labels change
  // at once.
  h->Tap("Language/Close");
  EXPECT_EQ(h->Text("Home/PlayButton/Text"), "Jouer") << "closing refreshes the home labels without waiting";
  EXPECT_EQ(h->Text("Home/ContinueButton/Text"), "Continuer");
  h->Wait(0.6);
  EXPECT_FALSE(h->Visible("Language"));

  // Labels of closed screens can be read too, which is how the old texts are seen here before the
  // screens open.
  EXPECT_EQ(h->Text("Settings/Title"), "Settings") << "a closed screen keeps its texts until it opens";
  EXPECT_EQ(h->Text("Statistics/EASY/Title"), "EASY");
  EXPECT_EQ(h->Text("Levels/Tabs/EASY/Text"), "EASY");

  h->Tap("Home/Top/Settings");
  EXPECT_EQ(h->Text("Settings/Title"), "Paramètres");
  EXPECT_EQ(h->Text("Settings/Gameplay/Notify/Caption"), "Rappels");
  EXPECT_EQ(h->Text("Settings/More/Tutorial/Text"), "Comment jouer");
  h->Tap("Settings/Close");
  // Leaves the settings screen time to go before the next home button is tapped.
  h->Wait(1.0);

  h->Tap("Home/StatisticsButton");
  EXPECT_EQ(h->Text("Statistics/Title"), "Statistiques");
  EXPECT_EQ(h->Text("Statistics/EASY/Title"), "FACILE");
  EXPECT_EQ(h->Text("Statistics/EASY/StartedCaption"), "Parties commencées");
  h->Tap("Statistics/Close");

  h->Tap("Home/PlayButton");
  EXPECT_EQ(h->Text("Levels/Tabs/EASY/Text"), "FACILE");
  EXPECT_EQ(h->Text("Levels/Top/Title"), "Choisir un niveau");
}

TEST_F(LanguageTest, AStoredChoiceIsLoadedAtTheNextStartWithoutChoosing) {
  Choose("ru");
  Close();
  // Nothing is chosen after this point, so the Russian texts, the RU on the home button and the
  // tick all have to come from the stored code.
  Restart();
  EXPECT_EQ(PlayerData::DefaultLanguage, "ru");
  EXPECT_EQ(PlayerData::NativeLanguage, "Русский");
  EXPECT_EQ(ApplicationLanguage::Text_label_play, "Играть");
  EXPECT_EQ(h->Text("Home/PlayButton/Text"), "Играть");
  EXPECT_EQ(h->Text("Home/Top/Language/Text"), "RU");
  h->Tap("Home/Top/Language");
  std::string marked;
  ShownButtons(&marked);
  EXPECT_EQ(marked, "ru");
}

TEST_F(LanguageTest, ReopeningRebuildsTheButtonsWithoutDuplicates) {
  Choose("de");
  Close();
  h->Tap("Home/Top/Language");
  // A frame passes before counting, so that buttons dropped by the rebuild count only if they
  // outlive it.
  h->Step();
  std::string marked;
  EXPECT_EQ(ShownButtons(&marked), kCodes);
  EXPECT_EQ(marked, "de");
  // ShownButtons passes over inactive children. The plain child count and the manager's own list
  // are therefore compared as well: six entries each.
  EXPECT_EQ(h->Get("Language/Buttons").ChildCount(), kCodes.size());
  ASSERT_TRUE(UILanguageManager::Instance);
  EXPECT_EQ(UILanguageManager::Instance->_ListLanguages.size(), kCodes.size());
}

TEST_F(LanguageTest, ReopeningWhileTheCloseWaitsKeepsTheScreenOpen) {
  // The closing screen still covers the home screen; only code can open it again in that half second.
  h->Tap("Home/Top/Language");
  h->Tap("Language/Close");
  // 0.2 s falls inside the half second in which the close is still pending.
  h->Wait(0.2);
  h->Component<MenuController>("Controllers").OpenLanguage();
  // Runs well past the moment at which the first close would have hidden the screen: 0.2 s and 1.0
  // s against half a second.
  h->Wait(1.0);
  EXPECT_TRUE(h->Visible("Language"));
  EXPECT_EQ(ShownButtons(), kCodes);
}

TEST_F(LanguageTest, TheBackKeyOverTheLanguageScreenAsksToQuitAsOnTheHomeScreen) {
  h->Component<MenuController>("Controllers").OpenLanguage();
  h->Wait(1.0);
  h->Key("escape");
  h->Step();
  EXPECT_TRUE(h->Visible("QuitPopup"));
  // Both have to show: the key brings up the quit question and leaves the language screen open
  // beneath it.
  EXPECT_TRUE(h->Visible("Language"));
}

TEST_F(LanguageTest, AStoredCodeWithoutATableGivesEnglishAndKeepsTheEntry) {
  engine::Prefs::SetString("PlayerLanguage", "es");
  // Emptied just before the restart, so the count below covers that start alone.
  engine::Log::Clear();
  Restart();
  EXPECT_EQ(engine::Prefs::GetString("PlayerLanguage"), "es");
  EXPECT_EQ(ApplicationLanguage::Text_label_play, "Play");
  EXPECT_EQ(h->Text("Home/PlayButton/Text"), "Play");
  int errors = 0;
  // The comparison adds 1 for an error and 0 for any other level. A total of exactly one means the
  // unknown code is reported once and nothing else fails.
  for (const engine::LogEntry& entry : engine::Log::Recent()) errors += entry.level == engine::LogLevel::Error;
  EXPECT_EQ(errors, 1);
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "\"es\""));
  h->Tap("Home/Top/Language");
  std::string marked;
  ShownButtons(&marked);
  EXPECT_EQ(marked, "en") << "the language shown is ticked";
}

TEST_F(LanguageTest, TheGameSceneComesUpInTheChosenLanguage) {
  Choose("de");
  Close();
  h->Tap("Home/PlayButton");
  h->Step();
  h->Tap("Levels/Panels/EASY/Level1");
  // The game scene needs some frames to appear. The loop stops as soon as the eraser exists and
  // gives up after ten frames, so a scene that fails to load cannot hang the test.
  for (int i = 0; i < 10 && !h->Find("Tools/Eraser"); ++i) h->Step();
  EXPECT_EQ(h->Text("Tools/Eraser/Caption"), "Leeren");
  EXPECT_EQ(h->Text("Powers/MagicWand/Caption"), "Zauber");
  h->Tap("Info/Pause");
  EXPECT_EQ(h->Text("PauseScreen/Card/Title"), "Pause");
  EXPECT_EQ(h->Text("PauseScreen/Card/Resume/Text"), "Weiter");
  EXPECT_EQ(h->Text("PauseScreen/Card/Menu/Text"), "Hauptmenü");
  EXPECT_EQ(h->Text("Info/Mistakes"), "Fehler: 0/3");
  EXPECT_EQ(h->Text("Top/Difficulty"), "Leicht");
}

// The Keys tab names the keys as the player's keyboard prints them.
TEST_F(LanguageTest, TheKeysTabNamesTheCapsAsTheLanguagesKeyboardsPrintThem) {
  struct Caps {
    const char* code;
    const char* enter;
    const char* space;
    const char* undo;
    const char* back;
  };
  const Caps cases[] = {{"en", "Enter", "Space", "Ctrl+Z", "Esc"},
                        {"fr", "Entr\u00e9e", "Espace", "Ctrl+Z", "\u00c9chap"},
                        {"de", "Enter", "Leertaste", "Strg+Z", "Esc"},
                        {"ru", "Enter", "\u041f\u0440\u043e\u0431\u0435\u043b", "Ctrl+Z", "Esc"}};
  // All four languages run in one game, so the caps also have to follow a change between two other
  // languages, such as fr to de.
  for (const Caps& c : cases) {
    SCOPED_TRACE(c.code);
    Choose(c.code);
    Close();
    h->Tap("Home/Top/Settings");
    h->Tap("Settings/More/Tutorial");
    h->Tap("SettingsTutorial/Tabs/Keys");
    const std::string card = "SettingsTutorial/Pages/Keys/Card/";
    EXPECT_EQ(h->Text(card + "Enter/Cap0/Key"), c.enter);
    EXPECT_EQ(h->Text(card + "Enter/Cap1/Key"), c.space);
    EXPECT_EQ(h->Text(card + "Undo/Cap0/Key"), c.undo);
    EXPECT_EQ(h->Text(card + "Back/Cap0/Key"), c.back);
    // Leaves the tutorial and gives it time to go, because the next round's Choose starts from the
    // home screen.
    h->Tap("SettingsTutorial/Play");
    h->Wait(0.6);
  }
}

TEST(LanguageEnumsTest, CodesMapToIdsAndUnknownCodesToEnglish) {
  using Id = LanguageEnums::LanguageId;
  const struct {
    const char* code;
    Id id;
  } cases[] = {{"zh-CHS", Id::Chinese}, {"en", Id::English},    {"fr", Id::French},  {"de", Id::German},
               {"ru", Id::Russian},     {"vi", Id::Vietnamese}, {"es", Id::English}, {"zh-chs", Id::English},
               {"", Id::English},       {"FR", Id::English}};
  // Codes match exactly, case included: "zh-chs" and "FR" fall back to English although "zh-CHS"
  // and "fr" are known.
  for (const auto& c : cases) EXPECT_EQ(LanguageEnums::GetLanguageId(c.code), c.id) << c.code;
  EXPECT_EQ(LanguageEnums::GetLanguageKey(Id::Vietnamese), "vi");
}

TEST_F(LanguageTest, NotificationTextsFollowTheirCountsAndAnEmptySeriesDrawsNothing) {
  ApplicationLanguage& language = h->Component<ApplicationLanguage>("Systems/Language");
  const std::vector<std::string>& titles = ApplicationLanguage::Text_title_notification;
  ASSERT_GE(titles.size(), 3u);
  for (const std::string& title : titles) EXPECT_FALSE(title.empty());
  const std::string drawn = language.GetRandomTitleNotification();
  // The draw is random, so the test can ask only that the title is one of the list.
  EXPECT_NE(std::find(titles.begin(), titles.end(), drawn), titles.end());

  // The count is read at the next language change, so setting it shows no effect until
  // ChangeLanguage runs. With 0 the title list comes out empty, and the draw has to return an
  // empty string instead of picking an element.
  language.size_title_notification = 0;
  language.ChangeLanguage(LanguageEnums::LanguageId::French);
  EXPECT_TRUE(ApplicationLanguage::Text_title_notification->empty());
  EXPECT_EQ(language.GetRandomTitleNotification(), "");
  // Descriptions do not depend on the title count, so they still have texts to draw from.
  EXPECT_FALSE(language.GetRandomDescriptionNotification().empty());
  EXPECT_EQ(ApplicationLanguage::Text_label_play, "Jouer") << "the switch has loaded the texts when it returns";
}

}  // namespace

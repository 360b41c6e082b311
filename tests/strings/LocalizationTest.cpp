// The localization manager over a small set of tables: synchronous switching, refusals that change nothing,
// and labels that follow the language while they are shown.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>
#include <string_view>

#include "Harness.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"

namespace {

using engine::LocalizationManager;

// Drives the manager through a real runtime. The fixture hands five embedded files to the runtime
// and loads a scene with the manager on one node and a label with its LocalizedText on another.
// The tests then switch languages and read back the label, the listeners and the log. The manager
// and the label are reached through pointers set while the scene is built, so they are usable only
// once it is loaded. The plural and placeholder rules are checked on free functions, without the
// fixture.
constexpr std::string_view kLanguages =
    R"([{"code": "en", "englishName": "English", "nativeName": "English"},
        {"code": "fr", "englishName": "French", "nativeName": "Français"},
        {"code": "xx", "englishName": "Broken", "nativeName": "Broken"}])";
// "Only_english" and "Level" are in no other table here, so asking for them in another language
// must fall back to this one.
constexpr std::string_view kEnglish =
    R"({"Text_label_play": "Play", "Only_english": "Only", "Coins": "{0} coins", "Coins_one": "{0} coin",
        "Level": "Level {0} of {1}"})";
constexpr std::string_view kFrench = R"({"Text_label_play": "Jouer", "Coins": "{0} pièces", "Coins_one": "{0} pièce"})";
// "ru" is not in kLanguages, yet the tests switch to it: a readable table is enough, a place in
// the list is not needed.
constexpr std::string_view kRussian =
    R"({"Coins": "{0} монеты", "Coins_one": "{0} монета", "Coins_few": "{0} монеты", "Coins_many": "{0} монет"})";
// Cut off after the colon, so it cannot be parsed. Its language is in the list, which shows that
// being listed does not make a switch succeed.
constexpr std::string_view kBroken = R"({"Text_label_play": )";

// The size comes from the view, so the literal's closing zero is not part of the file.
engine::EmbeddedFile File(const char* name, std::string_view bytes) {
  return {name, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()};
}

// Members are destroyed in reverse order, so dir_ and files_, declared before runtime_, outlive
// the runtime that is given them.
class LocalizationTest : public ::testing::Test {
 protected:
  LocalizationTest() {
    engine::RuntimeOptions o;
    o.dataDir = dir_.path();
    o.resources = files_;
    runtime_ = std::make_unique<engine::Runtime>(o);
    // The callback stores into the fixture through `this`; `manager` and `label` stay null until
    // it has run.
    runtime_->RegisterScene("S", [this](engine::Node& root) {
      manager = &root.AddChild("Localization").Add<LocalizationManager>();
      engine::Node& screen = root.AddChild("Screen");
      label = &screen.AddChild("Play").Add<engine::Label>();
      label->text = "scene text";
      screen.Find("Play")->Add<engine::LocalizedText>().key = "Text_label_play";
    });
    runtime_->LoadSceneNow("S");
    runtime_->Step();
    // The log is shared by the whole process. Clearing it here keeps entries of setup and of
    // earlier tests out of the counts below.
    engine::Log::Clear();
  }

  testing_support::TempDir dir_;
  const engine::EmbeddedFile files_[5] = {File("Strings/languages.json", kLanguages), File("Strings/en.json", kEnglish),
                                          File("Strings/fr.json", kFrench), File("Strings/xx.json", kBroken),
                                          File("Strings/ru.json", kRussian)};
  std::unique_ptr<engine::Runtime> runtime_;
  LocalizationManager* manager = nullptr;
  engine::Label* label = nullptr;
};

TEST_F(LocalizationTest, SwitchingNotifiesBeforeItReturnsAndLabelsFollow) {
  ASSERT_TRUE(manager->LoadLanguages());
  ASSERT_EQ(manager->Languages().size(), 3u);
  EXPECT_EQ(manager->Languages()[1].nativeName, "Français");
  EXPECT_EQ(label->text, "scene text") << "no table yet: the scene's text stays";

  std::string heard;
  // The listener asks for a text from inside the notification, so hearing "Jouer" proves that the
  // new table is in place before listeners run. No Step follows the switch: all of it must happen
  // within SetLanguage.
  engine::Connection listener =
      manager->AddLanguageChangedListener([&heard](LocalizationManager& m) { heard = m.GetText("Text_label_play"); });
  ASSERT_TRUE(manager->SetLanguage("fr"));
  EXPECT_EQ(heard, "Jouer");
  EXPECT_EQ(manager->CurrentLanguage(), "fr");
  EXPECT_EQ(label->text, "Jouer");

  listener.Disconnect();
  // Emptied because "Jouer" is still in it from the first switch.
  heard.clear();
  ASSERT_TRUE(manager->SetLanguage("en"));
  EXPECT_EQ(heard, "") << "a removed listener hears nothing";
  EXPECT_EQ(label->text, "Play");
}

// Counts matching entries instead of looking for one, since the tests must tell a single warning
// from a repeated one.
int Warnings(std::string_view fragment) {
  int n = 0;
  for (const engine::LogEntry& e : engine::Log::Recent())
    n += e.level == engine::LogLevel::Warning && e.text.find(fragment) != std::string::npos;
  return n;
}

TEST_F(LocalizationTest, AKeyTheTableLacksShowsTheEnglishTextAndIsReportedOncePerTable) {
  ASSERT_TRUE(manager->SetLanguage("fr"));
  label->node().Get<engine::LocalizedText>()->key = "Only_english";
  label->node().Get<engine::LocalizedText>()->Refresh();
  EXPECT_EQ(label->text, "Only");
  EXPECT_EQ(manager->GetText("Only_english"), "Only");
  // The key was looked up twice by now, by Refresh and by GetText.
  EXPECT_EQ(Warnings("\"fr\" table has no text for \"Only_english\""), 1) << "one warning, however often it is asked";

  EXPECT_EQ(manager->GetText("Nowhere"), "");
  EXPECT_EQ(Warnings("\"Nowhere\""), 1);
  label->node().Get<engine::LocalizedText>()->key = "Nowhere";
  label->node().Get<engine::LocalizedText>()->Refresh();
  EXPECT_EQ(label->text, "Only") << "a key no table has leaves the label as it was";

  // A second table without the key earns its own warning, although the key was already reported
  // for "fr".
  ASSERT_TRUE(manager->SetLanguage("ru"));
  EXPECT_EQ(manager->GetText("Only_english"), "Only");
  EXPECT_EQ(Warnings("\"ru\" table has no text for \"Only_english\""), 1) << "each table is reported for itself";
  EXPECT_EQ(Warnings("\"en\""), 0);
}

// Russian goes by the last digits: 21 and 101 end in 1 and take One, but 11 and 111 end in 11 and
// take Many; 22 takes Few, 12 takes Many. French counts 0 as One, while Vietnamese and Chinese
// have Other even for 1.
TEST(PluralTest, CountsTakeTheirLanguagesForms) {
  using F = engine::PluralForm;
  const struct {
    const char* code;
    long long count;
    F form;
  } cases[] = {{"en", 1, F::One},     {"en", 0, F::Other},    {"en", 2, F::Other},    {"de", 1, F::One},
               {"de", 21, F::Other},  {"fr", 0, F::One},      {"fr", 1, F::One},      {"fr", 2, F::Other},
               {"ru", 1, F::One},     {"ru", 21, F::One},     {"ru", 101, F::One},    {"ru", 11, F::Many},
               {"ru", 2, F::Few},     {"ru", 4, F::Few},      {"ru", 22, F::Few},     {"ru", 12, F::Many},
               {"ru", 14, F::Many},   {"ru", 5, F::Many},     {"ru", 0, F::Many},     {"ru", 100, F::Many},
               {"ru", 200, F::Many},  {"ru", 111, F::Many},   {"vi", 1, F::Other},    {"zh-CHS", 1, F::Other},
               {"zh-CHS", 2, F::Other}};
  for (const auto& c : cases)
    EXPECT_EQ(engine::PluralFormOf(c.code, c.count), c.form) << c.code << " " << c.count;
}

// The form selects the key: 21 in Russian is One, so "Coins_one" gives "21 монета"; 100 in French
// is Other, so the plain "Coins" gives "100 pièces".
TEST_F(LocalizationTest, CountTextsPickTheirFormsVariant) {
  const struct {
    const char* code;
    long long count;
    const char* text;
  } cases[] = {{"en", 1, "1 coin"},     {"en", 200, "200 coins"},   {"fr", 0, "0 pièce"},     {"fr", 100, "100 pièces"},
               {"ru", 1, "1 монета"},   {"ru", 2, "2 монеты"},      {"ru", 5, "5 монет"},     {"ru", 200, "200 монет"},
               {"ru", 21, "21 монета"}, {"ru", 112, "112 монет"}};
  for (const auto& c : cases) {
    ASSERT_TRUE(manager->SetLanguage(c.code));
    EXPECT_EQ(manager->GetCountText("Coins", c.count), c.text) << c.code << " " << c.count;
  }
  // The loop ended in Russian, whose table has no "Level", so the English text is used and still
  // gets its arguments.
  EXPECT_EQ(manager->GetText("Level", std::vector<std::string>{"3", "75"}), "Level 3 of 75");
}

// With two arguments, {2} is out of range and stays as written, as do a name, empty braces and an
// unclosed brace.
TEST(FormatTextTest, PlaceholdersTakeTheirArgumentsAndOthersStay) {
  const std::vector<std::string> args{"a", "b"};
  const struct {
    const char* text;
    const char* formatted;
  } cases[] = {{"{0}-{1}-{0}", "a-b-a"}, {"{2} {0}", "{2} a"}, {"{x} {} {", "{x} {} {"}, {"no marks", "no marks"}};
  for (const auto& c : cases) EXPECT_EQ(engine::FormatText(c.text, args), c.formatted) << c.text;
}

// "languages" names a file that exists, Strings/languages.json, but it holds the list and not a
// table, so it must be refused like a code without a file.
TEST_F(LocalizationTest, ACodeWithoutAReadableTableLogsAndChangesNothing) {
  ASSERT_TRUE(manager->SetLanguage("fr"));
  int heard = 0;
  engine::Connection listener = manager->AddLanguageChangedListener([&heard](LocalizationManager&) { ++heard; });
  const struct {
    const char* code;
    const char* log;
  } cases[] = {{"es", "no string table for the language \"es\""},
               {"xx", "Strings/xx is damaged"},
               {"languages", "no string table"},
               {"", "no string table"}};
  for (const auto& c : cases) {
    // Cleared for each case, or the "no string table" logged for "es" would satisfy the later
    // cases too.
    engine::Log::Clear();
    EXPECT_FALSE(manager->SetLanguage(c.code)) << c.code;
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, c.log)) << c.code;
    EXPECT_EQ(manager->CurrentLanguage(), "fr") << c.code;
    EXPECT_EQ(manager->GetText("Text_label_play"), "Jouer") << c.code;
  }
  EXPECT_EQ(heard, 0);
  EXPECT_EQ(label->text, "Jouer");
}

TEST_F(LocalizationTest, AHiddenLabelCatchesUpWhenShown) {
  ASSERT_TRUE(manager->SetLanguage("en"));
  engine::Node& screen = *runtime_->FindPath("Screen");
  // The label's parent is switched off, not its own node, so the label must follow the state of
  // the nodes above it.
  screen.SetActive(false);
  ASSERT_TRUE(manager->SetLanguage("fr"));
  EXPECT_EQ(label->text, "Play") << "hidden labels are left until shown";
  screen.SetActive(true);
  EXPECT_EQ(label->text, "Jouer");
}

TEST_F(LocalizationTest, ListenersOutlivingTheManagerRemoveSafely) {
  engine::Connection listener = manager->AddLanguageChangedListener([](LocalizationManager&) {});
  // After the Step the manager is gone and the fixture's pointer to it must not be used; hence the
  // static Find below.
  runtime_->FindPath("Localization")->Destroy();
  runtime_->Step();
  listener.Disconnect();
  EXPECT_EQ(LocalizationManager::Find(), nullptr);
}

}  // namespace

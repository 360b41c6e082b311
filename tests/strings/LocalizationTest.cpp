// The localization manager over a small set of tables: synchronous switching, refusals that change nothing,
// and labels that follow the language while they are shown.
#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "Harness.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"

namespace {

using engine::LocalizationManager;

constexpr std::string_view kLanguages =
    R"([{"code": "en", "englishName": "English", "nativeName": "English"},
        {"code": "fr", "englishName": "French", "nativeName": "Français"},
        {"code": "xx", "englishName": "Broken", "nativeName": "Broken"}])";
constexpr std::string_view kEnglish = R"({"Text_label_play": "Play", "Only_english": "Only"})";
constexpr std::string_view kFrench = R"({"Text_label_play": "Jouer"})";
constexpr std::string_view kBroken = R"({"Text_label_play": )";

engine::EmbeddedFile File(const char* name, std::string_view bytes) {
  return {name, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()};
}

class LocalizationTest : public ::testing::Test {
 protected:
  LocalizationTest() {
    engine::RuntimeOptions o;
    o.dataDir = dir_.path();
    o.resources = files_;
    runtime_ = std::make_unique<engine::Runtime>(o);
    runtime_->RegisterScene("S", [this](engine::Node& root) {
      manager = &root.AddChild("Localization").Add<LocalizationManager>();
      engine::Node& screen = root.AddChild("Screen");
      label = &screen.AddChild("Play").Add<engine::Label>();
      label->text = "scene text";
      screen.Find("Play")->Add<engine::LocalizedText>().key = "Text_label_play";
    });
    runtime_->LoadSceneNow("S");
    runtime_->Step();
    engine::Log::Clear();
  }

  testing_support::TempDir dir_;
  const engine::EmbeddedFile files_[4] = {File("Strings/languages.json", kLanguages), File("Strings/en.json", kEnglish),
                                          File("Strings/fr.json", kFrench), File("Strings/xx.json", kBroken)};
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
  engine::Connection listener =
      manager->AddLanguageChangedListener([&heard](LocalizationManager& m) { heard = m.GetText("Text_label_play"); });
  ASSERT_TRUE(manager->SetLanguage("fr"));
  EXPECT_EQ(heard, "Jouer");
  EXPECT_EQ(manager->CurrentLanguage(), "fr");
  EXPECT_EQ(label->text, "Jouer");
  EXPECT_EQ(manager->GetText("Only_english"), "") << "a key the table lacks has no text";

  listener.Disconnect();
  heard.clear();
  ASSERT_TRUE(manager->SetLanguage("en"));
  EXPECT_EQ(heard, "") << "a removed listener hears nothing";
  EXPECT_EQ(label->text, "Play");
}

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
  screen.SetActive(false);
  ASSERT_TRUE(manager->SetLanguage("fr"));
  EXPECT_EQ(label->text, "Play") << "hidden labels are left until shown";
  screen.SetActive(true);
  EXPECT_EQ(label->text, "Jouer");
}

TEST_F(LocalizationTest, ListenersOutlivingTheManagerRemoveSafely) {
  engine::Connection listener = manager->AddLanguageChangedListener([](LocalizationManager&) {});
  runtime_->FindPath("Localization")->Destroy();
  runtime_->Step();
  listener.Disconnect();
  EXPECT_EQ(LocalizationManager::Find(), nullptr);
}

}  // namespace

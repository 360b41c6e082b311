// Every screen of the menu and the game, walked in each language: no drawn text is an English table text where
// the chosen language says it otherwise, and every key of the tables is used by a screen or by the code.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "EmbeddedAssets.h"
#include "Harness.h"
#include "Screens.h"
#include "app/App.h"
#include "board/ExplainText.h"
#include "board/PowerNotice.h"
#include "engine/Adverts.h"
#include "engine/Localization.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "flow/GameSettings.h"
#include "levels/Config.h"
#include "services/AdManager.h"
#include "shell/MyPuzzleMenu.h"
#include "shell/SaveNotice.h"

namespace {

using fit_screens::Screen;
using fit_screens::Tap;
using testing_support::GameHarness;

engine::StringTable Shipped(const std::string& code) {
  const std::string name = "Strings/" + code + ".json";
  for (const engine::EmbeddedFile& f : EmbeddedAssets()) {
    if (name != f.name) continue;
    std::string error;
    return engine::ParseStringTable({reinterpret_cast<const char*>(f.data), f.size}, error)
        .value_or(engine::StringTable{});
  }
  return {};
}

// An English text as a pattern of what it draws: its placeholders stand for anything.
std::regex Drawn(const std::string& english) {
  static const std::regex kSpecial(R"([.^$|()\[\]{}*+?\\])");
  static const std::regex kPlaceholder(R"(\\\{[0-9]+\\\})");
  return std::regex(std::regex_replace(std::regex_replace(english, kSpecial, R"(\$&)"), kPlaceholder, "(.*)"));
}

// The English texts that `code` says otherwise, by key.
struct EnglishText {
  std::string key;
  std::string text;
  std::regex pattern;
};
std::vector<EnglishText> Differing(const std::string& code) {
  const engine::StringTable english = Shipped("en"), table = Shipped(code);
  std::vector<EnglishText> texts;
  for (const auto& [key, text] : english) {
    auto it = table.find(key);
    if (it != table.end() && it->second != text) texts.push_back({key, text, Drawn(text)});
  }
  return texts;
}

// The keys a count text's variants hang off: a variant counts as used with its text.
std::string CountBase(const std::string& key) {
  for (const char* suffix : {"_one", "_few", "_many"}) {
    const std::string s = suffix;
    if (key.size() > s.size() && key.ends_with(s)) return key.substr(0, key.size() - s.size());
  }
  return key;
}

class TextLeaks : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    Config::path->clear();
    GameSettings::isMenu = false;
    h = std::make_unique<GameHarness>();
    h->Step(2);
    fit_screens::WinFirstLevels();
    h->Tap("Tutorial/Skip");
    Choose(*h);
    english = Differing(GetParam());
  }
  void TearDown() override { h.reset(); }

  void Choose(GameHarness& harness) {
    Tap(harness, "Home/Top/Language");
    harness.Tap(std::string("Language/Buttons/") + GetParam());
    Tap(harness, "Language/Close");
  }

  // The keys the scene holds for later, shown or not: on its labels and its power-up notice.
  void Gather(GameHarness& harness) {
    std::vector<engine::LocalizedText*> localized;
    harness.runtime().SceneRoot()->CollectInTree(localized);
    for (const engine::LocalizedText* l : localized) used.insert(l->key);
    std::vector<PowerNotice*> notices;
    harness.runtime().SceneRoot()->CollectInTree(notices);
    for (const PowerNotice* notice : notices)
      for (const PowerNotice::Message& m : notice->messages) used.insert(m.key);
  }

  // Fails on every drawn text under `root` that is an English text the language says otherwise.
  void Check(const engine::Node& root) {
    std::vector<engine::Label*> labels;
    root.CollectInTree(labels);
    for (const engine::Label* label : labels) {
      if (!label->Live() || label->icon) continue;
      const std::string& text = label->text;
      for (const EnglishText& e : english) {
        if (std::regex_match(text, e.pattern))
          ADD_FAILURE() << label->node().PathFromRoot() << " draws \"" << text << "\", the English text of " << e.key;
      }
    }
  }

  void Walk(const std::vector<Screen>& screens) {
    for (const Screen& screen : screens) {
      SCOPED_TRACE(screen.name);
      screen.reach(*h);
      Gather(*h);
      // What the code asked for: a runtime's record goes with it when a screen starts the game again.
      for (const std::string& key : engine::LocalizationManager::KeysAsked()) used.insert(key);
      Check(*screen.root ? h->Get(screen.root) : *h->runtime().SceneRoot());
    }
  }

  testing_support::TempDir dir;
  std::unique_ptr<GameHarness> h;
  std::vector<EnglishText> english;
  std::set<std::string> used;
};

TEST_P(TextLeaks, NoScreenDrawsAnEnglishTextAndEveryKeyIsUsed) {
  Walk(fit_screens::MenuScreens());
  // What the code says without a label: the share text, the background reminders.
  Tap(*h, "DailyGift/Card/Claim");
  Tap(*h, "Home/Top/Settings");
  Tap(*h, "Settings/More/Share");
  Tap(*h, "Settings/Close");
  h->Script("background\nforeground\n");
  Walk(fit_screens::GameScreens());
  for (const char* mode : {"MEDIUM", "HARD", "EXPERT"}) {
    SCOPED_TRACE(mode);
    h->Script(std::string("play ") + mode + " 1\n");
    h->Wait(0.6);
    Check(h->Get("Top"));
  }
  // The can't-save notice names its reason only when saving fails.
  used.insert(SaveNotice::kTitleKey);
  for (engine::SaveProblem p :
       {engine::SaveProblem::FullDisk, engine::SaveProblem::ReadOnly, engine::SaveProblem::Unusable})
    used.insert(SaveNotice::ReasonKey(p));
  // An explanation's words depend on the steps of the board it explains.
  for (const std::string& key : board::ExplainTextKeys()) used.insert(key);
  // A saved puzzle that none of the grader's techniques finishes says so.
  used.insert(MyPuzzleMenu::kBeyondKey);
  app::StartErrorText(dir.path());  // what a start that fails says
  for (const std::string& key : engine::LocalizationManager::KeysAsked()) used.insert(key);
  h.reset();

  // The house adverts' cards, one of each content, and a rewarded one watched to its end.
  testing_support::HarnessOptions adverts;
  adverts.houseAdverts = engine::AdFill::Fill;
  GameHarness a(adverts);
  a.Step(2);
  if (a.Visible("Tutorial")) a.Tap("Tutorial/Skip");
  Choose(a);
  for (int card = 0; card < 6; ++card) {
    SCOPED_TRACE("advert " + std::to_string(card));
    AdManager::Instance->ShowInterstitialAd();
    a.Wait(0.6);
    ASSERT_TRUE(a.Visible("Advert"));
    Check(a.Get("Advert"));
    a.Wait(3.1);
    Check(a.Get("Advert"));
    a.Tap("Advert/Close");
    a.Wait(0.6);
  }
  AdManager::Instance->ShowRewardedAd();
  a.Wait(0.6);
  Check(a.Get("Advert"));
  a.Wait(5.1);
  Check(a.Get("Advert"));
  Gather(a);
  for (const std::string& key : engine::LocalizationManager::KeysAsked()) used.insert(key);
  for (const auto& [key, text] : Shipped(GetParam()))
    EXPECT_TRUE(used.count(CountBase(key))) << key << " (\"" << text << "\") is used by no screen and no code";
}

INSTANTIATE_TEST_SUITE_P(Languages, TextLeaks, ::testing::Values("fr", "de", "ru", "vi", "zh-CHS"),
                         [](const auto& info) { return std::string(info.param) == "zh-CHS" ? "zh" : info.param; });

}  // namespace

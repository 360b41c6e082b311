// Every screen of the menu and the game, in every language, drawn at the window's opening size and in a wide
// window (the wide layout): no text runs into another text or a picture, out of its box, or below the smallest
// size, and labels of one role are drawn at one size.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "Fit.h"
#include "Harness.h"
#include "Screens.h"
#include "engine/Storage.h"
#include "flow/GameSettings.h"
#include "levels/Config.h"
#include "levels/LevelText.h"
#include "profile/Preference.h"
#include "profile/StoreManager.h"

namespace {

using fit_screens::Screen;
using fit_screens::Tap;
using testing_support::GameHarness;

// A language, and the window: the opening size or a wide one.
using FitCase = std::tuple<const char*, bool>;

class TextFits : public ::testing::TestWithParam<FitCase> {
 protected:
  void SetUp() override {
    Config::path->clear();
    GameSettings::isMenu = false;
    h = std::make_unique<GameHarness>();
    if (Wide()) h->runtime().FitWindow(kWideWidth, kWideHeight);
    h->Step(2);
    fit_screens::WinFirstLevels();
    h->Tap("Tutorial/Skip");
    Tap(*h, "Home/Top/Language");
    h->Tap(std::string("Language/Buttons/") + std::get<0>(GetParam()));
    Tap(*h, "Language/Close");
  }
  void TearDown() override { h.reset(); }

  // Walks the screens in turn, each drawn and checked as it is reached.
  void Walk(const std::vector<Screen>& screens) {
    for (const Screen& screen : screens) {
      SCOPED_TRACE(screen.name);
      screen.reach(*h);
      const engine::Node& root = *screen.root ? h->Get(screen.root) : *h->runtime().SceneRoot();
      ASSERT_TRUE(root.ActiveInTree());
      const auto faults = Wide() ? testing_support::TextFaults(h->runtime(), root, kWideWidth, kWideHeight)
                                 : testing_support::TextFaults(h->runtime(), root);
      for (const std::string& fault : faults) ADD_FAILURE() << fault;
    }
  }

  static bool Wide() { return std::get<1>(GetParam()); }
  static constexpr int kWideWidth = 1280, kWideHeight = 720;
  std::unique_ptr<GameHarness> h;
};

// The first-run tutorial, as the next start after a first install shows it, in the language chosen.
const std::vector<Screen>& FirstRunTutorial() {
  static const std::vector<Screen> screens = {{"first-run tutorial",
                                               [](GameHarness& h) {
                                                 Preference::Instance().DataGame.FirstInstall = 0;
                                                 Preference::Instance().SaveData();
                                                 h.Restart();
                                                 h.Wait(0.6);
                                               },
                                               "Tutorial"}};
  return screens;
}

TEST_P(TextFits, EveryTextOfTheMenuFits) {
  Walk(fit_screens::MenuScreens());
  Walk(FirstRunTutorial());
}

TEST_P(TextFits, EveryTextOfTheGameFits) { Walk(fit_screens::GameScreens()); }

INSTANTIATE_TEST_SUITE_P(Languages, TextFits,
                         ::testing::Combine(::testing::Values("en", "fr", "de", "ru", "vi", "zh-CHS"),
                                            ::testing::Bool()),
                         [](const auto& info) {
                           const std::string language = std::get<0>(info.param);
                           return (language == "zh-CHS" ? "zh" : language) + (std::get<1>(info.param) ? "Wide" : "");
                         });

}  // namespace

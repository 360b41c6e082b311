// Every screen of the menu, in every language, drawn at the window's opening size: no text runs into another
// text or a picture.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Fit.h"
#include "Harness.h"
#include "Screens.h"
#include "engine/Storage.h"
#include "flow/GameSettings.h"
#include "levels/Config.h"
#include "levels/LevelText.h"
#include "profile/StoreManager.h"

namespace {

using fit_screens::Screen;
using fit_screens::Tap;
using testing_support::GameHarness;

class TextFits : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    Config::path->clear();
    GameSettings::isMenu = false;
    h = std::make_unique<GameHarness>();
    h->Step(2);
    fit_screens::WinFirstLevels();
    h->Tap("Tutorial/Skip");
    Tap(*h, "Home/Top/Language");
    h->Tap(std::string("Language/Buttons/") + GetParam());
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
      for (const std::string& overlap : testing_support::TextOverlaps(h->runtime(), root)) ADD_FAILURE() << overlap;
    }
  }

  std::unique_ptr<GameHarness> h;
};

TEST_P(TextFits, NoTextOfTheMenuRunsIntoAnotherTextOrAPicture) { Walk(fit_screens::MenuScreens()); }

TEST_P(TextFits, NoTextOfTheGameRunsIntoAnotherTextOrAPicture) { Walk(fit_screens::GameScreens()); }

INSTANTIATE_TEST_SUITE_P(Languages, TextFits, ::testing::Values("en", "fr", "de", "ru", "vi", "zh-CHS"),
                         [](const auto& info) { return std::string(info.param) == "zh-CHS" ? "zh" : info.param; });

}  // namespace

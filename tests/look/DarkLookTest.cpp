// The dark look through the real scenes.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "GameFixture.h"
#include "common/Palette.h"
#include "scenes/DarkLook.h"

namespace {

using engine::Color;
using palette::Use;

std::string Describe(Color c, Use use) {
  char text[64];
  std::snprintf(text, sizeof text, "%s Rgba8(%d, %d, %d, %d)", use == Use::Fill ? "fill" : "ink",
                static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
                static_cast<int>(c.b * 255 + 0.5f), static_cast<int>(c.a * 255 + 0.5f));
  return text;
}

bool Known(Color c, Use use) {
  if (c.a == 0) return true;
  for (const palette::Counterpart& pair : use == Use::Fill ? scenes::DarkFills() : scenes::DarkInks())
    if (pair.light == c) return true;
  return false;
}

class Look : public game_test::GameTest {
 protected:
  Look() : GameTest(Options()) {}
  static testing_support::HarnessOptions Options() {
    testing_support::HarnessOptions o;
    o.houseAdverts = engine::AdFill::Fill;
    return o;
  }
  void Collect() {
    auto visit = [this](Color& c, Use use, const engine::Component& drawn) {
      if (drawn.Enabled() && !Known(c, use)) unknown_.emplace(Describe(c, use), drawn.node().PathFromRoot());
    };
    scenes::ForEachDrawnColour(*h.runtime().SceneRoot(), visit);
    scenes::ForEachDrawnColour(h.runtime().KeptRoot(), visit);
  }
  std::map<std::string, std::string> unknown_;
};

TEST_F(Look, Inventory) {
  Collect();
  if (h.Visible("Tutorial")) h.Tap("Tutorial/Skip");
  h.Tap("Home/PlayButton");
  h.Step(3);
  Collect();
  Open(game_test::LevelFile());
  h.Tap(game_test::CellPath(40));
  h.Step(3);
  Collect();
  for (auto& [c, p] : unknown_) std::printf("%s  %s\n", c.c_str(), p.c_str());
}

}  // namespace

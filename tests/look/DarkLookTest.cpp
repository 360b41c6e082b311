// The dark look: its table, switching through the real scenes (shown, hidden and later-copied nodes), exact
// return to the light look, the board's tints, and the choice kept across a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "board/SudokuGrid.h"
#include "common/Palette.h"
#include "engine/sdl/Frontend.h"
#include "engine/sdl/Raster.h"
#include "profile/Assists.h"
#include "scenes/DarkLook.h"
#include "scenes/Theme.h"
#include "services/AdManager.h"

namespace {

using engine::Color;
using game_test::CellPath;
using game_test::LevelFile;
using game_test::NumberPath;
using palette::Counterpart;
using palette::Use;

std::string Describe(Color c, Use use) {
  char text[64];
  std::snprintf(text, sizeof text, "%s (%d, %d, %d, %d)", use == Use::Fill ? "fill" : "ink",
                static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
                static_cast<int>(std::lround(c.b * 255)), static_cast<int>(std::lround(c.a * 255)));
  return text;
}

std::span<const Counterpart> TableOf(Use use) { return use == Use::Fill ? scenes::DarkFills() : scenes::DarkInks(); }

const Counterpart* PairOf(Color light, Use use) {
  for (const Counterpart& pair : TableOf(use))
    if (pair.light == light) return &pair;
  return nullptr;
}

Color Dark(Color light, Use use) {
  const Counterpart* pair = PairOf(light, use);
  if (!pair) throw std::logic_error("no counterpart for " + Describe(light, use));
  return pair->dark;
}

class Look : public game_test::GameTest {
 protected:
  Look() : GameTest(Options()) {}

 public:
  static testing_support::HarnessOptions Options() {
    testing_support::HarnessOptions o;
    o.houseAdverts = engine::AdFill::Fill;
    o.now = std::chrono::sys_days{std::chrono::year{2026} / 12 / 23} + std::chrono::hours{10};
    return o;
  }

 protected:
  // "colour at path" for every drawn colour of the running game (the scene and the nodes kept across scenes)
  // that `wrong` says should not be there. Labels switched off are never drawn.
  template <class Wrong>
  std::set<std::string> Drawn(Wrong wrong) {
    std::set<std::string> found;
    auto visit = [&](Color& c, Use use, const engine::Component& drawn) {
      if (drawn.Enabled() && c.a > 0 && wrong(c, use))
        found.insert(Describe(c, use) + " at " + drawn.node().PathFromRoot());
    };
    scenes::ForEachDrawnColour(*h.runtime().SceneRoot(), visit);
    scenes::ForEachDrawnColour(h.runtime().KeptRoot(), visit);
    return found;
  }
  // Light colours still drawn while the dark look is on.
  std::set<std::string> LightLeft() {
    return Drawn([](Color c, Use use) {
      const Counterpart* pair = PairOf(c, use);
      return pair && !(pair->dark == pair->light);
    });
  }
  std::set<std::string> WithoutCounterpart() {
    return Drawn([](Color c, Use use) { return !PairOf(c, use); });
  }

  void SkipTutorial() {
    if (h.Visible("Tutorial")) h.Tap("Tutorial/Skip");
  }
  // Every screen of the menu once, so that what they make when they open (level buttons, language buttons)
  // exists; then home again.
  void TourMenu() {
    SkipTutorial();
    h.Tap("Home/PlayButton");
    h.Tap("Levels/Tabs/MEDIUM");
    h.Wait(0.3);
    h.Key("escape");
    h.Tap("Home/StatisticsButton");
    h.Key("escape");
    h.Tap("Home/Top/Language");
    h.Wait(0.3);
    h.Tap("Language/Close");
    h.Wait(0.5);
    h.Tap("Home/Top/Settings");
    h.Key("escape");
    h.Wait(0.5);
  }
  // A game with the digit assists, a selection, a mistake, the magic eye and a mistake flash on the board.
  void TourGame() {
    Assists::Set(Assist::MarkDigits, true);
    Assists::Set(Assist::ShowConflicts, true);
    Open(LevelFile());
    Enter(41, 3);
    h.Tap("Powers/MagicEye");
    h.Tap(CellPath(25));
    h.Tap("Powers/CheckMistakes");
    h.Step();
  }

  bool SameFrameAs(const engine::sdl::Bitmap& expected) {
    engine::sdl::Bitmap now;
    std::string error;
    if (!engine::sdl::RenderToBitmap(h.runtime(), now, error)) {
      ADD_FAILURE() << error;
      return false;
    }
    return now.width == expected.width && now.pixels == expected.pixels;
  }
  engine::sdl::Bitmap Frame() {
    engine::sdl::Bitmap frame;
    std::string error;
    EXPECT_TRUE(engine::sdl::RenderToBitmap(h.runtime(), frame, error)) << error;
    return frame;
  }
};

TEST_F(Look, EveryColourTheScenesDrawHasADarkCounterpart) {
  TourMenu();
  std::set<std::string> missing = WithoutCounterpart();
  TourGame();
  AdManager::Instance->ShowInterstitialAd();
  h.Step();
  missing.merge(WithoutCounterpart());
  for (const std::string& m : missing) ADD_FAILURE() << m << ": add its dark counterpart to scenes/DarkLook.cpp";
}

TEST_F(Look, SwitchingRecoloursShownAndHiddenScreensAndWhatIsCopiedLater) {
  SkipTutorial();
  h.Tap("Home/Top/Settings");
  h.Tap("Settings/Assists/DarkTheme");
  EXPECT_TRUE(palette::IsDark());
  EXPECT_EQ(h.Component<engine::Image>("Settings").color, Dark(theme::kBackground, Use::Fill)) << "the shown screen";
  EXPECT_EQ(h.Component<engine::Image>("QuitPopup/Card").color, Dark(theme::kSurface, Use::Fill)) << "a hidden popup";
  EXPECT_EQ(h.Component<engine::Label>("Levels/Top/Title").color, Dark(theme::kText, Use::Ink)) << "a hidden screen";
  h.Key("escape");
  h.Wait(0.5);

  // Level buttons painted and language buttons copied after the switch, a game scene loaded after it with its
  // cells copied from their template, and the house advert's card.
  TourMenu();
  EXPECT_EQ(LightLeft(), std::set<std::string>{});
  TourGame();
  AdManager::Instance->ShowInterstitialAd();
  h.Step();
  EXPECT_EQ(LightLeft(), std::set<std::string>{});
  EXPECT_EQ(Cell(25).colors.normalColor, Dark(Grid().number_highlight_color, Use::Fill)) << "the magic eye";
  EXPECT_EQ(Cell(41).colors.normalColor, Dark(Grid().cell_mistake_color, Use::Fill)) << "the mistake flash";
  EXPECT_EQ(Cell(24).colors.normalColor, Dark(SudokuGrid::kHighlightColor, Use::Fill)) << "the selected row";
  EXPECT_EQ(Cell(80).colors.normalColor, Dark(theme::kSurface, Use::Fill)) << "a plain cell";
  h.Wait(1.1);
  EXPECT_EQ(Cell(41).colors.normalColor, Dark(theme::kSurface, Use::Fill)) << "after the flash";
}

// The same taps with and without a trip through the dark look: the light frames must be the same pixels.
TEST(LookBack, SwitchingBackDrawsExactlyTheLightFrames) {
  auto run = [](bool throughDark) {
    std::vector<engine::sdl::Bitmap> frames;
    testing_support::GameHarness h(Look::Options());
    auto frame = [&] {
      h.Wait(0.5);
      engine::sdl::Bitmap b;
      std::string error;
      EXPECT_TRUE(engine::sdl::RenderToBitmap(h.runtime(), b, error)) << error;
      frames.push_back(std::move(b));
    };
    // The same time passes either way: the clock is in the frames.
    auto trip = [&] {
      if (throughDark) Assists::Set(Assist::DarkTheme, true);
      h.Wait(0.5);
      Assists::Set(Assist::DarkTheme, false);
    };
    h.Step();
    h.Tap("Tutorial/Skip");
    trip();
    h.Tap("Home/PlayButton");
    frame();
    h.Key("escape");
    Assists::Set(Assist::DarkTheme, throughDark);  // dark while the game scene is built and its cells copied
    h.Script("play EASY 2");
    h.Tap(CellPath(40));
    h.Tap("Powers/MagicEye");
    Assists::Set(Assist::DarkTheme, false);
    frame();
    trip();
    h.Tap("Info/Pause");
    frame();
    h.Shutdown();
    return frames;
  };
  const std::vector<engine::sdl::Bitmap> plain = run(false);
  const std::vector<engine::sdl::Bitmap> back = run(true);
  ASSERT_EQ(plain.size(), back.size());
  const char* names[] = {"level list", "board", "pause popup"};
  for (std::size_t i = 0; i < plain.size(); ++i)
    EXPECT_TRUE(plain[i].pixels == back[i].pixels) << "the " << names[i] << " differs after the dark look";
}

TEST_F(Look, TheChoiceIsKeptAcrossARestart) {
  SkipTutorial();
  h.Tap("Home/Top/Settings");
  h.Tap("Settings/Assists/DarkTheme");
  h.Restart();
  h.Step();
  EXPECT_TRUE(palette::IsDark());
  EXPECT_EQ(h.Component<engine::Image>("Home").color, Dark(theme::kBackground, Use::Fill));
  EXPECT_EQ(LightLeft(), std::set<std::string>{});

  ASSERT_TRUE(Assists::Set(Assist::DarkTheme, false));
  h.Restart();
  h.Step();
  EXPECT_FALSE(palette::IsDark());
  EXPECT_EQ(h.Component<engine::Image>("Home").color, theme::kBackground);
}

// Relative luminance and contrast ratio as the web's accessibility guidelines define them.
double Luminance(Color c) {
  auto linear = [](float v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}
double Contrast(Color a, Color b) {
  const double x = Luminance(a), y = Luminance(b);
  return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// In the dark every digit stays at least as readable over each of the board's tints as in the light (or reaches
// the 4.5 that body text asks for), and each tint stands out from a plain cell at least as much as in the light.
TEST_F(Look, BoardTintsKeepTheirContrastInTheDark) {
  Open(LevelFile());
  const Color cell = theme::kSurface;
  const struct {
    const char* name;
    Color tint;
  } tints[] = {{"plain cell", cell},
               {"line highlight", SudokuGrid::kHighlightColor},
               {"magic eye", Grid().number_highlight_color},
               {"mistake flash", Grid().cell_mistake_color}};
  for (const auto& [name, tint] : tints) {
    const Color darkTint = Dark(tint, Use::Fill);
    for (Color ink : {theme::kGivenDigit, theme::kEnteredDigit, theme::kNoteDigit}) {
      const double light = Contrast(ink, tint), dark = Contrast(Dark(ink, Use::Ink), darkTint);
      EXPECT_GE(dark, std::min(4.5, light))
          << Describe(ink, Use::Ink) << " over the " << name << ": " << light << " in the light";
    }
    if (!(tint == cell)) {
      EXPECT_GE(Contrast(darkTint, Dark(cell, Use::Fill)), Contrast(tint, cell)) << name << " against a plain cell";
    }
  }
}

struct BadTable {
  const char* name;
  std::vector<Counterpart> fills;
  const char* says;
};

class LookTable : public ::testing::TestWithParam<BadTable> {
 protected:
  ~LookTable() override { palette::SetCounterparts(scenes::DarkFills(), scenes::DarkInks()); }
};

constexpr Color kA = Color::Rgba8(10, 20, 30), kB = Color::Rgba8(40, 50, 60), kC = Color::Rgba8(70, 80, 90);

// A table that could not be undone exactly is refused whole, and the one installed before stays.
TEST_P(LookTable, ThatCannotBeUndoneIsRefused) {
  palette::SetCounterparts(std::vector<Counterpart>{{kA, kB}}, {});
  try {
    palette::SetCounterparts(GetParam().fills, {});
    ADD_FAILURE() << "accepted";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().says), std::string::npos) << e.what();
  }
  palette::SetDark(true);
  EXPECT_EQ(palette::Shade(kA, Use::Fill), kB);
  palette::SetDark(false);
  EXPECT_EQ(palette::Current(kB, Use::Fill), kA);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, LookTable,
    ::testing::Values(BadTable{"TwoDarkColoursForOne", {{kA, kB}, {kA, kC}}, "has two dark counterparts"},
                      BadTable{"OneDarkColourForTwo", {{kA, kC}, {kB, kC}}, "stands for two colours"},
                      BadTable{"DarkColourThatIsAnotherLightOne", {{kA, kB}, {kB, kC}}, "is also a light one"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

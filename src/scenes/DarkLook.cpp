// The dark look's colours and the re-colouring of the trees when the look changes.
#include "scenes/DarkLook.h"

#include <array>

#include "board/ExplainPanel.h"
#include "board/GridSquare.h"
#include "board/RevealFlash.h"
#include "board/SudokuGrid.h"
#include "engine/PageView.h"
#include "engine/Ui.h"
#include "profile/Assists.h"
#include "scenes/Theme.h"

namespace scenes {
namespace {

using engine::Color;
using palette::Counterpart;
using palette::Use;

// Light colours of the scenes that have no name in the theme, under the names their builders give them.
constexpr Color kCellPressed = Color::Rgba8(222, 230, 246);
constexpr Color kMagicEye = Color::Rgba8(255, 214, 120);
constexpr Color kPictureEntry = Color::Rgba8(12, 32, 112);
constexpr Color kPadOutline = Color::Rgba8(214, 221, 236);
constexpr Color kNumberUsedUp = Color::Rgba8(126, 136, 160, 110);
constexpr Color kNoticeFill = Color::Rgba8(33, 41, 64, 235);
constexpr Color kLocked = Color::Rgba8(222, 228, 240);
constexpr Color kLockedText = Color::Rgba8(150, 160, 184);
constexpr Color kTrackOff = Color::Rgba8(206, 213, 230);
constexpr Color kPrizeRing = Color::Rgba8(255, 243, 222);
constexpr Color kBannerFill = Color::Rgba8(255, 248, 234);
constexpr Color kBannerLine = Color::Rgba8(236, 214, 170);
constexpr Color kAdvertBackdrop = Color::Rgba8(24, 31, 52);

// Night: deep blue-grey layers that get lighter as they come forward (background, cards, controls), text
// off-white rather than white, and the board's tints (lines, magic eye, mistakes) as deep shades of their own
// hues, so the digits over them keep their contrast while the tints stay apart from each other and the cells.
constexpr std::array kFills{
    Counterpart{theme::kBackground, Color::Rgba8(12, 15, 23)},
    Counterpart{theme::kSurface, Color::Rgba8(26, 31, 45)},
    Counterpart{theme::kSurfaceAlt, Color::Rgba8(45, 53, 76)},
    Counterpart{theme::kPrimary, Color::Rgba8(62, 108, 228)},
    Counterpart{theme::kPrimaryDark, Color::Rgba8(44, 82, 186)},
    Counterpart{theme::kAccent, theme::kAccent},
    Counterpart{theme::kGridLine, Color::Rgba8(140, 154, 196)},
    Counterpart{theme::kCellLine, Color::Rgba8(104, 116, 150)},
    Counterpart{theme::kToolOn, Color::Rgba8(124, 164, 255)},
    Counterpart{theme::kDanger, Color::Rgba8(214, 70, 84)},
    Counterpart{theme::kSuccess, Color::Rgba8(28, 128, 82)},
    Counterpart{theme::kDimOverlay, Color::Rgba8(0, 0, 0, 170)},
    Counterpart{theme::kScrollThumb, Color::Rgba8(112, 124, 154)},
    Counterpart{SudokuGrid::kHighlightColor, Color::Rgba8(56, 116, 160)},
    Counterpart{kMagicEye, Color::Rgba8(98, 78, 30)},
    Counterpart{ExplainPanel::kHouseColor, Color::Rgba8(30, 74, 52)},
    Counterpart{ExplainPanel::kProofColor, Color::Rgba8(40, 112, 68)},
    Counterpart{theme::kMistakeFlash, Color::Rgba8(128, 34, 50)},
    Counterpart{kCellPressed, Color::Rgba8(50, 60, 88)},
    Counterpart{kNoticeFill, Color::Rgba8(66, 76, 106, 240)},
    Counterpart{kLocked, Color::Rgba8(38, 44, 62)},
    Counterpart{kTrackOff, Color::Rgba8(70, 80, 108)},
    Counterpart{kPrizeRing, Color::Rgba8(70, 57, 34)},
    Counterpart{kBannerFill, Color::Rgba8(48, 42, 31)},
    Counterpart{kAdvertBackdrop, kAdvertBackdrop},
};

constexpr std::array kInks{
    Counterpart{theme::kText, Color::Rgba8(242, 245, 252)},
    Counterpart{theme::kMutedText, Color::Rgba8(148, 158, 184)},
    Counterpart{theme::kNoteDigit, Color::Rgba8(246, 248, 252)},
    Counterpart{theme::kEnteredDigit, Color::Rgba8(255, 244, 200)},
    Counterpart{kPictureEntry, Color::Rgba8(238, 244, 255)},
    Counterpart{theme::kSelectionLine, Color::Rgba8(255, 220, 130)},
    Counterpart{theme::kOnAccent, theme::kOnAccent},
    Counterpart{theme::kOnToolOn, Color::Rgba8(17, 21, 31)},
    Counterpart{theme::kPrimary, Color::Rgba8(124, 164, 255)},
    Counterpart{theme::kPrimaryDark, Color::Rgba8(156, 184, 255)},
    Counterpart{theme::kOnPrimary, theme::kOnPrimary},
    Counterpart{theme::kAccent, theme::kAccent},
    Counterpart{theme::kDanger, Color::Rgba8(255, 112, 124)},
    Counterpart{theme::kSuccess, Color::Rgba8(74, 206, 142)},
    Counterpart{kLockedText, Color::Rgba8(104, 114, 140)},
    Counterpart{ExplainPanel::kProofColor, Color::Rgba8(84, 176, 118)},
    Counterpart{kPadOutline, Color::Rgba8(62, 72, 100)},
    Counterpart{kNumberUsedUp, Color::Rgba8(148, 158, 184, 96)},
    Counterpart{kBannerLine, Color::Rgba8(112, 94, 60)},
    // The board's frame drawn again over the cells as an outline, in the colour of the frame under them.
    Counterpart{theme::kGridLine, Color::Rgba8(98, 112, 152)},
};

void Visit(engine::Node& node, const std::function<void(Color&, Use, const engine::Component&)>& visit) {
  // A cell is white and takes its colour from its tint, which the board changes in play. A reveal glow fades its
  // own warm colour, which reads on either look.
  auto* cell = node.Get<GridSquare>();
  const bool keepsItsColour = cell || node.Get<RevealFlash>();
  // A drawn colour is written back whole, so that the window hears of the change.
  auto drawn = [&visit](engine::Drawn<Color>& field, Use use, const engine::Component& owner) {
    Color colour = field;
    visit(colour, use, owner);
    field = colour;
  };
  for (const auto& component : node.Components()) {
    if (auto* image = dynamic_cast<engine::Image*>(component.get())) {
      if (!keepsItsColour) drawn(image->color, image->picture.empty() ? Use::Fill : Use::Ink, *image);
      drawn(image->outlineColor, Use::Ink, *image);
    } else if (auto* label = dynamic_cast<engine::Label*>(component.get())) {
      drawn(label->color, Use::Ink, *label);
    } else if (auto* pages = dynamic_cast<engine::PageView*>(component.get())) {
      visit(pages->selectedColor, Use::Fill, *pages);
      visit(pages->unselectedColor, Use::Fill, *pages);
    }
  }
  if (cell) {
    Color normal = cell->colors.normalColor;
    visit(normal, Use::Fill, *cell);
    visit(cell->colors.pressedColor, Use::Fill, *cell);
    visit(cell->colors.disabledColor, Use::Fill, *cell);
    cell->SetSquareColor(normal);
  }
  for (const auto& child : node.Children()) Visit(*child, visit);
}

// The bars beside the canvas, where the window's shape is not the canvas's, are the screens' background.
void FollowLetterbox(engine::Runtime& runtime) {
  runtime.SetLetterboxColor(palette::Shade(theme::kBackground, Use::Fill));
}

void RecolourRuntime() {
  engine::Runtime& runtime = engine::Runtime::Current();
  FollowLetterbox(runtime);
  if (engine::Node* scene = runtime.SceneRoot()) Recolour(*scene);
  Recolour(runtime.KeptRoot());
}

}  // namespace

std::span<const Counterpart> DarkFills() { return kFills; }
std::span<const Counterpart> DarkInks() { return kInks; }

void InstallDarkLook(engine::Runtime& runtime) {
  palette::SetCounterparts(kFills, kInks);
  engine::Node::SetAdoptHook([](engine::Node& copy) {
    if (palette::IsDark()) Recolour(copy);
  });
  runtime.SceneLoaded().AddListener([](const std::string&) {
    if (palette::IsDark()) RecolourRuntime();
  });
  // The first scene is built after this and re-coloured as it loads.
  palette::SetDark(Assists::On(Assist::DarkTheme));
  FollowLetterbox(runtime);
  Assists::Subscription follow = Assists::Listen([](Assist assist, bool on) {
    if (assist == Assist::DarkTheme && engine::Runtime::HasCurrent()) SetDarkLook(on);
  });
  // Each runtime's install replaces the last runtime's connection, which its list took with it.
  static Assists::Subscription following;
  following = std::move(follow);
}

void SetDarkLook(bool dark) {
  if (palette::IsDark() == dark) return;
  palette::SetDark(dark);
  RecolourRuntime();
}

void Recolour(engine::Node& root) {
  Visit(root, [](Color& colour, Use use, const engine::Component&) { colour = palette::Current(colour, use); });
}

void ForEachDrawnColour(engine::Node& root, const std::function<void(Color&, Use, const engine::Component&)>& visit) {
  Visit(root, visit);
}

}  // namespace scenes

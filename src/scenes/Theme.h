// The game's look: one palette, the font sizes, and small builders for the pieces every screen is made of.
//
// Builders add a child to `parent` and return it (or its main component) so a scene builder can go on
// setting fields. Positions and sizes are canvas units (1080 x 1920, y up) relative to the parent's centre,
// as with engine::Node::Place. Nothing here keeps state: the same calls always build the same nodes.
//
// Picture ids (for IconButton and Image::picture): the game's own in scenes/Pictures.h, and the interface
// icons the renderer draws itself, listed there too. A Label with `icon` set draws the picture its text names,
// in the label's colour.
#pragma once

#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Ui.h"

namespace theme {

using engine::Color;

// --- palette: a light, calm board with one strong blue and a warm accent for rewards.
inline constexpr Color kBackground = Color::Rgba8(242, 245, 251);
inline constexpr Color kSurface = Color::Rgba8(255, 255, 255);     // cards, popups, cells
inline constexpr Color kSurfaceAlt = Color::Rgba8(230, 236, 247);  // secondary buttons, tracks, tabs
inline constexpr Color kPrimary = Color::Rgba8(52, 102, 232);      // main buttons, selection
inline constexpr Color kPrimaryDark = Color::Rgba8(36, 78, 190);   // primary pressed, headings on light
inline constexpr Color kAccent = Color::Rgba8(255, 173, 51);       // coins, stars, gifts
inline constexpr Color kText = Color::Rgba8(33, 41, 64);           // body text, given digits
inline constexpr Color kMutedText = Color::Rgba8(88, 98, 122);     // captions, counts
inline constexpr Color kOnPrimary = Color::Rgba8(255, 255, 255);   // text and icons on kPrimary
inline constexpr Color kOnAccent = Color::Rgba8(58, 36, 0);        // text on kAccent, in both looks
inline constexpr Color kGivenDigit = Color::Rgba8(33, 41, 64);
inline constexpr Color kEnteredDigit = Color::Rgba8(10, 30, 110);
inline constexpr Color kNoteDigit = Color::Rgba8(30, 36, 58);
inline constexpr Color kMistakeFlash = Color::Rgba8(255, 200, 206);  // a wrong cell, as the check shows it
inline constexpr Color kGridLine = Color::Rgba8(52, 64, 96);         // block gaps behind the cells
inline constexpr Color kCellLine = Color::Rgba8(120, 132, 160);      // thin gaps between cells
// The selected cell's frame: the strongest mark on the board, over the highlight as over a plain cell.
inline constexpr Color kSelectionLine = Color::Rgba8(20, 40, 120);
// A tool that is on (notes mode): its fill, and its picture over it.
inline constexpr Color kToolOn = Color::Rgba8(34, 74, 184);
inline constexpr Color kOnToolOn = Color::Rgba8(250, 251, 255);
inline constexpr Color kDanger = Color::Rgba8(206, 44, 60);
inline constexpr Color kSuccess = Color::Rgba8(22, 128, 78);
inline constexpr Color kDimOverlay = Color::Rgba8(16, 22, 40, 150);  // behind popups
inline constexpr Color kScrollThumb = Color::Rgba8(132, 142, 166);   // the thumb of a scroll bar

// --- font sizes (canvas units)
inline constexpr float kTitleSize = 104;
inline constexpr float kHeadingSize = 68;
inline constexpr float kBodySize = 46;
inline constexpr float kSmallSize = 36;
inline constexpr float kButtonTextSize = 52;
inline constexpr float kDigitSize = 76;  // the digits of a board cell
inline constexpr float kNoteSize = 40;   // pencil notes
// No text of the scenes is smaller: the window's minimum size keeps this size readable.
inline constexpr float kSmallestTextSize = 26;

// --- canvas
// A window wider than tall shows the wide layout on a canvas 1920 units tall and at least this wide: the game
// screen's board at its wide size with the column of controls beside it (narrower windows are letterboxed
// above and below). Every other screen stands in the middle, as wide as on the tall canvas.
inline constexpr float kWideCanvasMinWidth = 3000;

// --- shapes
inline constexpr float kCornerRadius = 36;  // cards and popups
inline constexpr float kButtonRadius = 48;  // buttons are pills at the usual height
inline constexpr engine::Vec2 kButtonSize{640, 150};
inline constexpr engine::Vec2 kIconButtonSize{140, 140};

// A rounded card (or a plain rectangle with radius 0) that covers what lies beneath it for taps.
engine::Node& Panel(engine::Node& parent, const std::string& name, engine::Vec2 position, engine::Vec2 size,
                    Color color = kSurface, float cornerRadius = kCornerRadius);

// A full-screen node filling its parent in the background colour: the base of one menu screen.
engine::Node& Screen(engine::Node& parent, const std::string& name, Color color = kBackground);

// A text label on a new child that fills `parent`; place it with label.node().Place(...) when it should not.
engine::Label& TextLabel(engine::Node& parent, const std::string& name, const std::string& text, float size,
                         Color color = kText, engine::TextAlign alignment = engine::TextAlign::Center,
                         bool bold = false);

// A text label placed at `at` with `size` in `parent` (TextLabel, then Place).
engine::Label& Text(engine::Node& parent, const std::string& name, const std::string& text, engine::Vec2 at,
                    engine::Vec2 size, float fontSize, Color color = kText, bool bold = false,
                    engine::TextAlign align = engine::TextAlign::Center);

// A square picture of `side` at `at` in `parent` that lets taps through.
engine::Image& Picture(engine::Node& parent, const std::string& name, const std::string& picture, engine::Vec2 at,
                       float side, Color color);

// The component T on the node at `path` below `parent`: a control the builders made themselves, so a missing
// one is a fault of the builder and throws std::logic_error naming the path.
[[noreturn]] void RequiredMissing(const engine::Node& parent, std::string_view path);
template <class T>
T& Required(const engine::Node& parent, std::string_view path) {
  engine::Node* node = parent.FindPath(path);
  T* component = node ? node->Get<T>() : nullptr;
  if (!component) RequiredMissing(parent, path);
  return *component;
}

// The caption of a button made by PrimaryButton or SecondaryButton.
inline engine::Label& ButtonText(engine::Button& button) { return Required<engine::Label>(button.node(), "Text"); }

// A pill button in the primary colour with a bold white caption in a child "Text".
engine::Button& PrimaryButton(engine::Node& parent, const std::string& name, const std::string& text,
                              engine::Vec2 position, engine::Vec2 size = kButtonSize, float textSize = kButtonTextSize);

// The quieter twin of PrimaryButton: a light pill with primary-coloured text.
engine::Button& SecondaryButton(engine::Node& parent, const std::string& name, const std::string& text,
                                engine::Vec2 position, engine::Vec2 size = kButtonSize,
                                float textSize = kButtonTextSize);

// A round button showing a picture in a child "Icon" (60 % of the button). With a clear background the
// button tints the icon itself, so it still shows when pressed or disabled.
engine::Button& IconButton(engine::Node& parent, const std::string& name, const std::string& picture,
                           engine::Vec2 position, engine::Vec2 size = kIconButtonSize, Color iconColor = kPrimary,
                           Color background = engine::kClear);

// Two strips of `color` over the parent's sides, from its edges to `halfWidth` from its middle: nothing at all on
// the tall canvas (the parent as wide as 2 * halfWidth), on a wide one they cover what slides in from the sides
// (the pages of a page view beside the shown one). Named "WingLeft" and "WingRight"; they take no taps.
void Wings(engine::Node& parent, float halfWidth, Color color = kBackground);

// A full-screen dimmed overlay named "Dim" that swallows taps meant for what lies beneath it.
engine::Node& Dim(engine::Node& parent);

// A popup: `root` (named `name`, filling the parent) holds the "Dim" overlay and the centred "Card".
// Build the content under `card`; show and hide the popup with root.SetActive.
struct PopupNodes {
  engine::Node& root;
  engine::Node& card;
};
PopupNodes Popup(engine::Node& parent, const std::string& name, engine::Vec2 size);

}  // namespace theme

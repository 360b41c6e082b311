// The builders of the game's look: panels, screens, labels, buttons, icon buttons, overlays and popups.
#include "scenes/Theme.h"

#include <algorithm>
#include <stdexcept>

namespace theme {
namespace {

// Buttons darken a little under the pointer and more while pressed; disabled ones fade out.
engine::ColorBlock ButtonColors() {
  engine::ColorBlock c;
  c.normalColor = engine::kWhite;
  c.highlightedColor = Color::Rgba8(238, 238, 238);
  c.pressedColor = Color::Rgba8(205, 205, 205);
  c.selectedColor = engine::kWhite;  // a tapped button stays "selected"; it should not look different for it
  // Alpha 110 of 255 leaves a disabled button at about 43 % opacity.
  c.disabledColor = Color::Rgba8(255, 255, 255, 110);
  c.fadeDuration = 0.08f;
  return c;
}

// Both pill styles come through here and differ only in the fill and text colours passed in, so a
// change to shape, tint or caption reaches primary and secondary buttons alike.
engine::Button& PillButton(engine::Node& parent, const std::string& name, const std::string& text,
                           engine::Vec2 position, engine::Vec2 size, float textSize, Color fill, Color textColor) {
  engine::Node& n = parent.AddChild(name);
  n.Place(position, size);
  auto& image = n.Add<engine::Image>();
  image.shape = engine::Shape::RoundedRect;
  // Capped at half the height so the corners never overlap: the usual 150 high button keeps 48,
  // while one 80 high gets 40 and fully round ends.
  image.cornerRadius = std::min(kButtonRadius, size.y / 2);
  image.color = fill;
  auto& button = n.Add<engine::Button>();
  button.colors = ButtonColors();
  // ButtonText finds the caption by the name "Text"; under another name that lookup would throw.
  TextLabel(n, "Text", text, textSize, textColor, engine::TextAlign::Center, true);
  return button;
}

}  // namespace

engine::Node& Panel(engine::Node& parent, const std::string& name, engine::Vec2 position, engine::Vec2 size,
                    Color color, float cornerRadius) {
  engine::Node& n = parent.AddChild(name);
  n.Place(position, size);
  auto& image = n.Add<engine::Image>();
  image.color = color;
  // A radius of 0 or less gives square corners, which strips and bars rely on.
  image.shape = cornerRadius > 0 ? engine::Shape::RoundedRect : engine::Shape::Rect;
  image.cornerRadius = cornerRadius;
  return n;
}

engine::Node& Screen(engine::Node& parent, const std::string& name, Color color) {
  engine::Node& n = parent.AddChild(name);
  n.Fill();
  n.Add<engine::Image>().color = color;
  return n;
}

engine::Label& TextLabel(engine::Node& parent, const std::string& name, const std::string& text, float size,
                         Color color, engine::TextAlign alignment, bool bold) {
  engine::Node& n = parent.AddChild(name);
  n.Fill();
  auto& label = n.Add<engine::Label>();
  label.text = text;
  label.fontSize = size;
  label.color = color;
  label.alignment = alignment;
  label.bold = bold;
  return label;
}

engine::Label& Text(engine::Node& parent, const std::string& name, const std::string& text, engine::Vec2 at,
                    engine::Vec2 size, float fontSize, Color color, bool bold, engine::TextAlign align) {
  engine::Label& label = TextLabel(parent, name, text, fontSize, color, align, bold);
  // Replaces the fill layout TextLabel has just set, so it has to come after that call.
  label.node().Place(at, size);
  return label;
}

engine::Image& Picture(engine::Node& parent, const std::string& name, const std::string& picture, engine::Vec2 at,
                       float side, Color color) {
  engine::Node& n = parent.AddChild(name);
  n.Place(at, {side, side});
  auto& image = n.Add<engine::Image>();
  image.picture = picture;
  image.color = color;
  image.catchesTaps = false;
  return image;
}

// Reached both when the node is absent and when it lacks the wanted component. It must throw on
// every path, since Required dereferences its pointer right after the call.
void RequiredMissing(const engine::Node& parent, std::string_view path) {
  throw std::logic_error("no \"" + std::string(path) + "\" under \"" + parent.PathFromRoot() + "\"");
}

engine::Button& PrimaryButton(engine::Node& parent, const std::string& name, const std::string& text,
                              engine::Vec2 position, engine::Vec2 size, float textSize) {
  return PillButton(parent, name, text, position, size, textSize, kPrimary, kOnPrimary);
}

engine::Button& SecondaryButton(engine::Node& parent, const std::string& name, const std::string& text,
                                engine::Vec2 position, engine::Vec2 size, float textSize) {
  return PillButton(parent, name, text, position, size, textSize, kSurfaceAlt, kPrimaryDark);
}

engine::Button& IconButton(engine::Node& parent, const std::string& name, const std::string& picture,
                           engine::Vec2 position, engine::Vec2 size, Color iconColor, Color background) {
  engine::Node& n = parent.AddChild(name);
  n.Place(position, size);
  auto& base = n.Add<engine::Image>();
  base.shape = engine::Shape::Circle;
  base.color = background;
  auto& button = n.Add<engine::Button>();
  button.colors = ButtonColors();

  engine::Node& iconNode = n.AddChild("Icon");
  // The default 140 x 140 button gets an 84 x 84 icon.
  iconNode.Place({0, 0}, size * 0.6f);
  auto& icon = iconNode.Add<engine::Image>();
  icon.picture = picture;
  icon.color = iconColor;
  // The icon lies over the round base, so taps have to pass through it to reach the button's own
  // image.
  icon.catchesTaps = false;
  // Tinting a fully transparent base would show nothing, so the icon takes the press and disabled
  // colours instead. Any other alpha, however faint, keeps the button's own target.
  if (background.a == 0) button.targetGraphic = &icon;
  return button;
}

// Add the wings after the content they should cover, as later siblings draw over earlier ones.
void Wings(engine::Node& parent, float halfWidth, Color color) {
  for (const bool left : {true, false}) {
    engine::Node& n = parent.AddChild(left ? "WingLeft" : "WingRight");
    // Each strip is anchored to its half of the parent, and the pivot on the outer edge keeps it
    // flush with that side.
    n.layout.anchorMin = {left ? 0.0f : 0.5f, 0};
    n.layout.anchorMax = {left ? 0.5f : 1.0f, 1};
    n.layout.pivot = {left ? 0.0f : 1.0f, 0.5f};
    // The size is added to the anchored half, so the width is half the parent less halfWidth. With
    // halfWidth 540, a parent 1080 wide gives 0 and one 3000 wide gives 1500 - 540 = 960 a side.
    n.layout.size = {-halfWidth, 0};
    auto& image = n.Add<engine::Image>();
    image.color = color;
    image.catchesTaps = false;
  }
}

engine::Node& Dim(engine::Node& parent) {
  engine::Node& n = parent.AddChild("Dim");
  n.Fill();
  auto& image = n.Add<engine::Image>();
  image.color = kDimOverlay;
  image.catchesTaps = true;
  return n;
}

PopupNodes Popup(engine::Node& parent, const std::string& name, engine::Vec2 size) {
  engine::Node& root = parent.AddChild(name);
  root.Fill();
  // Added before the card so that it lies under it; in the other order the overlay would dim the
  // card and swallow its taps.
  Dim(root);
  engine::Node& card = Panel(root, "Card", {0, 0}, size, kSurface, kCornerRadius);
  // Both members are references to nodes held by the tree, so they are good only while the popup
  // exists. The popup is still active here; a caller that wants it closed at first must hide the
  // root.
  return {root, card};
}

}  // namespace theme

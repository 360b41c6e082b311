// The look being shown and the lookups of run-time colours through it.
#include "common/Palette.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/PerRuntime.h"

namespace palette {
namespace {

// Holds one table of light and dark pairs for fills, one for inks, and the flag that says which
// look is on. SetCounterparts installs both tables once Checked has accepted them; while a table
// is empty, its lookups hand colours back unchanged. Paint chooses the use and goes through Shade,
// which expects a light colour, while Current takes a colour already drawn in either look.
struct Table {
  std::vector<Counterpart> pairs;
};

// Each runtime's own; a fresh runtime starts in the light look until the player's choice is read.
engine::PerRuntime<Table> fills_;
engine::PerRuntime<Table> inks_;
engine::PerRuntime<bool> dark_{false};

std::string Describe(engine::Color c) {
  // Adding 0.5 before the cast rounds to the nearest step: 0.5 gives 127.5, then 128.
  auto channel = [](float v) { return std::to_string(static_cast<int>(v * 255 + 0.5f)); };
  return "(" + channel(c.r) + ", " + channel(c.g) + ", " + channel(c.b) + ", " + channel(c.a) + ")";
}

Table Checked(std::span<const Counterpart> pairs, const char* use) {
  // Compares each entry with all the others in both orders, so the one-sided dark-against-light
  // test misses nothing; skipping i == j lets a colour be its own counterpart.
  for (std::size_t i = 0; i < pairs.size(); ++i)
    for (std::size_t j = 0; j < pairs.size(); ++j) {
      if (i != j && pairs[i].light == pairs[j].light)
        throw std::logic_error(std::string(use) + " colour " + Describe(pairs[i].light) + " has two dark counterparts");
      if (i != j && pairs[i].dark == pairs[j].dark)
        throw std::logic_error(std::string(use) + " dark colour " + Describe(pairs[i].dark) +
                               " stands for two colours");
      if (i != j && pairs[i].dark == pairs[j].light)
        throw std::logic_error(std::string(use) + " dark colour " + Describe(pairs[i].dark) + " is also a light one");
    }
  return {{pairs.begin(), pairs.end()}};
}

const Table& TableFor(Use use) { return use == Use::Fill ? fills_.Value() : inks_.Value(); }

}  // namespace

void SetCounterparts(std::span<const Counterpart> fills, std::span<const Counterpart> inks) {
  // Both tables are checked before either is stored, so a throw leaves the installed ones
  // untouched.
  Table checkedFills = Checked(fills, "fill");
  Table checkedInks = Checked(inks, "ink");
  fills_ = std::move(checkedFills);
  inks_ = std::move(checkedInks);
}

bool IsDark() { return dark_; }
void SetDark(bool dark) { dark_ = dark; }

engine::Color Shade(engine::Color light, Use use) {
  if (!dark_) return light;
  for (const Counterpart& pair : TableFor(use).pairs)
    if (pair.light == light) return pair.dark;
  return light;
}

engine::Color Current(engine::Color shown, Use use) {
  for (const Counterpart& pair : TableFor(use).pairs) {
    if (dark_ && pair.light == shown) return pair.dark;
    if (!dark_ && pair.dark == shown) return pair.light;
  }
  return shown;
}

void Paint(engine::Image& image, engine::Color light) {
  image.color = Shade(light, image.picture.empty() ? Use::Fill : Use::Ink);
}

void Paint(engine::Label& label, engine::Color light) { label.color = Shade(light, Use::Ink); }

}  // namespace palette

// The language screen: a column of language buttons copied from one template, the current one ticked.
#include "scenes/LanguageScreen.h"

#include "engine/Localization.h"
#include "scenes/Theme.h"
#include "shell/ActionEventDispatcher.h"
#include "shell/ApplicationLanguage.h"
#include "shell/LanguageDetails.h"
#include "shell/MenuController.h"
#include "shell/UILanguageManager.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;
using theme::Text;

// --- layout
constexpr float kHeaderY = 870;
constexpr float kPromptY = 730;
constexpr Vec2 kLanguageButton{760, 150};
constexpr float kLanguageGap = 34;
// Top edge of the button column. The prompt, 70 high around 730, ends at 695, which leaves 75
// between them.
constexpr float kButtonsTop = 620;
constexpr float kMarkSize = 64;

// Set in the scene: how many numbered notification texts each language has.
constexpr int kNotificationTitles = 5;
constexpr int kNotificationDescriptions = 5;

// A light pill with the language's native name and a tick for the current language.
engine::Button& LanguageTemplate(Node& screen) {
  engine::Button& button = theme::SecondaryButton(screen, "Template", "", {0, 0}, kLanguageButton, theme::kBodySize);
  auto& details = button.node().Add<LanguageDetails>();
  details._languageName = &theme::ButtonText(button);
  // The mark sits 310 right of the button's centre (760 / 2 - 70) and, 64 wide, ends at 342, short
  // of the edge at 380.
  Node& mark = theme::Panel(button.node(), "Current", {kLanguageButton.x / 2 - 70, 0}, {kMarkSize, kMarkSize},
                            theme::kPrimary, kMarkSize / 2);
  // Neither the disc nor the tick takes taps, so pressing the mark still presses the button.
  mark.Get<engine::Image>()->catchesTaps = false;
  Node& tick = mark.AddChild("Icon");
  tick.Place({0, 0}, {kMarkSize * 0.6f, kMarkSize * 0.6f});
  auto& icon = tick.Add<engine::Image>();
  icon.picture = "check";
  icon.color = theme::kOnPrimary;
  icon.catchesTaps = false;
  // The tick starts off; LanguageDetails gets the node so that the current language's button can
  // turn it on.
  mark.SetActive(false);
  details._currentMark = &mark;
  // The template itself stays hidden and hangs under the screen, not under "Buttons", so the grid
  // does not count it as a row.
  button.node().SetActive(false);
  return button;
}

}  // namespace

void AddLanguageSystems(Node& systems) {
  systems.AddChild("Localization").Add<engine::LocalizationManager>();
  auto& language = systems.AddChild("Language").Add<ApplicationLanguage>();
  language.size_title_notification = kNotificationTitles;
  language.size_description_notification = kNotificationDescriptions;
  systems.AddChild("Actions").Add<ActionEventDispatcher>();
}

engine::Label& Localized(engine::Label& label, const std::string& key) {
  // The added component does the updating; the same label comes back so that a call can wrap the
  // one that creates it.
  label.node().Add<engine::LocalizedText>().key = key;
  return label;
}

engine::Label& Localized(engine::Button& button, const std::string& key) {
  return Localized(theme::ButtonText(button), key);
}

void BuildLanguageScreen(Node& root, MenuController& menu) {
  Node& screen = theme::Screen(root, "Language");
  // The manager hangs on the root beside the screen, so hiding the screen does not switch it off
  // too.
  auto& manager = root.AddChild("LanguageManager").Add<UILanguageManager>();
  manager._TransformHub = &screen;

  theme::IconButton(screen, "Close", "back", {-450, kHeaderY}, {120, 120}, theme::kPrimaryDark)
      .onClick.Add(&menu, &MenuController::CloseLanguage);
  manager._LabelLanguage =
      &Text(screen, "Title", "Language", {0, kHeaderY}, {640, 110}, theme::kHeadingSize, theme::kText, true);
  manager._LabelSelectLanguage = &Text(screen, "Prompt", "Choose your language", {0, kPromptY}, {960, 70},
                                       theme::kBodySize, theme::kMutedText, false);

  // One column, a row per language: the screen sets the row count to the number of languages.
  Node& buttons = screen.AddChild("Buttons");
  auto& grid = buttons.Add<engine::GridLayout>();
  grid.constraint = engine::GridLayout::Constraint::FixedRowCount;
  grid.cellSize = kLanguageButton;
  grid.spacing = {0, kLanguageGap};
  constexpr int kRoomFor = 6;
  // Six rows of 150 with five gaps of 34 make 1070. Place takes the centre, so going half of that
  // below kButtonsTop, 620 - 535 = 85, keeps the top edge at 620 and puts the bottom at -450.
  const float height = kRoomFor * kLanguageButton.y + (kRoomFor - 1) * kLanguageGap;
  buttons.Place({0, kButtonsTop - height / 2}, {kLanguageButton.x, height});
  manager._GroupButtonLanguage = &buttons;
  manager._TransformButtonLanguage = &LanguageTemplate(screen);
  screen.SetActive(false);
}

}  // namespace scenes

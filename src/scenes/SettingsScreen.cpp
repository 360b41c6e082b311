// The settings screen: sound and gameplay switches, links, credits, the tutorial entry and the share notice.
#include "scenes/SettingsScreen.h"

#include <functional>
#include <string>

#include "engine/Ui.h"
#include "scenes/Theme.h"
#include "shell/SettingManager.h"
#include "shell/SoundManager.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;

// --- addresses of this deployment
constexpr const char* kStoreLink = "https://zindles.example/store/apps/details?id=";
constexpr const char* kAppStoreLink = "https://zindles.example/appstore/app/id";
constexpr const char* kAppId = "1700000001";
constexpr const char* kFacebookLink = "https://zindles.example/social/facebook";
constexpr const char* kTwitterLink = "https://zindles.example/social/twitter";
constexpr const char* kInstagramLink = "https://zindles.example/social/instagram";
constexpr const char* kPrivacyLink = "https://zindles.example/privacy";

// --- the switch pictures: the knob carries a tick when on and a cross when off
constexpr const char* kToggleOn = "check";
constexpr const char* kToggleOff = "close";

// --- layout
constexpr float kHeaderY = 870;
constexpr float kCardWidth = 1000;
constexpr float kRowWidth = 920;
constexpr float kRowHeight = 100;
constexpr float kSectionTitleHeight = 60;
constexpr float kSectionGap = 40;
constexpr Vec2 kSwitchSize{132, 72};
constexpr float kKnobTravel = 30;
constexpr Vec2 kLinkSize{450, 100};
constexpr float kLinkStep = 120;
constexpr float kShareNoticeY = -780;
constexpr float kStatusY = -880;

constexpr Color kTrackOff = Color::Rgba8(206, 213, 230);
constexpr Color kRowPressed = Color::Rgba8(236, 240, 250);
constexpr Color kNoticeFill = Color::Rgba8(33, 41, 64, 235);

constexpr const char* kShareNoticeText = "Share text copied to the clipboard";

// Draws a switch from its picture: the manager only swaps the knob's picture, the rest follows it.
class SwitchLook : public engine::Copyable<SwitchLook> {
 public:
  engine::Image* track = nullptr;
  Node* knob = nullptr;
  engine::Image* icon = nullptr;
  std::string onPicture;

  void FixRefs(const engine::CloneMap& map) override {
    map.Fix(track);
    map.Fix(knob);
    map.Fix(icon);
  }

 protected:
  void OnLayout() override {
    if (!track || !knob || !icon) return;
    const bool on = icon->picture == onPicture;
    track->color = on ? theme::kPrimary : kTrackOff;
    knob->layout.position = {on ? kKnobTravel : -kKnobTravel, 0};
    icon->color = on ? theme::kPrimary : theme::kMutedText;
  }
};

engine::Label& Text(Node& parent, const std::string& name, const std::string& text, Vec2 at, Vec2 size, float fontSize,
                    Color color, bool bold = false, engine::TextAlign align = engine::TextAlign::Center) {
  engine::Label& label = theme::TextLabel(parent, name, text, fontSize, color, align, bold);
  label.node().Place(at, size);
  return label;
}

engine::Image& Decoration(Node& parent, const std::string& name, Vec2 at, Vec2 size, Color color, engine::Shape shape) {
  Node& n = parent.AddChild(name);
  n.Place(at, size);
  auto& image = n.Add<engine::Image>();
  image.color = color;
  image.shape = shape;
  image.cornerRadius = size.y / 2;
  image.catchesTaps = false;
  return image;
}

engine::ColorBlock RowColors() {
  engine::ColorBlock c;
  c.highlightedColor = Color::Rgba8(248, 249, 253);
  c.pressedColor = kRowPressed;
  c.selectedColor = engine::kWhite;
  c.fadeDuration = 0.08f;
  return c;
}

// A section: its caption, then a card of `height` below it. Returns the card; `y` moves below it.
Node& Section(Node& screen, const std::string& name, const std::string& caption, float height, float& y) {
  Text(screen, name + "Title", caption, {-kCardWidth / 2 + 30 + 300, y - kSectionTitleHeight / 2}, {600, 50},
       theme::kSmallSize, theme::kMutedText, true, engine::TextAlign::Left);
  y -= kSectionTitleHeight + 10;
  Node& card = theme::Panel(screen, name, {0, y - height / 2}, {kCardWidth, height});
  y -= height + kSectionGap;
  return card;
}

// A row of a card that flips a switch when tapped anywhere on it. Returns the switch's picture.
engine::Image& SwitchRow(Node& card, const std::string& name, const std::string& caption, float y,
                         std::function<void()> onTap) {
  Node& row = card.AddChild(name);
  row.Place({0, y}, {kRowWidth, kRowHeight});
  auto& fill = row.Add<engine::Image>();
  fill.shape = engine::Shape::RoundedRect;
  fill.cornerRadius = 24;
  auto& button = row.Add<engine::Button>();
  button.colors = RowColors();
  button.onClick.AddListener(std::move(onTap));
  Text(row, "Caption", caption, {-110, 0}, {660, 70}, theme::kBodySize, theme::kText, false, engine::TextAlign::Left);

  Node& toggle = row.AddChild("Switch");
  toggle.Place({kRowWidth / 2 - kSwitchSize.x / 2 - 24, 0}, kSwitchSize);
  auto& look = toggle.Add<SwitchLook>();
  look.track = &Decoration(toggle, "Track", {0, 0}, kSwitchSize, kTrackOff, engine::Shape::RoundedRect);
  engine::Image& knob = Decoration(toggle, "Knob", {-kKnobTravel, 0}, {60, 60}, theme::kSurface, engine::Shape::Circle);
  look.knob = &knob.node();
  engine::Image& icon = Decoration(knob.node(), "Icon", {0, 0}, {34, 34}, theme::kMutedText, engine::Shape::Rect);
  icon.picture = kToggleOff;
  look.icon = &icon;
  look.onPicture = kToggleOn;
  return icon;
}

float RowY(int index, int count) { return (count - 1) * kRowHeight / 2 - index * kRowHeight; }

void LinkButton(Node& card, const std::string& name, const std::string& caption, int index,
                std::function<void()> onTap) {
  const Vec2 at{index % 2 == 0 ? -kLinkSize.x / 2 - 12 : kLinkSize.x / 2 + 12,
                1.5f * kLinkStep - (index / 2) * kLinkStep};
  theme::SecondaryButton(card, name, caption, at, kLinkSize, theme::kBodySize).onClick.AddListener(std::move(onTap));
}

void Header(Node& screen, const std::string& title, std::function<void()> onClose) {
  theme::IconButton(screen, "Close", "back", {-450, kHeaderY}, {120, 120}, theme::kPrimaryDark)
      .onClick.AddListener(std::move(onClose));
  Text(screen, "Title", title, {0, kHeaderY}, {640, 110}, theme::kHeadingSize, theme::kText, true);
}

void BuildSettings(Node& parent, SettingManager& m) {
  Node& screen = theme::Screen(parent, "Settings");
  m.settingScreen = &screen;
  Header(screen, "Settings", [&m] { m.OnClick_CloseSettingScreen(); });

  float y = kHeaderY - 80;
  Node& sound = Section(screen, "Sound", "SOUND", 2 * kRowHeight + 20, y);
  m.musicBtn = &SwitchRow(sound, "Music", "Music", RowY(0, 2), [] {
    if (SoundManager::Instance) SoundManager::Instance->TurnMusicOnOff();
  });
  m.soundBtn = &SwitchRow(sound, "Effects", "Sound Effects", RowY(1, 2), [] {
    if (SoundManager::Instance) SoundManager::Instance->TurnSoundOnOff();
  });

  Node& play = Section(screen, "Gameplay", "GAMEPLAY", 4 * kRowHeight + 20, y);
  m.hideTimerBtn = &SwitchRow(play, "Timer", "Show Timer", RowY(0, 4), [&m] { m.TurnTimerOnOff(); });
  m.countHideNumBtn =
      &SwitchRow(play, "Count", "Remaining Numbers", RowY(1, 4), [&m] { m.TurnCountHideNumberOnOff(); });
  m.highlightBtn = &SwitchRow(play, "Highlight", "Highlight Area", RowY(2, 4), [&m] { m.TurnHighLightOnOff(); });
  m.notifyBtn = &SwitchRow(play, "Notify", "Reminders", RowY(3, 4), [&m] { m.TurnNotifyOnOff(); });

  Node& more = Section(screen, "More", "MORE", 4 * kLinkStep + 40, y);
  LinkButton(more, "Rate", "Rate Us", 0, [&m] { m.RateUs(); });
  LinkButton(more, "Share", "Share", 1, [&m] { m.Share(); });
  LinkButton(more, "Tutorial", "How to Play", 2, [&m] { m.Open_Tutorial(); });
  LinkButton(more, "Credits", "Credits", 3, [&m] { m.OnClick_Credit(); });
  LinkButton(more, "Facebook", "Facebook", 4, [&m] { m.OnClick_Facebook(); });
  LinkButton(more, "Twitter", "Twitter", 5, [&m] { m.OnClick_Twitter(); });
  LinkButton(more, "Instagram", "Instagram", 6, [&m] { m.OnClick_Insta(); });
  LinkButton(more, "Privacy", "Privacy Policy", 7, [&m] { m.OnClick_PrivacyPolicy(); });

  Text(screen, "Version", "Sudoku Zindles 1.0", {0, kStatusY}, {800, 50}, theme::kSmallSize - 4, theme::kMutedText);
  screen.SetActive(false);
}

void BuildCredits(Node& parent, SettingManager& m) {
  theme::PopupNodes popup = theme::Popup(parent, "Credits", {880, 940});
  Node& card = popup.card;
  struct Line {
    const char* text;
    float y;
    bool caption;
  };
  static constexpr Line kLines[] = {
      {"Game design and code", 200, true},
      {"The Zindles team", 145, false},
      {"Music and sound effects", 50, true},
      {"Made in house, note by note", -5, false},
      {"Levels", -100, true},
      {"300 boards in four difficulties", -155, false},
  };
  Text(card, "Title", "Credits", {0, 370}, {760, 100}, theme::kHeadingSize, theme::kText, true);
  Text(card, "Game", "Sudoku Zindles", {0, 290}, {760, 60}, theme::kBodySize, theme::kPrimary, true);
  int n = 0;
  for (const Line& line : kLines)
    Text(card, "Line" + std::to_string(++n), line.text, {0, line.y}, {780, 56},
         line.caption ? theme::kSmallSize : theme::kBodySize - 4, line.caption ? theme::kMutedText : theme::kText);
  theme::PrimaryButton(card, "Close", "Back", {0, -360}, {560, 130}).onClick.AddListener([&m] {
    m.OnClick_CloseCredit();
  });
  m.creditScreen = &popup.root;
  popup.root.SetActive(false);
}

void BuildTutorial(Node& parent, SettingManager& m) {
  Node& screen = theme::Screen(parent, "SettingsTutorial");
  Header(screen, "How to Play", [&m] { m.Close_Tutorial(); });
  BuildTutorialPage(screen, 120);
  engine::Button& next = theme::PrimaryButton(screen, "Next", "Next", {0, -720}, {640, 150});
  next.onClick.AddListener([&m] { m.Next(); });
  next.node().SetActive(false);
  engine::Button& play = theme::PrimaryButton(screen, "Play", "Got It", {0, -720}, {640, 150});
  play.onClick.AddListener([&m] { m.Play(); });
  m.tutorialScreen = &screen;
  m.nextBtn = &next.node();
  m.playBtn = &play.node();
  screen.SetActive(false);
}

void BuildShareNotice(Node& parent, SettingManager& m) {
  Node& notice = theme::Panel(parent, "ShareNotice", {0, kShareNoticeY}, {860, 110}, kNoticeFill, 55);
  notice.Get<engine::Image>()->catchesTaps = false;
  Text(notice, "Text", kShareNoticeText, {0, 0}, {800, 80}, theme::kSmallSize, theme::kOnPrimary, true);
  m.shareNotice = &notice;
  notice.SetActive(false);
}

}  // namespace

SettingManager& BuildSettingsScreen(Node& parent) {
  auto& m = parent.AddChild("SettingManager").Add<SettingManager>();
  m.toggleOn = kToggleOn;
  m.toggleOff = kToggleOff;
  m.storeLink = kStoreLink;
  m.appStoreLink = kAppStoreLink;
  SettingManager::appId = kAppId;
  m.FBLink = kFacebookLink;
  m.TwitterLink = kTwitterLink;
  m.InstaLink = kInstagramLink;
  m.PrivacyLink = kPrivacyLink;
  m.title = "Sudoku Zindles";
  m.content = "A fresh puzzle is waiting for you.";
  BuildSettings(parent, m);
  BuildCredits(parent, m);
  BuildTutorial(parent, m);
  BuildShareNotice(parent, m);
  return m;
}

Node& BuildTutorialPage(Node& parent, float y) {
  Node& page = theme::Panel(parent, "Page", {0, y}, {940, 1080});
  // A corner of a board with a few givens, the way the player will meet it.
  static constexpr int kDigits[9] = {5, 0, 3, 0, 7, 0, 9, 0, 1};
  constexpr float kTile = 130, kGap = 12;
  for (int i = 0; i < 9; ++i) {
    const Vec2 at{(i % 3 - 1) * (kTile + kGap), 270 - (i / 3 - 1) * (kTile + kGap)};
    Node& tile = theme::Panel(page, "Tile" + std::to_string(i + 1), at, {kTile, kTile},
                              i == 4 ? theme::kPrimary : theme::kSurfaceAlt, 24);
    tile.Get<engine::Image>()->catchesTaps = false;
    if (kDigits[i])
      Text(tile, "Digit", std::to_string(kDigits[i]), {0, 0}, {kTile, kTile}, theme::kDigitSize,
           i == 4 ? theme::kOnPrimary : theme::kText, true);
  }
  static constexpr const char* kRules[] = {
      "Fill the board with the digits 1 to 9.",
      "Every row, column and 3 x 3 block",
      "holds each digit exactly once.",
      "Three mistakes end the game.",
  };
  float lineY = -40;
  int n = 0;
  for (const char* rule : kRules) {
    Text(page, "Rule" + std::to_string(++n), rule, {0, lineY}, {880, 60}, theme::kBodySize - 4, theme::kText);
    lineY -= n == 3 ? 110 : 70;
  }
  Text(page, "Tip", "Tap a cell, then a number.", {0, -440}, {880, 56}, theme::kSmallSize, theme::kMutedText);
  return page;
}

}  // namespace scenes

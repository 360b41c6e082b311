// The settings screen: sound and gameplay switches, links, credits, the tutorial entry, the share and link notices.
#include "scenes/SettingsScreen.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Installed.h"
#include "common/Palette.h"
#include "common/SoundEffects.h"
#include "engine/Focus.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "profile/Assists.h"
#include "scenes/LanguageScreen.h"
#include "scenes/Theme.h"
#include "scenes/TutorialScreen.h"
#include "shell/SettingManager.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;
using theme::Text;

// --- addresses of this deployment
constexpr const char* kStoreLink = "https://zindles.example/store/apps/details?id=";
constexpr const char* kAppStoreLink = "https://zindles.example/appstore/app/id";
constexpr const char* kAppId = "1700000001";
constexpr const char* kFacebookLink = "https://zindles.example/social/facebook";
constexpr const char* kTwitterLink = "https://zindles.example/social/twitter";
constexpr const char* kInstagramLink = "https://zindles.example/social/instagram";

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
constexpr float kNoticeY = -780;
// The settings scroll under a header bar that reaches the top of the screen.
constexpr float kHeaderBarHeight = 180;
constexpr float kScreenBottom = -960;
constexpr float kScrollMargin = 40;
constexpr float kHeaderBarBottom = kHeaderY + 10 - kHeaderBarHeight / 2;
// What the keyboard's focus keeps between itself and the edges: room for the next row across a section's
// caption, so that row is on screen for the next key.
constexpr float kFocusRoom = 260;
constexpr float kStatusY = -880;
// A notch of the mouse wheel moves the content about a row and a half.
constexpr float kWheelStep = 150;
// The scroll bar: a thin thumb along the right edge, between the header bar and the screen's bottom.
constexpr float kBarWidth = 10;
constexpr float kBarX = 540 - 16;
constexpr float kBarInset = 16;
constexpr float kTutorialButtonsY = -820;
constexpr Vec2 kTutorialButtonSize{460, 130};
// The links card: two rows of social links, the caption of the other links, two rows of those.
constexpr float kLinksCaptionHeight = 70;

constexpr Color kTrackOff = Color::Rgba8(206, 213, 230);
constexpr Color kRowPressed = Color::Rgba8(236, 240, 250);
constexpr Color kNoticeFill = Color::Rgba8(33, 41, 64, 235);

constexpr const char* kShareNoticeText = "Share text copied to the clipboard";
constexpr const char* kLinkNoticeText = "No browser or viewer can open this link";

// Draws a switch from its picture: the manager only swaps the knob's picture, the rest follows it.
class SwitchLook : public engine::Copyable<SwitchLook> {
 public:
  engine::Ref<engine::Image> track;
  engine::Ref<Node> knob;
  engine::Ref<engine::Image> icon;
  std::string onPicture;

 protected:
  void OnLayout() override {
    if (!track || !knob || !icon) return;
    const bool on = icon->picture == onPicture;
    palette::Paint(*track, on ? theme::kPrimary : kTrackOff);
    knob->layout.position = {on ? kKnobTravel : -kKnobTravel, 0};
    palette::Paint(*icon, on ? theme::kPrimary : theme::kMutedText);
  }
};

// Shows an assist's switch as stored whenever its row is shown, and flips it on a tap.
class AssistSwitch : public engine::Copyable<AssistSwitch> {
 public:
  Assist assist = Assist::DarkTheme;
  engine::Ref<engine::Image> icon;

  void Flip() {
    Sounds().SwitchSound();
    Assists::Toggle(assist);
    Show();
  }

 protected:
  void OnEnabled() override { Show(); }

 private:
  void Show() {
    if (icon) icon->picture = Assists::On(assist) ? kToggleOn : kToggleOff;
  }
};

// The screen is taller than the window: its content follows the finger up and down under the header, and the
// screen opens at the top each time.
class ScrollColumn : public engine::Copyable<ScrollColumn, engine::Draggable> {
 public:
  std::vector<engine::Ref<Node>> content;
  std::vector<float> homeY;
  // How far the content can go up: its bottom then sits a margin above the screen's.
  float range = 0;

  // The thumb of the scroll bar, shown while there is something to scroll to.
  engine::Ref<Node> bar;
  // The part of the screen the content shows through, top and bottom (the node's own units).
  float viewTop = 0, viewBottom = 0;

  float Offset() const { return offset_; }
  void ScrollTo(float offset) {
    offset_ = std::clamp(offset, 0.0f, range);
    for (std::size_t i = 0; i < content.size() && i < homeY.size(); ++i)
      if (content[i]) content[i]->layout.position.y = homeY[i] + offset_;
    PlaceBar();
  }
  void OnDrag(Vec2, Vec2 delta) override { ScrollTo(offset_ + delta.y); }
  bool OnWheel(Vec2, float steps) override {
    if (range <= 0) return false;
    ScrollTo(offset_ - steps * kWheelStep);
    return true;
  }

 protected:
  void OnEnabled() override { ScrollTo(0); }
  // The keyboard's focus stays in view with room around it: what lies below a focused row near the bottom, or
  // above one near the header, comes on screen, so Tab and the arrows reach every row.
  void OnLayout() override {
    const engine::KeyFocus& focus = engine::Runtime::Current().Focus();
    const engine::Selectable* focused = focus.RingShown() ? focus.Focused() : nullptr;
    if (!focused || !Scrolls(focused->node())) return;
    const Vec2 centre = node().WorldRect().Center();
    const engine::Rect at = focused->node().WorldRect();
    const float lowest = centre.y + kScreenBottom + kFocusRoom;
    const float highest = centre.y + kHeaderBarBottom - kFocusRoom;
    if (at.min.y < lowest) ScrollTo(offset_ + (lowest - at.min.y));
    if (at.max.y > highest) ScrollTo(offset_ - (at.max.y - highest));
  }

 private:
  void PlaceBar() {
    if (!bar) return;
    bar->SetActive(range > 0);
    if (range <= 0) return;
    const float track = viewTop - viewBottom - 2 * kBarInset;
    const float seen = viewTop - viewBottom;
    const float thumb = std::max(kBarWidth * 4, track * seen / (seen + range));
    const float top = viewTop - kBarInset - (track - thumb) * (offset_ / range);
    auto& at = bar->layout.position;
    at.y = top - thumb / 2;
    auto& size = bar->layout.size;
    size.y = thumb;
  }

  bool Scrolls(const Node& n) const {
    for (const Node* up = &n; up; up = up->Parent())
      for (const Node* moved : content)
        if (up == moved) return true;
    return false;
  }
  float offset_ = 0;
};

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
Node& Section(Node& screen, const std::string& name, const std::string& caption, const std::string& key, float height,
              float& y) {
  Localized(Text(screen, name + "Title", caption, {-kCardWidth / 2 + 30 + 400, y - kSectionTitleHeight / 2}, {800, 50},
                 theme::kSmallSize, theme::kMutedText, true, engine::TextAlign::Left),
            key);
  y -= kSectionTitleHeight + 10;
  Node& card = theme::Panel(screen, name, {0, y - height / 2}, {kCardWidth, height});
  y -= height + kSectionGap;
  return card;
}

// A row of a card that flips a switch when tapped anywhere on it. Returns the switch's picture.
engine::Image& SwitchRow(Node& card, const std::string& name, const std::string& caption, const std::string& key,
                         float y, std::function<void()> onTap) {
  Node& row = card.AddChild(name);
  row.Place({0, y}, {kRowWidth, kRowHeight});
  auto& fill = row.Add<engine::Image>();
  fill.shape = engine::Shape::RoundedRect;
  fill.cornerRadius = 24;
  auto& button = row.Add<engine::Button>();
  button.colors = RowColors();
  if (onTap) button.onClick.AddListener(std::move(onTap));
  Localized(Text(row, "Caption", caption, {-110, 0}, {660, 70}, theme::kBodySize, theme::kText, false,
                 engine::TextAlign::Left),
            key);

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

// Links 0-3 are the social ones, 4-7 the others, below their caption.
void LinkButton(Node& card, const std::string& name, const std::string& caption, const std::string& key, int index,
                std::function<void()> onTap) {
  const float top = card.layout.size.y / 2 - 20 - kLinkSize.y / 2;
  const Vec2 at{index % 2 == 0 ? -kLinkSize.x / 2 - 12 : kLinkSize.x / 2 + 12,
                top - (index / 2) * kLinkStep - (index >= 4 ? kLinksCaptionHeight : 0)};
  engine::Button& button = theme::SecondaryButton(card, name, caption, at, kLinkSize, theme::kBodySize);
  Localized(button, key);
  button.onClick.AddListener(std::move(onTap));
}

void Header(Node& screen, const std::string& title, const std::string& key, std::function<void()> onClose) {
  theme::IconButton(screen, "Close", "back", {-450, kHeaderY}, {120, 120}, theme::kPrimaryDark)
      .onClick.AddListener(std::move(onClose));
  Localized(Text(screen, "Title", title, {0, kHeaderY}, {640, 110}, theme::kHeadingSize, theme::kText, true), key);
}

void BuildSettings(Node& parent, SettingManager& m) {
  Node& screen = theme::Screen(parent, "Settings");
  m.settingScreen = &screen;

  float y = kHeaderY - 80;
  // The sound section is titled like its first switch.
  Node& sound = Section(screen, "Sound", "Music", "Text_label_music", 2 * kRowHeight + 20, y);
  m.musicBtn = &SwitchRow(sound, "Music", "Music", "Text_label_music", RowY(0, 2), [] { Sounds().TurnMusicOnOff(); });
  m.soundBtn = &SwitchRow(sound, "Effects", "Sound Effects", "Text_label_soundeffects", RowY(1, 2),
                          [] { Sounds().TurnSoundOnOff(); });

  Node& play = Section(screen, "Gameplay", "Gameplay", "Text_label_gameplay", 4 * kRowHeight + 20, y);
  m.hideTimerBtn = &SwitchRow(play, "Timer", "Show Timer", "Text_label_hidetimer", RowY(0, 4),
                              engine::Call(m, &SettingManager::TurnTimerOnOff));
  m.countHideNumBtn = &SwitchRow(play, "Count", "Remaining Numbers", "Text_label_counthidenum", RowY(1, 4),
                                 engine::Call(m, &SettingManager::TurnCountHideNumberOnOff));
  m.highlightBtn = &SwitchRow(play, "Highlight", "Highlight Area", "Text_label_highlightarea", RowY(2, 4),
                              engine::Call(m, &SettingManager::TurnHighLightOnOff));
  m.notifyBtn = &SwitchRow(play, "Notify", "Reminders", "Text_label_reminders", RowY(3, 4),
                           engine::Call(m, &SettingManager::TurnNotifyOnOff));

  Node& more = Section(screen, "More", "Social", "Text_label_social", 4 * kLinkStep + kLinksCaptionHeight + 40, y);
  LinkButton(more, "Facebook", "Facebook", "Text_label_facebook", 0,
             engine::Call(m, &SettingManager::OnClick_Facebook));
  LinkButton(more, "Twitter", "Twitter", "Text_label_twitter", 1, engine::Call(m, &SettingManager::OnClick_Twitter));
  LinkButton(more, "Instagram", "Instagram", "Text_label_instagram", 2,
             engine::Call(m, &SettingManager::OnClick_Insta));
  LinkButton(more, "Share", "Share", "Text_label_share", 3, engine::Call(m, &SettingManager::Share));
  const float otherY = more.layout.size.y / 2 - 20 - 2 * kLinkStep - kLinksCaptionHeight / 2 + 10;
  Localized(Text(more, "OtherTitle", "Other", {-kCardWidth / 2 + 30 + 400, otherY}, {800, 50}, theme::kSmallSize,
                 theme::kMutedText, true, engine::TextAlign::Left),
            "Text_label_other");
  LinkButton(more, "Rate", "Rate Us", "Text_label_rateus", 4, engine::Call(m, &SettingManager::RateUs));
  LinkButton(more, "Tutorial", "How to Play", "Text_label_howtoplay", 5,
             engine::Call(m, &SettingManager::Open_Tutorial));
  LinkButton(more, "Credits", "Credits", "Text_label_credits", 6, engine::Call(m, &SettingManager::OnClick_Credit));
  LinkButton(more, "Privacy", "Privacy Policy", "Text_label_privacypolicy", 7,
             engine::Call(m, &SettingManager::OnClick_PrivacyPolicy));

  Node& assists = Section(screen, "Assists", "Assists", "Text_label_assists", 4 * kRowHeight + 20, y);
  struct AssistLine {
    const char* name;
    const char* caption;
    const char* key;
    Assist assist;
  };
  static constexpr AssistLine kAssistLines[] = {
      {"DarkTheme", "Dark Theme", "Text_label_darktheme", Assist::DarkTheme},
      {"MarkDigits", "Mark My Digits", "Text_label_markdigits", Assist::MarkDigits},
      {"Conflicts", "Show Conflicts", "Text_label_showconflicts", Assist::ShowConflicts},
      {"AutoNotes", "Remove Notes Automatically", "Text_label_autonotes", Assist::AutoNotes},
  };
  int line = 0;
  for (const AssistLine& a : kAssistLines) {
    engine::Image& icon = SwitchRow(assists, a.name, a.caption, a.key, RowY(line++, 4), nullptr);
    Node& row = *assists.Find(a.name);
    auto& flip = row.Add<AssistSwitch>();
    flip.assist = a.assist;
    flip.icon = &icon;
    row.Get<engine::Button>()->onClick.Add(&flip, &AssistSwitch::Flip);
  }

  const float versionY = std::min(kStatusY, y - 10);
  Text(screen, "Version", "Sudoku Zindles 1.0", {0, versionY}, {800, 50}, theme::kSmallSize - 4, theme::kMutedText);

  // Everything built so far scrolls; the header, built last, stays over it and hides what goes beneath it.
  auto& scroll = screen.Add<ScrollColumn>();
  for (const auto& child : screen.Children()) {
    scroll.content.push_back(child.get());
    scroll.homeY.push_back(child->layout.position.y);
  }
  scroll.range = std::max(0.0f, kScreenBottom + kScrollMargin - (versionY - 25));
  theme::Panel(screen, "HeaderBar", {0, kHeaderBarBottom + kHeaderBarHeight / 2}, {1080, kHeaderBarHeight},
               theme::kBackground, 0);
  Header(screen, "Settings", "Text_label_settings", engine::Call(m, &SettingManager::OnClick_CloseSettingScreen));
  engine::Image& bar =
      Decoration(screen, "ScrollBar", {kBarX, 0}, {kBarWidth, 100}, theme::kScrollThumb, engine::Shape::RoundedRect);
  bar.cornerRadius = kBarWidth / 2;
  scroll.bar = &bar.node();
  scroll.viewTop = kHeaderBarBottom;
  scroll.viewBottom = kScreenBottom;
  screen.SetActive(false);
}

void BuildCredits(Node& parent, SettingManager& m) {
  theme::PopupNodes popup = theme::Popup(parent, "Credits", {880, 940});
  Node& card = popup.card;
  struct Line {
    const char* text;
    const char* key;
    float y;
    bool caption;
  };
  static constexpr Line kLines[] = {
      {"Game design and code", "Text_credits_design", 200, true},
      {"The Zindles team", "Text_credits_team", 145, false},
      {"Music and sound effects", "Text_credits_sound", 50, true},
      {"Made in house, note by note", "Text_credits_soundby", -5, false},
      {"Levels", "Text_credits_levels", -100, true},
      {"300 boards in four difficulties", "Text_credits_levelsby", -155, false},
  };
  Localized(Text(card, "Title", "Credits", {0, 370}, {760, 100}, theme::kHeadingSize, theme::kText, true),
            "Text_label_credits");
  Text(card, "Game", "Sudoku Zindles", {0, 290}, {760, 60}, theme::kBodySize, theme::kPrimary, true);
  int n = 0;
  for (const Line& line : kLines)
    Localized(
        Text(card, "Line" + std::to_string(++n), line.text, {0, line.y}, {780, 56},
             line.caption ? theme::kSmallSize : theme::kBodySize - 4, line.caption ? theme::kMutedText : theme::kText),
        line.key);
  engine::Button& back = theme::PrimaryButton(card, "Close", "Back", {0, -360}, {560, 130});
  Localized(back, "Text_button_back");
  back.onClick.Add(&m, &SettingManager::OnClick_CloseCredit);
  m.creditScreen = &popup.root;
  popup.root.SetActive(false);
}

void BuildTutorial(Node& parent, SettingManager& m) {
  Node& screen = theme::Screen(parent, "SettingsTutorial");
  Header(screen, "How to Play", "Text_label_howtoplay", engine::Call(m, &SettingManager::Close_Tutorial));
  TutorialParts parts = BuildTutorialTabs(screen);
  m.tabButtonTuts = parts.tabs;
  m.ssr = parts.view;
  // Side by side: the tabs hide next on the last tab and leave "Got It" as it is.
  engine::Button& next = theme::PrimaryButton(screen, "Next", "Next", {250, kTutorialButtonsY}, kTutorialButtonSize);
  Localized(next, "Text_button_next");
  next.onClick.Add(&m, &SettingManager::Next);
  engine::Button& play =
      theme::SecondaryButton(screen, "Play", "Got It", {-250, kTutorialButtonsY}, kTutorialButtonSize);
  Localized(play, "Text_button_gotit");
  play.onClick.Add(&m, &SettingManager::Play);
  m.tutorialScreen = &screen;
  m.nextBtn = &next.node();
  m.playBtn = &play.node();
  screen.SetActive(false);
}

// A short dark bar near the bottom that says something for a moment and takes no taps.
Node& BuildNotice(Node& parent, const char* name, const char* text, const char* key) {
  Node& notice = theme::Panel(parent, name, {0, kNoticeY}, {860, 110}, kNoticeFill, 55);
  notice.Get<engine::Image>()->catchesTaps = false;
  Localized(Text(notice, "Text", text, {0, 0}, {800, 80}, theme::kSmallSize, theme::kOnPrimary, true), key);
  notice.SetActive(false);
  return notice;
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
  // The privacy statement installed with the game, opened from the disk: nothing is fetched to show it.
  m.PrivacyLink = engine::App::DocumentUrl(installed::kPrivacyStatement);
  BuildSettings(parent, m);
  BuildCredits(parent, m);
  BuildTutorial(parent, m);
  m.shareNotice = &BuildNotice(parent, "ShareNotice", kShareNoticeText, "Text_share_copied");
  m.linkNotice = &BuildNotice(parent, "LinkNotice", kLinkNoticeText, "Text_link_cant_open");
  return m;
}

}  // namespace scenes

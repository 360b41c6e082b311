// The main menu scene: the home screen with play, continue and statistics, the level list of each difficulty,
// the statistics screen, the first-run tutorial, the quit popup, the settings screen, the store and the daily
// gift.
#include "scenes/MainMenuScene.h"

#include <array>
#include <string>

#include "common/Types.h"
#include "engine/Localization.h"
#include "engine/Platform.h"
#include "engine/Ui.h"
#include "levels/Config.h"
#include "levels/ContinueButton.h"
#include "levels/GameStats.h"
#include "levels/LevelData.h"
#include "levels/LockedLevel.h"
#include "levels/StatsPictures.h"
#include "levels/TabButton.h"
#include "levels/TabGroup.h"
#include "levels/TabLevelScroll.h"
#include "profile/DailyReward.h"
#include "profile/PlayerPrefsScript.h"
#include "profile/StoreManager.h"
#include "scenes/LanguageScreen.h"
#include "scenes/MyPuzzleScreen.h"
#include "scenes/Pictures.h"
#include "scenes/RewardScreens.h"
#include "scenes/Scenes.h"
#include "scenes/SettingsScreen.h"
#include "scenes/Systems.h"
#include "scenes/Theme.h"
#include "scenes/TutorialScreen.h"
#include "shell/DisableText.h"
#include "shell/MenuController.h"
#include "shell/MyPuzzleMenu.h"
#include "shell/SettingManager.h"
#include "shell/SoundManager.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;
using theme::Text;

constexpr std::array<EGameMode, 4> kModes{EGameMode::EASY, EGameMode::MEDIUM, EGameMode::HARD, EGameMode::EXPERT};

// --- layout, from the top of the 1080 x 1920 canvas (y up, 0 in the middle)
constexpr float kTopBarY = 860;
constexpr Vec2 kTutorialButtonAt{0, -820};
constexpr Vec2 kTutorialButtonSize{640, 130};
constexpr float kLogoY = 500;
constexpr float kTileSize = 104;
constexpr float kTileGap = 12;
constexpr float kPlayY = -190;
constexpr float kContinueY = -410;
constexpr float kStatisticsY = -630;
constexpr Vec2 kHomeButtonSize{760, 170};
constexpr Vec2 kContinueSize{760, 190};

constexpr float kTabsY = 730;
constexpr Vec2 kTabsSize{1000, 110};
constexpr Vec2 kTabSize{250, 110};
constexpr float kBestTimeY = 628;
// 75 levels in 6 columns and 13 rows between the best time and the advert banner along the bottom edge. Six
// columns leave a completion time room for a size that reads in the smallest window.
constexpr int kLevelColumns = 6;
constexpr int kLevelRows = 13;
constexpr Vec2 kLevelSize{156, 96};
constexpr Vec2 kLevelSpacing{12, 10};
constexpr float kGridTop = 585;
constexpr float kGridWidth = kLevelColumns * kLevelSize.x + (kLevelColumns - 1) * kLevelSpacing.x;
constexpr float kGridHeight = kLevelRows * kLevelSize.y + (kLevelRows - 1) * kLevelSpacing.y;
constexpr Vec2 kGridSize{kGridWidth, kGridHeight};
constexpr float kLevelRadius = 26;
constexpr float kListBarWidth = 10;
// The entry of the player's own puzzles takes the last row's free columns, right of levels 73 to 75.
constexpr int kMyPuzzlesColumns = 3;
constexpr Vec2 kMyPuzzlesSize{kMyPuzzlesColumns * kLevelSize.x + (kMyPuzzlesColumns - 1) * kLevelSpacing.x,
                              kLevelSize.y};
constexpr Vec2 kMyPuzzlesAt{kGridWidth / 2 - kMyPuzzlesSize.x / 2, kGridTop - kGridHeight + kLevelSize.y / 2};
constexpr float kLevelNumberY = 13;
constexpr float kLevelNumberSize = 48;
// Below the number: the completion time of a won level, the lock of a locked one.
constexpr float kLevelFootY = -26;
constexpr float kLevelTimeSize = 32;
constexpr float kLockSide = 30;
constexpr float kBadge = 36;
// Every mark (completed, paused) sits in the button's top right corner, clear of the number and the time.
constexpr Vec2 kBadgeInset{22, 22};

constexpr Vec2 kStatsCardSize{1000, 384};
constexpr float kStatsFirstY = 608;
constexpr float kStatsStep = 402;
constexpr float kStatsRowStep = 56;
// The figures end left of the picture; a caption may run on under a short figure.
constexpr float kStatsFiguresRight = 90;
constexpr Vec2 kStatsFigureSize{230, 52};
// The picture, right of the figures: the levels as 15 x 5 squares beside the three counts, and the two time bars
// in the rows of their figures.
constexpr float kStatsPictureLeft = 124;
constexpr int kStatsSquareColumns = 15;
constexpr float kStatsSquare = 18;
constexpr float kStatsSquareGap = 4;
constexpr float kStatsPictureWidth = kStatsSquareColumns * kStatsSquare + (kStatsSquareColumns - 1) * kStatsSquareGap;
constexpr float kStatsBarHeight = 26;

// --- colours of the scene
constexpr Color kLocked = Color::Rgba8(222, 228, 240);
constexpr Color kLockedText = Color::Rgba8(150, 160, 184);
constexpr Color kContinueFill = theme::kPrimaryDark;
constexpr Color kContinueOffText = Color::Rgba8(150, 160, 184);

// --- texts of the scene
constexpr const char* kMyPuzzles = "My puzzles";
constexpr const char* kCaptions[] = {"Games Started", "Games Won", "Won Without Mistakes", "Best Time", "Average Time"};
constexpr Vec2 kLanguageButton{150, 100};
constexpr const char* kFigures[] = {"Started", "Won", "NoMistake", "BestTime", "AverageTime"};

Node& Badge(Node& parent, const std::string& name, const std::string& picture, Vec2 at, Color fill,
            Color iconColor = theme::kOnPrimary) {
  Node& badge = theme::Panel(parent, name, at, {kBadge, kBadge}, fill, kBadge / 2);
  badge.Get<engine::Image>()->catchesTaps = false;
  Node& icon = badge.AddChild("Icon");
  icon.Place({0, 0}, {kBadge * 0.62f, kBadge * 0.62f});
  auto& image = icon.Add<engine::Image>();
  image.picture = picture;
  image.color = iconColor;
  image.catchesTaps = false;
  return badge;
}

void Click() { Sounds().ClickSound(); }

// The logo: the corner of a board, one cell lit.
void Logo(Node& home) {
  Node& logo = home.AddChild("Logo");
  logo.Place({0, kLogoY}, {3 * kTileSize + 2 * kTileGap, 3 * kTileSize + 2 * kTileGap});
  static constexpr int kDigits[9] = {1, 0, 7, 0, 5, 0, 3, 0, 9};
  for (int i = 0; i < 9; ++i) {
    const Vec2 at{(i % 3 - 1) * (kTileSize + kTileGap), -(i / 3 - 1) * (kTileSize + kTileGap)};
    const bool lit = i == 4;
    Node& tile = theme::Panel(logo, "Tile" + std::to_string(i + 1), at, {kTileSize, kTileSize},
                              lit ? theme::kPrimary : theme::kSurface, 22);
    tile.Get<engine::Image>()->catchesTaps = false;
    if (kDigits[i])
      Text(tile, "Digit", std::to_string(kDigits[i]), {0, 0}, {kTileSize, kTileSize}, 64,
           lit ? theme::kOnPrimary : theme::kText, true);
  }
  Text(home, "Title", "Sudoku", {0, 235}, {900, 130}, theme::kTitleSize, theme::kText, true);
  Text(home, "Subtitle", "ZINDLES", {0, 140}, {900, 70}, theme::kBodySize, theme::kAccent, true);
}

void BuildHome(Node& root, MenuController& menu) {
  Node& home = theme::Screen(root, "Home");
  menu.homeScreen = &home;

  Node& top = home.AddChild("Top");
  top.Place({0, kTopBarY}, {1080, 140});
  Node& coins = theme::Panel(top, "Coins", {-345, 0}, {270, 100}, theme::kSurface, 50);
  coins.Add<engine::Button>().onClick.Add(&menu, &MenuController::OpenStorePanel);
  Node& coinIcon = coins.AddChild("Icon");
  coinIcon.Place({-82, 0}, {62, 62});
  coinIcon.Add<engine::Image>().picture = pictures::kCoin;
  coinIcon.Get<engine::Image>()->color = theme::kAccent;
  coinIcon.Get<engine::Image>()->catchesTaps = false;
  menu.coinText = &Text(coins, "Amount", "", {34, 0}, {160, 70}, theme::kBodySize, theme::kText, true);
  theme::IconButton(top, "Settings", "settings", {430, 0}, {120, 120}, theme::kPrimaryDark, theme::kSurface)
      .onClick.Add(&menu, &MenuController::OnClick_Settings);
  // The language control names the current language in a word or two letters.
  engine::Button& language = theme::SecondaryButton(top, "Language", "EN", {270, 0}, kLanguageButton, theme::kBodySize);
  Localized(language, "Text_home_language");
  language.onClick.Add(&menu, &MenuController::OpenLanguage);

  Logo(home);

  engine::Button& play = theme::PrimaryButton(home, "PlayButton", "Play", {0, kPlayY}, kHomeButtonSize);
  menu._LabelPlay = &theme::ButtonText(play);
  play.onClick.Add(&menu, [](MenuController& menu) {
    Click();
    menu.RefreshLanguage("Level Screen");
    if (menu.levelScreen) menu.ActivateObject(*menu.levelScreen);
    menu.DeActivateObject(*menu.homeScreen);
  });

  // The continue button is dark so that its labels can be white, the colour DisableText gives an enabled button.
  Node& resume = home.AddChild("ContinueButton");
  resume.Place({0, kContinueY}, kContinueSize);
  auto& fill = resume.Add<engine::Image>();
  fill.shape = engine::Shape::RoundedRect;
  fill.cornerRadius = theme::kButtonRadius;
  fill.color = kContinueFill;
  auto& button = resume.Add<engine::Button>();
  button.colors.highlightedColor = Color::Rgba8(238, 238, 238);
  button.colors.pressedColor = Color::Rgba8(205, 205, 205);
  button.colors.selectedColor = engine::kWhite;
  button.colors.disabledColor = Color::Rgba8(255, 255, 255, 40);
  resume.Add<DisableText>().myClr = kContinueOffText;
  auto& saved = resume.Add<ContinueButton>();
  // The caption on the left, the saved game's difficulty over its time on the right; both blank without one.
  engine::Label& icon = Text(resume, "Icon", "play", {-310, 0}, {64, 64}, 64, engine::kWhite);
  icon.icon = true;
  menu._LabelContinue = &Text(resume, "Text", "Continue", {-62, 0}, {396, 80}, theme::kButtonTextSize, engine::kWhite,
                              true, engine::TextAlign::Left);
  saved.levelText = &Text(resume, "Level", " ", {240, 28}, {220, 50}, theme::kSmallSize, engine::kWhite, true,
                          engine::TextAlign::Right);
  saved.timeText = &Text(resume, "Time", " ", {240, -28}, {220, 50}, theme::kSmallSize, engine::kWhite, false,
                         engine::TextAlign::Right);
  button.onClick.Add(&menu, [saved = engine::Ref<ContinueButton>(&saved)](MenuController& menu) {
    Click();
    if (saved) saved->SetGameData();
    menu.ContinuePreviousGame(true);
    // A continued game keeps the screen awake like a level opened from the list.
    engine::App::SetScreenSleep(engine::ScreenSleep::Never);
    menu.LoadScene(kGameScene);
  });

  engine::Button& statistics =
      theme::SecondaryButton(home, "StatisticsButton", "Statistics", {0, kStatisticsY}, kHomeButtonSize);
  Localized(statistics, "Text_home_statistics");
  statistics.onClick.Add(&menu, &MenuController::OnClick_Statistics);
}

Node& LevelButton(Node& panel, int n) {
  Node& level = panel.AddChild("Level" + std::to_string(n));
  level.layout.size = kLevelSize;
  auto& face = level.Add<engine::Image>();
  face.shape = engine::Shape::RoundedRect;
  face.cornerRadius = kLevelRadius;
  face.color = kLocked;
  auto& button = level.Add<engine::Button>();
  button.colors.highlightedColor = Color::Rgba8(236, 236, 236);
  button.colors.pressedColor = Color::Rgba8(200, 200, 200);
  button.colors.selectedColor = engine::kWhite;
  // A locked level shows its own fill, not a faded one.
  button.colors.disabledColor = engine::kWhite;
  button.SetInteractable(false);
  level.Add<DisableText>().myClr = kLockedText;
  auto& data = level.Add<LevelData>();
  data.levelBtn = &button;
  data.levelImg = &face;
  data.levelSelected = theme::kPrimary;
  data.levelDeselected = kLocked;
  const Vec2 corner{kLevelSize.x / 2 - kBadgeInset.x, kLevelSize.y / 2 - kBadgeInset.y};
  // A won level's mark is its whole face in the success colour, under the labels, with a check in the corner.
  Node& check = theme::Panel(level, "Check", {0, 0}, kLevelSize, theme::kSuccess, kLevelRadius);
  check.Get<engine::Image>()->catchesTaps = false;
  Badge(check, "Mark", "check", corner, theme::kOnPrimary, theme::kSuccess);
  data.check = &check;
  data.levelNumText = &Text(level, "Number", std::to_string(n), {0, kLevelNumberY}, {kLevelSize.x, 64},
                            kLevelNumberSize, kLockedText, true);
  data.timeText = &Text(level, "Time", "", {0, kLevelFootY}, {kLevelSize.x, 40}, kLevelTimeSize, kLockedText);
  data.pause = &Badge(level, "Pause", "pause", corner, theme::kAccent);
  // Over the whole button, so it takes the taps the locked button refuses.
  Node& lock = level.AddChild("Lock");
  lock.Fill();
  auto& locked = lock.Add<LockedLevel>();
  locked.target = &level;
  // The keyboard walks the levels that open, as it did before the locks could be tapped.
  locked.takesKeyFocus = false;
  theme::Picture(lock, "Icon", "lock", {0, kLevelFootY}, kLockSide, theme::kMutedText);
  data.lock = &lock;
  data.pause->SetActive(false);
  data.check->SetActive(false);
  return level;
}

void BuildLevels(Node& root, MenuController& menu) {
  Node& levels = theme::Screen(root, "Levels");
  menu.levelScreen = &levels;

  Node& top = levels.AddChild("Top");
  top.Place({0, kTopBarY}, {1080, 140});
  theme::IconButton(top, "Back", "back", {-450, 0}, {120, 120}, theme::kPrimaryDark)
      .onClick.Add(&menu, &MenuController::BackFromLevel);
  Localized(Text(top, "Title", "Select Level", {0, 0}, {640, 110}, theme::kHeadingSize, theme::kText, true),
            "Text_levels_title");

  engine::Label& bestTime =
      Text(levels, "BestTime", "Best Time: ", {0, kBestTimeY}, {1000, 56}, theme::kBodySize - 6, theme::kMutedText);

  // The highlight is the tabs' first child: the tab at child k shows panel k - 1.
  Node& tabs = theme::Panel(levels, "Tabs", {0, kTabsY}, kTabsSize, theme::kSurfaceAlt, kTabsSize.y / 2);
  auto& group = tabs.Add<TabGroup>();
  group.tabIdle = engine::kClear;
  group.tabActive = engine::kClear;
  group.tabIdleClr = theme::kMutedText;
  group.tabActiveClr = theme::kOnPrimary;
  const float firstTabX = -kTabsSize.x / 2 + kTabSize.x / 2;
  Node& toggle = theme::Panel(tabs, "Toggle", {firstTabX, 0}, {kTabSize.x - 12, kTabSize.y - 14}, theme::kPrimary,
                              (kTabSize.y - 14) / 2);
  toggle.Get<engine::Image>()->catchesTaps = false;
  group.tabToggleImg = &toggle;

  Node& panels = levels.AddChild("Panels");
  panels.Place({0, kGridTop - kGridSize.y / 2}, kGridSize);
  // The player's own puzzles, in the last row of every tab beside its last levels, moving with the list when it
  // scrolls (and so under what covers the list's rows above its room).
  engine::Button& mine =
      theme::SecondaryButton(levels, "MyPuzzles", kMyPuzzles, kMyPuzzlesAt, kMyPuzzlesSize, theme::kBodySize);
  Localized(mine, "Text_mypuzzle_title");
  mine.onClick.Add(&menu, &MenuController::OpenMyPuzzles);
  mine.node().Add<FollowsShownChild>().parent = &panels;
  // On a screen too short for the whole list, the list scrolls under a strip of the screen's colour that keeps the
  // rows above it clear, with a thin bar beside it; the list places both (TabLevelScroll).
  Node& cover = theme::Panel(levels, "ListCover", {0, 0}, {0, 0}, theme::kBackground, 0);
  cover.layout.anchorMin.x = 0;
  cover.layout.anchorMax.x = 1;
  cover.SetActive(false);
  Node& bar = theme::Panel(levels, "ScrollBar", {0, 0}, {kListBarWidth, 0}, theme::kScrollThumb, kListBarWidth / 2);
  bar.Get<engine::Image>()->catchesTaps = false;
  bar.SetActive(false);

  engine::Ref<engine::Label>* const kTabLabels[] = {&menu._LabelEasy, &menu._LabelMedium, &menu._LabelHard,
                                                    &menu._labelExpert};
  for (std::size_t i = 0; i < kModes.size(); ++i) {
    const std::string name(ToString(kModes[i]));
    Node& tabNode = tabs.AddChild(name);
    tabNode.Place({firstTabX + static_cast<float>(i) * kTabSize.x, 0}, kTabSize);
    auto& background = tabNode.Add<engine::Image>();
    background.color = engine::kClear;
    auto& tabButton = tabNode.Add<engine::Button>();
    tabButton.colors.pressedColor = Color::Rgba8(230, 230, 230);
    auto& tab = tabNode.Add<TabButton>();
    tab.gameMode = kModes[i];
    tab.tabGroup = &group;
    tab.background = &background;
    tab.button = &tabButton;
    tab.tabText = &Text(tabNode, "Text", name, {0, 0}, kTabSize, theme::kSmallSize + 2, theme::kMutedText, true);
    menu.tabButtons[i] = &tab;
    *kTabLabels[i] = tab.tabText;

    Node& panel = panels.AddChild(name);
    panel.Fill();
    auto& grid = panel.Add<engine::GridLayout>();
    grid.constraintCount = kLevelColumns;
    grid.cellSize = kLevelSize;
    grid.spacing = kLevelSpacing;
    auto& scroll = panel.Add<TabLevelScroll>();
    scroll.bestTimerText = &bestTime;
    scroll.levelContainer = &panel;
    scroll.screen = &levels;
    scroll.wheelStep = kLevelSize.y + kLevelSpacing.y;
    scroll.scrollBar = &bar;
    scroll.cover = &cover;
    for (int n = 1; n <= Config::totalLevels; ++n) scroll.levelsBtn.push_back(LevelButton(panel, n).Get<LevelData>());
    panel.SetActive(false);
    group.objectToSwap.push_back(&panel);
  }
  for (Node* over : {&top, &bestTime.node(), &tabs, &bar}) over->SetAsLastSibling();
  levels.SetActive(false);
}

// The title and the five captions of a card, in the order of kCaptions.
using StatsLabels = std::array<engine::Ref<engine::Label>*, 6>;

// The squares of the levels in rows of kStatsSquareColumns, centred on `y` of the picture column.
void LevelSquares(Node& card, float y, StatsPictures::Picture& picture) {
  const int rows = (Config::totalLevels + kStatsSquareColumns - 1) / kStatsSquareColumns;
  const float height = rows * kStatsSquare + (rows - 1) * kStatsSquareGap;
  Node& squares = card.AddChild("Levels");
  squares.Place({kStatsPictureLeft + kStatsPictureWidth / 2, y}, {kStatsPictureWidth, height});
  auto& grid = squares.Add<engine::GridLayout>();
  grid.constraintCount = kStatsSquareColumns;
  grid.cellSize = {kStatsSquare, kStatsSquare};
  grid.spacing = {kStatsSquareGap, kStatsSquareGap};
  for (int n = 1; n <= Config::totalLevels; ++n) {
    Node& square = squares.AddChild("Level" + std::to_string(n));
    auto& image = square.Add<engine::Image>();
    image.shape = engine::Shape::RoundedRect;
    image.cornerRadius = 4;
    image.color = theme::kSurfaceAlt;
    image.catchesTaps = false;
    picture.levels.push_back(&image);
  }
}

// A bar's track across the picture column in a row, and its fill from the left; returns the fill.
Node& TimeBar(Node& card, const std::string& name, float y, Color fill) {
  Node& track = theme::Panel(card, name, {kStatsPictureLeft + kStatsPictureWidth / 2, y},
                             {kStatsPictureWidth, kStatsBarHeight}, theme::kSurfaceAlt, kStatsBarHeight / 2);
  track.Get<engine::Image>()->catchesTaps = false;
  Node& bar = theme::Panel(track, "Fill", {0, 0}, {0, kStatsBarHeight}, fill, kStatsBarHeight / 2);
  bar.Get<engine::Image>()->catchesTaps = false;
  bar.layout.anchorMin = bar.layout.anchorMax = {0, 0.5f};
  bar.layout.pivot = {0, 0.5f};
  bar.SetActive(false);
  return bar;
}

void StatsCard(Node& statistics, EGameMode mode, float y, const StatsLabels& labels, StatsPictures::Picture& picture) {
  const std::string name(ToString(mode));
  Node& card = theme::Panel(statistics, name, {0, y}, kStatsCardSize);
  auto& stats = card.Add<GameStats>();
  stats.gameMode = mode;
  const float left = -kStatsCardSize.x / 2 + 50;
  *labels[0] = &Text(card, "Title", name, {left + 300, 142}, {600, 64}, theme::kBodySize + 4, theme::kPrimaryDark, true,
                     engine::TextAlign::Left);
  const float captionWidth = kStatsFiguresRight - left;
  std::array<engine::Label*, 5> figures{};
  std::array<float, 5> rowsY{};
  for (int row = 0; row < 5; ++row) {
    const float rowY = 78 - row * kStatsRowStep;
    rowsY[row] = rowY;
    *labels[row + 1] =
        &Text(card, std::string(kFigures[row]) + "Caption", kCaptions[row], {left + captionWidth / 2, rowY},
              {captionWidth, 52}, theme::kSmallSize + 2, theme::kMutedText, false, engine::TextAlign::Left);
    figures[row] = &Text(card, kFigures[row], "", {kStatsFiguresRight - kStatsFigureSize.x / 2, rowY}, kStatsFigureSize,
                         theme::kSmallSize + 2, theme::kText, true, engine::TextAlign::Right);
  }
  stats._started = figures[0];
  stats._won = figures[1];
  stats._NoMistake = figures[2];
  stats._bestTime = figures[3];
  stats._averageTime = figures[4];

  picture.gameMode = mode;
  LevelSquares(card, rowsY[1], picture);
  picture.bestBar = &TimeBar(card, "BestBar", rowsY[3], theme::kPrimary);
  picture.averageBar = &TimeBar(card, "AverageBar", rowsY[4], theme::kPrimaryDark);
}

void BuildStatistics(Node& root, MenuController& menu) {
  Node& statistics = theme::Screen(root, "Statistics");
  menu.statisticsScreen = &statistics;
  theme::IconButton(statistics, "Close", "back", {-450, kTopBarY + 10}, {120, 120}, theme::kPrimaryDark)
      .onClick.Add(&menu, &MenuController::OnClick_CloseStatisticsScreen);
  menu._LabelStatistics =
      &Text(statistics, "Title", "Statistics", {0, kTopBarY + 10}, {640, 110}, theme::kHeadingSize, theme::kText, true);
  MenuController& m = menu;
  const StatsLabels cards[] = {
      {&m._LabelEasyTitle, &m._LabelEasyStarted, &m._LabelEasyWon, &m._LabelEasyNomistakes, &m._LabelEasyBest,
       &m._LabelEasyAverage},
      {&m._LabelMediumTitle, &m._LabelMediumStarted, &m._LabelMediumWon, &m._LabelMediumNomistakes, &m._LabelMediumBest,
       &m._LabelMediumAverage},
      {&m._LabelHardTitle, &m._LabelHardStarted, &m._LabelHardWon, &m._LabelHardNomistakes, &m._LabelHardBest,
       &m._LabelHardAverage},
      {&m._LabelExpertTitle, &m._LabelExpertStarted, &m._LabelExpertWon, &m._LabelExpertNomistakes, &m._LabelExpertBest,
       &m._LabelExpertAverage},
  };
  // Won levels in the level list's colour of a won level, started ones in the colour of its paused mark.
  auto& pictures = statistics.Add<StatsPictures>();
  pictures.wonColor = theme::kSuccess;
  pictures.startedColor = theme::kAccent;
  pictures.untouchedColor = theme::kSurfaceAlt;
  pictures.barLength = kStatsPictureWidth;
  pictures.shortestBar = kStatsBarHeight;
  pictures.pictures.resize(kModes.size());
  for (std::size_t i = 0; i < kModes.size(); ++i)
    StatsCard(statistics, kModes[i], kStatsFirstY - static_cast<float>(i) * kStatsStep, cards[i], pictures.pictures[i]);
  statistics.SetActive(false);
}

void BuildTutorial(Node& root, MenuController& menu) {
  Node& tutorial = theme::Screen(root, "Tutorial");
  menu.tutorialScreen = &tutorial;
  // The welcome and the skip pill share the top row; the pill is wide enough for the longest translation.
  Localized(Text(tutorial, "Title", "Welcome!", {-165, kTopBarY}, {650, 110}, theme::kHeadingSize, theme::kText, true),
            "Text_tutorial_welcome");
  engine::Button& skip =
      theme::SecondaryButton(tutorial, "Skip", "Skip", {350, kTopBarY}, {320, 100}, theme::kBodySize);
  Localized(skip, "Text_button_skip");
  skip.onClick.Add(&menu, &MenuController::Skip);
  TutorialParts parts = BuildTutorialTabs(tutorial);
  menu.tabButtonTuts = parts.tabs;
  menu.ssr = parts.view;
  // The tabs switch these two from their first frame on: next until the last tab, play on it.
  engine::Button& next = theme::PrimaryButton(tutorial, "Next", "Next", kTutorialButtonAt, kTutorialButtonSize);
  Localized(next, "Text_button_next");
  next.onClick.Add(&menu, &MenuController::Next);
  engine::Button& play = theme::PrimaryButton(tutorial, "Play", "Let's Play", kTutorialButtonAt, kTutorialButtonSize);
  Localized(play, "Text_button_letsplay");
  play.onClick.Add(&menu, &MenuController::Play);
  play.node().SetActive(false);
  menu.nextBtn = &next.node();
  menu.playBtn = &play.node();
  tutorial.SetActive(false);
}

void BuildQuitPopup(Node& root, MenuController& menu) {
  theme::PopupNodes popup = theme::Popup(root, "QuitPopup", {860, 600});
  Localized(
      Text(popup.card, "Title", "Leaving Already?", {0, 190}, {760, 100}, theme::kHeadingSize, theme::kText, true),
      "Text_quit_title");
  Localized(Text(popup.card, "Message", "Your games are saved for next time.", {0, 100}, {760, 60},
                 theme::kBodySize - 6, theme::kMutedText),
            "Text_quit_message");
  engine::Button& resume = theme::PrimaryButton(popup.card, "Resume", "Keep Playing", {0, -40}, {640, 140});
  Localized(resume, "Text_button_keepplaying");
  resume.onClick.Add(&menu, &MenuController::Resume);
  engine::Button& quit = theme::SecondaryButton(popup.card, "Quit", "Quit", {0, -195}, {640, 120});
  Localized(quit, "Text_button_quit");
  quit.onClick.Add(&menu, &MenuController::Quit);
  menu.quitPopup = &popup.root;
  popup.root.SetActive(false);
}

// The menu controller refreshes the settings screen's labels by their keys.
void WireSettingsLabels(SettingManager& settings, MenuController& menu) {
  if (!settings.settingScreen) return;
  struct Field {
    const char* key;
    engine::Ref<engine::Label> MenuController::*label;
  };
  // The music key titles the section first, then the switch.
  static const Field kFields[] = {{"Text_label_settings", &MenuController::_LabelSettings},
                                  {"Text_label_music", &MenuController::_LabelMusicTitle},
                                  {"Text_label_music", &MenuController::_LabelMusic},
                                  {"Text_label_soundeffects", &MenuController::_LabelSoundEffects},
                                  {"Text_label_gameplay", &MenuController::_LabelGamePlay},
                                  {"Text_label_highlightarea", &MenuController::_LabelHighlightArea},
                                  {"Text_label_hidetimer", &MenuController::_LabelHideTimer},
                                  {"Text_label_counthidenum", &MenuController::_LabelCounthidenum},
                                  {"Text_label_social", &MenuController::_LabelSocial},
                                  {"Text_label_facebook", &MenuController::_LabelFacebook},
                                  {"Text_label_twitter", &MenuController::_LabelTwitter},
                                  {"Text_label_share", &MenuController::_LabelShare},
                                  {"Text_label_other", &MenuController::_LabelOther},
                                  {"Text_label_rateus", &MenuController::_LabelRateUs},
                                  {"Text_label_privacypolicy", &MenuController::_LabelPrivacyPolicy},
                                  {"Text_label_credits", &MenuController::_Labelcredits}};
  std::vector<engine::LocalizedText*> texts;
  settings.settingScreen->CollectInTree(texts);
  for (const Field& field : kFields)
    for (engine::LocalizedText* text : texts)
      if (text->key == field.key && !(menu.*field.label)) {
        if (field.label == &MenuController::_LabelMusic && text->node().Get<engine::Label>() == menu._LabelMusicTitle)
          continue;
        menu.*field.label = text->node().Get<engine::Label>();
        break;
      }
}

}  // namespace

void BuildMainMenuScene(Node& root) {
  AddSystems(root, true);
  // Seeds the first run's key-value entries; later starts find them and leave them as they are.
  root.AddChild("PlayerPrefs").Add<PlayerPrefsScript>();
  shell::AddSoundManager(root, true);
  AddAdManager(root);
  theme::Screen(root, "Background");
  // Before the controller, so the daily check starts first: on a fresh install it finds FirstInstall still 0
  // and only stamps the day, and the first gift comes 24 hours later. The other order would mark the first run
  // done first and open a gift on the very first visit, over the tutorial.
  auto& gift = AddDailyReward(root);
  auto& menu = root.AddChild("Controllers").Add<MenuController>();
  auto& store = root.AddChild("StoreManager").Add<StoreManager>();

  BuildHome(root, menu);
  BuildLevels(root, menu);
  BuildMyPuzzleScreen(root, menu, LevelButton);
  BuildStatistics(root, menu);
  BuildTutorial(root, menu);
  WireSettingsLabels(BuildSettingsScreen(root), menu);
  BuildLanguageScreen(root, menu);
  BuildQuitPopup(root, menu);
  BuildStoreScreens(root, store);
  BuildDailyGiftPanel(root, gift);
  gift.homeScreen = menu.homeScreen;
  AddSaveNotice(root);
}

}  // namespace scenes

// The game scene's screens: power-up buttons and badges, the not-enough-coins notice, the win, double-coins,
// pause and reset popups, the game-over popup's controls, the settings screen and the scene's controllers.
#include "scenes/GameScreens.h"

#include <string>

#include "board/PowerController.h"
#include "board/PowerNotice.h"
#include "board/SudokuGrid.h"
#include "engine/Localization.h"
#include "engine/Ui.h"
#include "flow/BoardCover.h"
#include "flow/GameController.h"
#include "flow/GameOverMenu.h"
#include "flow/GameWon.h"
#include "flow/PauseMenu.h"
#include "profile/StoreManager.h"
#include "scenes/LanguageScreen.h"
#include "scenes/Pictures.h"
#include "scenes/RewardScreens.h"
#include "scenes/SettingsScreen.h"
#include "scenes/Systems.h"
#include "scenes/Theme.h"
#include "shell/MenuButtons.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;
using theme::Picture;
using theme::Text;

// --- prices of one unit, in coins
constexpr int kHintPrice = 100;
constexpr int kWandPrice = 150;
// Each price is handed to its PowerController by WirePowers; the eye and the mistake check have
// none.
constexpr int kFeatherPrice = 300;

// --- texts of the screens
constexpr const char* kNoCoins = "Not enough coins";
constexpr const char* kBoughtHint = "+1 Hint";
constexpr const char* kBoughtWand = "+1 Wand";
constexpr const char* kBoughtFeather = "+1 Feather";
constexpr const char* kWinTitle = "Puzzle Solved!";
constexpr const char* kTimeCaption = "Time";
constexpr const char* kBestCaption = "Best Time";
constexpr const char* kWinReward = "+50";
constexpr const char* kDoubleCoins = "Watch Ad: x2 Coins";
constexpr const char* kNextLevel = "Next Level";
constexpr const char* kMainMenu = "Main Menu";
constexpr const char* kX2Title = "Double Reward";
constexpr const char* kX2Caption = "coins are yours";
constexpr int kX2Coins = 100;
constexpr const char* kCollect = "Collect";
constexpr const char* kPauseTitle = "Paused";
constexpr const char* kResume = "Resume";
constexpr const char* kRestart = "Restart";
constexpr const char* kResetTitle = "Restart Level";
constexpr const char* kResetMsg = "Start this level again from the beginning? Your progress on it will be lost.";
constexpr const char* kResetComMsg = "You have already solved this level. Play it again from the beginning?";
constexpr const char* kCancel = "Cancel";
constexpr const char* kCopyPuzzle = "Copy puzzle";
constexpr const char* kPuzzleCopied = "Puzzle copied to the clipboard";

// Keeps a label or button caption in the player's language; returns what it was given.
engine::Label& L(engine::Label& label, const char* key) { return Localized(label, key); }
// Returning the button lets a new one be captioned and passed to OnClick in a single expression.
engine::Button& L(engine::Button& button, const char* key) {
  Localized(button, key);
  return button;
}

// The reset popup picks one of two messages when it opens; both are taken in the player's language when the
// popup shows, so they follow a language chosen since the scene was built.
class ResetTexts : public engine::Copyable<ResetTexts> {
 public:
  // Set by BuildResetPopup after the component has been added, so OnEnabled has to cope with null.
  GameController* controller = nullptr;

 protected:
  void OnEnabled() override {
    engine::LocalizationManager* strings = engine::LocalizationManager::Find();
    if (!controller || !strings) return;
    // Each message is checked by itself, so a language that has only one of the two replaces that
    // one and the other keeps its previous text.
    if (strings->HasText("Text_reset_message")) controller->resetMsg = strings->GetText("Text_reset_message");
    if (strings->HasText("Text_reset_message_solved"))
      controller->resetComMsg = strings->GetText("Text_reset_message_solved");
  }
};

// --- how long the bought notice stays, as long as the not-enough-coins one
constexpr double kBoughtSeconds = 1.3;

// --- colours
constexpr Color kNoticeFill = Color::Rgba8(33, 41, 64, 235);

// --- layout
constexpr float kNoticeY = -200;
constexpr Vec2 kNoticeSize{760, 110};
constexpr Vec2 kWinCard{860, 1240};
constexpr Vec2 kX2Card{760, 720};
constexpr Vec2 kPauseCard{760, 1020};
constexpr Vec2 kResetCard{800, 760};
constexpr Vec2 kRowSize{760, 70};
constexpr Vec2 kCopyButton{640, 110};

template <class F>
void OnClick(engine::Button& button, F&& handler) {
  button.onClick.AddListener(std::forward<F>(handler));
}

// Looked up at the moment of the click, not stored while the scene is built. It can be null, so
// each handler checks it before use.
MenuButtons* Buttons() { return MenuButtons::instance; }

// The badges of a counted power-up, on the button the game scene already laid out.
PowerController& WirePower(const CountedPowerNodes& n, Epower power, int price) {
  // The controller sits on the tool's own node. The members of the struct are references, so the
  // addresses taken below are those of the real badges and labels and stay valid after the struct
  // is gone.
  auto& p = n.node.Add<PowerController>();
  p.epower = power;
  p.powerPrice = price;
  p.countObj = &n.count;
  p.priceObj = &n.price;
  p.countText = &n.countText;
  p.priceText = &n.priceText;
  return p;
}

void WirePowers(const GameSceneNodes& nodes) {
  SudokuGrid& grid = nodes.grid;
  grid.hintPowerData = &WirePower(nodes.hint, Epower::HintCount, kHintPrice);
  grid.wandPowerData = &WirePower(nodes.wand, Epower::MagicWandCount, kWandPrice);
  grid.featherPowerData = &WirePower(nodes.feather, Epower::MagicFeatherCount, kFeatherPrice);
  OnClick(nodes.hint.button, engine::Call(grid, &SudokuGrid::HintForCell));
  OnClick(nodes.wand.button, engine::Call(grid, &SudokuGrid::MagicWand));
  OnClick(nodes.feather.button, engine::Call(grid, &SudokuGrid::MagicFeather));
  OnClick(nodes.eye, engine::Call(grid, &SudokuGrid::MagicEye));
  OnClick(nodes.checkMistakes, engine::Call(grid, &SudokuGrid::CheckMistakes));
}

void BuildNotice(Node& root, SudokuGrid& grid) {
  // A corner radius of half the height, 110 / 2 = 55, rounds the ends into a pill.
  Node& notice = theme::Panel(root, "NoZindles", {0, kNoticeY}, kNoticeSize, kNoticeFill, kNoticeSize.y / 2);
  // The notice lies over the lower part of the board, so taps have to pass through it to the
  // cells.
  notice.Get<engine::Image>()->catchesTaps = false;
  Picture(notice, "Icon", pictures::kCoin, {-260, 0}, 60, theme::kAccent);
  L(Text(notice, "Text", kNoCoins, {30, 0}, {560, 80}, theme::kBodySize - 6, theme::kOnPrimary, true),
    "Text_notice_nocoins");
  notice.SetActive(false);
  // The panel stays hidden until it is shown through this pointer.
  grid.noZindlesPanel = &notice;
}

// Where the not-enough-coins notice shows, and built before it: a refused purchase right after a bought one
// draws its notice on top.
void BuildBoughtNotice(Node& root, SudokuGrid& grid) {
  Node& notice = theme::Panel(root, "BoughtNotice", {0, kNoticeY}, kNoticeSize, kNoticeFill, kNoticeSize.y / 2);
  notice.Get<engine::Image>()->catchesTaps = false;
  Picture(notice, "Icon", pictures::kCoin, {-260, 0}, 60, theme::kAccent);
  auto& bought = notice.Add<PowerNotice>();
  // The label starts empty and gets no language key of its own, since its text depends on what was
  // bought.
  bought.label = &Text(notice, "Text", "", {30, 0}, {560, 80}, theme::kBodySize - 6, theme::kOnPrimary, true);
  // Each entry pairs a language key with the English text for it, in the order hint, wand,
  // feather. Keep that order when editing the list.
  bought.messages = {{{"Text_notice_bought_hint", kBoughtHint},
                      {"Text_notice_bought_wand", kBoughtWand},
                      {"Text_notice_bought_feather", kBoughtFeather}}};
  bought.seconds = kBoughtSeconds;
  notice.SetActive(false);
  grid.boughtNotice = &bought;
}

// Two captions with their values side by side: the final time and the best time.
engine::Label& Stat(Node& card, const std::string& name, const char* caption, const char* key, float x) {
  // Only the value label is returned, as the caption needs no further wiring. At x -190 and 190
  // the two blocks of 360 leave 20 between them on the card.
  Node& n = card.AddChild(name);
  n.Place({x, 175}, {360, 140});
  L(Text(n, "Caption", caption, {0, 35}, {360, 56}, theme::kSmallSize, theme::kMutedText), key);
  return Text(n, "Value", "", {0, -30}, {360, 70}, theme::kBodySize, theme::kText, true);
}

void BuildWinPopup(Node& root, Node& controllers, SudokuGrid& grid) {
  theme::PopupNodes popup = theme::Popup(root, "WinPopup", kWinCard);
  Node& card = popup.card;
  auto& won = controllers.Add<GameWon>();
  won.winPopup = &popup.root;
  Picture(card, "Trophy", pictures::kTrophy, {0, 505}, 150, theme::kAccent);
  L(Text(card, "Title", kWinTitle, {0, 380}, {780, 100}, theme::kHeadingSize, theme::kText, true), "Text_win_title");
  won.levelText = &Text(card, "Level", "", {0, 295}, kRowSize, theme::kBodySize, theme::kPrimaryDark, true);
  won.clockText = &Stat(card, "Time", kTimeCaption, "Text_caption_time", -190);
  won.bestTimeText = &Stat(card, "Best", kBestCaption, "Text_caption_besttime", 190);

  Node& reward = card.AddChild("Reward");
  reward.Place({0, 40}, {300, 90});
  Picture(reward, "Coin", pictures::kCoin, {-60, 0}, 70, theme::kAccent);
  Text(reward, "Amount", kWinReward, {40, 0}, {140, 80}, theme::kBodySize, theme::kText, true);

  engine::Button& doubled = theme::PrimaryButton(card, "DoubleCoins", kDoubleCoins, {0, -110});
  L(doubled, "Text_button_doublecoins");
  doubled.node().Get<engine::Image>()->color = theme::kAccent;
  theme::ButtonText(doubled).color = theme::kOnAccent;
  OnClick(doubled, [] {
    if (Buttons()) Buttons()->WatchAdForLevelCoin();
  });
  engine::Button& next = L(theme::PrimaryButton(card, "Next", kNextLevel, {0, -285}), "Text_button_nextlevel");
  OnClick(next, engine::Call(grid, &SudokuGrid::NextPuzzle));
  // The keyboard lands on playing on, not on the advert above it.
  next.keyFocusDefault = true;
  OnClick(L(theme::SecondaryButton(card, "Menu", kMainMenu, {0, -460}), "Text_button_mainmenu"),
          engine::Call(grid, [](SudokuGrid& grid) { grid.Menu(true); }));
  popup.root.SetActive(false);
}

void BuildX2Collect(Node& root, SudokuGrid& grid) {
  theme::PopupNodes popup = theme::Popup(root, "X2Collect", kX2Card);
  Node& card = popup.card;
  L(Text(card, "Title", kX2Title, {0, 250}, {700, 100}, theme::kHeadingSize, theme::kText, true), "Text_x2_title");
  Picture(card, "Coin", pictures::kCoin, {0, 105}, 130, theme::kAccent);
  grid.x2CoinText = &Text(card, "Amount", "", {0, -20}, {400, 100}, theme::kTitleSize - 24, theme::kText, true);
  // Under the 100 the amount shows, in the count's plural form.
  L(Text(card, "Caption", kX2Caption, {0, -100}, {700, 60}, theme::kSmallSize, theme::kMutedText), "Text_x2_caption")
      .node()
      .Get<engine::LocalizedText>()
      ->count = kX2Coins;
  OnClick(L(theme::PrimaryButton(card, "Collect", kCollect, {0, -250}), "Text_button_collect"),
          engine::Call(grid, &SudokuGrid::CollectX2CoinWon));
  popup.root.SetActive(false);
  grid.x2CollectScreen = &popup.root;
}

PauseMenu& BuildPauseScreen(Node& root, GameController& controller, SudokuGrid& grid) {
  theme::PopupNodes popup = theme::Popup(root, "PauseScreen", kPauseCard);
  Node& card = popup.card;
  Node& screen = popup.root;
  auto& pause = screen.Add<PauseMenu>();
  L(Text(card, "Title", kPauseTitle, {0, 410}, {700, 100}, theme::kHeadingSize, theme::kText, true),
    "Text_pause_title");
  L(Text(card, "Caption", kTimeCaption, {0, 315}, {700, 56}, theme::kSmallSize, theme::kMutedText),
    "Text_caption_time");
  pause.time_text = &Text(card, "Time", "", {0, 250}, {700, 80}, theme::kBodySize + 6, theme::kText, true);
  OnClick(L(theme::PrimaryButton(card, "Resume", kResume, {0, 120}), "Text_button_resume"),
          engine::Call(screen, [](Node& screen) {
            if (Buttons()) Buttons()->SetPause(false);
            screen.SetActive(false);
          }));
  // Play stays held: the reset popup takes the pause over and clears it when it closes.
  OnClick(L(theme::SecondaryButton(card, "Restart", kRestart, {0, -55}), "Text_button_restart"),
          engine::Call(controller, [screen = engine::Ref<Node>(&screen),
                                    grid = engine::Ref<SudokuGrid>(&grid)](GameController& controller) {
            // A solved board is won for good: the control does nothing, like every other one of the board.
            if (!grid || grid->IsSolved()) return;
            if (screen) screen->SetActive(false);
            controller.OnClick_Reset();
          }));
  OnClick(L(theme::SecondaryButton(card, "Menu", kMainMenu, {0, -230}), "Text_button_mainmenu"), [] {
    if (Buttons()) Buttons()->BackFromGame();
  });
  // Off the board's rows of tools, which are full: the puzzle is copied from here, where play is held anyway.
  OnClick(L(theme::SecondaryButton(card, "CopyPuzzle", kCopyPuzzle, {0, -385}, kCopyButton, theme::kBodySize),
            "Text_button_copypuzzle"),
          engine::Call(pause, &PauseMenu::CopyPuzzle));
  // Below the card, clear of its buttons.
  Node& copied = theme::Panel(root, "CopiedNotice", {0, -kPauseCard.y / 2 - kNoticeSize.y}, kNoticeSize, kNoticeFill,
                              kNoticeSize.y / 2);
  copied.Get<engine::Image>()->catchesTaps = false;
  L(Text(copied, "Text", kPuzzleCopied, {0, 0}, {kNoticeSize.x - 40, 80}, theme::kSmallSize, theme::kOnPrimary, true),
    "Text_puzzle_copied");
  copied.SetActive(false);
  pause.copiedNotice = &copied;
  screen.SetActive(false);
  return pause;
}

void BuildResetPopup(Node& root, GameController& controller, SudokuGrid& grid) {
  theme::PopupNodes popup = theme::Popup(root, "ResetPopup", kResetCard);
  Node& card = popup.card;
  L(Text(card, "Title", kResetTitle, {0, 280}, {740, 100}, theme::kHeadingSize, theme::kText, true),
    "Text_reset_title");
  controller.resetText = &Text(card, "Message", "", {0, 130}, {700, 150}, theme::kBodySize - 8, theme::kMutedText);
  controller.resetPopUp = &popup.root;
  controller.resetMsg = kResetMsg;
  controller.resetComMsg = kResetComMsg;
  auto& texts = popup.root.Add<ResetTexts>();
  texts.controller = &controller;
  OnClick(L(theme::PrimaryButton(card, "Confirm", kRestart, {0, -90}), "Text_button_restart"),
          engine::Call(grid, [controller = engine::Ref<GameController>(&controller)](SudokuGrid& grid) {
            if (controller) controller->OnClick_CloseReset();
            grid.ResetLevel();
          }));
  engine::Button& cancel = L(theme::SecondaryButton(card, "Cancel", kCancel, {0, -265}), "Text_button_cancel");
  OnClick(cancel, engine::Call(controller, &GameController::OnClick_CloseReset));
  // The keyboard lands on keeping the game: Enter pressed once too often must not throw the level away.
  cancel.keyFocusDefault = true;
  popup.root.SetActive(false);
}

void WireGameOverPopup(const GameOverNodes& popup, SudokuGrid& grid) {
  auto& texts = popup.root.Add<GameOverMenu>();
  texts.textClock = &popup.timeText;
  texts.levelText = &popup.levelText;
  OnClick(popup.secondChance, [] {
    if (Buttons()) Buttons()->ContinueAfterGameOver();
  });
  OnClick(popup.exit, engine::Call(grid, [](SudokuGrid& grid) {
            if (Buttons()) Buttons()->ExitAfterGameOver();
            grid.GameOverMenu();
          }));
}

// The back button, settings, pause and the coin balance (the way into the store).
void WireTopRows(const GameSceneNodes& nodes, GameController& controller, PauseMenu& pause) {
  // Leaving by the button is leaving by the back key.
  OnClick(nodes.back, [] {
    if (Buttons()) Buttons()->BackFromGame();
  });
  OnClick(nodes.settings, engine::Call(controller, &GameController::OnClick_Settings));
  OnClick(nodes.coins, engine::Call(controller, &GameController::OpenStorePanel));
  OnClick(nodes.pause, engine::Call(pause, [](PauseMenu& pause) {
            if (Buttons()) Buttons()->SetPause(true);
            pause.DisplayTIme();
            pause.node().SetActive(true);
          }));
}

}  // namespace

void BuildGameScreens(Node& root, const GameSceneNodes& nodes) {
  SudokuGrid& grid = nodes.grid;
  // Single instances each on a node of their own: a duplicate takes its whole node with it.
  AddAdManager(root);
  auto& store = root.AddChild("StoreManager").Add<StoreManager>();
  Node& controllers = root.AddChild("GameController");
  auto& controller = controllers.Add<GameController>();

  // Whatever holds play (the pause screen, the reset popup, the store) hides the board while it does.
  controllers.Add<BoardCover>().board = &grid;
  WirePowers(nodes);
  WireGameOverPopup(nodes.gameOver, grid);
  BuildBoughtNotice(root, grid);
  BuildNotice(root, grid);
  BuildWinPopup(root, controllers, grid);
  BuildX2Collect(root, grid);
  PauseMenu& pause = BuildPauseScreen(root, controller, grid);
  BuildResetPopup(root, controller, grid);
  WireTopRows(nodes, controller, pause);
  BuildSettingsScreen(root);
  BuildStoreScreens(root, store);
}

}  // namespace scenes

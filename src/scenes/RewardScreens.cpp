// The daily gift panel and the free-coin store: their layout, texts, the prize table and the controls' wiring.
#include "scenes/RewardScreens.h"

#include <array>

#include "board/GameEvents.h"
#include "common/RewardCalls.h"
#include "engine/Ui.h"
#include "profile/DailyReward.h"
#include "profile/StoreManager.h"
#include "scenes/LanguageScreen.h"
#include "scenes/Pictures.h"
#include "scenes/Theme.h"
#include "services/AdManager.h"
#include "shell/MenuController.h"

namespace scenes {
namespace {

// The store and the gift live below the menu, the board and the adverts; these reach the live ones for them.
struct MenuLabel final : MenuCoinLabel {
  void UpdateCoinText() override { MenuController::Instance->UpdateCoinText(); }
};
struct HubPowerRefresh final : PowerRefresh {
  void OnUpdatePowerMethod() override { GameEvents::OnUpdatePowerMethod(); }
};
struct AdManagerRewards final : RewardedAdverts {
  void ShowRewardedAd(const std::string& rewardName) override { AdManager::Instance->ShowRewardedAd(rewardName); }
};

const Outlet<MenuCoinLabel>::Provider kMenuCoinLabel([]() -> MenuCoinLabel* {
  static MenuLabel label;
  return MenuController::Instance ? &label : nullptr;
});
const Outlet<PowerRefresh>::Provider kPowerRefresh([]() -> PowerRefresh* {
  static HubPowerRefresh hub;
  return &hub;
});
const Outlet<RewardedAdverts>::Provider kRewardedAdverts([]() -> RewardedAdverts* {
  static AdManagerRewards adverts;
  return AdManager::Instance ? &adverts : nullptr;
});

using engine::Color;
using engine::Node;
using engine::Vec2;
using theme::Picture;
using theme::Text;

// --- the prize table: coins are common, the feather is rare. The chances add up to exactly 100 %, also in the
// 32-bit float sum the draw makes.
const std::array<RewardData, 5> kPrizes{{
    {"Coin", pictures::kCoin, "Text_gift_coins", 100, 40},
    {"Coin", pictures::kCoin, "Text_gift_coins", 200, 25},
    {"HintCount", pictures::kHint, "Text_power_hint", 1, 20},
    {"MagicWandCount", pictures::kWand, "Text_power_wand", 1, 10},
    {"MagicFeatherCount", pictures::kFeather, "Text_power_feather", 1, 5},
}};
// What the plain claim control grants: the prize once.
constexpr int kClaimMultiplier = 1;

// --- texts
constexpr const char* kGiftTitle = "Daily Gift";
constexpr const char* kGiftMessage = "Come back tomorrow for another one!";
constexpr const char* kClaim = "Claim";
constexpr const char* kDouble = "Watch Ad: x2";
constexpr const char* kStoreTitle = "Coin Store";
constexpr const char* kBalanceCaption = "Your coins";
constexpr const char* kStoreNote = "Watch a short video for 50 free coins";
constexpr const char* kFreeCoinsTitle = "Free Coins";
constexpr const char* kFreeCoinsOffer = "Watch a short video";
constexpr const char* kFreeCoinsAmount = "+50";
constexpr const char* kWatch = "Watch Video";
constexpr const char* kCollectNote = "Added to your coins";
constexpr const char* kCollect = "Collect";

// --- layout
constexpr Vec2 kGiftCard{860, 1180};
constexpr float kPrizeY = 170;
constexpr float kPrizeSide = 340;
constexpr float kPrizePicture = 230;
constexpr Vec2 kStoreCard{860, 800};
constexpr Vec2 kFreeCoinsButton{700, 170};
constexpr float kFreeCoinsIconX = -280;
constexpr float kFreeCoinsAmountX = 270;
constexpr float kFreeCoinsCaptionX = -20;
constexpr float kFreeCoinsCaptionWidth = 440;
// Larger than the store's card, which it covers.
constexpr Vec2 kFreeCoinsCard{900, 920};
constexpr Vec2 kCloseSize{110, 110};

// --- colours
constexpr Color kPrizeRing = Color::Rgba8(255, 243, 222);

Node& Disc(Node& parent, const std::string& name, Vec2 at, float side, Color color) {
  Node& disc = parent.AddChild(name);
  disc.Place(at, {side, side});
  auto& image = disc.Add<engine::Image>();
  image.shape = engine::Shape::Circle;
  image.color = color;
  image.catchesTaps = false;
  return disc;
}

// Keeps a label or a button's caption in the player's language; returns what it was given.
engine::Label& L(engine::Label& label, const char* key) { return Localized(label, key); }
engine::Button& L(engine::Button& button, const char* key) {
  Localized(button, key);
  return button;
}

// A close control in the card's top right corner.
engine::Button& CloseButton(Node& card, Vec2 cardSize) {
  const Vec2 at{cardSize.x / 2 - kCloseSize.x / 2 - 24, cardSize.y / 2 - kCloseSize.y / 2 - 24};
  return theme::IconButton(card, "Close", "close", at, kCloseSize, theme::kMutedText);
}

}  // namespace

DailyReward& AddDailyReward(Node& root) {
  auto& gift = root.AddChild("DailyReward").Add<DailyReward>();
  gift.rewards.assign(kPrizes.begin(), kPrizes.end());
  return gift;
}

void BuildDailyGiftPanel(Node& root, DailyReward& gift) {
  theme::PopupNodes popup = theme::Popup(root, "DailyGift", kGiftCard);
  Node& card = popup.card;
  gift.dailyRewardPanel = &popup.root;
  gift.getGiftObj = &card;

  Picture(card, "Ribbon", "gift", {0, kGiftCard.y / 2 - 75}, 96, theme::kAccent);
  L(Text(card, "Title", kGiftTitle, {0, kGiftCard.y / 2 - 165}, {760, 90}, theme::kHeadingSize, theme::kText, true),
    "Text_gift_title");

  // The prize: its item name as the node's own (undrawn) text, for scripts; a coin view and a power view.
  Node& prize = Disc(card, "Prize", {0, kPrizeY}, kPrizeSide, kPrizeRing);
  auto& name = prize.Add<engine::Label>();
  name.SetEnabled(false);
  gift.prizeText = &name;
  Node& coin = prize.AddChild("Coin");
  coin.Fill();
  gift.coinSprite = &Picture(coin, "Icon", pictures::kCoin, {0, 0}, kPrizePicture, theme::kAccent);
  gift.rewardCoin = &coin;
  Node& power = prize.AddChild("Power");
  power.Fill();
  gift.powerSprite = &Picture(power, "Icon", pictures::kHint, {0, 0}, kPrizePicture, theme::kPrimary);
  gift.rewardPower = &power;

  gift.amountText = &Text(card, "Amount", "", {0, -70}, {600, 120}, theme::kTitleSize, theme::kText, true);
  // The drawn prize's caption is a string-table key; the gift puts it on this label's localized text.
  gift.captionText =
      &L(Text(card, "Caption", "", {0, -155}, {600, 60}, theme::kBodySize, theme::kMutedText, true), "Text_gift_coins");
  L(Text(card, "Message", kGiftMessage, {0, -215}, {760, 50}, theme::kSmallSize - 4, theme::kMutedText),
    "Text_gift_message");

  L(theme::PrimaryButton(card, "Claim", kClaim, {0, -330}, {640, 140}), "Text_button_claim")
      .onClick.Add(&gift, [](DailyReward& gift) { gift.ClaimPrize(kClaimMultiplier); });
  engine::Button& doubled =
      L(theme::SecondaryButton(card, "Double", kDouble, {0, -490}, {640, 130}), "Text_button_watchx2");
  doubled.onClick.Add(&gift, &DailyReward::WatchAdForSingleGift);
  engine::Label& play = Text(doubled.node(), "Icon", "play", {-220, 0}, {54, 54}, 54, theme::kPrimary);
  play.icon = true;

  popup.root.SetActive(false);
}

void BuildStoreScreens(Node& root, StoreManager& store) {
  // The store panel: the balance and the way to free coins.
  theme::PopupNodes panel = theme::Popup(root, "Store", kStoreCard);
  Node& card = panel.card;
  store.storePanel = &panel.root;
  L(Text(card, "Title", kStoreTitle, {0, kStoreCard.y / 2 - 110}, {600, 90}, theme::kHeadingSize, theme::kText, true),
    "Text_store_title");
  CloseButton(card, kStoreCard).onClick.Add(&store, &StoreManager::OnClick_CloseStore);

  Node& coins = theme::Panel(card, "Coins", {0, 80}, {700, 220}, theme::kSurfaceAlt, theme::kCornerRadius);
  coins.Get<engine::Image>()->catchesTaps = false;
  Picture(coins, "Icon", pictures::kCoin, {-230, 0}, 130, theme::kAccent);
  L(Text(coins, "Caption", kBalanceCaption, {70, 50}, {420, 50}, theme::kSmallSize, theme::kMutedText),
    "Text_store_yourcoins");
  store.coinText = &Text(coins, "Amount", "", {70, -25}, {420, 100}, theme::kTitleSize - 14, theme::kText, true);

  engine::Button& free =
      L(theme::PrimaryButton(card, "FreeCoins", kFreeCoinsTitle, {0, -160}, kFreeCoinsButton), "Text_button_freecoins");
  free.onClick.Add(&store, &StoreManager::OpenFreeCoinScreen);
  // The caption keeps to the room between the play icon and the amount, on two lines where one is too long.
  theme::ButtonText(free).node().Place({kFreeCoinsCaptionX, 0}, {kFreeCoinsCaptionWidth, kFreeCoinsButton.y - 20});
  engine::Label& play = Text(free.node(), "Icon", "play", {kFreeCoinsIconX, 0}, {64, 64}, 64, theme::kOnPrimary);
  play.icon = true;
  Text(free.node(), "Amount", kFreeCoinsAmount, {kFreeCoinsAmountX, 0}, {120, 70}, theme::kBodySize, theme::kOnPrimary,
       true);
  L(Text(card, "Note", kStoreNote, {0, -300}, {760, 50}, theme::kSmallSize - 4, theme::kMutedText), "Text_store_note");
  panel.root.SetActive(false);

  // The free-coin screen: the offer (watch) and, after the advert, the collect view.
  theme::PopupNodes screen = theme::Popup(root, "FreeCoins", kFreeCoinsCard);
  Node& offer = screen.card;
  store.freeCoinScreen = &screen.root;
  L(Text(offer, "Title", kFreeCoinsTitle, {0, kFreeCoinsCard.y / 2 - 110}, {600, 90}, theme::kHeadingSize, theme::kText,
         true),
    "Text_freecoins_title");
  CloseButton(offer, kFreeCoinsCard).onClick.Add(&store, &StoreManager::CloseFreeCoinScreen);
  Disc(offer, "Ring", {0, 110}, 300, kPrizeRing);
  Picture(offer, "Coin", pictures::kCoin, {0, 110}, 200, theme::kAccent);
  Text(offer, "Amount", kFreeCoinsAmount, {0, -90}, {400, 110}, theme::kTitleSize, theme::kText, true);

  // Each view is its control with its note above it, so the view and its control show and hide together.
  engine::Button& watch =
      L(theme::PrimaryButton(offer, "Watch", kWatch, {0, -310}, {640, 150}), "Text_button_watchvideo");
  watch.onClick.Add(&store, &StoreManager::WatchCoinAd);
  L(Text(watch.node(), "Note", kFreeCoinsOffer, {0, 125}, {640, 56}, theme::kBodySize - 6, theme::kMutedText),
    "Text_freecoins_offer");
  store.getCoinObj = &watch.node();
  engine::Button& collect =
      L(theme::PrimaryButton(offer, "Collect", kCollect, {0, -310}, {640, 150}), "Text_button_collect");
  collect.onClick.Add(&store, &StoreManager::CollectAdCoin);
  L(Text(collect.node(), "Note", kCollectNote, {0, 125}, {640, 56}, theme::kBodySize - 6, theme::kSuccess, true),
    "Text_freecoins_added");
  store.collectCoinObj = &collect.node();
  collect.node().SetActive(false);
  screen.root.SetActive(false);
}

}  // namespace scenes

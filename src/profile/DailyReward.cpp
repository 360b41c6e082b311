// The daily gift: when it is due, what is drawn, and what a claim grants.
#include "profile/DailyReward.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "common/RewardCalls.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "profile/Preference.h"

namespace {

// A watched advert doubles the gift through common/.
const Outlet<DoubledGift>::Provider kDoubledGiftOutlet([]() -> DoubledGift* { return DailyReward::Instance; });

constexpr const char* kCoin = "Coin";

void Show(engine::Node* node, bool shown) {
  if (node) node->SetActive(shown);
}

std::optional<Epower> PowerNamed(const std::string& name) {
  for (Epower e : {Epower::HintCount, Epower::MagicWandCount, Epower::MagicFeatherCount})
    if (ToString(e) == name) return e;
  return std::nullopt;
}

void AskForRewardedAd(const char* rewardName) { RewardedAds().ShowRewardedAd(rewardName); }

}  // namespace

void DailyReward::OnStarted() { CheckDailyBonus(); }

// Over the level list the gift waits for the menu's next start or the next return on the home screen; an open
// panel holds one already.
void DailyReward::OnForeground() {
  if (homeScreen && homeScreen->ActiveInTree() && !PanelShown()) CheckDailyBonus();
}

void DailyReward::CheckDailyBonus() {
  Preference& profile = Preference::Instance();
  DataGame& data = profile.DataGame;
  _currentDate = TickTimestamp::Now();
  data.LastOpen = TickTimestamp::Format(_currentDate);
  profile.SaveData();
  // Before the first-run tutorial has been shown this is a fresh install: its first gift comes a day later.
  if (data.FirstInstall == 0) {
    data.LastDate = TickTimestamp::Format(_currentDate);
    profile.SaveData();
    return;
  }
  _oldDate = TickTimestamp::Parse(data.LastDate);
  // Whole 24-hour periods, truncated toward zero: a LastDate in the future (the clock set back) gives 0 or less.
  _difference_in_days =
      static_cast<int>(std::chrono::duration_cast<std::chrono::days>(_currentDate - _oldDate).count());
  if (_difference_in_days < 1) return;
  // Saved before the panel shows: the 24 hours restart with the opening, claimed or not.
  data.LastDate = TickTimestamp::Format(_currentDate);
  profile.SaveData();
  Show(dailyRewardPanel, true);
  OpenGiftScreen();
}

void DailyReward::OpenGiftScreen() {
  Show(getGiftObj, true);
  try {
    rewardNo = ChoiceRandom(rewards);
  } catch (const std::logic_error& e) {
    engine::Log::Error(e.what());
    Show(getGiftObj, false);
    Show(dailyRewardPanel, false);
    return;
  }
  const RewardData& reward = rewards[static_cast<std::size_t>(rewardNo)];
  if (reward.itemName == kCoin) {
    if (coinSprite) {
      coinSprite->picture = reward.rewardIcon;
      coinSprite->SetNativeSize();
    }
    Show(rewardCoin, true);
    Show(rewardPower, false);
  } else {
    if (powerSprite) powerSprite->picture = reward.rewardIcon;
    Show(rewardPower, true);
    Show(rewardCoin, false);
  }
  if (prizeText) prizeText->text = reward.itemName;
  if (amountText) amountText->text = std::to_string(reward.rewardCount);
  if (captionText) {
    // A caption is a string-table key when the label follows the player's language.
    if (auto* localized = captionText->node().Get<engine::LocalizedText>()) {
      localized->key = reward.caption;
      localized->count = reward.rewardCount;  // "200 монет", "1 монета"
      localized->Refresh();
    } else {
      captionText->text = reward.caption;
    }
  }
}

int DailyReward::ChoiceRandom(std::vector<RewardData>& items) {
  // Likeliest first; rows of equal chance in no particular order.
  std::sort(items.begin(), items.end(), [](const RewardData& a, const RewardData& b) { return a.CompareTo(b) > 0; });
  std::vector<float> probability;
  probability.reserve(items.size());
  for (const RewardData& item : items) probability.push_back(item.Percent());
  return GetRandom(probability);
}

int DailyReward::GetRandom(std::span<const float> probability) {
  return GetRandom(probability, engine::App::RandomValue());
}

int DailyReward::GetRandom(std::span<const float> probability, float u) {
  if (probability.empty()) throw std::invalid_argument("The prize table has no rows");
  float total = 0;
  for (float p : probability) total += p;
  if (total > 1.0f) throw OverallProbabilityError();
  // Scaled by the total, so a table under 100 % still always draws a row.
  float r = total * u;
  for (std::size_t i = 0; i < probability.size(); ++i) {
    if (r <= probability[i]) return static_cast<int>(i);
    r -= probability[i];
  }
  // Float error can leave r just above the last chance.
  return static_cast<int>(probability.size()) - 1;
}

const RewardData* DailyReward::ShownPrize() const {
  if (!PanelShown() || rewardNo < 0 || static_cast<std::size_t>(rewardNo) >= rewards.size()) return nullptr;
  return &rewards[static_cast<std::size_t>(rewardNo)];
}

void DailyReward::ClaimPrize(int multiplier) {
  // Only a shown gift can be claimed: an advert's reward arriving after a plain claim grants nothing twice.
  const RewardData* prize = ShownPrize();
  if (!prize) return;
  Show(getGiftObj, false);
  Show(dailyRewardPanel, false);
  Claim(*prize, multiplier);
}

void DailyReward::Claim(const RewardData& prize, int multiplier) {
  Preference& profile = Preference::Instance();
  profile.DataGame.LastDate = TickTimestamp::Format(TickTimestamp::Now());
  profile.SaveData();
  AddPrize(prize, multiplier);
}

void DailyReward::ClaimX2Prize() {
  ClaimPrize(2);
  CoinStore().UpdateStoreCoinText();
}

RewardGrant DailyReward::DoubledGiftGrant() {
  const RewardData* shown = ShownPrize();
  if (!shown) return {};
  engine::Ref<DailyReward> gift = this;
  return [gift, prize = *shown] {
    // The panel may have gone with its menu, unclaimed (the advert covered it): the claim is the player's all the
    // same.
    if (gift)
      gift->ClaimX2Prize();
    else
      Claim(prize, 2);
  };
}

void DailyReward::AddPrize(const RewardData& reward, int multiplier) {
  Preference& profile = Preference::Instance();
  if (reward.itemName == kCoin) {
    profile.DataGame.AddCoins(static_cast<long long>(multiplier) * reward.rewardCount);
    profile.SaveData();
    CoinStore().UpdateStoreCoinText();
    MenuCoins().UpdateCoinText();
    return;
  }
  const std::optional<Epower> power = PowerNamed(reward.itemName);
  if (!power) {
    engine::Log::Error("Daily gift '" + reward.itemName + "' is neither Coin nor a power: nothing granted");
    return;
  }
  profile.DataGame.AddUnits(*power, static_cast<long long>(multiplier) * reward.rewardCount);
  profile.SaveData();
}

void DailyReward::WatchAdForSingleGift() { AskForRewardedAd("SingleGift"); }

void DailyReward::WatchAdForLevelCoin() { AskForRewardedAd("LevelCoin"); }

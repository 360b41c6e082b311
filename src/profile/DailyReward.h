// The daily gift: the check when the main menu starts, the weighted draw, the panel and the claims.
#pragma once

#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/Singleton.h"
#include "common/StoreCalls.h"
#include "engine/Node.h"
#include "engine/Ui.h"
#include "profile/RewardData.h"
#include "profile/Ticks.h"

// The gift is due 24 hours after the last opening or claim (LastDate), whatever the calendar says; the check
// also stamps every visit (LastOpen) for the reminders. It runs when the component starts, and again when the
// app comes back to the front on the home screen: a player brought back by the gift's reminder finds the gift
// there. A menu that stays open in front never shows a second gift.
class DailyReward : public engine::Copyable<DailyReward, Singleton<DailyReward>>, public DoubledGift {
 public:
  // What a prize table that adds up to more than 100 % raises from the draw.
  class OverallProbabilityError : public std::logic_error {
   public:
    OverallProbabilityError() : std::logic_error("Overall probability is greater than 1") {}
  };

  engine::Ref<engine::Node> dailyRewardPanel;
  engine::Ref<engine::Node> getGiftObj;
  int rewardNo = 0;
  std::vector<RewardData> rewards;
  TickTimestamp::Moment _currentDate{};
  TickTimestamp::Moment _oldDate{};
  int _difference_in_days = 0;
  engine::Ref<engine::Image> coinSprite;
  engine::Ref<engine::Image> powerSprite;
  engine::Ref<engine::Node> rewardCoin;
  engine::Ref<engine::Node> rewardPower;
  // The panel's texts for the drawn prize: its item name (what scripts read), its amount and its caption.
  engine::Ref<engine::Label> prizeText;
  engine::Ref<engine::Label> amountText;
  engine::Ref<engine::Label> captionText;
  // The main menu's home screen, where the check runs again when the app comes back to the front.
  engine::Ref<engine::Node> homeScreen;

  void CheckDailyBonus();
  // Draws a prize and fills the panel. A table over 100 % draws nothing: the error is logged and the panel
  // closes again rather than hold the menu with nothing to claim.
  void OpenGiftScreen();
  // Sorts `items` in place, likeliest first, and draws an index into the sorted table.
  static int ChoiceRandom(std::vector<RewardData>& items);
  // The weighted draw over chances given as fractions; u is uniform in [0, 1].
  static int GetRandom(std::span<const float> probability);
  static int GetRandom(std::span<const float> probability, float u);
  // Closes the panel, restarts the 24 hours and grants `multiplier` times the drawn prize.
  void ClaimPrize(int multiplier);
  // The doubled claim, after a rewarded advert.
  void ClaimX2Prize() override;
  RewardGrant DoubledGiftGrant() override;
  static void AddPrize(const RewardData& reward, int multiplier);
  void WatchAdForSingleGift();
  void WatchAdForLevelCoin();

  bool PanelShown() const { return dailyRewardPanel && dailyRewardPanel->ActiveInTree(); }

 protected:
  void OnStarted() override;
  void OnForeground() override;

 private:
  // The drawn prize while the panel shows it; null otherwise.
  const RewardData* ShownPrize() const;
  // Restarts the 24 hours and grants `multiplier` times `prize`, with or without the panel.
  static void Claim(const RewardData& prize, int multiplier);
};

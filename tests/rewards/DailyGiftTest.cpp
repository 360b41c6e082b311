// The daily gift through the real main menu: when the check opens the panel, what it stamps, and the claims.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>

#include "Harness.h"
#include "app/App.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "flow/GameSettings.h"
#include "levels/Config.h"
#include "profile/DailyReward.h"
#include "profile/Preference.h"
#include "profile/Ticks.h"

namespace {

using namespace std::chrono;
using testing_support::GameHarness;
using testing_support::HarnessOptions;

const engine::UtcTime kStart = sys_days{year{2026} / December / 23} + hours{10};

std::string Stamp(engine::UtcTime t) { return TickTimestamp::Format(t); }

// The game's clock runs on with game time, so a stamp taken in the first frames lies a few frames after `t`.
void ExpectStampedAt(const std::optional<std::string>& stamp, engine::UtcTime t) {
  ASSERT_TRUE(stamp.has_value());
  const TickTimestamp::Moment m = TickTimestamp::Parse(stamp);
  EXPECT_GE(m, floor<TickTimestamp::Ticks>(t)) << *stamp;
  EXPECT_LT(m, t + milliseconds{100}) << *stamp;
}

// What the store holds, not only the live record.
std::string Stored() { return engine::Prefs::GetString("Sudoku"); }

HarnessOptions At(engine::UtcTime now) {
  HarnessOptions o;
  o.now = now;
  return o;
}

DataGame& Profile() { return Preference::Instance().DataGame; }

// A player past the first run: the first visit at kStart showed the tutorial and stamped the day.
class DailyGiftTest : public ::testing::Test {
 protected:
  DailyGiftTest() : h(At(kStart)) { h.Step(); }

  // Stores LastDate (nullopt: none), then opens the game again at `now`; `table` replaces the prize table
  // before the menu starts.
  void ReopenAt(engine::UtcTime now, std::optional<std::string> lastDate,
                std::optional<std::vector<RewardData>> table = std::nullopt) {
    Profile().LastDate = std::move(lastDate);
    Preference::Instance().SaveData();
    h.RestartAt(now);
    if (table) Gift().rewards = *table;
    h.Step();
  }
  // A gift showing at kStart + 2 days of one prize only.
  void ShowOnly(const RewardData& prize) { ReopenAt(kStart + days{2}, Stamp(kStart), std::vector{prize}); }

  DailyReward& Gift() { return h.Component<DailyReward>("DailyReward"); }

  GameHarness h;
};

TEST(DailyGiftFirstRunTest, AFreshInstallStampsBothMomentsAndShowsTheTutorialNotAGift) {
  GameHarness h(At(kStart));
  h.Step();
  EXPECT_TRUE(h.Visible("Tutorial"));
  EXPECT_FALSE(h.Visible("DailyGift"));
  EXPECT_EQ(Profile().FirstInstall, 1);
  ExpectStampedAt(Profile().LastDate, kStart);
  ExpectStampedAt(Profile().LastOpen, kStart);
  EXPECT_NE(Stored().find("<LastDate>" + *Profile().LastDate + "</LastDate>"), std::string::npos);
  EXPECT_NE(Stored().find("<LastOpen>" + *Profile().LastOpen + "</LastOpen>"), std::string::npos);
  // The first gift comes a day later.
  h.RestartAt(kStart + hours{24});
  h.Step();
  EXPECT_TRUE(h.Visible("DailyGift"));
}

struct DueCase {
  const char* name;
  std::optional<std::string> lastDate;  // set before the game opens again at kReopen
  bool due;
  bool unreadable = false;
};

const engine::UtcTime kReopen = kStart + days{10};
// One tick after 9999-12-31 23:59:59.9999999, with the UTC bit.
constexpr std::int64_t kPastTheLastDate = 3'155'378'976'000'000'000 | (std::int64_t{1} << 62);

class GiftDue : public DailyGiftTest, public ::testing::WithParamInterface<DueCase> {};

TEST_P(GiftDue, OpensAfterAWhole24HoursSinceTheLastOpening) {
  const DueCase& c = GetParam();
  const engine::UtcTime now = kReopen;
  engine::Log::Clear();
  ReopenAt(now, c.lastDate);
  EXPECT_EQ(h.Visible("DailyGift"), c.due);
  EXPECT_EQ(engine::Log::Contains(engine::LogLevel::Warning, "can't be read; taken as 0001-01-01"), c.unreadable);
  ExpectStampedAt(Profile().LastOpen, now);
  // Opening restarts the 24 hours at once, saved while the panel shows; no gift leaves the stored moment alone.
  if (c.due) {
    ExpectStampedAt(Profile().LastDate, now);
    EXPECT_NE(Stored().find("<LastDate>" + *Profile().LastDate + "</LastDate>"), std::string::npos);
  } else {
    EXPECT_EQ(Profile().LastDate, c.lastDate);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, GiftDue,
                         ::testing::Values(DueCase{"TwentyThreeHoursFiftyNine",
                                                   Stamp(kReopen - hours{23} - minutes{59}), false},
                                           DueCase{"OneSecondShort", Stamp(kReopen - hours{24} + seconds{1}), false},
                                           DueCase{"Exactly24Hours", Stamp(kReopen - hours{24}), true},
                                           DueCase{"ThreeDays", Stamp(kReopen - days{3}), true},
                                           DueCase{"InTheFuture", Stamp(kReopen + hours{30}), false},
                                           DueCase{"NoLastDate", std::nullopt, true},
                                           DueCase{"UnreadableLastDate", std::string("yesterday"), true, true},
                                           // Masked to their low bits, these would name moments thousands
                                           // of years ahead.
                                           DueCase{"SignedLastDate", "-" + Stamp(kReopen - days{3}), true, true},
                                           DueCase{"PastTheLastDate", std::to_string(kPastTheLastDate), true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The device clock set back: nothing until 24 hours after the stored moment.
TEST_F(DailyGiftTest, ALastDateInTheFutureWaitsFor24HoursAfterIt) {
  const engine::UtcTime stored = kStart + days{5};
  ReopenAt(kStart + days{1}, Stamp(stored));
  EXPECT_FALSE(h.Visible("DailyGift"));
  ReopenAt(stored + hours{23}, Stamp(stored));
  EXPECT_FALSE(h.Visible("DailyGift"));
  ReopenAt(stored + hours{24}, Stamp(stored));
  EXPECT_TRUE(h.Visible("DailyGift"));
}

TEST_F(DailyGiftTest, AGiftLeftUnclaimedIsNotOfferedAgainWithin24Hours) {
  const engine::UtcTime opened = kStart + days{2};
  ReopenAt(opened, Stamp(kStart));
  ASSERT_TRUE(h.Visible("DailyGift"));
  h.RestartAt(opened + hours{23});  // closed without claiming
  h.Step();
  EXPECT_FALSE(h.Visible("DailyGift"));
  h.RestartAt(opened + hours{24});
  h.Step();
  EXPECT_TRUE(h.Visible("DailyGift"));
}

// The reminder of the gift brings a minimised game back: the gift is there if the home screen is, and waits
// over the level list.
TEST_F(DailyGiftTest, BackToTheFrontAfterADayOnTheHomeScreenOpensTheGift) {
  h.Tap("Tutorial/Skip");
  auto away = [&](const char* hours) {
    EXPECT_EQ(h.Script(std::string("background\nclock advance ") + hours + "\nforeground\nwait 0.1"),
              engine::ScriptRunner::kHeld);
  };
  away("3600");
  EXPECT_FALSE(h.Visible("DailyGift")) << "an hour is not a day";
  h.Tap("Home/PlayButton");
  away("90000");
  EXPECT_FALSE(h.Visible("DailyGift")) << "not over the level list";
  h.Key("escape");
  h.Step();
  ASSERT_TRUE(h.Visible("Home"));
  away("60");
  EXPECT_TRUE(h.Visible("DailyGift"));
  // Once open, another return draws no second gift.
  const auto opened = Profile().LastDate;
  away("90000");
  EXPECT_EQ(Profile().LastDate, opened);
}

TEST_F(DailyGiftTest, ThePanelCoversTheHomeScreenAndTheBackKeyLeavesItThere) {
  ReopenAt(kStart + days{2}, Stamp(kStart));
  EXPECT_FALSE(h.TryTap("Home/PlayButton").delivered);
  h.Key("escape");
  h.Step();
  EXPECT_TRUE(h.Visible("DailyGift"));
  EXPECT_FALSE(h.Visible("QuitPopup"));
}

// Coming back from a game to the level list a day later: the panel shows over the list, and the back key
// leaves the list under it as it is.
TEST_F(DailyGiftTest, TheBackKeyOverThePanelOnTheLevelListLeavesTheListThere) {
  ReopenAt(kStart + hours{1}, Stamp(kStart));
  Config::LoadGame(EGameMode::EASY, 1);
  h.Step(3);
  ASSERT_EQ(engine::Scenes::ActiveName(), "GameScene");
  ASSERT_EQ(h.Script("clock advance 172800"), engine::ScriptRunner::kHeld);
  GameSettings::isMenu = true;
  engine::Scenes::Load("MainMenu");
  h.Step(3);
  ASSERT_TRUE(h.Visible("DailyGift"));
  ASSERT_TRUE(h.Visible("Levels"));
  h.Key("escape");
  h.Step();
  EXPECT_TRUE(h.Visible("DailyGift"));
  EXPECT_TRUE(h.Visible("Levels"));
  EXPECT_FALSE(h.Visible("Home"));
}

TEST_F(DailyGiftTest, APlainCoinClaimAddsTheAmountAndRefreshesTheMenu) {
  ShowOnly({"Coin", "coin", "Coins", 100, 100});
  EXPECT_EQ(h.Text("DailyGift/Card/Prize"), "Coin");
  EXPECT_EQ(h.Text("DailyGift/Card/Amount"), "100");
  EXPECT_TRUE(h.Visible("DailyGift/Card/Prize/Coin"));
  EXPECT_FALSE(h.Visible("DailyGift/Card/Prize/Power"));
  h.Wait(1);
  h.Tap("DailyGift/Card/Claim");
  EXPECT_FALSE(h.Visible("DailyGift"));
  EXPECT_EQ(Profile().Coin, 1100);
  EXPECT_EQ(h.Text("Home/Top/Coins/Amount"), "1100");
  // The claim restarts the 24 hours too.
  ExpectStampedAt(Profile().LastDate, kStart + days{2} + seconds{1});
  EXPECT_TRUE(h.Tap("Home/PlayButton").delivered);
}

// The caption under the amount takes the amount's plural form.
TEST_F(DailyGiftTest, TheCaptionCountsThePrizeInThePlayersLanguage) {
  const struct {
    const char* language;
    int amount;
    const char* caption;
  } cases[] = {{"ru", 200, "монет"}, {"ru", 2, "монеты"}, {"ru", 1, "монета"}, {"en", 1, "Coin"},
               {"en", 100, "Coins"}, {"fr", 1, "Pièce"},   {"zh-CHS", 1, "金币"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.amount));
    engine::Prefs::SetString("PlayerLanguage", c.language);
    ShowOnly({"Coin", "coin", "Text_gift_coins", c.amount, 100});
    EXPECT_EQ(h.Text("DailyGift/Card/Amount"), std::to_string(c.amount));
    EXPECT_EQ(h.Text("DailyGift/Card/Caption"), c.caption);
  }
}

TEST_F(DailyGiftTest, APowerClaimAddsUnitsOfThatPowerOnly) {
  ShowOnly({"MagicWandCount", "wand", "Magic Wand", 2, 100});
  EXPECT_EQ(h.Text("DailyGift/Card/Prize"), "MagicWandCount");
  EXPECT_EQ(h.Text("DailyGift/Card/Amount"), "2");
  EXPECT_TRUE(h.Visible("DailyGift/Card/Prize/Power"));
  EXPECT_FALSE(h.Visible("DailyGift/Card/Prize/Coin"));
  EXPECT_EQ(h.Component<engine::Image>("DailyGift/Card/Prize/Power/Icon").picture, "wand");
  h.Tap("DailyGift/Card/Claim");
  EXPECT_EQ(Profile().Power(Epower::MagicWandCount).powerCount, 5);
  EXPECT_EQ(Profile().Power(Epower::HintCount).powerCount, 3);
  EXPECT_EQ(Profile().Coin, 1000);
}

TEST_F(DailyGiftTest, TheDoubledClaimOfA100CoinPrizeAdds200OnceOnly) {
  ShowOnly({"Coin", "coin", "Coins", 100, 100});
  Gift().ClaimX2Prize();
  EXPECT_FALSE(h.Visible("DailyGift"));
  EXPECT_EQ(Profile().Coin, 1200);
  EXPECT_EQ(h.Text("Home/Top/Coins/Amount"), "1200");
  // A reward arriving once the gift is gone grants nothing more.
  Gift().ClaimX2Prize();
  EXPECT_EQ(Profile().Coin, 1200);
}

TEST_F(DailyGiftTest, ATableOver100PercentDrawsNothingAndLeavesTheMenuUsable) {
  ShowOnly({"Coin", "coin", "Coins", 100, 101});
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "Overall probability is greater than 1"));
  EXPECT_FALSE(h.Visible("DailyGift"));
  ExpectStampedAt(Profile().LastDate, kStart + days{2});
  EXPECT_EQ(Profile().Coin, 1000);
}

TEST_F(DailyGiftTest, AnItemThatIsNoPrizeGrantsNothingAndSaysSo) {
  ShowOnly({"Diamond", "star", "Diamonds", 5, 100});
  const DataGame before = Profile();
  h.Tap("DailyGift/Card/Claim");
  EXPECT_FALSE(h.Visible("DailyGift"));
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "Daily gift 'Diamond' is neither Coin nor a power"));
  EXPECT_EQ(Profile().Coin, before.Coin);
  EXPECT_EQ(Profile().powerData, before.powerData);
}

// The shipped table is scene data: every row a prize, the chances adding up to no more than 100 % in the
// 32-bit float sum the draw makes.
TEST_F(DailyGiftTest, TheShippedPrizeTableKeepsTheRules) {
  const std::vector<RewardData>& table = Gift().rewards;
  ASSERT_FALSE(table.empty());
  float total = 0;
  for (const RewardData& row : table) {
    const bool known = row.itemName == "Coin" || row.itemName == "HintCount" || row.itemName == "MagicWandCount" ||
                       row.itemName == "MagicFeatherCount";
    EXPECT_TRUE(known) << row.itemName;
    EXPECT_GT(row.rewardCount, 0) << row.itemName;
    EXPECT_GT(row.ProbabilityPercent, 0) << row.itemName;
    EXPECT_FALSE(row.rewardIcon.empty()) << row.itemName;
    total += row.Percent();
  }
  EXPECT_LE(total, 1.0f);
  EXPECT_FLOAT_EQ(total, 1.0f);
}

// Scripts: --now starts the clock, "clock advance" moves it, and the menu checks again each time it starts.
TEST(DailyGiftScriptTest, AScriptWaitsOutTheDayWithTheClock) {
  testing_support::TempDir dir;
  const std::string file = dir.path() + "/s.txt";
  std::ofstream(file) << "wait 0.05\n"
                         "tap Tutorial/Skip\n"
                         "clock advance 86399\n"
                         "play EASY 1\n"
                         "tap Top/Back\n"
                         "wait 0.05\n"
                         "expect-hidden DailyGift\n"
                         "clock advance 1\n"
                         "play EASY 1\n"
                         "tap Top/Back\n"
                         "wait 0.05\n"
                         "expect-visible DailyGift\n"
                         "key escape\n"
                         "expect-visible DailyGift\n"
                         "tap DailyGift/Card/Claim\n"
                         "expect-hidden DailyGift\n"
                         "clock advance -864000\n"
                         "play EASY 1\n"
                         "tap Top/Back\n"
                         "wait 0.05\n"
                         "expect-hidden DailyGift\n";
  std::ostringstream out, err;
  std::atomic<bool> stop{false};
  const int status = app::Run(
      {"--headless", "--data-dir", dir.path(), "--seed", "5", "--now", "2026-12-23T10:00:00Z", "--script", file}, out,
      err, stop);
  EXPECT_EQ(status, 0) << out.str() << err.str();
}

// Both rewards through watched house adverts, with the labels the player sees after each.
TEST(DailyGiftScriptTest, WatchedAdvertsDoubleTheGiftAndPayTheFreeCoins) {
  testing_support::TempDir dir;
  const std::string first = dir.path() + "/first.txt", next = dir.path() + "/next.txt";
  std::ofstream(first) << "wait 0.05\ntap Tutorial/Skip\nquit\n";
  std::ofstream(next) << "wait 0.7\n"
                         "expect-text DailyGift/Card/Prize Coin\n"
                         "tap DailyGift/Card/Double\n"
                         "wait 5.2\n"
                         "expect-hidden DailyGift\n"
                         "expect-text Home/Top/Coins/Amount 1200\n"
                         "tap Advert/Close\n"
                         "wait 0.7\n"
                         "tap Home/Top/Coins\n"
                         "expect-text Store/Card/Coins/Amount 1200\n"
                         "tap Store/Card/FreeCoins\n"
                         "tap FreeCoins/Card/Watch\n"
                         "wait 5.2\n"
                         "tap Advert/Close\n"
                         "expect-visible FreeCoins/Card/Collect\n"
                         "tap FreeCoins/Card/Collect\n"
                         "expect-text Home/Top/Coins/Amount 1250\n"
                         "wait 0.4\n"
                         "expect-hidden Store\n";
  std::ostringstream out, err;
  std::atomic<bool> stop{false};
  ASSERT_EQ(app::Run({"--headless", "--data-dir", dir.path(), "--now", "2026-12-23T10:00:00Z", "--script", first}, out,
                     err, stop),
            0);
  // Seed 1 draws a 100-coin prize from the shipped table.
  const int status = app::Run(
      {"--headless", "--data-dir", dir.path(), "--seed", "1", "--now", "2026-12-24T10:01:00Z", "--script", next}, out,
      err, stop);
  EXPECT_EQ(status, 0) << out.str() << err.str();
}

}  // namespace

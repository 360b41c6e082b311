// Reminders through the real scenes: what the settings component schedules when it starts, when the app goes
// to the background and when it comes back, and what it does with the messaging service's answers.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Harness.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Messaging.h"
#include "engine/Notifications.h"
#include "profile/Preference.h"
#include "profile/Ticks.h"
#include "shell/SettingManager.h"

namespace {

using namespace std::chrono;
using testing_support::GameHarness;
using testing_support::HarnessOptions;

const engine::UtcTime kStart = sys_days{year{2026} / December / 23} + hours{10};
constexpr const char* kThankYou = "Thank you for playing Sudoku Zindles. Come back anytime.";
constexpr const char* kDaily = "Get back to receive your Daily Bonus!";
constexpr const char* kComeBack = "Sudoku puzzles are waiting for you! Come back and solve it!";

// A reference to the live record: a change counts at once in the running game, but it needs
// SaveData to reach a restarted one.
DataGame& Profile() { return Preference::Instance().DataGame; }

// Returns a copy, so a list taken earlier stays as it was when the game later cancels or schedules
// reminders.
std::vector<engine::NotificationParams> Pending() { return engine::Notifications::Service().Pending(); }

// A few frames of game time pass between the stamps and the background step.
void ExpectDelay(const engine::NotificationParams& n, double seconds) { EXPECT_NEAR(n.delaySeconds, seconds, 1.0); }

// Each test begins with the game started at kStart and one frame stepped, which leaves the
// thank-you pending before the test body runs.
class RemindersTest : public ::testing::Test {
 protected:
  RemindersTest() : h(At(kStart)) { h.Step(); }

  static HarnessOptions At(engine::UtcTime now) {
    HarnessOptions o;
    o.now = now;
    return o;
  }
  // Runs script lines in the live game and returns what they print. A script that doesn't hold
  // fails the test with that output, but the test carries on.
  std::string Script(const std::string& text) {
    std::string out;
    EXPECT_EQ(h.Script(text, &out), engine::ScriptRunner::kHeld) << out;
    return out;
  }
  // Both stamps relative to the game's clock now; nullopt leaves a stamp absent.
  void StampAgo(std::optional<hours> lastDate, std::optional<hours> lastOpen) {
    const TickTimestamp::Moment now = TickTimestamp::Now();
    // The formatted stamp is wrapped in an optional because both branches of the conditional need
    // a common type with nullopt.
    Profile().LastDate = lastDate ? std::optional(TickTimestamp::Format(now - *lastDate)) : std::nullopt;
    Profile().LastOpen = lastOpen ? std::optional(TickTimestamp::Format(now - *lastOpen)) : std::nullopt;
  }

  GameHarness h;
};

TEST_F(RemindersTest, StartSchedulesOnlyTheThankYouDueInTenSeconds) {
  const auto pending = Pending();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].delaySeconds, 10);
  EXPECT_EQ(pending[0].title, "Sudoku Zindles");
  EXPECT_EQ(pending[0].message, kThankYou);
  EXPECT_EQ(pending[0].smallIcon, engine::SmallIcon::AppIcon);
  EXPECT_EQ(pending[0].smallIconColor, (engine::Color{0.705f, 0.4509f, 0.3137f, 1.0f}));
  std::ostringstream line;
  // The expected listing has the identifier, the delay in seconds, the quoted title and the quoted
  // message. The identifier is copied from the pending entry since it differs from start to start.
  line << pending[0].identifier << " 10 \"Sudoku Zindles\" \"" << kThankYou << "\"\n";
  EXPECT_EQ(Script("notifications"), line.str());
}

TEST_F(RemindersTest, EachStartCancelsWhatWasPendingAndOffSchedulesNothing) {
  // The menu is built again (as when the game scene is left): its thank-you gives way to a new one.
  const int first = Pending().at(0).identifier;
  h.runtime().LoadSceneNow("MainMenu");
  h.Step(2);
  ASSERT_EQ(Pending().size(), 1u);
  // The count alone can't tell a replaced reminder from one that was left in place; the changed
  // identifier can.
  EXPECT_NE(Pending()[0].identifier, first);
  Profile().IsNotifyOn = 0;
  // Saved so that the game built by Restart finds the switch off when it starts and schedules
  // nothing.
  Preference::Instance().SaveData();
  h.Restart();
  h.Step();
  EXPECT_TRUE(Pending().empty());
}

TEST_F(RemindersTest, BackgroundTenHoursAfterTheGiftWithTheMenuStartedAnHourAgo) {
  // The menu starts an hour before the background step, the gift was opened nine hours before that.
  Profile().LastDate = TickTimestamp::Format(kStart - hours{9});
  Preference::Instance().SaveData();
  h.RestartAt(kStart);
  h.Step();
  Script("clock advance 3600\nbackground");
  const auto pending = Pending();
  ASSERT_EQ(pending.size(), 2u) << "the thank-you is cancelled, the two background ones scheduled";
  // The daily reminder is due 24 hours after the gift, so 24 - 10 = 14 hours remain. The come-back
  // reminder is due 6 hours after the menu's start, so 6 - 1 = 5 remain.
  ExpectDelay(pending[0], 14 * 3600.0);
  EXPECT_EQ(pending[0].message, kDaily);
  ExpectDelay(pending[1], 5 * 3600.0);
  EXPECT_EQ(pending[1].message, kComeBack);
  for (const auto& n : pending) {
    EXPECT_EQ(n.title, "Sudoku Zindles");
    EXPECT_EQ(n.tickerText, "Ticker");
    EXPECT_TRUE(n.sound);
    EXPECT_FALSE(n.vibrate);
    EXPECT_TRUE(n.lights);
    EXPECT_EQ(n.smallIcon, engine::SmallIcon::AppIcon);
    EXPECT_EQ(n.smallIconColor, (engine::Color{0.705f, 0.4509f, 0.3137f, 1.0f}));
    EXPECT_EQ(n.largeIcon, "app_icon");
  }
  const std::string listed = Script("notifications");
  // The listing gives the delay in whole seconds: 5 * 3600 = 18000.
  EXPECT_NE(listed.find(" 18000 \"Sudoku Zindles\""), std::string::npos) << listed;
  EXPECT_NE(listed.find(std::string("\"Sudoku Zindles\" \"") + kComeBack + "\"\n"), std::string::npos) << listed;
}

TEST_F(RemindersTest, AllThreeSpeakTheChosenLanguage) {
  // Set before the restart so that the thank-you, which is scheduled at the start, is already in
  // Russian.
  engine::Prefs::SetString("PlayerLanguage", "ru");
  h.Restart();
  h.Step();
  ASSERT_EQ(Pending().size(), 1u);
  EXPECT_EQ(Pending()[0].message, "Спасибо, что играете в Sudoku Zindles. Возвращайтесь в любое время.");
  Script("background");
  const auto pending = Pending();
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[0].message, "Возвращайтесь за ежедневным бонусом!");
  EXPECT_EQ(pending[1].message, "Головоломки судоку ждут вас! Возвращайтесь и решайте!");
  const auto daily = SettingManager::TextOfReminder("daily");
  ASSERT_TRUE(daily);
  EXPECT_EQ(daily->message, pending[0].message) << "what a desktop shows later is what was scheduled";
}

// lastDate drives the daily reminder and lastOpen the come-back one. The expected delays are used
// just for stamps that are present; for an absent one the test works out the delay itself.
struct StampCase {
  const char* name;
  std::optional<hours> lastDate;  // ago; nullopt: absent
  std::optional<hours> lastOpen;
  double dailyDelay;  // seconds
  double comeBackDelay;
};

class StampTest : public RemindersTest, public ::testing::WithParamInterface<StampCase> {};

// Seconds from the background moment back to 0001-01-01, where an absent stamp reads.
double SinceEarliest() { return duration<double>(TickTimestamp::Now() - TickTimestamp::Earliest()).count(); }

TEST_P(StampTest, DelaysArePassedOnUnchanged) {
  const StampCase& c = GetParam();
  StampAgo(c.lastDate, c.lastOpen);
  // Measured right before the background step, as this span grows with the game's clock; the few
  // frames in between stay within ExpectDelay's one second.
  const double earliest = SinceEarliest();
  Script("background");
  const auto pending = Pending();
  ASSERT_EQ(pending.size(), 2u);
  // An overdue reminder keeps its negative delay instead of being raised to zero: a gift 30 hours
  // ago gives 24 - 30 = -6 hours. An absent stamp gives a delay about two thousand years in the
  // past.
  ExpectDelay(pending[0], c.lastDate ? c.dailyDelay : 24 * 3600.0 - earliest);
  ExpectDelay(pending[1], c.lastOpen ? c.comeBackDelay : 6 * 3600.0 - earliest);
}

INSTANTIATE_TEST_SUITE_P(Reminders, StampTest,
                         ::testing::Values(StampCase{"GiftThirtyHoursAgo", hours{30}, hours{0}, -6 * 3600.0, 6 * 3600.0},
                                           StampCase{"MenuSevenHoursAgo", hours{1}, hours{7}, 23 * 3600.0, -3600.0},
                                           StampCase{"Absent", std::nullopt, std::nullopt, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemindersTest, ComingBackLeavesNothingAndEveryBackgroundDrawsFreshIdentifiers) {
  std::set<int> ids;
  for (int round = 0; round < 3; ++round) {
    Script("background");
    for (const auto& n : Pending()) {
      EXPECT_GE(n.identifier, 0);
      EXPECT_LE(n.identifier, INT_MAX - 1);
      ids.insert(n.identifier);
    }
    Script("foreground");
    EXPECT_TRUE(Pending().empty()) << "round " << round;
  }
  // A set drops duplicates, so three rounds of two reminders add up to 6 only if no identifier
  // came up twice.
  EXPECT_EQ(ids.size(), 6u);
}

// 0 is the switch turned off; any other value than 1 reads as off too.
class SwitchedOffTest : public RemindersTest, public ::testing::WithParamInterface<int> {};

TEST_P(SwitchedOffTest, BackgroundOnlyCancels) {
  // The live record is enough here, since the background step runs in the same game and no restart
  // comes between.
  Profile().IsNotifyOn = GetParam();
  Script("background");
  EXPECT_TRUE(Pending().empty()) << "the thank-you from the start is cancelled too";
  Script("foreground");
  EXPECT_TRUE(Pending().empty());
}

INSTANTIATE_TEST_SUITE_P(Reminders, SwitchedOffTest, ::testing::Values(0, 2, -1));

TEST_F(RemindersTest, TheSettingsSwitchTakesEffectAtTheNextBackground) {
  // The first run opens with the tutorial, which has to be gone before the home screen's settings
  // can be tapped.
  h.Tap("Tutorial/Skip");
  h.Tap("Home/Top/Settings");
  h.Tap("Settings/Gameplay/Notify");
  ASSERT_EQ(Profile().IsNotifyOn, 0);
  EXPECT_EQ(Pending().size(), 1u) << "the thank-you stays until the next moment";
  // This round trip runs with the switch off and cancels the thank-you, so the two reminders
  // counted at the end come from the last background step, after the switch is back on.
  Script("background\nforeground");
  h.Tap("Settings/Gameplay/Notify");
  Script("background");
  EXPECT_EQ(Pending().size(), 2u);
}

// Holds no game of its own, because these tests pass the messaging service in the options before
// the game starts. The log is cleared as it outlives a single test, and an earlier test's lines
// would upset the checks.
class MessagingTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::Clear(); }
};

TEST_F(MessagingTest, TheDesktopAnswersLaterWithANamedFailureAndNothingIsSubscribed) {
  GameHarness h;
  // Checked before any frame is stepped: the answer must arrive in a later frame, not while the
  // game is being built.
  EXPECT_FALSE(engine::Log::Contains(engine::LogLevel::Error, "ServiceUnavailable")) << "not inside the start";
  h.Step(3);
  int lines = 0;
  for (const auto& e : engine::Log::Recent())
    if (e.level == engine::LogLevel::Error && e.text.find("ServiceUnavailable") != std::string::npos) ++lines;
  // Exactly one line, so the failure is neither lost nor logged again in each frame.
  EXPECT_EQ(lines, 1);
  EXPECT_FALSE(engine::Log::Contains(engine::LogLevel::Info, "is available"));
}

TEST_F(MessagingTest, AReadyServiceGetsAnalyticsAndBothHandlersAtEveryStart) {
  // Declared before the harness, so it is destroyed after it; the options hold just its address,
  // and the game uses it until the harness is gone.
  engine::RecordingMessaging messaging;
  HarnessOptions o;
  o.messaging = &messaging;
  GameHarness h(o);
  h.Step(2);
  EXPECT_EQ(messaging.checks, 1);
  EXPECT_TRUE(messaging.analyticsEnabled);
  EXPECT_EQ(messaging.tokenHandlers.size(), 1u);
  EXPECT_EQ(messaging.messageHandlers.size(), 1u);

  messaging.DeliverToken("tok-7f3a9c");
  messaging.DeliverMessage({"314159265358", "hello"});
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, "Received a new message from: 314159265358"));
  bool tokenLogged = false;
  for (const auto& e : engine::Log::Recent()) {
    // The token's value must not appear in any recent log line, though a line that mentions a
    // registration token is required. Both are checked in one pass.
    EXPECT_EQ(e.text.find("tok-7f3a9c"), std::string::npos) << e.text;
    tokenLogged = tokenLogged || e.text.find("registration token") != std::string::npos;
  }
  EXPECT_TRUE(tokenLogged);

  // The menu's settings component starts again and checks again; the earlier subscriptions stay.
  h.runtime().LoadSceneNow("MainMenu");
  h.Step(2);
  EXPECT_EQ(messaging.checks, 2);
  // One handler from each start, 1 + 1 = 2: the second start adds its own and doesn't replace the
  // first.
  EXPECT_EQ(messaging.tokenHandlers.size(), 2u);
}

TEST_F(MessagingTest, AnAnswerThatComesLateStillLogsItsStatus) {
  engine::RecordingMessaging messaging;
  // With no answer set, the check stays open through the five frames below until Answer is called
  // by hand.
  messaging.answer = std::nullopt;
  HarnessOptions o;
  o.messaging = &messaging;
  GameHarness h(o);
  h.Step(5);
  EXPECT_FALSE(engine::Log::Contains(engine::LogLevel::Error, "UnavailableMissing"));
  messaging.Answer(engine::DependencyStatus::UnavailableMissing);
  // The answer is handled in the next frame, so the status is looked for after this step. An
  // unavailable service must leave analytics off and get no handlers.
  h.Step();
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "UnavailableMissing"));
  EXPECT_FALSE(messaging.analyticsEnabled);
  EXPECT_TRUE(messaging.tokenHandlers.empty());
}

}  // namespace

// The running game's desktop notifications over a real, private session bus with the tests' own notification
// service: what is shown when (on the wall clock), with which icon and action, what a cancel closes, a click
// and another process's Activate, a refused call and a game without any bus.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "FakeDesktop.h"
#include "Harness.h"
#include "engine/Log.h"
#include "engine/dbus/DesktopNotifications.h"

namespace {

using namespace std::chrono_literals;
using engine::dbus::DesktopNotifications;
using engine::dbus::DesktopOptions;
using fake_desktop::Eventually;
using fake_desktop::NotificationServer;
using fake_desktop::PrivateBus;

// The identifier is the same for each call, so "soon" and "later" below also show that two
// requests with one identifier are both kept.
engine::NotificationParams Params(double delay, std::string message) {
  engine::NotificationParams p;
  p.identifier = 42;
  p.delaySeconds = delay;
  p.title = "Sudoku Zindles";
  p.message = std::move(message);
  return p;
}

// A wall clock the test sets, as a suspend moves the real one: forward, with no time passing for the process.
struct WallClock {
  std::mutex mutex;
  engine::dbus::WallTime now = std::chrono::system_clock::now();
  engine::dbus::WallTime Now() {
    std::lock_guard lock(mutex);
    return now;
  }
  void Advance(std::chrono::seconds by) {
    std::lock_guard lock(mutex);
    now += by;
  }
};

DesktopOptions On(const std::string& address) {
  DesktopOptions o;
  o.busAddress = address;
  o.who = {"com.zindles.sudoku", "Sudoku Zindles"};
  return o;
}

int LinesWith(const char* fragment) {
  int lines = 0;
  for (const auto& e : engine::Log::Recent()) lines += e.text.find(fragment) != std::string::npos;
  return lines;
}

class DesktopNotificationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!bus.up()) GTEST_SKIP() << "no private session bus could be started (is dbus-daemon installed?)";
    engine::Log::Clear();
  }
  PrivateBus bus;
};

TEST_F(DesktopNotificationsTest, ShownWhenDueWithTheIconAndACancelWithdrawsPendingAndClosesShown) {
  NotificationServer server(bus.address());
  ASSERT_TRUE(server.serving());

  DesktopNotifications notifications(On(bus.address()));
  notifications.Schedule(-6 * 3600, "Sudoku Zindles", "past", {}, engine::SmallIcon::AppIcon);
  notifications.Schedule(Params(0.3, "soon"));
  notifications.Schedule(Params(3600, "later"));
  ASSERT_TRUE(Eventually([&] { return server.shown().size() >= 1; })) << "a past delay shows at once";
  const auto first = server.shown()[0];
  EXPECT_EQ(first.summary, "Sudoku Zindles");
  EXPECT_EQ(first.body, "past");
  EXPECT_EQ(first.app, "Sudoku Zindles");
  EXPECT_EQ(first.icon, "com.zindles.sudoku") << "the installed icon, by its name in the theme";
  EXPECT_EQ(first.desktopEntry, "com.zindles.sudoku");
  ASSERT_GE(first.actions.size(), 2u);
  EXPECT_EQ(first.actions[0], "default");
  ASSERT_TRUE(Eventually([&] { return server.shown().size() >= 2; }));
  EXPECT_EQ(server.shown()[1].body, "soon");
  ASSERT_EQ(notifications.Pending().size(), 1u);
  EXPECT_EQ(notifications.Pending()[0].message, "later");

  notifications.CancelAll();
  EXPECT_TRUE(notifications.Pending().empty());
  ASSERT_TRUE(Eventually([&] { return server.closed().size() >= 2; }));
  EXPECT_EQ(server.closed(), (std::vector<std::uint32_t>{server.shown()[0].id, server.shown()[1].id}));
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(server.shown().size(), 2u) << "the cancelled one never shows";
}

// A suspend stops the clocks a process waits on, never the wall clock: a moment passed while the machine slept
// shows as soon as it wakes.
TEST_F(DesktopNotificationsTest, AMomentPassedDuringASuspendShowsAtTheWake) {
  NotificationServer server(bus.address());
  WallClock clock;
  DesktopOptions o = On(bus.address());
  o.wallClock = [&clock] { return clock.Now(); };
  DesktopNotifications notifications(o);
  notifications.Schedule(Params(5 * 3600, "in five hours"));
  std::this_thread::sleep_for(200ms);
  clock.Advance(std::chrono::hours(4));
  std::this_thread::sleep_for(1200ms);
  EXPECT_TRUE(server.shown().empty());
  clock.Advance(std::chrono::hours(1));
  EXPECT_TRUE(Eventually([&] { return server.shown().size() == 1; }, 2500ms));
}

TEST_F(DesktopNotificationsTest, AClickOnOneOfOursOrAnotherProcessAskingRaisesTheWindow) {
  NotificationServer server(bus.address());
  std::atomic<int> raised{0};
  DesktopOptions o = On(bus.address());
  o.onActivate = [&raised] { ++raised; };
  DesktopNotifications notifications(o);
  notifications.Schedule(Params(0, "now"));
  ASSERT_TRUE(Eventually([&] { return server.shown().size() == 1; }));
  server.Click(server.shown()[0].id + 7);  // someone else's
  server.Click(server.shown()[0].id, "other");
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(raised, 0);
  server.Click(server.shown()[0].id);
  ASSERT_TRUE(Eventually([&] { return raised == 1; }));

  // Another start of the game, or a reminder's click, asks through the game's bus name.
  std::string why;
  auto other = engine::dbus::Connection::Open(bus.address(), why);
  ASSERT_TRUE(other) << why;
  ASSERT_TRUE(Eventually([&] { return other->HasOwner("com.zindles.sudoku"); }));
  EXPECT_TRUE(other->ActivateRunningGame({"com.zindles.sudoku", "Sudoku Zindles"}));
  EXPECT_TRUE(Eventually([&] { return raised == 2; }));
}

TEST_F(DesktopNotificationsTest, AServiceThatRefusesTheFirstCallStillGetsTheNext) {
  NotificationServer server(bus.address(), /*refuse=*/1);
  DesktopNotifications notifications(On(bus.address()));
  notifications.Schedule(Params(0, "first"));
  ASSERT_TRUE(Eventually([] { return engine::Log::Contains(engine::LogLevel::Warning, "tried again"); }));
  notifications.Schedule(Params(0, "second"));
  ASSERT_TRUE(Eventually([&] { return server.shown().size() == 1; }));
  EXPECT_EQ(server.shown()[0].body, "second");
  EXPECT_EQ(server.calls(), 2);
}

// Without a service on the bus, or without a bus, each notification is tried, and each failure said once.
TEST_F(DesktopNotificationsTest, WithoutAServiceOrABusEachTryIsLoggedAndTheGameGoesOn) {
  testing_support::TempDir dir;
  for (const std::string& address : {bus.address(), "unix:path=" + dir.path() + "/nobody-listens"}) {
    engine::Log::Clear();
    DesktopNotifications notifications(On(address));
    notifications.Schedule(Params(0, "first"));
    ASSERT_TRUE(Eventually([] { return LinesWith("Desktop notification failed") == 1; })) << address;
    notifications.Schedule(Params(0, "second"));
    ASSERT_TRUE(Eventually([] { return LinesWith("Desktop notification failed") == 2; })) << address;
    notifications.CancelAll();
  }
}

}  // namespace

// The game's binary with the desktop of the tests' own on a private bus: a window run (on SDL's dummy driver)
// that quits leaves its reminders with the systemd user manager, the next start takes them back, reminders off
// leave nothing; --notify shows a reminder whose click raises the running game or opens it; without a manager
// the autostart entry's --notify-due shows what came due.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "FakeDesktop.h"
#include "Harness.h"
#include "engine/KeyValueStore.h"
#include "engine/dbus/Bus.h"
#include "engine/dbus/LaterReminders.h"

extern char** environ;

namespace {

using namespace std::chrono;
using namespace std::chrono_literals;
using fake_desktop::Eventually;
using fake_desktop::NotificationServer;
using fake_desktop::PrivateBus;
using fake_desktop::RunningGame;
using fake_desktop::UserManager;

constexpr const char* kGame = ZINDLES_GAME;
// Then a tag of the user and the data folder, the reminder's tag and a tag of the hand-over.
const std::string kUnitPrefix = "com.zindles.sudoku-reminder-";
constexpr const char* kDaily = "Get back to receive your Daily Bonus!";
constexpr const char* kComeBack = "Sudoku puzzles are waiting for you! Come back and solve it!";

std::optional<std::string> Read(const std::string& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// "2027-01-03 10:00:00 UTC", as the timers are given it.
system_clock::time_point CalendarTime(std::string text) {
  EXPECT_TRUE(text.ends_with(" UTC")) << text;
  text = text.substr(0, text.size() - 4) + "Z";
  if (text.size() > 10) text[10] = 'T';
  auto at = engine::dbus::ParseUtc(text);
  EXPECT_TRUE(at.has_value()) << text;
  return at.value_or(system_clock::time_point{});
}

class LaterRemindersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!bus.up()) GTEST_SKIP() << "no private session bus could be started (is dbus-daemon installed?)";
    std::string why;
    watcher = engine::dbus::Connection::Open(bus.address(), why);
    ASSERT_TRUE(watcher) << why;
  }
  void TearDown() override {
    for (pid_t pid : running) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }

  std::string Data() const { return home.path() + "/data"; }
  std::string Autostart() const { return home.path() + "/config/autostart"; }
  std::string DueList() const { return Data() + "/reminders-due.txt"; }
  std::string Log() const { return home.path() + "/game.log"; }

  // The game with the test's desktop only: its bus, its config folder, SDL's dummy drivers.
  pid_t Spawn(std::vector<std::string> args) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      const std::string v = *e;
      bool drop = false;
      for (const char* name : {"DBUS_SESSION_BUS_ADDRESS=", "XDG_RUNTIME_DIR=", "DISPLAY=", "WAYLAND_DISPLAY=",
                               "XDG_CONFIG_HOME=", "SDL_VIDEODRIVER=", "SDL_AUDIODRIVER="})
        drop = drop || v.starts_with(name);
      if (!drop) env.push_back(v);
    }
    env.push_back("DBUS_SESSION_BUS_ADDRESS=" + bus.address());
    env.push_back("XDG_CONFIG_HOME=" + home.path() + "/config");
    env.push_back("SDL_VIDEODRIVER=dummy");
    env.push_back("SDL_AUDIODRIVER=dummy");
    env.push_back("ZINDLES_REPORT_FIRST_FRAME=1");
    args.insert(args.begin(), kGame);
    args.insert(args.end(), {"--data-dir", Data()});
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, Log().c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, kGame, &files, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&files);
    running.push_back(pid);
    return pid;
  }
  // The exit status, or -1 when it did not end in time.
  int Wait(pid_t pid, milliseconds within = 20000ms) {
    int status = 0;
    const bool ended = Eventually([&] { return waitpid(pid, &status, WNOHANG) == pid; }, within);
    if (!ended) return -1;
    std::erase(running, pid);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  // A window run that shows its first frame (the menu has started: the visit is stamped) and is closed (SIGTERM
  // ends it as closing the window does).
  void PlayAndQuit() {
    const auto lines = Read(Log()).value_or("").size();
    const pid_t game = Spawn({});
    ASSERT_TRUE(
        Eventually([&] { return Read(Log()).value_or("").find("first frame:", lines) != std::string::npos; }, 20000ms))
        << *Read(Log());
    kill(game, SIGTERM);
    ASSERT_EQ(Wait(game), 0) << *Read(Log());
  }
  void TurnRemindersOff() {
    const std::string script = home.path() + "/off.txt";
    // Past the first run: the tutorial was shown by the window runs.
    std::ofstream(script) << "tap Home/Top/Settings\ntap Settings/Gameplay/Notify\n";
    ASSERT_EQ(Wait(Spawn({"--headless", "--script", script})), 0) << *Read(Log());
  }
  std::vector<fake_desktop::Unit> Timers(const UserManager& manager) {
    std::vector<fake_desktop::Unit> timers;
    for (const auto& [name, unit] : manager.units())
      if (name.ends_with(".timer")) timers.push_back(unit);
    return timers;
  }

  PrivateBus bus;
  testing_support::TempDir home;
  std::unique_ptr<engine::dbus::Connection> watcher;
  std::vector<pid_t> running;
};

TEST_F(LaterRemindersTest, AQuitLeavesTheTwoTimersTheNextStartTakesThemAndRemindersOffLeaveNothing) {
  UserManager manager(bus.address());
  const auto before = system_clock::now();
  PlayAndQuit();
  const auto after = system_clock::now();

  // A fresh start stamps the gift's day and the visit: the gift is due in 24 hours, the come-back in 6.
  const auto timers = Timers(manager);
  ASSERT_EQ(timers.size(), 2u);
  struct Expected {
    const char* tag;
    hours in;
  };
  for (const Expected& e : {Expected{"daily", 24h}, Expected{"reminder", 6h}}) {
    auto it = std::find_if(timers.begin(), timers.end(), [&](const auto& t) {
      return t.name.find(std::string("-") + e.tag + "-", kUnitPrefix.size()) != std::string::npos;
    });
    ASSERT_NE(it, timers.end()) << e.tag;
    EXPECT_TRUE(it->name.starts_with(kUnitPrefix)) << it->name;
    const auto at = CalendarTime(it->onCalendar);
    EXPECT_GE(at, floor<seconds>(before + e.in - 2s)) << it->onCalendar;
    EXPECT_LE(at, after + e.in + 2s) << it->onCalendar;
    EXPECT_TRUE(it->persistent);
    EXPECT_EQ(it->accuracyUSec, 1000000u);
    EXPECT_EQ(it->argv, (std::vector<std::string>{kGame, "--notify", e.tag, "--data-dir", Data()}));
    EXPECT_NE(std::find(it->environment.begin(), it->environment.end(), "DBUS_SESSION_BUS_ADDRESS=" + bus.address()),
              it->environment.end());
  }
  // The manager's timers go with a power-off; the login's autostart entry shows what came due meanwhile.
  EXPECT_TRUE(Read(DueList()).has_value());
  ASSERT_EQ(std::distance(std::filesystem::directory_iterator(Autostart()), {}), 1);

  // The next start takes back everything the last one left.
  const pid_t game = Spawn({});
  ASSERT_TRUE(Eventually([&] { return Timers(manager).empty(); }, 20000ms)) << *Read(Log());
  EXPECT_EQ(manager.stopped().size(), 2u);
  ASSERT_TRUE(Eventually([&] { return !Read(DueList()) && std::filesystem::is_empty(Autostart()); }));
  kill(game, SIGTERM);
  ASSERT_EQ(Wait(game), 0);
  ASSERT_EQ(Timers(manager).size(), 2u);

  // Reminders off: the next quit leaves nothing behind.
  TurnRemindersOff();
  PlayAndQuit();
  EXPECT_TRUE(Timers(manager).empty());
  EXPECT_EQ(manager.started().size(), 4u) << "none since";
  EXPECT_FALSE(Read(DueList()));
  EXPECT_TRUE(std::filesystem::is_empty(Autostart()));
}

TEST_F(LaterRemindersTest, NotifySpeaksTheLanguageLastChosen) {
  NotificationServer server(bus.address());
  std::filesystem::create_directories(Data());
  {
    engine::KeyValueStore store(Data() + "/preferences.sqlite");
    ASSERT_TRUE(store.SetString("PlayerLanguage", "vi"));
  }
  Spawn({"--notify", "daily"});
  ASSERT_TRUE(Eventually([&] { return server.shown().size() == 1; })) << *Read(Log());
  EXPECT_EQ(server.shown()[0].summary, "Sudoku Zindles");
  EXPECT_EQ(server.shown()[0].body, "Quay lại để nhận phần thưởng hằng ngày!");
}

TEST_F(LaterRemindersTest, NotifyShowsTheReminderWithTheIconAndItsClickRaisesTheRunningGameOrOpensIt) {
  NotificationServer server(bus.address());
  UserManager manager(bus.address());
  {
    RunningGame running(bus.address());
    const pid_t notify = Spawn({"--notify", "daily"});
    ASSERT_TRUE(Eventually([&] { return server.shown().size() == 1; })) << *Read(Log());
    const auto shown = server.shown()[0];
    EXPECT_EQ(shown.summary, "Sudoku Zindles");
    EXPECT_EQ(shown.body, kDaily);
    EXPECT_EQ(shown.icon, "com.zindles.sudoku");
    EXPECT_EQ(shown.desktopEntry, "com.zindles.sudoku");
    ASSERT_FALSE(shown.actions.empty());
    EXPECT_EQ(shown.actions[0], "default");
    server.Click(shown.id);
    EXPECT_EQ(Wait(notify, 5000ms), 0);
    EXPECT_EQ(running.activations, 1);
    EXPECT_TRUE(manager.started().empty()) << "a running game is not opened twice";
  }
  // No game runs: the click opens one, as a unit of its own.
  ASSERT_TRUE(Eventually([&] { return !watcher->HasOwner("com.zindles.sudoku"); }));
  const pid_t notify = Spawn({"--notify", "reminder"});
  ASSERT_TRUE(Eventually([&] { return server.shown().size() == 2; })) << *Read(Log());
  EXPECT_EQ(server.shown()[1].body, kComeBack);
  server.Click(server.shown()[1].id);
  EXPECT_EQ(Wait(notify, 5000ms), 0);
  ASSERT_EQ(manager.started().size(), 1u);
  const auto opened = manager.units().at(manager.started()[0]);
  EXPECT_TRUE(opened.name.starts_with("app-com.zindles.sudoku-") && opened.name.ends_with(".service")) << opened.name;
  EXPECT_EQ(opened.argv, (std::vector<std::string>{kGame, "--data-dir", Data()}));
}

TEST_F(LaterRemindersTest, WithoutAManagerTheLoginShowsWhatCameDueAndLeavesNothingOnceAllAreShown) {
  const auto quitAt = system_clock::now();
  PlayAndQuit();
  const auto due = Read(DueList());
  ASSERT_TRUE(due) << "no manager answered: the due list waits for the login";
  EXPECT_NE(due->find("daily "), std::string::npos);
  EXPECT_NE(due->find("reminder "), std::string::npos);
  ASSERT_EQ(std::distance(std::filesystem::directory_iterator(Autostart()), {}), 1);
  const auto entry = Read(std::filesystem::directory_iterator(Autostart())->path());
  ASSERT_TRUE(entry);
  EXPECT_NE(entry->find(std::string("\nExec=") + kGame + " --notify-due --data-dir " + Data() + "\n"),
            std::string::npos)
      << *entry;

  NotificationServer server(bus.address());
  // Logged in seven hours later: the come-back is due, the gift not yet.
  auto login = [&](hours later) {
    const pid_t notify = Spawn({"--notify-due", "--now", engine::dbus::FormatUtc(quitAt + later)});
    return notify;
  };
  pid_t notify = login(7h);
  ASSERT_TRUE(Eventually([&] { return server.shown().size() == 1; })) << *Read(Log());
  EXPECT_EQ(server.shown()[0].body, kComeBack);
  kill(notify, SIGTERM);  // the game starts: what is shown goes
  EXPECT_EQ(Wait(notify), 0);
  EXPECT_EQ(server.closed(), std::vector<std::uint32_t>{server.shown()[0].id});
  const auto left = Read(DueList());
  ASSERT_TRUE(left);
  EXPECT_EQ(left->find("reminder "), std::string::npos) << *left;
  EXPECT_NE(left->find("daily "), std::string::npos) << *left;

  notify = login(25h);
  ASSERT_TRUE(Eventually([&] { return server.shown().size() == 2; })) << *Read(Log());
  EXPECT_EQ(server.shown()[1].body, kDaily);
  server.Click(server.shown()[1].id + 1);  // not ours
  kill(notify, SIGTERM);
  EXPECT_EQ(Wait(notify), 0);
  EXPECT_FALSE(Read(DueList()));
  EXPECT_TRUE(std::filesystem::is_empty(Autostart()));
}

}  // namespace

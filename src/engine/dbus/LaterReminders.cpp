// The due list, the autostart entry and the manager's timers of the reminders that outlive the game.
#include "engine/dbus/LaterReminders.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "engine/Log.h"
#include "engine/Storage.h"

extern char** environ;

namespace engine::dbus {
namespace {

constexpr const char* kDueListName = "reminders-due.txt";

// What a program started for the player needs of the session it was set up in: the display, the bus, the
// player's folders and language. The manager's own environment may lack them.
constexpr const char* kSessionVariables[] = {
    "DISPLAY",       "WAYLAND_DISPLAY", "XAUTHORITY",          "DBUS_SESSION_BUS_ADDRESS",
    "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CURRENT_DESKTOP", "LANG",
    "LANGUAGE",      "LC_ALL",          "LC_MESSAGES"};

std::uint64_t Fnv1a(const std::string& text) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return h;
}

std::string Hex(std::uint64_t v, int digits) {
  char text[17];
  std::snprintf(text, sizeof text, "%0*llx", digits, static_cast<unsigned long long>(v));
  return std::string(text).substr(0, static_cast<std::size_t>(digits));
}

// One argument of an autostart entry's Exec line: quoted where the desktop entry format needs it, then escaped
// as the entry's string values are.
std::string ExecArgument(const std::string& arg) {
  bool plain = !arg.empty();
  for (char c : arg)
    plain = plain && (std::isalnum(static_cast<unsigned char>(c)) ||
                      std::string_view("/._-+=:,@").find(c) != std::string_view::npos);
  std::string quoted;
  if (plain) {
    quoted = arg;
  } else {
    quoted = "\"";
    for (char c : arg) {
      if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
      quoted += c;
    }
    quoted += '"';
  }
  std::string out;
  for (char c : quoted) {
    if (c == '\\') out += '\\';
    if (c == '%') out += '%';
    out += c;
  }
  return out;
}

std::string Absolute(const std::string& path) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(path, ec);
  return ec ? path : p.lexically_normal().string();
}

}  // namespace

std::string FormatUtc(WallTime at) {
  const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(at));
  std::tm tm{};
  gmtime_r(&t, &tm);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec);
  return text;
}

std::optional<WallTime> ParseUtc(const std::string& text) {
  std::tm tm{};
  char zone = 0;
  int consumed = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c%n", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour,
                  &tm.tm_min, &tm.tm_sec, &zone, &consumed) != 7 ||
      zone != 'Z' || static_cast<std::size_t>(consumed) != text.size())
    return std::nullopt;
  tm.tm_year -= 1900;
  tm.tm_mon -= 1;
  const std::time_t t = timegm(&tm);
  if (t == -1) return std::nullopt;
  return std::chrono::system_clock::from_time_t(t);
}

LaterPlaces LaterPlaces::ForThisProcess(std::string dataDir, DesktopIdentity who) {
  LaterPlaces p;
  std::error_code ec;
  p.game = std::filesystem::read_symlink("/proc/self/exe", ec).string();
  p.dataDir = Absolute(dataDir);
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) {
    p.autostartDir = std::string(config) + "/autostart";
  } else {
    const char* home = std::getenv("HOME");
    p.autostartDir = std::string(home && *home ? home : ".") + "/.config/autostart";
  }
  p.who = std::move(who);
  return p;
}

LaterReminders::LaterReminders(LaterPlaces places) : places_(std::move(places)) {
  // The manager is the user's own, but one user may keep several data folders (players, tests): each has its
  // reminders of its own.
  const std::string owner = std::to_string(getuid()) + ":" + places_.dataDir;
  prefix_ = places_.who.appId + "-reminder-" + Hex(Fnv1a(owner), 12) + "-";
}

std::string LaterReminders::DueListFile() const { return places_.dataDir + "/" + kDueListName; }

std::string LaterReminders::AutostartFile() const { return places_.autostartDir + "/" + prefix_ + "due.desktop"; }

std::vector<std::string> LaterReminders::NotifyCommand(const std::string& tag) const {
  return {places_.game, "--notify", tag, "--data-dir", places_.dataDir};
}

std::vector<std::string> LaterReminders::NotifyDueCommand() const {
  return {places_.game, "--notify-due", "--data-dir", places_.dataDir};
}

std::vector<std::string> LaterReminders::GameCommand() const { return {places_.game, "--data-dir", places_.dataDir}; }

TransientCommand LaterReminders::Command(std::string unit, std::vector<std::string> argv) const {
  TransientCommand c;
  c.unit = std::move(unit);
  c.description = places_.who.appName;
  c.argv = std::move(argv);
  for (const char* name : kSessionVariables)
    if (const char* value = std::getenv(name); value && *value)
      c.environment.push_back(std::string(name) + "=" + value);
  return c;
}

void LaterReminders::WriteDue(const std::vector<DueReminder>& due) const {
  if (due.empty()) {
    Files::Delete(AutostartFile());
    Files::Delete(DueListFile());
    return;
  }
  std::string text;
  for (const DueReminder& d : due) text += d.tag + " " + FormatUtc(d.at) + "\n";
  // The list first: an entry with no list shows nothing and goes; a list with no entry waits for the next start.
  if (!Files::WriteAllText(DueListFile(), text)) return;
  std::string exec;
  for (const std::string& arg : NotifyDueCommand()) exec += (exec.empty() ? "" : " ") + ExecArgument(arg);
  const std::string entry = "[Desktop Entry]\nType=Application\nName=" + places_.who.appName + "\nExec=" + exec +
                            "\nIcon=" + places_.who.appId + "\nNoDisplay=true\nX-GNOME-Autostart-enabled=true\n";
  if (Files::CreateDir(places_.autostartDir)) Files::WriteAllText(AutostartFile(), entry);
}

bool LaterReminders::Hand(const std::vector<DueReminder>& all, const std::vector<DueReminder>& fresh, Connection* bus,
                          std::string& why) {
  WriteDue(all);
  if (!bus) {
    why = "no session bus";
    return false;
  }
  UserTimers timers(*bus);
  for (const DueReminder& r : fresh) {
    // A moment already past shows as soon as the manager has the timer.
    const auto now = std::chrono::system_clock::now();
    const WallTime soonest = now + std::chrono::seconds(2);
    // A name never used before: the manager may still hold a unit of that tag it was told to stop a moment ago.
    const std::string unit =
        prefix_ + r.tag + "-" + Hex(static_cast<std::uint64_t>(now.time_since_epoch().count()) ^ ++handed_, 12);
    if (!timers.StartTimer(Command(unit, NotifyCommand(r.tag)), std::max(r.at, soonest), why)) {
      // All or none: the game shows them itself while it runs, and a timer besides would show one twice.
      std::string ignored;
      timers.StopAll(prefix_, ignored);
      return false;
    }
  }
  return true;
}

void LaterReminders::Withdraw(Connection* bus) {
  if (bus) {
    std::string why;
    UserTimers(*bus).StopAll(prefix_, why);
  }
  WriteDue({});
}

std::vector<DueReminder> LaterReminders::Due() const {
  std::vector<DueReminder> due;
  auto lines = Files::ReadLines(DueListFile());
  if (!lines) return due;
  for (const std::string& line : *lines) {
    const auto space = line.find(' ');
    if (space == std::string::npos || space == 0) continue;
    if (auto at = ParseUtc(line.substr(space + 1))) due.push_back({line.substr(0, space), *at});
  }
  return due;
}

void LaterReminders::Forget(const std::string& tag) {
  std::vector<DueReminder> due = Due();
  std::erase_if(due, [&](const DueReminder& d) { return d.tag == tag; });
  WriteDue(due);
}

bool LaterReminders::LaunchGame(Connection* bus, std::string& why) const {
  if (bus) {
    // Named like the units a desktop's launcher makes for an application.
    const std::string unit =
        "app-" + places_.who.appId + "-" +
        Hex(static_cast<std::uint64_t>(getpid()) << 32 ^ static_cast<std::uint64_t>(std::time(nullptr)), 12);
    if (UserTimers(*bus).StartNow(Command(unit, GameCommand()), why)) return true;
  }
  const std::vector<std::string> command = GameCommand();
  std::vector<char*> argv;
  for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // A session of its own: the game stays when the caller's terminal or session leader goes.
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, argv[0], nullptr, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  if (failed) {
    why = std::string("can't start ") + argv[0] + ": " + std::strerror(failed);
    return false;
  }
  return true;
}

}  // namespace engine::dbus

// Reminders that outlive the game. What is due when is kept in the data folder (the due list); the systemd user
// manager's timers show each at its moment by running the game's `--notify TAG`; an autostart entry runs
// `--notify-due` at the next login, which shows what came due meanwhile: where no manager answers, and after a
// power-off, which the manager's timers do not survive.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/dbus/Bus.h"
#include "engine/dbus/UserTimers.h"

namespace engine::dbus {

struct LaterPlaces {
  std::string game;          // the game's executable, by its full path
  std::string dataDir;       // the due list lives here; a game opened from a reminder plays on it
  std::string autostartDir;  // where the login's autostart entries are
  DesktopIdentity who;

  // The running executable (/proc/self/exe, so a game run from its build folder names itself) and the user's
  // autostart folder ($XDG_CONFIG_HOME/autostart, else ~/.config/autostart).
  static LaterPlaces ForThisProcess(std::string dataDir, DesktopIdentity who);
};

struct DueReminder {
  std::string tag;  // what the notification is: "daily", "reminder"
  WallTime at;
  bool operator==(const DueReminder&) const = default;
};

class LaterReminders {
 public:
  explicit LaterReminders(LaterPlaces places);

  // The units of this game for this user and data folder begin with it, and nothing else's does.
  const std::string& UnitPrefix() const { return prefix_; }
  std::string DueListFile() const;
  std::string AutostartFile() const;
  // The command lines: showing one reminder, the login's due ones, and the game itself.
  std::vector<std::string> NotifyCommand(const std::string& tag) const;
  std::vector<std::string> NotifyDueCommand() const;
  std::vector<std::string> GameCommand() const;

  // Hands reminders over: the due list and the autostart entry are written for `all` (in place of what was
  // there), and each of `fresh` (those of `all` not handed before) gets a timer of the manager. `bus` may be null.
  // True when the manager took every timer; otherwise it keeps none of this game's, and `why` says what failed.
  bool Hand(const std::vector<DueReminder>& all, const std::vector<DueReminder>& fresh, Connection* bus,
            std::string& why);
  // Nothing left behind: every timer stopped, the due list and the autostart entry removed.
  void Withdraw(Connection* bus);
  // The due list as stored (an unreadable line is skipped).
  std::vector<DueReminder> Due() const;
  // Drops `tag` from the due list once it has been shown; the autostart entry goes with the last one.
  void Forget(const std::string& tag);
  // Opens the game: as a service of its own when the manager answers (so it outlives the caller's unit), else as
  // a process of its own. False with `why` when neither started.
  bool LaunchGame(Connection* bus, std::string& why) const;

 private:
  void WriteDue(const std::vector<DueReminder>& due) const;
  TransientCommand Command(std::string unit, std::vector<std::string> argv) const;

  LaterPlaces places_;
  std::string prefix_;
  std::uint64_t handed_ = 0;
};

// "2027-01-03T10:00:00Z" and back.
std::string FormatUtc(WallTime at);
std::optional<WallTime> ParseUtc(const std::string& text);

}  // namespace engine::dbus

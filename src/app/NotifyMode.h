// The game's runs that show its reminders without a window: `--notify TAG`, which the desktop's timers run at a
// reminder's moment, and `--notify-due`, which the login's autostart entry runs.
#pragma once

#include <atomic>
#include <chrono>
#include <iosfwd>
#include <optional>
#include <string>

namespace app {

// How long a shown reminder waits for its click: a click brings the running game to the front, or opens it.
// Long enough for a player back from a break; then the process goes, and the notification stays the service's.
inline constexpr auto kReminderClickWait = std::chrono::minutes(20);

// Shows the reminder `tag` names ("daily", "reminder"), or with no tag every one of the due list whose moment
// (before `now`, else the clock's) has come, handing the later ones back to the desktop's timers. Then waits for
// a click (kReminderClickWait at most, until each is closed or `stop` is set, which closes them). Returns the
// process exit status.
int RunNotify(const std::optional<std::string>& tag, const std::string& dataDir,
              std::optional<std::chrono::system_clock::time_point> now, std::ostream& err,
              const std::atomic<bool>& stop);

}  // namespace app

// The systemd user manager (org.freedesktop.systemd1 on the session bus): transient timers that run a command at
// a moment of the wall clock, transient services that run one now, and stopping what the game left.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "engine/dbus/Bus.h"

namespace engine::dbus {

using WallTime = std::chrono::system_clock::time_point;

// "2027-01-03 10:00:00 UTC": a calendar moment as the manager reads it, to the second.
std::string CalendarMoment(WallTime at);

struct TransientCommand {
  std::string unit;  // without its suffix: "<unit>.timer" runs "<unit>.service"
  std::string description;
  std::vector<std::string> argv;         // the program first, by its full path
  std::vector<std::string> environment;  // NAME=value, beside the manager's own
};

class UserTimers {
 public:
  explicit UserTimers(Connection& bus) : bus_(bus) {}

  // A timer on the wall clock (a moment passed during a suspend elapses at the wake), persistent, to the
  // second, that runs `command` once and then goes away with its service. False with `why` when the manager
  // did not take it.
  bool StartTimer(const TransientCommand& command, WallTime at, std::string& why);
  // Runs `command` now as a service of its own (so that it outlives the caller and its unit).
  bool StartNow(const TransientCommand& command, std::string& why);
  // Stops every unit of the manager whose name starts with `prefix`; false with `why` when the manager did not
  // answer.
  bool StopAll(const std::string& prefix, std::string& why);

 private:
  Connection& bus_;
};

}  // namespace engine::dbus

// Tick timestamps: a UTC moment stored as the decimal text of its 100-ns tick count since 0001-01-01.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The stored value is a signed 64-bit number: bits 0-61 hold the ticks and bits 62-63 the time kind, where 01
// means UTC. Every moment we store is UTC, so the text is the tick count with bit 62 set.
class TickTimestamp {
 public:
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
  using Moment = std::chrono::sys_time<Ticks>;

  // 0001-01-01 00:00:00 UTC: what an absent or unreadable timestamp decodes to.
  static Moment Earliest();
  // The engine's UTC clock (the running game's).
  static Moment Now();

  // Ticks since 0001-01-01 00:00:00 UTC.
  static std::int64_t TicksOf(Moment moment);
  static std::string Format(Moment moment);
  template <class Duration>
  static std::string Format(std::chrono::sys_time<Duration> moment) {
    return Format(std::chrono::floor<Ticks>(moment));
  }
  // Absent text reads as 0 (Earliest). Text that isn't a decimal number, a negative number and a tick count past
  // 9999-12-31 also read as Earliest, with a warning.
  static Moment Parse(const std::optional<std::string>& text);
  static Moment Parse(std::string_view text);
};

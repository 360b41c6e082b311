// The engine log: three levels, written to stderr and kept in an in-memory ring that tests read.
#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string text;
};

// Process-wide log. Safe from any thread; the ring keeps the newest entries only.
class Log {
 public:
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);

  // Newest last.
  static std::vector<LogEntry> Recent();
  static void Clear();
  // True when some entry at `level` contains `fragment`.
  static bool Contains(LogLevel level, std::string_view fragment);

  // stderr output can be silenced (tests keep it off unless they fail); the ring always records.
  static void SetEcho(bool echo);

  static constexpr std::size_t kRingSize = 512;
};

}  // namespace engine

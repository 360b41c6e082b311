// The engine log's ring and its stderr echo.
#include "engine/Log.h"

#include <cstdio>
#include <deque>

namespace engine {
namespace {

// Keeps one process-wide log behind a mutex: Write echoes to stderr if asked and appends to the
// ring, and readers get a copy of it.
struct LogState {
  std::mutex mutex;
  std::deque<LogEntry> ring;
  bool echo = true;
};

// Built on first use, so logging also works during static initialization.
LogState& State() {
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // The length is passed because a string_view need not end in a null.
  if (s.echo) std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
  s.ring.push_back({level, std::string(text)});
  // The 513th entry pushes out the first.
  if (s.ring.size() > kRingSize) s.ring.pop_front();
}

std::vector<LogEntry> Log::Recent() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  return {s.ring.begin(), s.ring.end()};
}

void Log::Clear() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.ring.clear();
}

bool Log::Contains(LogLevel level, std::string_view fragment) {
  // Takes no lock itself: Recent locks the mutex, which isn't recursive.
  for (const LogEntry& e : Recent())
    if (e.level == level && e.text.find(fragment) != std::string::npos) return true;
  return false;
}

void Log::SetEcho(bool echo) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.echo = echo;
}

}  // namespace engine

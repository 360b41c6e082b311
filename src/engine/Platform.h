// Application services: URLs, the app's identifier, screen sleep, random numbers, the UTC clock, quitting; and
// the host.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace engine {

enum class ScreenSleep { Never, System };

// What the outside world does for the app. The headless host records the requests.
class Host {
 public:
  virtual ~Host() = default;
  virtual void OpenUrl(const std::string& url) = 0;
  virtual void SetClipboardText(const std::string& text) = 0;
  virtual void SetScreenSleep(ScreenSleep sleep) = 0;
};

class RecordingHost final : public Host {
 public:
  std::vector<std::string> openedUrls;
  std::string clipboard;
  ScreenSleep screenSleep = ScreenSleep::System;
  void OpenUrl(const std::string& url) override { openedUrls.push_back(url); }
  void SetClipboardText(const std::string& text) override { clipboard = text; }
  void SetScreenSleep(ScreenSleep sleep) override { screenSleep = sleep; }
};

// One generator for the whole game; --seed fixes it.
class Random {
 public:
  explicit Random(std::uint64_t seed) : engine_(seed) {}
  // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Uniform in [0, 1].
  float Value();

 private:
  std::mt19937_64 engine_;
};

using UtcTime = std::chrono::system_clock::time_point;

// The current UTC time as the game sees it. Without a start moment it is the system's clock; with one (--now,
// tests) it starts there and runs on with game time, so a headless run sees the same moments every time.
// Advance moves it either way, as when the device's clock is set forward or back.
class UtcClock {
 public:
  explicit UtcClock(std::optional<UtcTime> start = std::nullopt) : start_(start) {}
  UtcTime Now(double gameTime) const;
  void Advance(std::chrono::duration<double> by) { offset_ += std::chrono::duration_cast<UtcTime::duration>(by); }

 private:
  std::optional<UtcTime> start_;
  UtcTime::duration offset_{};
};

class App {
 public:
  // Opens an http or https address in the browser; anything else is refused with a log line.
  static bool OpenUrl(const std::string& url);
  static const std::string& Identifier();
  static void SetScreenSleep(ScreenSleep sleep);
  static void SetClipboardText(const std::string& text);
  static int RandomRange(int minInclusive, int maxExclusive);
  static float RandomValue();
  // The one place game code takes the current UTC time from.
  static UtcTime UtcNow();
  static void Quit();
};

}  // namespace engine

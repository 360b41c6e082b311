// Application services: URLs, the app's identifier, screen sleep, random numbers, the UTC clock, quitting; and
// the host.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class ScreenSleep { Never, System };

// What the outside world does for the app. The headless host records the requests.
class Host {
 public:
  virtual ~Host() = default;
  // Hands `url` to the desktop's handler for it; false when no handler could even be started.
  virtual bool OpenUrl(const std::string& url) = 0;
  // The addresses whose handler has since reported that it could not open them (no browser, nothing that
  // opens that kind of link), each once.
  virtual std::vector<std::string> TakeUnopenedUrls() { return {}; }
  virtual void SetScreenSleep(ScreenSleep sleep) = 0;
};

class RecordingHost final : public Host {
 public:
  std::vector<std::string> openedUrls;
  ScreenSleep screenSleep = ScreenSleep::System;
  // A desktop with no handler to start, and one whose handler starts and then fails.
  bool noHandler = false;
  bool handlerFails = false;
  bool OpenUrl(const std::string& url) override {
    openedUrls.push_back(url);
    if (handlerFails) unopened_.push_back(url);
    return !noHandler;
  }
  std::vector<std::string> TakeUnopenedUrls() override { return std::exchange(unopened_, {}); }
  void SetScreenSleep(ScreenSleep sleep) override { screenSleep = sleep; }

 private:
  std::vector<std::string> unopened_;
};

// What the player must read when the game can't start: a window run has no window yet and its player may have
// no terminal, so the desktop shows it in a message box of its own.
class StartDialog {
 public:
  virtual ~StartDialog() = default;
  virtual void ShowError(const std::string& title, const std::string& message) = 0;
};

class RecordingStartDialog final : public StartDialog {
 public:
  struct Shown {
    std::string title, message;
  };
  std::vector<Shown> shown;
  void ShowError(const std::string& title, const std::string& message) override { shown.push_back({title, message}); }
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
  // Saturating, as Now is: past either end of what the clock holds (1677 to 2262) it stays at that end.
  void Advance(std::chrono::duration<double> by);

 private:
  std::optional<UtcTime> start_;
  UtcTime::duration offset_{};
};

class App {
 public:
  // Opens an http or https address in the browser, or one of the game's own documents (DocumentUrl); anything
  // else is refused with a log line. False when refused or when no handler could be started.
  static bool OpenUrl(const std::string& url);
  // The addresses OpenUrl handed on whose handler then failed, each once.
  static std::vector<std::string> TakeUnopenedUrls();
  // The file:// address of the document `name` installed with the game (RuntimeOptions::documentsDir); empty
  // when it isn't there. Only a plain file name is looked up, never a path.
  static std::string DocumentUrl(std::string_view name);
  static const std::string& Identifier();
  static void SetScreenSleep(ScreenSleep sleep);
  // Puts `text` on the clipboard (Clipboard::Service()).
  static void SetClipboardText(const std::string& text);
  static int RandomRange(int minInclusive, int maxExclusive);
  static float RandomValue();
  // The one place game code takes the current UTC time from.
  static UtcTime UtcNow();
  static void Quit();
};

}  // namespace engine

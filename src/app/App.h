// The game's entry point as a function: argument parsing, the data folder, boot, and headless or window runs.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class StartDialog;
}

namespace app {

struct Arguments {
  bool help = false;
  bool version = false;
  bool headless = false;
  std::optional<std::string> dataDir;
  std::optional<std::uint64_t> seed;
  std::optional<std::string> script;
  // --now: the UTC moment the game starts at.
  std::optional<std::chrono::system_clock::time_point> now;
  // "fill", "none", "fail" or "off" (no advert service at all).
  std::string ads = "fill";
  // --window WxH: the window's size in screen units (headless: the size the canvas follows).
  std::optional<std::pair<int, int>> window;
  // --notify TAG: show that reminder and exit, no window; --notify-due: the due ones of the login.
  std::optional<std::string> notify;
  bool notifyDue = false;
};

// Parses the command line (without the program name); an error text when it can't.
std::optional<Arguments> ParseArguments(const std::vector<std::string>& args, std::string& error);
std::string Usage();
// The first line of the message box a start that fails shows: in the language last chosen where the data folder
// still holds a readable store (a damaged level library, say), else in English.
std::string StartErrorText(const std::string& dataDir);
// The years a --now moment may lie in. The clock counts nanoseconds in 64 bits, from 1677 to 2262; whole years
// inside that leave room for the run itself and for a script's clock advances.
inline constexpr int kFirstNowYear = 1678;
inline constexpr int kLastNowYear = 2261;
// "2026-12-23T10:00:00Z": a UTC moment to the second, in exactly that form, in the years above; nullopt for
// anything else (with `outOfRange` set when only its year is wrong).
std::optional<std::chrono::system_clock::time_point> ParseUtcMoment(const std::string& text,
                                                                    bool* outOfRange = nullptr);
// $XDG_DATA_HOME/sudoku-zindles, else ~/.local/share/sudoku-zindles.
std::string DefaultDataDir();

// The folder of the documents installed with the game (the privacy statement): found from the binary's own
// folder, so an installed tree works wherever it lies; the build folder's copy for a binary run from there.
std::string DocumentsDir();

// Runs the game; returns the process exit status. `stop` ends a run from outside (signals). A window run that
// can't start (its data folder can't be used) says why on `err` and in `dialog`: SDL's message box when null.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const std::atomic<bool>& stop,
        engine::StartDialog* dialog = nullptr);

}  // namespace app

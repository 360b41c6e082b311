// The command line: its usage text, its parser and the --now moment's reader, and the default data folder.
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <string_view>

#include "app/App.h"
#include "engine/Adverts.h"
#include "engine/Script.h"
#include "shell/SettingManager.h"

namespace app {

// The option list and the window limits are typed out by hand here, while ParseArguments builds
// its own error text from the ScriptRunner constants, so a new option or a changed limit has to be
// repeated in this text. Run prints it to `out` for --help and to `err` after a parse error.
std::string Usage() {
  return "usage: sudoku-zindles [--headless] [--data-dir DIR] [--seed N] [--now TIME] [--script FILE] [--ads MODE]\n"
         "                      [--window WxH] [--notify daily|reminder] [--notify-due] [--help] [--version]\n"
         "  --headless       run without a window (the same scenes, stepped at 1/60 s)\n"
         "  --data-dir DIR   keep levels and preferences in DIR (default: $XDG_DATA_HOME/sudoku-zindles)\n"
         "  --seed N         fix the random generator (N: a whole number from 0)\n"
         "  --now TIME       start at this UTC moment, e.g. 2026-12-23T10:00:00Z (the clock runs on from it)\n"
         "  --script FILE    with --headless: run FILE one command a line (see docs/automation.md)\n"
         "  --ads MODE       house adverts: fill (default: every advert loads), none (no advert to show),\n"
         "                   fail (every load fails) or off (no adverts at all)\n"
         "  --window WxH     open the window WIDTH x HEIGHT screen units large, e.g. 1280x720 (each from 100 to\n"
         "                   16384; headless: the canvas takes that shape, wide when wider than tall)\n"
         "  --notify KIND    show the reminder KIND (daily or reminder) without a window, and exit; a click on it\n"
         "                   brings the game to the front or opens it (the desktop's timers run this)\n"
         "  --notify-due     show the reminders whose moment has come while the game was away (run at login)\n"
         "  --help           print this and exit\n"
         "  --version        print the version and exit\n";
}

// Three checks run in turn: the shape, then the calendar and clock fields, then the year. The year
// comes last, so `outOfRange` is set only for a moment that is otherwise valid:
// 1500-01-01T00:00:00Z sets it, 1500-13-01T00:00:00Z does not.
std::optional<std::chrono::system_clock::time_point> ParseUtcMoment(const std::string& text, bool* outOfRange) {
  if (outOfRange) *outOfRange = false;
  using namespace std::chrono;
  // YYYY-MM-DDTHH:MM:SSZ, every field its full width.
  static constexpr std::string_view kShape = "dddd-dd-ddTdd:dd:ddZ";
  // Equal lengths keep text[i] in bounds in the loop below.
  if (text.size() != kShape.size()) return std::nullopt;
  for (std::size_t i = 0; i < kShape.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    // A 'd' in the shape stands for one digit; every other character must match itself, so a
    // lower-case 'z' or a space in place of 'T' is refused.
    if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return std::nullopt;
  }
  // std::stoi can't throw here: the shape check has left only digits in these places, four at
  // most.
  auto field = [&text](std::size_t at, std::size_t width) { return std::stoi(text.substr(at, width)); };
  const year_month_day date{year{field(0, 4)}, month{static_cast<unsigned>(field(5, 2))},
                            day{static_cast<unsigned>(field(8, 2))}};
  const int h = field(11, 2), m = field(14, 2), sec = field(17, 2);
  // ok() knows month lengths and leap years, so 2026-02-30 fails here although its shape is right.
  // A leap second written as :60 is refused too.
  if (!date.ok() || h > 23 || m > 59 || sec > 59) return std::nullopt;
  // Checked before the conversion to the clock's nanoseconds, which would wrap round.
  if (date.year() < year{kFirstNowYear} || date.year() > year{kLastNowYear}) {
    if (outOfRange) *outOfRange = true;
    return std::nullopt;
  }
  return sys_days{date} + hours{h} + minutes{m} + seconds{sec};
}

// Reads the arguments once from left to right, so a repeated option keeps its last value. --help
// and --version don't end the loop: a bad argument after them still fails the whole parse.
std::optional<Arguments> ParseArguments(const std::vector<std::string>& args, std::string& error) {
  Arguments parsed;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the argument after the option and moves `i` past it, so the loop doesn't read the
    // value as an option. An empty value counts as missing. On failure `error` is already filled,
    // and callers just return.
    auto value = [&](const char* what) -> std::optional<std::string> {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = a + " needs " + what;
        return std::nullopt;
      }
      return args[++i];
    };
    if (a == "--help" || a == "-h") {
      parsed.help = true;
    } else if (a == "--version") {
      parsed.version = true;
    } else if (a == "--headless") {
      parsed.headless = true;
    } else if (a == "--data-dir") {
      if (!(parsed.dataDir = value("a folder"))) return std::nullopt;
    } else if (a == "--script") {
      if (!(parsed.script = value("a file"))) return std::nullopt;
    } else if (a == "--ads") {
      auto v = value("fill, none, fail or off");
      if (!v) return std::nullopt;
      // "off" is accepted here by itself; Run later passes the kept text to ParseAdFill again and
      // installs the house adverts only if that yields a value.
      if (*v != "off" && !engine::ParseAdFill(*v)) {
        error = "--ads takes fill, none, fail or off, not '" + *v + "'";
        return std::nullopt;
      }
      parsed.ads = *v;
    } else if (a == "--window") {
      auto v = value("a size like 1280x720");
      if (!v) return std::nullopt;
      // Splits at the first 'x': "1280x720" gives "1280" and "720". With no 'x' both sides stay
      // empty and end in the same error as a bad number.
      const std::size_t x = v->find('x');
      std::optional<int> w, h;
      if (x != std::string::npos) {
        w = engine::ScriptRunner::ParseWindowSide(v->substr(0, x));
        h = engine::ScriptRunner::ParseWindowSide(v->substr(x + 1));
      }
      if (!w || !h) {
        error = "--window takes WIDTHxHEIGHT, each a whole number from " +
                std::to_string(engine::ScriptRunner::kMinWindowSide) + " to " +
                std::to_string(engine::ScriptRunner::kMaxWindowSide) + ", like 1280x720, not '" + *v + "'";
        return std::nullopt;
      }
      parsed.window = std::pair{*w, *h};
    } else if (a == "--notify") {
      auto v = value("daily or reminder");
      if (!v) return std::nullopt;
      // RunNotify silently skips a tag without keys, so an unknown one has to be reported here.
      if (!SettingManager::KeysOfReminder(*v)) {
        error = "--notify takes daily or reminder, not '" + *v + "'";
        return std::nullopt;
      }
      parsed.notify = v;
    } else if (a == "--notify-due") {
      parsed.notifyDue = true;
    } else if (a == "--seed") {
      auto v = value("a number");
      if (!v) return std::nullopt;
      std::uint64_t seed = 0;
      auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), seed);
      // from_chars takes no sign or leading space for an unsigned number and reports overflow in
      // `ec`. It stops quietly at the first non-digit, so "12abc" is caught only by comparing
      // `end`.
      if (ec != std::errc{} || end != v->data() + v->size()) {
        error = "--seed takes a whole number from 0, not '" + *v + "'";
        return std::nullopt;
      }
      parsed.seed = seed;
    } else if (a == "--now") {
      auto v = value("a UTC time");
      if (!v) return std::nullopt;
      bool outOfRange = false;
      if (!(parsed.now = ParseUtcMoment(*v, &outOfRange))) {
        error = outOfRange
                    ? "--now takes a moment from " + std::to_string(kFirstNowYear) + "-01-01T00:00:00Z to " +
                          std::to_string(kLastNowYear) + "-12-31T23:59:59Z, which the clock can hold, not '" + *v + "'"
                    : "--now takes a UTC time like 2026-12-23T10:00:00Z, not '" + *v + "'";
        return std::nullopt;
      }
    } else {
      error = "unknown argument '" + a + "'";
      return std::nullopt;
    }
  }
  // Checked after the loop so that --script may come before --headless.
  if (parsed.script && !parsed.headless) {
    error = "--script needs --headless";
    return std::nullopt;
  }
  return parsed;
}

std::string DefaultDataDir() {
  // A variable that is set but empty counts as unset, here and for HOME below; otherwise the path
  // would start at the root folder.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/sudoku-zindles";
  const char* home = std::getenv("HOME");
  // With no HOME either, the folder is relative to the current directory.
  return std::string(home && *home ? home : ".") + "/.local/share/sudoku-zindles";
}

}  // namespace app

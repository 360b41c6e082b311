// libFuzzer target over the command line: arguments (the input split at its zero bytes) are parsed or refused with
// a reason, never a crash; a --now moment the parser takes is one the clock holds and reads back as written.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/App.h"

namespace {

void Require(bool holds) {
  if (!holds) std::abort();
}

std::string Written(std::chrono::system_clock::time_point moment) {
  using namespace std::chrono;
  const auto day = floor<days>(moment);
  const year_month_day date{day};
  const hh_mm_ss time{floor<seconds>(moment - day)};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args(1);
  for (std::size_t i = 0; i < size && args.size() <= 16; ++i) {
    if (data[i] == 0) {
      args.emplace_back();
    } else {
      args.back() += static_cast<char>(data[i]);
    }
  }
  std::string error;
  const std::optional<app::Arguments> parsed = app::ParseArguments(args, error);
  if (!parsed) Require(!error.empty());
  for (const std::string& a : args) {
    bool outOfRange = false;
    const auto moment = app::ParseUtcMoment(a, &outOfRange);
    if (!moment) continue;
    Require(!outOfRange);
    Require(Written(*moment) == a);
    const int year =
        static_cast<int>(std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(*moment)}.year());
    Require(year >= app::kFirstNowYear && year <= app::kLastNowYear);
  }
  return 0;
}

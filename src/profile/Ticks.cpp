// Conversions between UTC moments and their stored tick text.
#include "profile/Ticks.h"

#include <charconv>

#include "common/Text.h"
#include "engine/Log.h"
#include "engine/Platform.h"

namespace {

constexpr std::int64_t kUtcKind = std::int64_t{1} << 62;
constexpr std::int64_t kTickMask = kUtcKind - 1;
// 9999-12-31 23:59:59.9999999, the last moment a stamp can name.
constexpr std::int64_t kLastTicks = 3'155'378'975'999'999'999;

}  // namespace

TickTimestamp::Moment TickTimestamp::Earliest() {
  using namespace std::chrono;
  return Moment{sys_days{year{1} / January / 1}};
}

TickTimestamp::Moment TickTimestamp::Now() { return std::chrono::floor<Ticks>(engine::App::UtcNow()); }

std::int64_t TickTimestamp::TicksOf(Moment moment) { return (moment - Earliest()).count(); }

// One tick after Earliest is stored as "4611686018427387905", which is 2^62 + 1.
std::string TickTimestamp::Format(Moment moment) { return std::to_string((TicksOf(moment) & kTickMask) | kUtcKind); }

TickTimestamp::Moment TickTimestamp::Parse(const std::optional<std::string>& text) {
  // Absent text is a normal state and gives no warning, whereas present but empty text does.
  return text ? Parse(std::string_view(*text)) : Earliest();
}

TickTimestamp::Moment TickTimestamp::Parse(std::string_view text) {
  std::string_view digits = Trim(text);
  std::int64_t value = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // A negative number or a tick count past the last date is no moment we wrote: masking its bits would give one
  // thousands of years ahead, and whatever waits for that moment would never come.
  if (digits.empty() || ec != std::errc{} || end != digits.data() + digits.size() || value < 0 ||
      (value & kTickMask) > kLastTicks) {
    engine::Log::Warning("Tick timestamp '" + std::string(text) + "' can't be read; taken as 0001-01-01");
    return Earliest();
  }
  return Earliest() + Ticks{value & kTickMask};
}

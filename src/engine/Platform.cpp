// Application services for game code, over the runtime's host and generator.
#include "engine/Platform.h"

#include <cctype>
#include <filesystem>
#include <limits>

#include "engine/Clipboard.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

namespace engine {

int Random::Range(int minInclusive, int maxExclusive) {
  // An empty or reversed range takes no draw, so the sequence does not advance.
  if (maxExclusive <= minInclusive) return minInclusive;
  // Our own reduction: the standard distributions differ between library versions, and --seed must replay.
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // The limit is a multiple of span, and draws from it upwards are repeated so that each remainder
  // is equally likely. On a scale ending at 255 with span 10, the limit would be 250.
  std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t draw;
  do draw = engine_();
  while (draw >= limit);
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(draw % span));
}

// Keeps the top 53 bits, which a double holds exactly; dividing by the largest such value makes 1
// reachable.
float Random::Value() { return static_cast<float>(static_cast<double>(engine_() >> 11) / 9007199254740991.0); }

namespace {

using Ns = UtcTime::duration;

// Seconds as the clock's nanoseconds, held at the ends of its range.
Ns Nanoseconds(double seconds) {
  constexpr double kEnd = static_cast<double>(std::numeric_limits<Ns::rep>::max()) / 1e9;
  if (!(seconds < kEnd)) return seconds > 0 ? Ns::max() : Ns::zero();
  if (!(seconds > -kEnd)) return Ns::min();
  return std::chrono::duration_cast<Ns>(std::chrono::duration<double>(seconds));
}

Ns::rep Add(Ns::rep a, Ns::rep b) {
  Ns::rep sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<Ns::rep>::max() : std::numeric_limits<Ns::rep>::min();
}

}  // namespace

void UtcClock::Advance(std::chrono::duration<double> by) {
  offset_ = Ns(Add(offset_.count(), Nanoseconds(by.count()).count()));
}

UtcTime UtcClock::Now(double gameTime) const {
  const UtcTime base = start_ ? *start_ : std::chrono::system_clock::now();
  const Ns::rep run = start_ ? Nanoseconds(gameTime).count() : 0;
  return UtcTime(Ns(Add(Add(base.time_since_epoch().count(), run), offset_.count())));
}

namespace {

// A path as the path of a file:// address: unreserved characters and slashes as they are, the rest as %XX.
std::string FileUrl(const std::string& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string url = "file://";
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += kHex[c >> 4];
      url += kHex[c & 15];
    }
  }
  return url;
}

}  // namespace

bool App::OpenUrl(const std::string& url) {
  const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
  // A file is opened only when it is one of the game's own documents, named exactly as DocumentUrl names it:
  // no other path, however it is spelt, reaches the desktop's handler.
  const bool document = !web && url.rfind("file://", 0) == 0 && url == DocumentUrl(url.substr(url.rfind('/') + 1));
  if (!web && !document) {
    Log::Warning("Refused to open '" + url +
                 "': only http and https addresses and the game's own documents are opened");
    return false;
  }
  if (Runtime::Current().host().OpenUrl(url)) return true;
  Log::Warning("Can't open '" + url + "': nothing on this desktop opens it");
  return false;
}

std::vector<std::string> App::TakeUnopenedUrls() { return Runtime::Current().host().TakeUnopenedUrls(); }

std::string App::DocumentUrl(std::string_view name) {
  const std::string& dir = Runtime::Current().Options().documentsDir;
  if (dir.empty() || name.empty() || name.front() == '.' || name.find('/') != std::string_view::npos) return {};
  std::error_code ec;
  const std::filesystem::path file = std::filesystem::path(dir) / name;
  if (!file.is_absolute() || !std::filesystem::is_regular_file(file, ec)) return {};
  return FileUrl(file.lexically_normal().string());
}

const std::string& App::Identifier() { return Runtime::Current().Options().appId; }
void App::SetScreenSleep(ScreenSleep sleep) { Runtime::Current().host().SetScreenSleep(sleep); }
void App::SetClipboardText(const std::string& text) { Clipboard::Service().SetText(text); }
int App::RandomRange(int minInclusive, int maxExclusive) {
  return Runtime::Current().random().Range(minInclusive, maxExclusive);
}
float App::RandomValue() { return Runtime::Current().random().Value(); }
UtcTime App::UtcNow() {
  const Runtime& runtime = Runtime::Current();
  return runtime.Clock().Now(runtime.GameTime());
}
void App::Quit() { Runtime::Current().Quit(); }

}  // namespace engine

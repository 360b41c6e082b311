// Application services for game code, over the runtime's host and generator.
#include "engine/Platform.h"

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

UtcTime UtcClock::Now(double gameTime) const {
  // The game time plays no part here; the offset from Advance applies in both cases.
  if (!start_) return std::chrono::system_clock::now() + offset_;
  return *start_ + std::chrono::duration_cast<UtcTime::duration>(std::chrono::duration<double>(gameTime)) + offset_;
}

bool App::OpenUrl(const std::string& url) {
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
    Log::Warning("Refused to open '" + url + "': only http and https addresses are opened");
    return false;
  }
  Runtime::Current().host().OpenUrl(url);
  return true;
}

const std::string& App::Identifier() { return Runtime::Current().Options().appId; }
void App::SetScreenSleep(ScreenSleep sleep) { Runtime::Current().host().SetScreenSleep(sleep); }
void App::SetClipboardText(const std::string& text) { Runtime::Current().host().SetClipboardText(text); }
int App::RandomRange(int minInclusive, int maxExclusive) {
  // Draws come from the runtime's shared generator, so an added or removed call shifts the results
  // of later ones under the same seed.
  return Runtime::Current().random().Range(minInclusive, maxExclusive);
}
float App::RandomValue() { return Runtime::Current().random().Value(); }
UtcTime App::UtcNow() {
  const Runtime& runtime = Runtime::Current();
  return runtime.Clock().Now(runtime.GameTime());
}
void App::Quit() { Runtime::Current().Quit(); }

}  // namespace engine

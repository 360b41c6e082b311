// Filling the statistics screen's pictures from the level files.
#include "levels/StatsPictures.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "common/Palette.h"
#include "levels/Config.h"
#include "levels/TabLevelScroll.h"

namespace {

// Draws the statistics in two passes. The first reads the level files of each picture's difficulty
// into a Summary and finds the largest average; the second paints the squares and sizes the bars.
// The passes can't be merged, because no bar has a width until that shared scale is known.
struct Summary {
  std::vector<LevelListEntry> levels;
  int won = 0;
  float best = 0;
  float average = 0;
};

Summary Summarise(EGameMode gameMode) {
  Summary s;
  float best = std::numeric_limits<float>::infinity();
  float sum = 0;
  for (int n = 1; n <= Config::totalLevels; ++n) {
    const LevelListEntry& entry = s.levels.emplace_back(ReadLevelListEntry(Config::LevelPath(gameMode, n)));
    if (!entry.complete) continue;
    ++s.won;
    sum += entry.time;
    if (entry.time <= best) best = entry.time;
  }
  // With no win, best is still infinity and the average would divide by zero, so both stay 0.
  if (s.won > 0) {
    s.best = best;
    s.average = sum / static_cast<float>(s.won);
  }
  return s;
}

}  // namespace

void StatsPictures::OnStarted() {
  std::vector<Summary> summaries;
  float scale = 0;
  for (const Picture& picture : pictures) {
    summaries.push_back(Summarise(picture.gameMode));
    scale = std::max(scale, summaries.back().average);
  }
  auto setBar = [&](engine::Node* bar, int won, float seconds) {
    if (!bar) return;
    bar->SetActive(won > 0 && scale > 0);
    // With a scale of 200 s, a best of 50 s fills a quarter of barLength; the clamp turns a
    // negative time into an empty share.
    const float share = scale > 0 ? std::clamp(seconds / scale, 0.f, 1.f) : 0;
    bar->layout.size.x = std::max(shortestBar, share * barLength);
  };
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const Picture& picture = pictures[i];
    const Summary& s = summaries[i];
    for (std::size_t n = 0; n < picture.levels.size() && n < s.levels.size(); ++n) {
      if (!picture.levels[n]) continue;
      const LevelListEntry& level = s.levels[n];
      palette::Paint(*picture.levels[n], level.complete ? wonColor : level.paused ? startedColor : untouchedColor);
    }
    setBar(picture.bestBar, s.won, s.best);
    setBar(picture.averageBar, s.won, s.average);
  }
}

// Filling a level panel from the level library.
#include "levels/TabLevelScroll.h"

#include <cstddef>
#include <string>

#include "engine/Log.h"
#include "levels/Config.h"

void TabLevelScroll::InitLevelList(EGameMode gameMode) {
  if (levelsBtn.size() < static_cast<std::size_t>(Config::totalLevels)) {
    engine::Log::Error("Level panel " + node().Name() + " has " + std::to_string(levelsBtn.size()) +
                       " level buttons, fewer than the levels to show");
  }
  for (int n = 1; n <= Config::totalLevels && static_cast<std::size_t>(n) <= levelsBtn.size(); ++n) {
    LevelData* button = levelsBtn[n - 1];
    if (!button) continue;
    const std::string path = Config::LevelPath(gameMode, n);
    button->SetLevelData(n, Config::LevelLock(path), Config::LevelComplete(path), Config::LevelPause(path), gameMode,
                         Config::ReadGameTime(path));
  }
}

void TabLevelScroll::ClearLevelList() {
  if (!levelContainer) return;
  for (const auto& child : levelContainer->Children()) child->Destroy();
}

void TabLevelScroll::FixRefs(const engine::CloneMap& map) {
  map.Fix(bestTimerText);
  map.Fix(levelContainer);
  for (LevelData*& button : levelsBtn) map.Fix(button);
}

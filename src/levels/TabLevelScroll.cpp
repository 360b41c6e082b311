// Filling a level panel from the level library.
#include "levels/TabLevelScroll.h"

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "engine/Storage.h"
#include "levels/Config.h"
#include "levels/FileController.h"
#include "levels/LevelText.h"

LevelListEntry ReadLevelListEntry(const std::string& path) {
  LevelListEntry entry;
  FileController::Ready();
  // The list is filled at every tab selection: a file that can't be read is named once a run.
  engine::Files::ReadResult read = engine::Files::Read(path, levels::kMaxLevelBytes);
  if (read.status != engine::Files::ReadStatus::Ok) {
    engine::Files::ErrorOnce(path, "Can't read level file " + path + ": " + read.reason);
    return entry;
  }
  const std::optional<std::string> text = std::move(read.text);
  auto flag = [&](std::string_view key) {
    const auto value = levels::LastValue(*text, key);
    return value && levels::ParseInt(*value).value_or(0) == 1;
  };
  entry.unlocked = flag("#levelLock");
  entry.complete = flag("#complete");
  entry.paused = flag("#levelPause");
  if (const auto time = levels::LastValue(*text, "#time")) entry.time = levels::ParseTime(*time).value_or(0.0f);
  return entry;
}

float TabLevelScroll::InitLevelList(EGameMode gameMode) {
  if (levelsBtn.size() < static_cast<std::size_t>(Config::totalLevels)) {
    engine::Log::Error("Level panel " + node().Name() + " has " + std::to_string(levelsBtn.size()) +
                       " level buttons, fewer than the levels to show");
  }
  bool anyComplete = false;
  float best = std::numeric_limits<float>::infinity();
  for (int n = 1; n <= Config::totalLevels; ++n) {
    const LevelListEntry entry = ReadLevelListEntry(Config::LevelPath(gameMode, n));
    if (entry.complete) {
      anyComplete = true;
      if (entry.time <= best) best = entry.time;
    }
    LevelData* button = static_cast<std::size_t>(n) <= levelsBtn.size() ? levelsBtn[n - 1] : nullptr;
    if (button) button->SetLevelData(n, entry.unlocked, entry.complete, entry.paused, gameMode, entry.time);
  }
  return anyComplete ? best : 0;
}

void TabLevelScroll::ClearLevelList() {
  if (!levelContainer) return;
  for (const auto& child : levelContainer->Children()) child->Destroy();
}

// The level panel of one difficulty: its level buttons, filled from the level files.
#pragma once

#include <string>
#include <vector>

#include "common/Types.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ui.h"
#include "levels/LevelData.h"

// What the list shows of one level file, read with the same rules as Config's readers (LevelLock, LevelComplete,
// LevelPause, ReadGameTime), but from one read of the file instead of one per reader: the panel reads 75 files
// each time a tab is selected. A file that can't be read logs one error and reads as locked and untouched.
struct LevelListEntry {
  bool unlocked = false;
  bool complete = false;
  bool paused = false;
  float time = -1;
};
LevelListEntry ReadLevelListEntry(const std::string& path);

// levelsBtn holds at least Config::totalLevels buttons, in level order.
class TabLevelScroll : public engine::Copyable<TabLevelScroll> {
 public:
  engine::Ref<engine::Label> bestTimerText;
  std::vector<engine::Ref<LevelData>> levelsBtn;
  engine::Ref<engine::Node> levelContainer;

  // Reads each level file anew, once: lock, complete, pause and time. Returns the best time of the difficulty
  // from the same reads (as Config::BestTime: the smallest time of a complete level, 0 when none is complete).
  float InitLevelList(EGameMode gameMode);
  // Destroys every child of levelContainer (at the end of the frame).
  void ClearLevelList();
};

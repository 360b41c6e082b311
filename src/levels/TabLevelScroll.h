// The level panel of one difficulty: its level buttons, filled from the level files.
#pragma once

#include <string>
#include <vector>

#include "common/Types.h"
#include "engine/Component.h"
#include "engine/Math.h"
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
//
// A panel taller than the room its screen leaves it (from its own top down to a margin above the screen's bottom)
// scrolls: the mouse wheel and a drag move it up and down, the keyboard's focus stays in view, and a thin scroll
// bar shows where it is. The room is measured at every layout, so a screen of another shape scrolls or stops
// scrolling by itself; the panel opens at its top.
class TabLevelScroll : public engine::Copyable<TabLevelScroll, engine::Draggable> {
 public:
  engine::Ref<engine::Label> bestTimerText;
  std::vector<engine::Ref<LevelData>> levelsBtn;
  engine::Ref<engine::Node> levelContainer;

  // The screen the panel shows on; the panel moves inside its parent's rectangle, which is its place at rest.
  engine::Ref<engine::Node> screen;
  float bottomMargin = 40;
  // A notch of the wheel moves the panel this far (a row of buttons).
  float wheelStep = 100;
  // Shared by the panels of the screen, one of which shows at a time; both show only while the panel scrolls:
  // the thumb of the scroll bar (a child of the screen, along its right edge), and what hides the panel where it
  // goes up out of its room (a child of the screen, drawn over the panels and under the screen's top rows).
  engine::Ref<engine::Node> scrollBar;
  engine::Ref<engine::Node> cover;

  // How far the panel is scrolled up, from 0 to Range().
  float Offset() const { return offset_; }
  float Range() const { return range_; }
  void ScrollTo(float offset);
  void OnDrag(engine::Vec2 point, engine::Vec2 delta) override;
  bool OnWheel(engine::Vec2 point, float steps) override;

  // Reads each level file anew, once: lock, complete, pause and time. Returns the best time of the difficulty
  // from the same reads (as Config::BestTime: the smallest time of a complete level, 0 when none is complete).
  float InitLevelList(EGameMode gameMode);
  // Destroys every child of levelContainer (at the end of the frame).
  void ClearLevelList();

 protected:
  void OnEnabled() override;
  void OnLayout() override;

 private:
  // Measures the room, keeps the offset inside it and places the panel, the bar and the cover.
  void Place();
  float offset_ = 0;
  float range_ = 0;
};

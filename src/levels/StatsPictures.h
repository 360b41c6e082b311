// The pictures of the statistics screen: for each difficulty a square per level and bars of the best and the
// average time.
#pragma once

#include <vector>

#include "common/Types.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Ui.h"

// Fills every picture once, when it starts (the first time the statistics screen is shown during a visit of the
// main menu), from one read of each level file, by the rules of the figures beside them: a level is won when
// complete, started when paused and not complete, untouched otherwise. All bars share one scale, the longest
// average time of the difficulties, so that the difficulties compare at a glance.
class StatsPictures : public engine::Copyable<StatsPictures> {
 public:
  struct Picture {
    EGameMode gameMode = EGameMode::NOT_SET;
    std::vector<engine::Ref<engine::Image>> levels;  // one square per level, in level order
    // The fills of the two bars, pivoted on their left edge: the width is the time's share of barLength. Hidden
    // while no level of the difficulty is won.
    engine::Ref<engine::Node> bestBar;
    engine::Ref<engine::Node> averageBar;
  };
  std::vector<Picture> pictures;
  engine::Color wonColor{};
  engine::Color startedColor{};
  engine::Color untouchedColor{};
  float barLength = 0;
  // A bar never draws narrower than this (its height: a round end on each side), however short its time.
  float shortestBar = 0;

 protected:
  void OnStarted() override;
};

// Keeps the board unreadable while the pause screen is up: a paused clock is no use if the player can go on
// solving under it. It hides the cells' digits and notes and plains their tints (the magic eye's tint shows
// where a digit stands) while its node is shown, and brings back exactly what it hid when the node is hidden
// again.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ui.h"

class GridSquare;
class SudokuGrid;

class PauseCover : public engine::Copyable<PauseCover> {
 public:
  engine::Ref<SudokuGrid> board;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  // The digit and note nodes this cover hid; a node freed since (the board was rebuilt) reads null.
  std::vector<engine::Ref<engine::Node>> hidden_;
  // A cell's colours as they were, put back on resume, and the plain colour it was given for the pause.
  struct Tint {
    engine::Ref<GridSquare> cell;
    engine::ColorBlock before;
    engine::Color plain;
  };
  std::vector<Tint> tints_;
  void HideNode(engine::Node& node);
};

// Keeps the board unreadable while the pause screen is up: a paused clock is no use if the player can go on
// solving under it. It hides the cells' digits and notes while its node is shown and brings back exactly those
// it hid when the node is hidden again.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"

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
  void HideNode(engine::Node& node);
};

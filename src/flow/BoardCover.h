// Keeps the board unreadable while play is held: a held clock is no use if the player can go on solving under
// the screen that holds it (the pause screen, the reset popup, the store). While the cross-scene paused flag is
// set it hides the cells' digits and notes and plains their tints (the magic eye's tint shows where a digit
// stands), and when the flag is cleared it brings back exactly what it hid.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ui.h"

class GridSquare;
class SudokuGrid;

class BoardCover : public engine::Copyable<BoardCover> {
 public:
  engine::Ref<SudokuGrid> board;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnPausedChanged(bool paused);
  void Cover();
  void Uncover();
  void HideNode(engine::Node& node);

  bool covering_ = false;
  // The digit and note nodes this cover hid; a node freed since (the board was rebuilt) reads null.
  std::vector<engine::Ref<engine::Node>> hidden_;
  // A cell's colours as they were, put back on resume, and the plain colour it was given for the pause.
  struct Tint {
    engine::Ref<GridSquare> cell;
    engine::ColorBlock before;
    engine::Color plain;
  };
  std::vector<Tint> tints_;
};

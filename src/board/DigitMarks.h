// The colours of the board's digits under the player's assists: their own digits apart from the givens, and
// digits that clash with another of their row, column or block.
#pragma once

#include <array>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

class SudokuGrid;
class GridSquare;

// Paints at the end of every frame while an assist that colours digits is on, so each change of the board
// (an entry, the eraser, a power-up, game over, a board rebuilt in place) shows in the frame it happens. With
// both off it touches nothing: the digits keep the colour the cell template gives them, which must be
// given_color. Turning the last of them off paints every digit back in given_color once.
class DigitMarks : public engine::Copyable<DigitMarks> {
 public:
  engine::Ref<SudokuGrid> grid;
  engine::Color given_color{0, 0, 0, 1};
  engine::Color player_color{0, 0, 1, 1};
  engine::Color clash_color{1, 0, 0, 1};

  // The scene calls this from the board's onBoardLoaded: learns which digits are the level's own.
  void BoardLoaded();
  // Whether the digit in `index` is the player's (not one the level gave), as last learnt.
  bool IsPlayers(int index) const;
  // The cells whose digit also stands elsewhere in their row, column or block.
  static std::array<bool, 81> Clashes(const SudokuGrid& board);

 protected:
  void OnLayout() override;

 private:
  void Paint(GridSquare& cell, engine::Color color);
  // The level's givens, when the level shipped with the game says which they are; otherwise the cells'
  // own given flags stand for them.
  std::array<bool, 81> givens_{};
  bool givensKnown_ = false;
  bool painted_ = false;
};

// The board of the game scene.
#pragma once

class GridSquare;

class SudokuGrid {
 public:
  // The cell tapped last; written by the hub when a cell is selected.
  static inline GridSquare* selectedGridSquare = nullptr;
};

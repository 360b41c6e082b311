// Index tables of the 9 x 9 board: rows, columns and blocks of a cell index.
#pragma once

#include <array>
#include <utility>

#include "engine/Component.h"

class LineIndicator : public engine::Copyable<LineIndicator> {
 public:
  using Line = std::array<int, 9>;

  static inline engine::Ref<LineIndicator> instance;

  static constexpr std::array<Line, 9> line_data = [] {
    std::array<Line, 9> t{};
    for (int r = 0; r < 9; ++r)
      for (int c = 0; c < 9; ++c) t[r][c] = r * 9 + c;
    return t;
  }();
  static constexpr std::array<int, 81> line_data_flat = [] {
    std::array<int, 81> t{};
    for (int i = 0; i < 81; ++i) t[i] = i;
    return t;
  }();
  // Row b lists the nine cells of block b, row by row, left to right.
  static constexpr std::array<Line, 9> square_data = {{
      {0, 1, 2, 9, 10, 11, 18, 19, 20},
      {3, 4, 5, 12, 13, 14, 21, 22, 23},
      {6, 7, 8, 15, 16, 17, 24, 25, 26},
      {27, 28, 29, 36, 37, 38, 45, 46, 47},
      {30, 31, 32, 39, 40, 41, 48, 49, 50},
      {33, 34, 35, 42, 43, 44, 51, 52, 53},
      {54, 55, 56, 63, 64, 65, 72, 73, 74},
      {57, 58, 59, 66, 67, 68, 75, 76, 77},
      {60, 61, 62, 69, 70, 71, 78, 79, 80},
  }};
  static constexpr Line block_data = {0, 3, 6, 27, 30, 33, 54, 57, 60};

  // (row, column) of the index; (-1, -1) when the index is not on the board.
  static std::pair<int, int> GetSquarePosition(int square_index);
  // The row, column and block of an index on the board (0-80).
  static Line GetHorizontalLine(int square_index);
  static Line GetVerticalLine(int square_index);
  static Line GetSquare(int square_index);
  static const std::array<int, 81>& GetAllSquaresIndexs() { return line_data_flat; }
  static int GetBlockData(int index) { return block_data.at(index); }

 protected:
  void OnCreated() override;

 private:
  bool duplicate_ = false;
};

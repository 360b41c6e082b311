// Index tables of the board.
#include "board/LineIndicator.h"

#include <stdexcept>
#include <string>

#include "engine/Node.h"

// Searches the row table for the index and gives its row and column, or {-1, -1} when the table
// lacks it; the line getters test for that.
std::pair<int, int> LineIndicator::GetSquarePosition(int square_index) {
  std::pair<int, int> at{-1, -1};
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c)
      if (line_data[r][c] == square_index) at = {r, c};
  return at;
}

LineIndicator::Line LineIndicator::GetHorizontalLine(int square_index) {
  auto [r, c] = GetSquarePosition(square_index);
  if (r < 0) throw std::out_of_range("no board row for cell " + std::to_string(square_index));
  return line_data[r];
}

// Takes a cell index and gathers the cells of its column from top to bottom, one from each row.
LineIndicator::Line LineIndicator::GetVerticalLine(int square_index) {
  auto [r, c] = GetSquarePosition(square_index);
  if (c < 0) throw std::out_of_range("no board column for cell " + std::to_string(square_index));
  Line column{};
  for (int row = 0; row < 9; ++row) column[row] = line_data[row][c];
  return column;
}

// Returns a copy of the first block that contains the cell, and throws when none does.
LineIndicator::Line LineIndicator::GetSquare(int square_index) {
  for (const Line& block : square_data)
    for (int i : block)
      if (i == square_index) return block;
  throw std::out_of_range("no board block for cell " + std::to_string(square_index));
}

void LineIndicator::OnCreated() {
  // The first component created becomes the shared instance; a later one marks itself a duplicate
  // and is disabled, leaving the first in place.
  if (instance && instance != this) {
    duplicate_ = true;
    SetEnabled(false);
    return;
  }
  instance = this;
}

// Text forms and checks of the grid.
#include "solver/Grid.h"

namespace solver {

// Turns grids into text and back and checks boards with plain loops that share no state. For cells
// of 0–9, ToText's output passes through ParseGrid's comma branch and gives the same grid again; a
// text without a comma is read by position.
int CountGivens(const Grid& grid) {
  int n = 0;
  for (std::uint8_t v : grid) n += v != 0;
  return n;
}

std::string ToText(const Grid& grid) {
  std::string text;
  text.reserve(2 * kCells);
  for (int cell = 0; cell < kCells; ++cell) {
    if (cell > 0) text += ',';
    text += static_cast<char>('0' + grid[cell]);
  }
  return text;
}

std::optional<Grid> ParseGrid(std::string_view text) {
  Grid grid{};
  if (text.find(',') == std::string_view::npos) {
    if (text.size() != kCells) return std::nullopt;
    for (int cell = 0; cell < kCells; ++cell) {
      const char ch = text[cell];
      if (ch == '.' || ch == '0') continue;
      if (ch < '1' || ch > '9') return std::nullopt;
      grid[cell] = static_cast<std::uint8_t>(ch - '0');
    }
    return grid;
  }
  int cell = 0;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t end = text.find(',', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view piece = text.substr(pos, end - pos);
    // After the last piece this is size + 1, which ends the loop; after a final comma it equals
    // size, so one more, empty piece is read.
    pos = end + 1;
    // A final comma leaves one empty piece at the end; it is not a cell.
    if (piece.empty() && pos > text.size()) break;
    // Testing the count before the write refuses an 82nd piece instead of writing past the array.
    if (piece.size() != 1 || piece[0] < '0' || piece[0] > '9' || cell == kCells) return std::nullopt;
    grid[cell++] = static_cast<std::uint8_t>(piece[0] - '0');
  }
  if (cell != kCells) return std::nullopt;
  return grid;
}

bool IsValidSolution(const Grid& grid) {
  for (const auto& unit : kGeometry.units) {
    Mask seen = 0;
    for (std::uint8_t cell : unit) {
      const int v = grid[cell];
      if (v < 1 || v > 9) return false;
      seen |= Bit(v);
    }
    // Nine digits fill all nine bits just when none repeats: a second 5 leaves another bit clear.
    if (seen != kAllDigits) return false;
  }
  return true;
}

bool AgreesWith(const Grid& puzzle, const Grid& solution) {
  for (int cell = 0; cell < kCells; ++cell)
    if (puzzle[cell] != 0 && puzzle[cell] != solution[cell]) return false;
  return true;
}

}  // namespace solver

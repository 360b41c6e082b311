// The 9 × 9 grid as the solver sees it, and the rows, columns and blocks that tie its cells together.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace solver {

constexpr int kCells = 81;

// Digits by cell index (row by row); 0 is an empty cell.
using Grid = std::array<std::uint8_t, kCells>;

// A set of digits 1–9 or of the nine positions of a unit: bit n - 1 stands for n.
using Mask = std::uint16_t;
constexpr Mask kAllDigits = 0x1FF;
constexpr Mask Bit(int digit) { return static_cast<Mask>(1u << (digit - 1)); }

constexpr int RowOf(int cell) { return cell / 9; }
constexpr int ColOf(int cell) { return cell % 9; }
constexpr int BlockOf(int cell) { return (cell / 27) * 3 + (cell % 9) / 3; }

// Units 0–8 are the rows, 9–17 the columns and 18–26 the blocks.
struct Geometry {
  std::array<std::array<std::uint8_t, 9>, 27> units{};
  std::array<std::array<std::uint8_t, 3>, kCells> unitsOf{};
  std::array<std::array<std::uint8_t, 20>, kCells> peers{};
};

constexpr Geometry MakeGeometry() {
  Geometry g;
  for (int cell = 0; cell < kCells; ++cell) {
    const int r = RowOf(cell), c = ColOf(cell), b = BlockOf(cell);
    g.units[r][c] = static_cast<std::uint8_t>(cell);
    g.units[9 + c][r] = static_cast<std::uint8_t>(cell);
    g.units[18 + b][(r % 3) * 3 + c % 3] = static_cast<std::uint8_t>(cell);
    g.unitsOf[cell] = {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(9 + c),
                       static_cast<std::uint8_t>(18 + b)};
    int n = 0;
    for (int other = 0; other < kCells; ++other)
      if (other != cell && (RowOf(other) == r || ColOf(other) == c || BlockOf(other) == b))
        g.peers[cell][n++] = static_cast<std::uint8_t>(other);
  }
  return g;
}

inline constexpr Geometry kGeometry = MakeGeometry();

constexpr bool Sees(int a, int b) {
  return a != b && (RowOf(a) == RowOf(b) || ColOf(a) == ColOf(b) || BlockOf(a) == BlockOf(b));
}

int CountGivens(const Grid& grid);

// "5,3,0,…": the form of the board lists in level files, without a final comma.
std::string ToText(const Grid& grid);

// Reads 81 cells, either as comma-separated numbers or as a run of 81 characters where '.' or '0' is empty.
// Anything else has no value.
std::optional<Grid> ParseGrid(std::string_view text);

// A complete grid whose every row, column and block holds 1–9.
bool IsValidSolution(const Grid& grid);

// True when `solution` keeps every given of `puzzle`.
bool AgreesWith(const Grid& puzzle, const Grid& solution);

}  // namespace solver

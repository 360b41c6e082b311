// Depth-first search over digit bitmasks, always branching on the cell with the fewest candidates.
#include "solver/Solver.h"

#include <bit>

namespace solver {
namespace {

class Search {
 public:
  // False when the givens clash.
  bool Load(const Grid& puzzle) {
    grid_ = puzzle;
    for (int cell = 0; cell < kCells; ++cell) {
      const int v = grid_[cell];
      if (v == 0) continue;
      if (v > 9 || (Used(cell) & Bit(v))) return false;
      Mark(cell, Bit(v));
    }
    return true;
  }

  // The empty cell with the fewest candidates (-1 when the grid is full), and its candidates. Counting may stop
  // at the first cell with one candidate or none; filling keeps looking so its random order stays the same.
  std::pair<int, Mask> MostConstrainedCell(bool stopAtForced) const {
    int best = -1;
    Mask bestFree = 0;
    int bestCount = 10;
    for (int cell = 0; cell < kCells; ++cell) {
      if (grid_[cell] != 0) continue;
      const Mask free = static_cast<Mask>(~Used(cell) & kAllDigits);
      const int n = std::popcount(free);
      if (n < bestCount) {
        best = cell, bestFree = free, bestCount = n;
        if (stopAtForced && n <= 1) break;
      }
    }
    return {best, bestFree};
  }

  // Counts solutions until `limit`; the first one is kept in first_.
  void Count(int limit) {
    auto [best, bestFree] = MostConstrainedCell(true);
    if (best < 0) {
      if (found_++ == 0) first_ = grid_;
      return;
    }
    for (Mask rest = bestFree; rest != 0 && found_ < limit; rest &= rest - 1) {
      const Mask bit = static_cast<Mask>(rest & -rest);
      Place(best, bit);
      Count(limit);
      Unplace(best, bit);
    }
  }

  // Fills the grid with digits tried in random order; true once complete.
  bool Fill(Rng& rng) {
    auto [best, bestFree] = MostConstrainedCell(false);
    if (best < 0) return true;
    int digits[9];
    int n = 0;
    for (int d = 1; d <= 9; ++d)
      if (bestFree & Bit(d)) digits[n++] = d;
    rng.Shuffle(std::span<int>(digits, n));
    for (int i = 0; i < n; ++i) {
      Place(best, Bit(digits[i]));
      if (Fill(rng)) return true;
      Unplace(best, Bit(digits[i]));
    }
    return false;
  }

  int found() const { return found_; }
  const Grid& first() const { return first_; }
  const Grid& grid() const { return grid_; }

 private:
  Mask Used(int cell) const { return rows_[RowOf(cell)] | cols_[ColOf(cell)] | blocks_[BlockOf(cell)]; }
  void Mark(int cell, Mask bit) {
    rows_[RowOf(cell)] |= bit;
    cols_[ColOf(cell)] |= bit;
    blocks_[BlockOf(cell)] |= bit;
  }
  void Place(int cell, Mask bit) {
    grid_[cell] = static_cast<std::uint8_t>(std::countr_zero(bit) + 1);
    Mark(cell, bit);
  }
  void Unplace(int cell, Mask bit) {
    grid_[cell] = 0;
    rows_[RowOf(cell)] &= static_cast<Mask>(~bit);
    cols_[ColOf(cell)] &= static_cast<Mask>(~bit);
    blocks_[BlockOf(cell)] &= static_cast<Mask>(~bit);
  }

  Grid grid_{};
  Grid first_{};
  Mask rows_[9]{}, cols_[9]{}, blocks_[9]{};
  int found_ = 0;
};

}  // namespace

int CountSolutions(const Grid& puzzle, int limit) {
  Search search;
  if (!search.Load(puzzle)) return 0;
  search.Count(limit);
  return search.found();
}

std::optional<Grid> Solve(const Grid& puzzle) {
  Search search;
  if (!search.Load(puzzle)) return std::nullopt;
  search.Count(1);
  if (search.found() == 0) return std::nullopt;
  return search.first();
}

Grid RandomSolution(Rng& rng) {
  Search search;
  search.Load(Grid{});
  search.Fill(rng);
  return search.grid();
}

}  // namespace solver

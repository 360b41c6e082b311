// Reading, checking and grading a puzzle the player brings.
#include "levels/PuzzleCheck.h"

#include "solver/Grader.h"
#include "solver/Solver.h"

namespace levels {
namespace {

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The whole UTF-8 sequence that starts at `at`, so a message can show the character the player typed.
std::string CharacterAt(std::string_view text, std::size_t at) {
  std::size_t end = at + 1;
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80 && end - at < 4) ++end;
  return std::string(text.substr(at, end - at));
}

// The first digit twice in a row, then a column, then a block.
bool FindRepeat(const solver::Grid& grid, PuzzleCheck& check) {
  for (int unit = 0; unit < 27; ++unit) {
    std::array<int, 10> seen;
    seen.fill(-1);
    for (std::uint8_t cell : solver::kGeometry.units[unit]) {
      const int v = grid[cell];
      if (v == 0) continue;
      if (seen[v] >= 0) {
        check.fault = PuzzleFault::Repeated;
        check.digit = v;
        check.house = unit < 9 ? House::Row : unit < 18 ? House::Column : House::Block;
        check.houseNumber = unit % 9 + 1;
        check.cellA = seen[v];
        check.cellB = cell;
        return true;
      }
      seen[v] = cell;
    }
  }
  return false;
}

// A second solution beside `first`: the first empty cell that can take another digit in a solution of its own.
// The two cells named are that one and the first other cell where the two solutions differ.
void FindTwoDifferingCells(const solver::Grid& puzzle, const solver::Grid& first, PuzzleCheck& check) {
  for (int cell = 0; cell < solver::kCells; ++cell) {
    if (puzzle[cell] != 0) continue;
    for (int d = 1; d <= 9; ++d) {
      if (d == first[cell]) continue;
      solver::Grid tried = puzzle;
      tried[cell] = static_cast<std::uint8_t>(d);
      const std::optional<solver::Grid> other = solver::Solve(tried);
      if (!other) continue;
      check.cellA = cell;
      for (int k = 0; k < solver::kCells; ++k)
        if (k != cell && (*other)[k] != first[k]) {
          check.cellB = k;
          break;
        }
      return;
    }
  }
}

EGameMode ModeOf(solver::Difficulty difficulty) {
  switch (difficulty) {
    case solver::Difficulty::Easy: return EGameMode::EASY;
    case solver::Difficulty::Medium: return EGameMode::MEDIUM;
    case solver::Difficulty::Hard: return EGameMode::HARD;
    case solver::Difficulty::Expert: return EGameMode::EXPERT;
  }
  return EGameMode::EXPERT;
}

}  // namespace

PuzzleCheck CheckPuzzle(std::string_view text) {
  PuzzleCheck check;
  solver::Grid grid{};
  int cells = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (Blank(c)) continue;
    if (c != '.' && (c < '0' || c > '9')) {
      check.fault = PuzzleFault::NotACell;
      check.character = CharacterAt(text, i);
      return check;
    }
    if (cells < solver::kCells) grid[cells] = static_cast<std::uint8_t>(c == '.' ? 0 : c - '0');
    ++cells;
  }
  if (cells != solver::kCells) {
    check.fault = PuzzleFault::CellCount;
    check.cells = cells;
    return check;
  }
  if (FindRepeat(grid, check)) return check;
  const int solutions = solver::CountSolutions(grid, 2);
  if (solutions == 0) {
    check.fault = PuzzleFault::NoSolution;
    return check;
  }
  const std::optional<solver::Grid> first = solver::Solve(grid);
  if (!first) {
    check.fault = PuzzleFault::NoSolution;
    return check;
  }
  if (solutions > 1) {
    check.fault = PuzzleFault::Several;
    FindTwoDifferingCells(grid, *first, check);
    return check;
  }
  for (int cell = 0; cell < solver::kCells; ++cell) {
    check.givens[cell] = grid[cell];
    check.solution[cell] = (*first)[cell];
  }
  const solver::GradeResult grade = solver::Grade(grid);
  check.difficulty = ModeOf(grade.difficulty);
  check.technique = std::string(kBeyondTechniques);
  if (grade.solved)
    for (int t = solver::kTechniqueCount - 1; t >= 0; --t)
      if (grade.uses[t] > 0) {
        check.hardest = static_cast<solver::Technique>(t);
        check.technique = std::string(solver::Describe(*check.hardest).name);
        break;
      }
  return check;
}

std::string PuzzleText(const std::array<int, kCellCount>& givens) {
  std::string text;
  text.reserve(kCellCount);
  for (int v : givens) text += static_cast<char>('0' + (v >= 1 && v <= 9 ? v : 0));
  return text;
}

}  // namespace levels

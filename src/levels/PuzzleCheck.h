// A puzzle the player brings (typed or pasted): reading its 81 cells, and whether it is a sound Sudoku with its
// grade. Pure functions over text and grids, so the check can be tested and benchmarked on its own.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "common/Types.h"
#include "solver/Grader.h"

namespace levels {

// Why a puzzle is refused, in the order the check looks: the text is not 81 cells, a digit is twice in a house,
// the givens leave no solution, or more than one.
enum class PuzzleFault { None, NotACell, CellCount, Repeated, NoSolution, Several };
// The house a repeated digit is in.
enum class House { Row, Column, Block };

struct PuzzleCheck {
  PuzzleFault fault = PuzzleFault::None;
  int cells = 0;             // CellCount: how many cells the text holds
  std::string character;     // NotACell: the first character that is no cell (one UTF-8 sequence)
  int digit = 0;             // Repeated: the digit
  House house = House::Row;  // Repeated: where, and which one (from 1)
  int houseNumber = 0;
  // Repeated: the two cells holding the digit; Several: two cells whose digits differ between two solutions.
  int cellA = -1, cellB = -1;

  // With None: the givens and the one solution, and the grade: the difficulty of the hardest technique the
  // grader needed, and that technique (its name in the solver's list; "beyond" when none of them finishes it).
  std::array<int, kCellCount> givens{};
  std::array<int, kCellCount> solution{};
  EGameMode difficulty = EGameMode::NOT_SET;
  std::optional<solver::Technique> hardest;  // nothing when none of them finishes it
  std::string technique;
};

// The cells of `text`: one character a cell, row by row, a digit 1-9 or "0" or "." for an empty one; spaces, tabs
// and line ends anywhere are skipped, as a pasted grid has them.
PuzzleCheck CheckPuzzle(std::string_view text);

// The 81 characters of `givens`, "0" for an empty cell: the form CheckPuzzle reads back.
std::string PuzzleText(const std::array<int, kCellCount>& givens);

// The technique name a check reports for a puzzle the grader's techniques can't finish.
inline constexpr std::string_view kBeyondTechniques = "beyond";

}  // namespace levels

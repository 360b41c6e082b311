// The board as a value: givens, solution, the player's digits and notes, the mistakes made and whether it is
// solved; the moves that change it, and the rules that read it. No engine types: the cells draw a BoardState,
// the level file is written from one, and a test can play a board without a scene.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace board {

inline constexpr int kCells = 81;

// Bit d - 1 is the note d.
using Notes = std::uint16_t;

constexpr Notes NoteBit(int digit) { return static_cast<Notes>(1u << (digit - 1)); }

struct BoardState {
  std::array<std::uint8_t, kCells> solution{};
  // The digit in each cell, givens included; 0 for an empty cell.
  std::array<std::uint8_t, kCells> digits{};
  std::array<bool, kCells> given{};
  // Notes are kept under a digit (a note can be toggled in a right cell) but drawn only on an empty cell.
  std::array<Notes, kCells> notes{};
  int mistakes = 0;
  bool solved = false;

  bool operator==(const BoardState&) const = default;

  // Empty, or holding a digit other than its solution. A given is never unsolved.
  bool Unsolved(int cell) const { return digits[cell] != solution[cell]; }
  bool Wrong(int cell) const { return digits[cell] != 0 && digits[cell] != solution[cell]; }
  bool HasNote(int cell, int digit) const { return (notes[cell] & NoteBit(digit)) != 0; }
};

// A board loaded from a level: a digit that is its cell's solution is fixed (a saved game keeps the player's
// right digits that way); a wrong one stays the player's to change.
BoardState FromLevel(const std::array<int, kCells>& digits, const std::array<int, kCells>& solution);

std::size_t Hash(const BoardState& state);

enum class MoveKind : std::uint8_t {
  Place,             // the digit into the cell; its notes go
  Erase,             // the player's digit and the cell's notes
  ToggleNote,        // the note digit, unless the cell holds a wrong digit
  Reveal,            // a power-up fills the cell with its solution, given or not
  ClearNotesAround,  // the note digit out of the row, column and block of the cell
  ClearWrong,        // game over: a wrong digit goes, its notes stay
  FillNotes,         // every empty cell's notes become its candidates from the digits on the board, wrong ones too
};

struct Move {
  MoveKind kind = MoveKind::Place;
  int cell = 0;
  int digit = 0;

  static constexpr Move Place(int cell, int digit) { return {MoveKind::Place, cell, digit}; }
  static constexpr Move Erase(int cell) { return {MoveKind::Erase, cell, 0}; }
  static constexpr Move ToggleNote(int cell, int digit) { return {MoveKind::ToggleNote, cell, digit}; }
  static constexpr Move Reveal(int cell) { return {MoveKind::Reveal, cell, 0}; }
  static constexpr Move ClearNotesAround(int cell, int digit) { return {MoveKind::ClearNotesAround, cell, digit}; }
  static constexpr Move ClearWrong(int cell) { return {MoveKind::ClearWrong, cell, 0}; }
  static constexpr Move FillNotes() { return {MoveKind::FillNotes, 0, 0}; }
  bool operator==(const Move&) const = default;
};

// One cell as a move found it and left it.
struct CellChange {
  int cell = 0;
  std::uint8_t digitBefore = 0;
  std::uint8_t digitAfter = 0;
  Notes notesBefore = 0;
  Notes notesAfter = 0;
  bool operator==(const CellChange&) const = default;
};

struct Outcome {
  // False when the move does not apply: a solved board, a given, a cell or digit off the board.
  bool applied = false;
  // The cells whose digit or notes changed, in index order.
  std::vector<CellChange> changes;
  bool mistake = false;
  // The board is solved by this move.
  bool solved = false;
};

// Applies the move to the state and says what changed.
Outcome Apply(BoardState& state, const Move& move);

// Puts the cells of `changes` back as they were before them, or (redo) as they were after them. The mistakes and
// the solved flag stay as they are: undo is no way around the mistakes rule, and a solved board takes no moves.
void Revert(BoardState& state, const std::vector<CellChange>& changes);
void Replay(BoardState& state, const std::vector<CellChange>& changes);

// --- rules
// How many more times each digit may be placed: 9 minus the cells holding it, wrong ones included (so it can go
// below 0). Slot d - 1 is the digit d.
std::array<int, 9> Remaining(const BoardState& state);
// Every cell holds its solution.
bool Complete(const BoardState& state);
std::vector<int> UnsolvedCells(const BoardState& state);
// The cells whose digit also stands elsewhere in their row, column or block.
std::array<bool, kCells> Conflicts(const BoardState& state);
// The digits that no row, column or block of an empty cell holds yet (none for a filled cell).
Notes Candidates(const BoardState& state, int cell);
// The 20 other cells of the cell's row, column and block, in index order.
const std::array<int, 20>& Peers(int cell);

}  // namespace board

template <>
struct std::hash<board::BoardState> {
  std::size_t operator()(const board::BoardState& state) const { return board::Hash(state); }
};

// The board as a value, its moves and its rules.
#include "board/BoardState.h"

#include <algorithm>

namespace board {
namespace {

// The bounds test that Apply and Candidates make before they use a cell as an index; the struct's
// own Unsolved, Wrong and HasNote index without one.
constexpr bool OnBoard(int cell) { return cell >= 0 && cell < kCells; }
constexpr bool IsDigit(int digit) { return digit >= 1 && digit <= 9; }

// Built at compile time. A cell has 8 others in its row, 8 in its column and 4 more in its block,
// which fills the 20 slots exactly. The inner loop counts upward, so each list is ascending: cell
// 0 gets 1 to 8, 9 to 11, 18 to 20, then 27, 36 and on to 72. ClearNotesAround's merge depends on
// that order.
constexpr std::array<std::array<int, 20>, kCells> kPeers = [] {
  std::array<std::array<int, 20>, kCells> peers{};
  for (int cell = 0; cell < kCells; ++cell) {
    const int row = cell / 9;
    const int column = cell % 9;
    int n = 0;
    for (int other = 0; other < kCells; ++other) {
      if (other == cell) continue;
      const int r = other / 9;
      const int c = other % 9;
      if (r == row || c == column || (r / 3 == row / 3 && c / 3 == column / 3)) peers[cell][n++] = other;
    }
  }
  return peers;
}();

// Records the cell as it is before a change; the change itself is written into the state afterwards.
void Touch(BoardState& state, Outcome& out, int cell, std::uint8_t digit, Notes notes) {
  // A cell that would stay the same is left out, so `changes` holds real differences only and may
  // be empty for a move that applied.
  if (state.digits[cell] == digit && state.notes[cell] == notes) return;
  out.changes.push_back({cell, state.digits[cell], digit, state.notes[cell], notes});
  state.digits[cell] = digit;
  state.notes[cell] = notes;
}

}  // namespace

// Values outside 1 to 9 become 0, an empty cell. Notes, mistakes and the solved flag keep their
// defaults, so a caller resuming a game has to set them afterwards.
BoardState FromLevel(const std::array<int, kCells>& digits, const std::array<int, kCells>& solution) {
  BoardState state;
  for (int i = 0; i < kCells; ++i) {
    state.digits[i] = static_cast<std::uint8_t>(IsDigit(digits[i]) ? digits[i] : 0);
    state.solution[i] = static_cast<std::uint8_t>(IsDigit(solution[i]) ? solution[i] : 0);
    // The test for 0 keeps an empty cell from counting as given where the solution is 0 too. A 5
    // whose solution is 5 is fixed; a 5 whose solution is 7 can still be changed.
    state.given[i] = state.digits[i] != 0 && state.digits[i] == state.solution[i];
  }
  return state;
}

// Solution and givens are left out, so boards differing only there share a hash and equality has
// to tell them apart.
std::size_t Hash(const BoardState& state) {
  // FNV-1a over the fields that differ between two boards of a game.
  std::size_t h = 1469598103934665603ull;
  auto mix = [&h](std::size_t v) { h = (h ^ v) * 1099511628211ull; };
  // Notes take the low 16 bits and the digit sits above them, so the two can't overlap: digit 5
  // with note 1 mixes in 5 * 65536 + 1.
  for (int i = 0; i < kCells; ++i) mix(static_cast<std::size_t>(state.digits[i]) << 16 | state.notes[i]);
  mix(static_cast<std::size_t>(state.mistakes));
  mix(state.solved ? 1 : 0);
  return h;
}

// A refused move returns early with `applied` false and the state untouched; a case that breaks
// out of the switch counts as applied, even with no cell changed.
Outcome Apply(BoardState& state, const Move& move) {
  Outcome out;
  // Notes decide nothing: the automatic notes still tidy up after the digit that solved the board.
  if (state.solved && move.kind != MoveKind::ClearNotesAround) return out;
  const int cell = move.cell;
  switch (move.kind) {
    case MoveKind::Place:
      if (!OnBoard(cell) || !IsDigit(move.digit) || state.given[cell]) return out;
      Touch(state, out, cell, static_cast<std::uint8_t>(move.digit), 0);
      // Counted apart from Touch, so placing the same wrong digit again adds a mistake though no
      // change is recorded.
      if (move.digit != state.solution[cell]) {
        ++state.mistakes;
        out.mistake = true;
      }
      break;
    case MoveKind::Erase:
      if (!OnBoard(cell) || state.given[cell]) return out;
      Touch(state, out, cell, 0, 0);
      break;
    case MoveKind::ToggleNote:
      if (!OnBoard(cell) || !IsDigit(move.digit) || state.given[cell]) return out;
      // The exclusive or flips one bit: notes 1 and 3 (binary 101) toggled with 3 (100) leave note
      // 1 (001).
      if (!state.Wrong(cell))
        Touch(state, out, cell, state.digits[cell], static_cast<Notes>(state.notes[cell] ^ NoteBit(move.digit)));
      break;
    case MoveKind::Reveal:
      if (!OnBoard(cell)) return out;
      Touch(state, out, cell, state.solution[cell], 0);
      break;
    case MoveKind::ClearNotesAround: {
      if (!OnBoard(cell) || !IsDigit(move.digit)) return out;
      // Every bit but the digit's: for 3 the mask is 0xFFFB.
      const Notes keep = static_cast<Notes>(~NoteBit(move.digit));
      // In index order, the cell itself among its peers.
      std::array<int, 21> unit{};
      const auto& peers = kPeers[cell];
      std::merge(peers.begin(), peers.end(), &cell, &cell + 1, unit.begin());
      for (int index : unit)
        Touch(state, out, index, state.digits[index], static_cast<Notes>(state.notes[index] & keep));
      break;
    }
    case MoveKind::ClearWrong:
      if (!OnBoard(cell)) return out;
      if (state.Wrong(cell)) Touch(state, out, cell, 0, state.notes[cell]);
      break;
    case MoveKind::FillNotes: {
      // All read before any is written: the candidates depend on the digits only, which stay as they are.
      std::array<Notes, kCells> candidates{};
      for (int i = 0; i < kCells; ++i) candidates[i] = Candidates(state, i);
      for (int i = 0; i < kCells; ++i)
        if (state.digits[i] == 0) Touch(state, out, i, 0, candidates[i]);
      break;
    }
  }
  out.applied = true;
  if (Complete(state)) {
    state.solved = true;
    out.solved = true;
  }
  return out;
}

// Runs backwards so that a cell listed twice ends at its earliest value: after 0 to 3 and 3 to 7,
// it goes back to 3, then 0. Replay runs forwards for the same reason and ends at 7.
void Revert(BoardState& state, const std::vector<CellChange>& changes) {
  for (auto it = changes.rbegin(); it != changes.rend(); ++it) {
    state.digits[it->cell] = it->digitBefore;
    state.notes[it->cell] = it->notesBefore;
  }
}

void Replay(BoardState& state, const std::vector<CellChange>& changes) {
  for (const CellChange& change : changes) {
    state.digits[change.cell] = change.digitAfter;
    state.notes[change.cell] = change.notesAfter;
  }
}

std::array<int, 9> Remaining(const BoardState& state) {
  std::array<int, 9> left;
  left.fill(9);
  for (std::uint8_t digit : state.digits)
    if (IsDigit(digit)) --left[digit - 1];
  return left;
}

bool Complete(const BoardState& state) {
  for (int i = 0; i < kCells; ++i)
    if (state.digits[i] != state.solution[i]) return false;
  return true;
}

std::vector<int> UnsolvedCells(const BoardState& state) {
  std::vector<int> cells;
  for (int i = 0; i < kCells; ++i)
    if (state.Unsolved(i)) cells.push_back(i);
  return cells;
}

std::array<bool, kCells> Conflicts(const BoardState& state) {
  std::array<bool, kCells> clash{};
  for (int cell = 0; cell < kCells; ++cell) {
    const int digit = state.digits[cell];
    // Without this, two empty cells in a row would clash over their shared 0.
    if (!IsDigit(digit)) continue;
    for (int peer : kPeers[cell])
      if (state.digits[peer] == digit) {
        clash[cell] = true;
        break;
      }
  }
  return clash;
}

// If the peers hold 1 and 2, `seen` is binary 11 and the result is 0x1FC, the digits 3 to 9. The
// mask drops the bits above the ninth, which the complement sets.
Notes Candidates(const BoardState& state, int cell) {
  if (!OnBoard(cell) || state.digits[cell] != 0) return 0;
  Notes seen = 0;
  for (int peer : kPeers[cell])
    if (IsDigit(state.digits[peer])) seen |= NoteBit(state.digits[peer]);
  return static_cast<Notes>(~seen & 0x1FF);
}

// The checked `at` throws std::out_of_range for a cell off the board.
const std::array<int, 20>& Peers(int cell) { return kPeers.at(cell); }

}  // namespace board

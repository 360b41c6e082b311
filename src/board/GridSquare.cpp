// One cell of the board.
#include "board/GridSquare.h"

#include "board/GameEvents.h"
#include "board/SudokuGrid.h"
#include "common/Palette.h"
#include "common/PlayState.h"
#include "common/SoundEffects.h"
#include "levels/Config.h"

namespace {

// Keeps one cell's picture in step with the shared board state and turns hub events into moves on
// that state. A tap marks the cell and announces it, and the other cells drop their marks. A digit
// entry then reaches every cell, but only the marked one passes the checks and plays a move.
// Loading writes into the state directly and redraws, while entries, reveals and erasing go
// through the board's Play. Recounts and completion checks are raised after the state has changed,
// since their subscribers run at once.
constexpr engine::Color kNormalWhite{1, 1, 1, 1};
constexpr const char* kEmptySlot = " ";
constexpr float kHoverShade = 0.94f;

}  // namespace

std::vector<std::string> GridSquare::GetSquareNotes() const {
  std::vector<std::string> notes;
  notes.reserve(number_notes.size());
  for (const engine::Label* slot : number_notes) notes.push_back(slot->text);
  return notes;
}

void GridSquare::Draw(const board::BoardState& state) {
  // A cell without a place on the board keeps what it shows.
  if (square_index_ < 0 || square_index_ >= board::kCells) return;
  const int i = square_index_;
  number_ = state.digits[i];
  correct_number_ = state.solution[i];
  has_default_value_ = state.given[i];
  has_wrong_value_ = state.Wrong(i);
  // The note for digit d sits in slot d - 1; slots that are not set are skipped.
  for (int digit = 1; digit <= 9; ++digit)
    if (engine::Label* slot = number_notes[digit - 1])
      slot->text = state.HasNote(i, digit) ? std::to_string(digit) : kEmptySlot;
  DisplayText();
}

void GridSquare::DisplayText() {
  number_text->text = number_ <= 0 ? kEmptySlot : std::to_string(number_);
  ShowNotes();
}

void GridSquare::ShowNotes() {
  for (engine::Label* slot : number_notes)
    if (slot) slot->SetEnabled(number_ <= 0);
}

namespace {

// The board whose state the cell draws; none for a cell standing alone.
SudokuGrid* Board(const GridSquare& cell) {
  // A non-null result also vouches for square_index_ being in 0 to kCells - 1, so callers index
  // the state's arrays without a check of their own.
  SudokuGrid* board = SudokuGrid::Instance;
  if (!board || cell.square_index_ < 0 || cell.square_index_ >= board::kCells) return nullptr;
  return board;
}

}  // namespace

void GridSquare::SetHasDefaultValue(bool has_default) {
  if (SudokuGrid* board = Board(*this)) board->state.given[square_index_] = has_default;
  has_default_value_ = has_default;
}

void GridSquare::SetNumber(int number) {
  if (SudokuGrid* board = Board(*this)) {
    // The range is tested before the narrowing: 261 would otherwise be cut to 5, but is stored as
    // 0, an empty cell.
    board->state.digits[square_index_] = static_cast<std::uint8_t>(number >= 0 && number <= 9 ? number : 0);
    Draw(board->state);
  }
  GameEvents::RemainingNumberMethod();
}

void GridSquare::SetCorrectNumber(int number) {
  if (SudokuGrid* board = Board(*this)) {
    board->state.solution[square_index_] = static_cast<std::uint8_t>(number >= 0 && number <= 9 ? number : 0);
    Draw(board->state);
  }
}

void GridSquare::SetCorrectNumber() {
  // Unlike RevealNumber, this raises neither the recount nor the completion check.
  if (SudokuGrid* board = Board(*this)) board->Play(board::Move::Reveal(square_index_), false);
}

void GridSquare::SetGridNotes(const std::vector<int>& notes) {
  // Forced, so the notes go in whatever the notes mode; notes already in the cell stay.
  for (int digit : notes) SetNoteSingleNumberValue(digit, true);
}

void GridSquare::SetNoteNumberValue(int value) {
  // Only ever used to clear the notes.
  if (value > 0) return;
  SudokuGrid* board = Board(*this);
  if (!board) return;
  board->state.notes[square_index_] = 0;
  Draw(board->state);
}

void GridSquare::SetNoteSingleNumberValue(int value, bool force_update) {
  ShowNotes();
  if (!note_active && !force_update) return;
  // Digits outside 1-9 have no slot; the buttons and the level reader never produce them.
  if (value < 1 || value > 9) return;
  SudokuGrid* board = Board(*this);
  if (!board) return;
  // Forced notes are set in the mask, so adding 4 twice leaves it set. The other branch plays an
  // undoable toggle instead.
  if (force_update) {
    board->state.notes[square_index_] |= board::NoteBit(value);
    Draw(board->state);
  } else {
    board->Play(board::Move::ToggleNote(square_index_, value), true);
  }
}

void GridSquare::SetClearEmptyNotes() {
  // The state holds notes as digits: a slot never shows anything else.
  if (SudokuGrid* board = Board(*this)) Draw(board->state);
}

// The digit passed in is ignored: the move carries only the cell's index.
void GridSquare::RevealNumber(int) {
  SudokuGrid* board = Board(*this);
  if (!board) return;
  board->Play(board::Move::Reveal(square_index_), false);
  GameEvents::RemainingNumberMethod();
  GameEvents::CheckBoardCompletedMethod();
}

void GridSquare::SetSquareColor(engine::Color col) {
  // Shaded once, before the colour is shared out, so the normal, selected and hover colours all
  // start from the same value.
  col = palette::Shade(col, palette::Use::Fill);
  colors.normalColor = col;
  // The frame shows the selection over the cell's own colour; the pointer only shades that colour a little.
  colors.selectedColor = col;
  // Only red, green and blue are darkened, 0.5 becoming 0.47; alpha stays, so hovering does not
  // change the transparency.
  colors.highlightedColor = {col.r * kHoverShade, col.g * kHoverShade, col.b * kHoverShade, col.a};
}

void GridSquare::CellPosAnim() { StartRoutine(CellPosAnimRoutine()); }

engine::Routine GridSquare::CellPosAnimRoutine() {
  if (gridAnim) gridAnim->SetEnabled(true);
  co_await engine::Wait(1.0);
}

void GridSquare::OnSetNumber(int number) { Entry(number, false); }

void GridSquare::OnSetNote(int number) { Entry(number, true); }

void GridSquare::Entry(int number, bool asNote) {
  // Every cell hears the entry; the selected one (or cell 0 when nothing is selected) speaks for it, so one
  // entry makes one click. A power-up that hands the selected cell a digit directly clicks once too.
  const bool speaksForEntry =
      SudokuGrid::selectedGridSquare ? SudokuGrid::selectedGridSquare == this : square_index_ == 0;
  if (locked_) return;
  // The click comes before the checks in EnterNumber, so an entry on a given cell still clicks,
  // while a locked cell stays silent.
  if (speaksForEntry) Sounds().ClickNumberSound();
  EnterNumber(number, true, asNote);
}

void GridSquare::EnterNumber(int number, bool undoable, bool asNote) {
  SudokuGrid* board = Board(*this);
  // Every unselected cell stops here, which keeps one entry to one cell. The board must be tested
  // before its state is read.
  if (locked_ || !selected_ || !board || board->state.given[square_index_]) return;
  if (!note_active && !asNote) {
    const board::Outcome out = board->Play(board::Move::Place(square_index_, number), undoable);
    // The recount follows the move and is raised whatever its outcome.
    GameEvents::RemainingNumberMethod();
    // A mistake raises its event and leaves the colour alone; an applied move without a mistake
    // turns the cell white; any other outcome changes no colour.
    if (out.mistake)
      GameEvents::OnWrongNumberMethod();
    else if (out.applied)
      SetSquareColor(kNormalWhite);
  } else {
    board->Play(board::Move::ToggleNote(square_index_, number), undoable);
  }
  // Reached after a note as well as after a digit, but not when the checks at the top refuse the
  // entry.
  GameEvents::CheckBoardCompletedMethod();
}

// Both selection events end here. The cell named by the index keeps its mark and the others drop
// theirs, so at most one stays selected.
void GridSquare::Deselect(int square_index) {
  if (square_index == square_index_) return;
  selected_ = false;
  ShowSelection();
}

void GridSquare::OnSetSquareSelected(int square_index) { Deselect(square_index); }

void GridSquare::OnSquareSelected(int square_index) { Deselect(square_index); }

void GridSquare::OnNoteActive(bool active) { note_active = active; }

void GridSquare::OnClearNumber() {
  if (locked_) return;
  SudokuGrid* board = Board(*this);
  if (selected_ && board && !board->state.given[square_index_]) {
    board->Play(board::Move::Erase(square_index_), true);
    SetSquareColor(kNormalWhite);
  }
  // Outside the test above, so each unlocked cell that hears the event raises the recount,
  // selected or not.
  GameEvents::RemainingNumberMethod();
}

void GridSquare::OnGameOver() {
  // Each cell clears itself, selected or locked or not, and the move is not undoable.
  if (SudokuGrid* board = Board(*this)) board->Play(board::Move::ClearWrong(square_index_), false);
  SetSquareColor(kNormalWhite);
}

void GridSquare::Setspecificvalue(int number) {
  selected_ = false;
  ShowSelection();
  GameEvents::UpdateSquareNumberMethod(number);
}

void GridSquare::OnTap() {
  if (locked_) return;
  selected_ = true;
  ShowSelection();
  // The first event makes the other cells drop their marks; the second also records this cell as
  // the board's selection, which Entry reads to decide who clicks.
  GameEvents::SetSquareSelectedMethod(square_index_);
  GameEvents::SquareSelectedMethod(this, square_index_);
}

void GridSquare::ShowSelection() {
  if (selection_frame) selection_frame->SetActive(selected_);
}

// Each handler added here needs its counterpart in OnDisabled, or a disabled cell would go on
// hearing the board.
void GridSquare::OnEnabled() {
  GameEvents::OnUpdateSquareNumber.Add(this, &GridSquare::OnSetNumber);
  GameEvents::OnUpdateSquareNote.Add(this, &GridSquare::OnSetNote);
  GameEvents::OnSetSquareSelected.Add(this, &GridSquare::OnSetSquareSelected);
  GameEvents::OnSquareSelected.Add(this, &GridSquare::OnSquareSelected);
  GameEvents::OnNoteActive.Add(this, &GridSquare::OnNoteActive);
  GameEvents::OnClearNumber.Add(this, &GridSquare::OnClearNumber);
  GameEvents::OnGameOver.Add(this, &GridSquare::OnGameOver);
}

void GridSquare::OnDisabled() {
  GameEvents::OnUpdateSquareNumber.Remove(this, &GridSquare::OnSetNumber);
  GameEvents::OnUpdateSquareNote.Remove(this, &GridSquare::OnSetNote);
  GameEvents::OnSetSquareSelected.Remove(this, &GridSquare::OnSetSquareSelected);
  GameEvents::OnSquareSelected.Remove(this, &GridSquare::OnSquareSelected);
  GameEvents::OnNoteActive.Remove(this, &GridSquare::OnNoteActive);
  GameEvents::OnClearNumber.Remove(this, &GridSquare::OnClearNumber);
  GameEvents::OnGameOver.Remove(this, &GridSquare::OnGameOver);
  Selectable::OnDisabled();
}

void GridSquare::OnDestroyed() {
  // The board's selection must never point at a cell that is gone (the board is rebuilt in place).
  if (SudokuGrid::selectedGridSquare == this) SudokuGrid::selectedGridSquare = nullptr;
}

void GridSquare::OnStarted() {
  selected_ = false;
  note_active = false;
  ShowSelection();
  // Passes the cell's own colour back in, so that the selected and hover colours are derived from
  // it before the first entry.
  SetSquareColor(colors.normalColor);
  // Notes belong to a continued or paused game only.
  if (!ContinuingPreviousGame() && !Config::LevelPause(Config::path))
    SetNoteNumberValue(0);
  else
    SetClearEmptyNotes();
}

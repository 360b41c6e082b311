// One cell of the board.
#include "board/GridSquare.h"

#include "board/GameEvents.h"
#include "board/SudokuGrid.h"
#include "common/Palette.h"
#include "common/PlayState.h"
#include "common/SoundEffects.h"
#include "levels/Config.h"

namespace {

constexpr engine::Color kNormalWhite{1, 1, 1, 1};
constexpr const char* kEmptySlot = " ";
constexpr float kHoverShade = 0.94f;

}  // namespace

// Gives nine texts in slot order, with " " for an unset note, so index 4 holds "5" or " ".
std::vector<std::string> GridSquare::GetSquareNotes() const {
  std::vector<std::string> notes;
  notes.reserve(number_notes.size());
  for (const engine::Label* slot : number_notes) notes.push_back(slot->text);
  return notes;
}

// Each change of number_ in this file is followed by a call to this, since the label and the
// notes' visibility are both derived from the number.
void GridSquare::DisplayText() {
  number_text->text = number_ <= 0 ? kEmptySlot : std::to_string(number_);
  ShowNotes();
}

void GridSquare::ShowNotes() {
  for (engine::Label* slot : number_notes)
    if (slot) slot->SetEnabled(number_ <= 0);
}

void GridSquare::SetNumber(int number) {
  number_ = number;
  DisplayText();
  GameEvents::RemainingNumberMethod();
}

// Compares with the number already stored, so the number must be set first: 5 against a solution
// of 7 is wrong, while an empty cell (0) is not.
void GridSquare::SetCorrectNumber(int number) {
  correct_number_ = number;
  has_wrong_value_ = number_ != 0 && number_ != number;
}

void GridSquare::SetCorrectNumber() {
  number_ = correct_number_;
  SetNoteNumberValue(0);
  DisplayText();
}

// Forcing the update lets notes load while notes mode is off, and a digit listed twice stays set
// instead of toggling off again.
void GridSquare::SetGridNotes(const std::vector<int>& notes) {
  for (int digit : notes) SetNoteSingleNumberValue(digit, true);
}

// Writes the same text to all nine slots; 0 blanks them, which is how the callers here wipe a
// cell's notes.
void GridSquare::SetNoteNumberValue(int value) {
  for (engine::Label* slot : number_notes) slot->text = value > 0 ? std::to_string(value) : kEmptySlot;
}

void GridSquare::SetNoteSingleNumberValue(int value, bool force_update) {
  ShowNotes();
  if (!note_active && !force_update) return;
  // Digits outside 1-9 have no slot; the buttons and the level reader never produce them.
  if (value < 1 || value > 9) return;
  engine::Label* slot = number_notes[value - 1];
  // With value 4, slot 3 goes from " " to "4" and a second unforced call turns it back to " "; a
  // forced call leaves "4" either way.
  slot->text = slot->text == kEmptySlot || force_update ? std::to_string(value) : kEmptySlot;
}

// The toggle treats only " " as empty, so a slot left at "0" would need two taps before its note
// appeared.
void GridSquare::SetClearEmptyNotes() {
  for (engine::Label* slot : number_notes)
    if (slot->text == "0") slot->text = kEmptySlot;
}

// The number is stored before the events go out, so listeners that read the cell see the new
// digit, and the completion check comes last, after the neighbours' notes are updated.
void GridSquare::RevealNumber(int number) {
  SetNoteNumberValue(0);
  number_ = number;
  DisplayText();
  GameEvents::RemainingNumberMethod();
  has_wrong_value_ = false;
  if (number_ == correct_number_ && SudokuGrid::Instance)
    SudokuGrid::Instance->RemoveNotesAround(square_index_, number_);
  GameEvents::CheckBoardCompletedMethod();
}

void GridSquare::SetSquareColor(engine::Color col) {
  col = palette::Shade(col, palette::Use::Fill);
  colors.normalColor = col;
  // The frame shows the selection over the cell's own colour; the pointer only shades that colour a little.
  colors.selectedColor = col;
  // A channel of 1.0 becomes 0.94 under the pointer; alpha is kept.
  colors.highlightedColor = {col.r * kHoverShade, col.g * kHoverShade, col.b * kHoverShade, col.a};
}

void GridSquare::CellPosAnim() { StartRoutine(CellPosAnimRoutine()); }

engine::Routine GridSquare::CellPosAnimRoutine() {
  if (gridAnim) gridAnim->SetEnabled(true);
  co_await engine::Wait(1.0);
}

// Handles a digit from the number buttons: the selected cell, unless given or locked, takes it as
// its number or, in notes mode, toggles it as a note.
void GridSquare::OnSetNumber(int number) {
  // Every cell hears the entry; the selected one (or cell 0 when nothing is selected) speaks for it, so one
  // entry makes one click. A power-up that hands the selected cell a digit directly clicks once too.
  const bool speaksForEntry =
      SudokuGrid::selectedGridSquare ? SudokuGrid::selectedGridSquare == this : square_index_ == 0;
  if (locked_) return;
  if (speaksForEntry) Sounds().ClickNumberSound();

  // Past this point only a selected cell that is not a given goes on, so the other cells raise no
  // further events for the entry.
  if (!selected_ || has_default_value_) return;
  if (!note_active) {
    SetNoteNumberValue(0);
    number_ = number;
    DisplayText();
    GameEvents::RemainingNumberMethod();
    if (number_ == correct_number_) {
      has_wrong_value_ = false;
      SetSquareColor(kNormalWhite);
      if (SudokuGrid::Instance) SudokuGrid::Instance->RemoveNotesAround(square_index_, number_);
    } else {
      // A wrong digit stays on show, for example 5 where the solution is 7; the flag is set before
      // the event so that listeners can already read it.
      has_wrong_value_ = true;
      GameEvents::OnWrongNumberMethod();
    }
  } else if (!has_wrong_value_) {
    // A cell holding a wrong digit takes no notes until the digit is erased or replaced.
    SetNoteSingleNumberValue(number, false);
  }
  GameEvents::CheckBoardCompletedMethod();
}

// The cell named by the index keeps its selection and the others drop theirs, which leaves one
// cell selected after a tap.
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
  if (selected_ && !has_default_value_) {
    number_ = 0;
    has_wrong_value_ = false;
    SetSquareColor(kNormalWhite);
    SetNoteNumberValue(0);
    DisplayText();
  }
  GameEvents::RemainingNumberMethod();
}

// Takes wrong digits off the board and keeps right ones: with a solution of 7, a 5 becomes empty
// and a 7 stays.
void GridSquare::OnGameOver() {
  if (number_ != 0 && number_ != correct_number_) {
    has_wrong_value_ = false;
    number_ = 0;
    DisplayText();
  }
  SetSquareColor(kNormalWhite);
}

// Dropping the selection before the raise makes this cell's own OnSetNumber stop at its selection
// test.
void GridSquare::Setspecificvalue(int number) {
  selected_ = false;
  ShowSelection();
  GameEvents::UpdateSquareNumberMethod(number);
}

void GridSquare::OnTap() {
  if (locked_) return;
  // Set before the events because their handlers only ever deselect; the second event also records
  // this cell as the board's selected one.
  selected_ = true;
  ShowSelection();
  GameEvents::SetSquareSelectedMethod(square_index_);
  GameEvents::SquareSelectedMethod(this, square_index_);
}

void GridSquare::ShowSelection() {
  if (selection_frame) selection_frame->SetActive(selected_);
}

// Each Add here needs its matching Remove in OnDisabled, or a cell enabled again would hear the
// same event twice.
void GridSquare::OnEnabled() {
  GameEvents::OnUpdateSquareNumber.Add(this, &GridSquare::OnSetNumber);
  GameEvents::OnSetSquareSelected.Add(this, &GridSquare::OnSetSquareSelected);
  GameEvents::OnSquareSelected.Add(this, &GridSquare::OnSquareSelected);
  GameEvents::OnNoteActive.Add(this, &GridSquare::OnNoteActive);
  GameEvents::OnClearNumber.Add(this, &GridSquare::OnClearNumber);
  GameEvents::OnGameOver.Add(this, &GridSquare::OnGameOver);
}

void GridSquare::OnDisabled() {
  GameEvents::OnUpdateSquareNumber.Remove(this, &GridSquare::OnSetNumber);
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
  // Passing the cell's own colour through the setter derives the selected and hover colours from
  // it.
  SetSquareColor(colors.normalColor);
  const bool continuing = ContinuingPreviousGame();
  const bool paused = Config::LevelPause(Config::path);
  // A fresh game blanks the notes, a continued one only turns "0" slots into empty ones, and a
  // paused level keeps its notes untouched.
  if (!continuing && !paused) {
    SetNoteNumberValue(0);
  } else if (!paused) {
    SetClearEmptyNotes();
  }
}

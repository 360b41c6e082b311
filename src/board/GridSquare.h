// One cell of the board: draws its cell of the board's state (the number or the nine pencil notes, with the
// solution, given and wrong flags as drawn last) and its selection. Every cell hears every board event and
// decides for itself whether it is concerned; what it changes, it changes through the board's moves.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "board/BoardState.h"
#include "board/RevealFlash.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/Ui.h"

class GridSquare : public engine::Copyable<GridSquare, engine::Selectable> {
 public:
  engine::Ref<engine::Label> number_text;
  // Slot k shows the note k + 1, or " " when empty.
  std::array<engine::Ref<engine::Label>, 9> number_notes{};
  bool note_active = false;
  int number_ = 0;
  int correct_number_ = 0;
  int selected_number_ = 0;
  engine::Ref<engine::Animator> gridAnim;
  bool selected_ = false;
  // The fields below are what the cell drew of the board's state last; the board never reads them back.
  int square_index_ = -1;
  bool has_default_value_ = false;
  bool has_wrong_value_ = false;
  // Shown while this is the selected cell: the control's own selected tint lasts only until another control
  // (a number button, say) is tapped, and the player must still see which cell a digit will go to.
  engine::Ref<engine::Node> selection_frame;
  // Played when a power-up fills the cell by itself, so the player sees which cells changed.
  engine::Ref<RevealFlash> reveal_flash;

  int GetSquareNumber() const { return number_; }
  bool IsCorrectNumberSet() const { return number_ == correct_number_; }
  bool HasWrongValue() const { return has_wrong_value_; }
  bool GetHasDefaultValue() const { return has_default_value_; }
  bool IsSelected() const { return selected_; }
  // The mistake flash is showing on the cell: the selection's repaint leaves its colour to the flash.
  bool Flashing() const { return flashes_ > 0; }
  // Flashes may overlap (the check pressed twice within a second): the last to end gives the colour back.
  void BeginFlash() { ++flashes_; }
  void EndFlash() { flashes_ = flashes_ > 0 ? flashes_ - 1 : 0; }
  // A solved board takes no more entries, erasing or taps (its win animation is playing).
  bool IsLocked() const { return locked_; }
  void Lock() { locked_ = true; }
  std::vector<std::string> GetSquareNotes() const;

  // Shows the cell's digit, notes and flags as the state holds them.
  void Draw(const board::BoardState& state);

  void SetSquareIndex(int index) { square_index_ = index; }
  // Loading, into the board's state: the given flag; the number (then the number buttons recount); the
  // solution digit; notes added.
  void SetHasDefaultValue(bool has_default);
  void SetNumber(int number);
  void SetCorrectNumber(int number);
  void SetGridNotes(const std::vector<int>& notes);

  // A power-up fills the cell: no sound, no mistake, whatever the selection, notes mode or given flag.
  void RevealNumber(int number);
  // Fills in the solution without any event.
  void SetCorrectNumber();
  // The entry of a digit into the selected cell, as a note in the notes mode or when `asNote`; `undoable` is false
  // for a power-up's digit (its unit is spent).
  void EnterNumber(int number, bool undoable, bool asNote = false);
  void SetSquareColor(engine::Color col);
  void CellPosAnim();

  // Hub handlers.
  void OnSetNumber(int number);
  void OnSetNote(int number);
  void OnSetSquareSelected(int square_index);
  void OnSquareSelected(int square_index);
  void OnNoteActive(bool active);
  void OnClearNumber();
  void OnGameOver();

  void Setspecificvalue(int number);
  void SetSelectednumber(int number) { selected_number_ = number; }
  void SetNoteNumberValue(int value);
  void SetNoteSingleNumberValue(int value, bool force_update);
  void SetClearEmptyNotes();
  void DisplayText();
  // The right button selects the cell as the left one does, ready for a note from the right button on a number.
  bool TakesRightTap() const override { return true; }

 protected:
  void OnEnabled() override;
  void OnStarted() override;
  void OnDisabled() override;
  void OnDestroyed() override;
  void OnTap() override;
  void OnRightTap() override { OnTap(); }

 private:
  bool locked_ = false;
  int flashes_ = 0;
  void ShowSelection();
  // A digit or a note from the number buttons; the selected cell clicks for every cell.
  void Entry(int number, bool asNote);
  // Notes are kept under a digit but only drawn on an empty cell.
  void ShowNotes();
  void Deselect(int square_index);
  engine::Routine CellPosAnimRoutine();
};

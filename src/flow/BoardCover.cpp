// The board's cover while play is held.
#include "flow/BoardCover.h"

#include "board/GridSquare.h"
#include "board/SudokuGrid.h"
#include "flow/GameSettings.h"

namespace {
constexpr engine::Color kPlain{1, 1, 1, 1};
}  // namespace

void BoardCover::OnEnabled() {
  GameSettings::OnPausedChanged->Add(this, &BoardCover::OnPausedChanged);
  // The subscription only hears later changes, so a pause already in force when this is enabled is
  // covered here.
  if (GameSettings::Instance && GameSettings::Instance->GetPaused()) Cover();
}

void BoardCover::OnDisabled() {
  GameSettings::OnPausedChanged->Remove(this, &BoardCover::OnPausedChanged);
  // Once unsubscribed it would miss the resume, and the digits would stay hidden.
  Uncover();
}

void BoardCover::OnPausedChanged(bool paused) {
  if (paused)
    Cover();
  else
    Uncover();
}

void BoardCover::HideNode(engine::Node& node) {
  // A node already off is not recorded, so Uncover won't switch on a note that was off before the
  // pause.
  if (!node.ActiveSelf()) return;
  node.SetActive(false);
  hidden_.emplace_back(&node);
}

void BoardCover::Cover() {
  // A second pass would save the plain tint as the original colours. Without a board covering_
  // stays false, so a later call can still cover.
  if (covering_ || !board) return;
  covering_ = true;
  for (GridSquare* cell : board->grid_squares_) {
    if (!cell) continue;
    const engine::ColorBlock before = cell->colors;
    cell->SetSquareColor(kPlain);
    // The plain colour is read back from the cell because Uncover compares it with the cell's
    // colour then.
    tints_.push_back({cell, before, cell->colors.normalColor});
    if (cell->number_text) HideNode(cell->number_text->node());
    for (engine::Label* note : cell->number_notes)
      if (note) HideNode(note->node());
  }
}

void BoardCover::Uncover() {
  if (!covering_) return;
  covering_ = false;
  for (engine::Node* node : hidden_)
    if (node) node->SetActive(true);
  // Left in place, these nodes would be switched on again by the next Uncover, even ones turned
  // off in between.
  hidden_.clear();
  // A cell whose colour changed while covered (a flash that ran out) keeps its new colour.
  for (const Tint& tint : tints_)
    if (tint.cell && tint.cell->colors.normalColor == tint.plain) tint.cell->colors = tint.before;
  tints_.clear();
}

// The pause screen's cover over the board.
#include "flow/PauseCover.h"

#include "board/GridSquare.h"
#include "board/SudokuGrid.h"

namespace {
constexpr engine::Color kPlain{1, 1, 1, 1};
}  // namespace

void PauseCover::HideNode(engine::Node& node) {
  if (!node.ActiveSelf()) return;
  node.SetActive(false);
  hidden_.emplace_back(&node);
}

void PauseCover::OnEnabled() {
  if (!board) return;
  for (GridSquare* cell : board->grid_squares_) {
    if (!cell) continue;
    const engine::ColorBlock before = cell->colors;
    cell->SetSquareColor(kPlain);
    tints_.push_back({cell, before, cell->colors.normalColor});
    if (cell->number_text) HideNode(cell->number_text->node());
    for (engine::Label* note : cell->number_notes)
      if (note) HideNode(note->node());
  }
}

void PauseCover::OnDisabled() {
  for (engine::Node* node : hidden_)
    if (node) node->SetActive(true);
  hidden_.clear();
  // A cell whose colour changed while paused (a flash that ran out) keeps its new colour.
  for (const Tint& tint : tints_)
    if (tint.cell && tint.cell->colors.normalColor == tint.plain) tint.cell->colors = tint.before;
  tints_.clear();
}

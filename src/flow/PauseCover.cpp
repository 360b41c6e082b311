// The pause screen's cover over the board.
#include "flow/PauseCover.h"

#include "board/GridSquare.h"
#include "board/SudokuGrid.h"

void PauseCover::HideNode(engine::Node& node) {
  if (!node.ActiveSelf()) return;
  node.SetActive(false);
  hidden_.emplace_back(&node);
}

void PauseCover::OnEnabled() {
  if (!board) return;
  for (GridSquare* cell : board->grid_squares_) {
    if (!cell) continue;
    if (cell->number_text) HideNode(cell->number_text->node());
    for (engine::Label* note : cell->number_notes)
      if (note) HideNode(note->node());
  }
}

void PauseCover::OnDisabled() {
  for (engine::Node* node : hidden_)
    if (node) node->SetActive(true);
  hidden_.clear();
}

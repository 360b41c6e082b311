// The explanation's panel and its marks on the board.
#include "board/ExplainPanel.h"

#include <string>

#include "board/ExplainText.h"
#include "board/GridSquare.h"
#include "board/LineIndicator.h"
#include "board/SudokuGrid.h"
#include "engine/Localization.h"
#include "engine/Runtime.h"

// Fills the panel, then marks the board if a step was found; with none found, the words still show
// and the board keeps its colours. Calling it again while showing replaces the words and reuses
// the strikes.
void ExplainPanel::Show(const solver::Explanation& explanation, int target) {
  const engine::LocalizationManager* strings = engine::LocalizationManager::Find();
  const board::ExplainWords words = board::DescribeExplanation(explanation, target, [strings](std::string_view key) {
    // A key without a translation is shown as the key itself.
    return strings && strings->HasText(key) ? strings->GetText(key) : std::string(key);
  });
  if (technique) technique->text = words.technique.empty() ? " " : words.technique;
  if (text) text->text = words.text;
  if (panel) panel->SetActive(true);

  std::size_t used = 0;
  if (grid && explanation.found) {
    const solver::Step& step = explanation.step;
    std::vector<int> house;
    for (int unit : step.houses)
      for (int cell : solver::kGeometry.units[unit]) house.push_back(cell);
    // On their own: the selection's row, column and block would blur the house.
    grid->SetSquaresColor(LineIndicator::GetAllSquaresIndexs(), engine::kWhite);
    // Painted before the proving cells, so one that lies in the house ends up in the proof tint.
    grid->SetSquaresColor(house, kHouseColor);
    grid->SetSquaresColor(step.proving, kProofColor);
    for (const auto& [cell, digits] : step.removed)
      for (int d = 1; d <= 9 && used < strikes.size(); ++d) {
        if (!(digits & solver::Bit(d)) || cell >= static_cast<int>(grid->grid_squares_.size())) continue;
        const Strike& strike = strikes[used++];
        const engine::Vec2 at = grid->grid_squares_[cell]->node().layout.position;
        // Notes sit three to a row around the cell's centre. Digit 6 gives column 1 and row 0, one
        // noteStep along x at the centre's height; digit 1 gives -1 and 1.
        strike.node->layout.position =
            engine::Vec2{at.x + ((d - 1) % 3 - 1) * noteStep, at.y + (1 - (d - 1) / 3) * noteStep};
        if (strike.digit) strike.digit->text = std::to_string(d);
        strike.node->SetActive(true);
      }
  }
  // Hides the marks an earlier, longer step may have left on.
  for (std::size_t i = used; i < strikes.size(); ++i)
    if (strikes[i].node) strikes[i].node->SetActive(false);
  showing_ = true;
  // Only a tap delivered after this count is taken closes the panel, through OnFrame.
  tapsAtShow_ = engine::Runtime::Current().TapsDelivered();
}

// Returns early when nothing shows, so callers needn't check first and the board isn't repainted
// for nothing.
void ExplainPanel::Hide() {
  if (!showing_) return;
  showing_ = false;
  if (panel) panel->SetActive(false);
  for (const Strike& strike : strikes)
    if (strike.node) strike.node->SetActive(false);
  if (grid) {
    // The white clears the tints from the whole board before the selection's own colours go back
    // on.
    grid->SetSquaresColor(LineIndicator::GetAllSquaresIndexs(), engine::kWhite);
    grid->RepaintSelection();
  }
}

void ExplainPanel::OnFrame(float) {
  if (showing_ && engine::Runtime::Current().TapsDelivered() != tapsAtShow_) Hide();
}

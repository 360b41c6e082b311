// The explanation on screen: a panel with the technique's name and its sentence, the house and the proving cells
// tinted on the board, and the candidates the step removes struck through. It shows until the next tap.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Ui.h"
#include "solver/Explainer.h"

class SudokuGrid;

class ExplainPanel : public engine::Copyable<ExplainPanel> {
 public:
  // The cells of the step's house, and its proving cells, in tints of their own.
  static constexpr engine::Color kHouseColor = engine::Color::Rgba8(206, 238, 214);
  static constexpr engine::Color kProofColor = engine::Color::Rgba8(132, 210, 156);
  // One struck candidate: its digit over a note's place and the line through it.
  struct Strike {
    engine::Ref<engine::Node> node;
    engine::Ref<engine::Label> digit;
  };

  engine::Ref<engine::Node> panel;
  engine::Ref<engine::Label> technique;
  engine::Ref<engine::Label> text;
  engine::Ref<SudokuGrid> grid;
  // As many as a step may strike; a step that removes more strikes the first ones.
  std::vector<Strike> strikes;
  // The distance between two notes of a cell.
  float noteStep = 34;

  // `target`: the cell a hint has just filled (its digit may be named), or -1 for the next step anywhere.
  void Show(const solver::Explanation& explanation, int target);
  void Hide();
  bool Showing() const { return showing_; }

 protected:
  void OnFrame(float) override;

 private:
  bool showing_ = false;
  std::uint64_t tapsAtShow_ = 0;
};

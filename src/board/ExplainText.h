// The words of an explanation: the technique's name and one sentence in the player's language, built from the
// string tables' templates with the cell, house and digits filled in.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "solver/Explainer.h"

namespace board {

// The table's text for a key.
using TextLookup = std::function<std::string(std::string_view key)>;

struct ExplainWords {
  std::string technique;
  std::string text;
};

// `target`: the cell a hint has just filled, whose digit the sentence may name; -1 for the next step anywhere.
// No other cell's digit is ever named: a step that places elsewhere is told without its digit.
ExplainWords DescribeExplanation(const solver::Explanation& explanation, int target, const TextLookup& lookup);

// The table key of a technique's name.
const char* TechniqueKey(solver::Technique technique);

// Every table key an explanation may ask for: which ones a board asks depends on its steps.
std::vector<std::string> ExplainTextKeys();

}  // namespace board

// Explanations in words.
#include "board/ExplainText.h"

#include <vector>

namespace board {
namespace {

// Replaces "{0}", "{1}", … with the arguments, wherever the language put them.
std::string Fill(std::string text, const std::vector<std::string>& args) {
  // Arguments go in one after another, so an argument whose text held a later mark would have that
  // mark filled as well.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string mark = "{" + std::to_string(i) + "}";
    // A template may repeat a mark. The search resumes behind the inserted text, so an argument
    // that contains its own mark cannot loop for ever: with "12" put in at position 5, the next
    // search starts at 7.
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + args[i].size()))
      text.replace(at, mark.size(), args[i]);
  }
  return text;
}

// Cells count row by row from 0, while the text counts from 1: cell 23 gives 23 / 9 + 1 = row 3 as
// {0} and 23 % 9 + 1 = column 6 as {1}.
std::string Cell(int cell, const TextLookup& lookup) {
  return Fill(lookup("Text_explain_cell"), {std::to_string(cell / 9 + 1), std::to_string(cell % 9 + 1)});
}

std::string House(int unit, const TextLookup& lookup) {
  // Units 0-8 are rows, 9-17 columns and 18 upwards blocks. Each group starts at a multiple of 9,
  // so the remainder numbers all three alike: unit 13 is column 5, unit 20 is block 3.
  const char* key = unit < 9 ? "Text_explain_row" : unit < 18 ? "Text_explain_column" : "Text_explain_block";
  return Fill(lookup(key), {std::to_string(unit % 9 + 1)});
}

// Lists the digits of the mask in ascending order, such as "2, 5"; an empty mask gives an empty
// string.
std::string Digits(solver::Mask digits) {
  std::string out;
  for (int d = 1; d <= 9; ++d)
    if (digits & solver::Bit(d)) out += (out.empty() ? "" : ", ") + std::to_string(d);
  return out;
}

// The cells that lose candidates: the first few, then an ellipsis.
std::string Cells(const solver::Step& step, const TextLookup& lookup) {
  constexpr std::size_t kNamed = 4;
  std::string out;
  for (std::size_t i = 0; i < step.removed.size() && i < kNamed; ++i)
    out += (i ? ", " : "") + Cell(step.removed[i].first, lookup);
  // Exactly four removals are named in full; a fifth adds the ellipsis instead of its name.
  if (step.removed.size() > kNamed) out += ", \u2026";
  return out;
}

// Unites the digits over all the cells: 2 lost by one cell and 2 and 5 by another give "2, 5", so
// the sentence does not tell which cell loses which digit.
solver::Mask RemovedDigits(const solver::Step& step) {
  solver::Mask all = 0;
  for (const auto& [cell, digits] : step.removed) all |= digits;
  return all;
}

// The sentence of one step; `digitShown` when the placed digit may be named.
std::string StepSentence(const solver::Step& step, bool digitShown, const TextLookup& lookup) {
  using solver::Technique;
  // A cell index of 0 or more means that the step places a digit; a negative one means that it
  // only removes candidates.
  if (step.cell >= 0) {
    const std::string cell = Cell(step.cell, lookup);
    const std::string digit = std::to_string(step.digit);
    if (step.technique == Technique::NakedSingle)
      return digitShown ? Fill(lookup("Text_explain_nakedsingle"), {digit, cell})
                        : Fill(lookup("Text_explain_nakedsingle_why"), {cell});
    // Placing steps other than the naked single share the hidden single's sentence, which names
    // the first house; without a house its place in the sentence stays empty.
    const std::string house = step.houses.empty() ? std::string() : House(step.houses[0], lookup);
    // The two templates number their arguments differently: {0} is the digit in the first and the
    // house in the second. Both the tables and these lists must keep to that.
    return digitShown ? Fill(lookup("Text_explain_hiddensingle"), {digit, cell, house})
                      : Fill(lookup("Text_explain_hiddensingle_why"), {house, cell});
  }
  const std::string digits = Digits(RemovedDigits(step));
  const std::string cells = Cells(step, lookup);
  if (step.houses.empty()) return Fill(lookup("Text_explain_removes"), {digits, cells});
  return Fill(lookup("Text_explain_removes_house"), {digits, cells, House(step.houses[0], lookup)});
}

}  // namespace

// Both hidden singles share one name. The switch has no default, and a value outside the
// enumeration falls through to the naked single's key, so the result is never null.
const char* TechniqueKey(solver::Technique technique) {
  using solver::Technique;
  switch (technique) {
    case Technique::HiddenSingleBlock:
    case Technique::HiddenSingleLine: return "Text_technique_hiddensingle";
    case Technique::NakedSingle: return "Text_technique_nakedsingle";
    case Technique::Pointing: return "Text_technique_pointing";
    case Technique::Claiming: return "Text_technique_claiming";
    case Technique::NakedPair: return "Text_technique_nakedpair";
    case Technique::HiddenPair: return "Text_technique_hiddenpair";
    case Technique::NakedTriple: return "Text_technique_nakedtriple";
    case Technique::HiddenTriple: return "Text_technique_hiddentriple";
    case Technique::XWing: return "Text_technique_xwing";
    case Technique::XYWing: return "Text_technique_xywing";
    case Technique::XYZWing: return "Text_technique_xyzwing";
    case Technique::Swordfish: return "Text_technique_swordfish";
    case Technique::NakedQuad: return "Text_technique_nakedquad";
    case Technique::HiddenQuad: return "Text_technique_hiddenquad";
    case Technique::SimpleColouring: return "Text_technique_colouring";
    case Technique::XChain: return "Text_technique_xchain";
    case Technique::ForcingChain: return "Text_technique_forcingchain";
  }
  return "Text_technique_nakedsingle";
}

std::vector<std::string> ExplainTextKeys() {
  std::vector<std::string> keys = {"Text_explain_wrong",        "Text_explain_none",
                                   "Text_explain_cell",         "Text_explain_row",
                                   "Text_explain_column",       "Text_explain_block",
                                   "Text_explain_hiddensingle", "Text_explain_hiddensingle_why",
                                   "Text_explain_nakedsingle",  "Text_explain_nakedsingle_why",
                                   "Text_explain_removes",      "Text_explain_removes_house",
                                   "Text_explain_towards",      "Text_explain_then"};
  // Walks the techniques by number, which needs them to run from 0 without gaps. The hidden
  // single's key comes twice, so a caller must not expect unique keys.
  for (int t = 0; t < solver::kTechniqueCount; ++t) keys.push_back(TechniqueKey(static_cast<solver::Technique>(t)));
  return keys;
}

ExplainWords DescribeExplanation(const solver::Explanation& e, int target, const TextLookup& lookup) {
  ExplainWords words;
  // The text grows in reading order: the remark on a wrong digit, the aim, the step, and last the
  // digit that follows for the target.
  std::string text = e.wrongDigit ? lookup("Text_explain_wrong") : std::string();
  auto add = [&text](const std::string& sentence) { text += (text.empty() ? "" : " ") + sentence; };
  // With no step found the technique's name stays empty, and e.step is not read.
  if (!e.found) {
    add(lookup("Text_explain_none"));
    words.text = text;
    return words;
  }
  words.technique = lookup(TechniqueKey(e.step.technique));
  // With target 40, a step that places in cell 12 is told without its digit; a step that places in
  // 40, or places nothing, is not held back.
  const bool placesElsewhere = e.step.cell >= 0 && e.step.cell != target;
  if (target >= 0 && !e.placesTarget) add(Fill(lookup("Text_explain_towards"), {Cell(target, lookup)}));
  add(StepSentence(e.step, target >= 0 && !placesElsewhere, lookup));
  // A step that only removes candidates can still settle the target; its sentence names no
  // placement, so the target's digit is added from e.targetDigit.
  if (target >= 0 && e.placesTarget && e.step.cell < 0)
    add(Fill(lookup("Text_explain_then"), {std::to_string(e.targetDigit), Cell(target, lookup)}));
  words.text = text;
  return words;
}

}  // namespace board

// libFuzzer target over every level-file reader: any text must read without a crash or a write out of bounds,
// and what the writer makes of a reading must read back the same.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "levels/LevelText.h"

namespace {

// Arbitrary bytes go through the level readers, the result through the writer, and that text
// through the readers again. Require aborts on a broken rule, which libFuzzer reports together
// with the input that caused it.
void Require(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The fuzzer's bytes carry no terminating zero, so the view takes its length from size.
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  for (std::string_view key :
       {"#levelNum", "#levelLock", "#levelPause", "#complete", "#errors", "#time", "#eGameMode"}) {
    auto value = levels::LastValue(text, key);
    if (!value) continue;
    Require(value->find(':') == std::string_view::npos);
    levels::ParseInt(*value);
    if (auto seconds = levels::ParseTime(*value)) {
      // The result is dropped: formatted text must parse without a crash, but no equal value is
      // demanded.
      levels::ParseTime(levels::FormatTime(*seconds, ','));
      Require(levels::ClockText(*seconds).size() <= 12);
    }
  }

  const SudokuBoardData board = levels::ParseGrid(text);
  const auto notes = levels::ParseNotes(text);
  levels::NoteLines lines;
  for (const auto& [cell, digits] : notes) {
    Require(cell >= 0 && cell < kCellCount);
    // The writer takes nine slots per cell, with a space for each absent digit: notes 1 and 5 fill
    // slots 0 and 4.
    std::vector<std::string> slots(9, " ");
    for (int d : digits) {
      // Must come before the next line, where a digit outside 1 to 9 would index past the slots.
      Require(d >= 1 && d <= 9);
      slots[d - 1] = std::to_string(d);
    }
    lines.emplace_back("#square_notes:" + std::to_string(cell), slots);
  }

  levels::LevelState state;
  state.time = "0";
  state.level = "EASY";
  const std::string written = levels::BuildLevelText(state, board, &lines);
  const SudokuBoardData reread = levels::ParseGrid(written);
  Require(reread.unsolved_data == board.unsolved_data && reread.solved_data == board.solved_data);
  for (const auto& [cell, digits] : levels::ParseNotes(written)) {
    Require(!digits.empty());
    // Strictly rising digits also rule out duplicates.
    for (std::size_t i = 1; i < digits.size(); ++i) Require(digits[i - 1] < digits[i]);
    // Checks that no note was invented; at() throws for a cell the first reading didn't have,
    // which ends the run too.
    for (int d : digits) Require(std::find(notes.at(cell).begin(), notes.at(cell).end(), d) != notes.at(cell).end());
  }
  return 0;
}

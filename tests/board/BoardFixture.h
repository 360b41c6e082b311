// A game scene opened on a level file the test writes, with helpers that tap cells and buttons by path.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "Harness.h"
#include "board/GameEvents.h"
#include "board/GridSquare.h"
#include "board/NumberButton.h"
#include "board/SudokuGrid.h"
#include "common/Types.h"
#include "engine/Storage.h"
#include "flow/GameSettings.h"
#include "levels/Config.h"

namespace board_test {

using game_test::Board;
using game_test::CellPath;
using game_test::kSolution;
using game_test::LevelFile;
using game_test::NumberPath;
using game_test::Puzzle;
using game_test::Without;

// Counts the raises of one argument-less hub event while it lives.
class EventCounter {
 public:
  explicit EventCounter(engine::Signal<>& list) : list_(list) { list_.Add(this, &EventCounter::Hit); }
  ~EventCounter() { list_.Remove(this, &EventCounter::Hit); }
  EventCounter(const EventCounter&) = delete;
  EventCounter& operator=(const EventCounter&) = delete;
  int count = 0;

 private:
  void Hit() { ++count; }
  engine::Signal<>& list_;
};

inline const std::vector<std::string> kNoNotes(9, " ");

// Notes as GetSquareNotes gives them: the slot of each digit shows it, the others " ".
inline std::vector<std::string> NotesOf(std::initializer_list<int> digits) {
  std::vector<std::string> slots = kNoNotes;
  for (int d : digits) slots[d - 1] = std::to_string(d);
  return slots;
}

inline constexpr engine::Color kWhite{1, 1, 1, 1};
inline constexpr engine::Color kHighlight = SudokuGrid::kHighlightColor;

class BoardTest : public game_test::GameTest {
 protected:
  using GameTest::Open;
  void Open() { Open(LevelFile()); }

  NumberButton& Button(int digit) { return h.Component<NumberButton>(NumberPath(digit)); }
  std::string Mistakes() { return h.Text("Info/Mistakes"); }
  void Select(int cell) { h.Tap(CellPath(cell)); }
  void Press(int digit) { h.Tap(NumberPath(digit)); }
};

}  // namespace board_test

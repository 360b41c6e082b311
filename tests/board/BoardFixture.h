// A game scene opened on a level file the test writes, with helpers that tap cells and buttons by path.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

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

using Board = std::array<int, 81>;

// A solved board; each test blanks or changes cells of it.
inline constexpr Board kSolution = {
    6, 3, 5, 2, 8, 7, 1, 4, 9,  //
    2, 4, 1, 9, 3, 6, 7, 8, 5,  //
    9, 8, 7, 5, 1, 4, 2, 6, 3,  //
    3, 9, 6, 1, 7, 8, 4, 5, 2,  //
    5, 1, 4, 3, 6, 2, 9, 7, 8,  //
    7, 2, 8, 4, 5, 9, 3, 1, 6,  //
    8, 7, 2, 6, 4, 3, 5, 9, 1,  //
    1, 6, 3, 7, 9, 5, 8, 2, 4,  //
    4, 5, 9, 8, 2, 1, 6, 3, 7,  //
};

// The solution with `blanks` emptied.
inline Board Without(std::initializer_list<int> blanks) {
  Board b = kSolution;
  for (int i : blanks) b[i] = 0;
  return b;
}

// The usual board: row 4 (cells 36-44) empty, and cells 0, 1, 2, 7 and 80; every digit has a cell left.
inline Board Puzzle() { return Without({0, 1, 2, 7, 36, 37, 38, 39, 40, 41, 42, 43, 44, 80}); }

struct LevelFile {
  int levelNum = 1;
  int pause = 0;
  int complete = 0;
  int errors = 0;
  std::string mode = "EASY";
  Board unsolved = Puzzle();
  std::vector<std::string> notes;  // lines after "#square_notes:"

  LevelFile& Unsolved(const Board& b) {
    unsolved = b;
    return *this;
  }
  LevelFile& Paused(int p) {
    pause = p;
    return *this;
  }
  LevelFile& Complete(int c) {
    complete = c;
    return *this;
  }
  LevelFile& Errors(int e) {
    errors = e;
    return *this;
  }

  std::string Text() const {
    auto list = [](const Board& b) {
      std::string s;
      for (int v : b) s += std::to_string(v) + ",";
      return s;
    };
    std::string t = "#levelNum:" + std::to_string(levelNum) + "\n#levelLock:1\n#levelPause:" + std::to_string(pause) +
                    "\n#complete:" + std::to_string(complete) + "\n#time:12.5\n#eGameMode:" + mode +
                    "\n#eGameType:NUMBER\n#errors:" + std::to_string(errors) + "\n#unsolved:" + list(unsolved) +
                    "\n#solved:" + list(kSolution) + "\n";
    for (const std::string& n : notes) t += "#square_notes:" + n + "\n";
    return t;
  }
};

// Counts the raises of one argument-less hub event while it lives.
class EventCounter {
 public:
  explicit EventCounter(EventList<>& list) : list_(list) { list_.Add(this, &EventCounter::Hit); }
  ~EventCounter() { list_.Remove(this, &EventCounter::Hit); }
  EventCounter(const EventCounter&) = delete;
  EventCounter& operator=(const EventCounter&) = delete;
  int count = 0;

 private:
  void Hit() { ++count; }
  EventList<>& list_;
};

inline std::string CellPath(int i) { return "Board/Cell" + std::to_string(i); }
inline std::string NumberPath(int digit) { return "Numbers/Number" + std::to_string(digit); }
inline const std::vector<std::string> kNoNotes(9, " ");

// Notes as GetSquareNotes gives them: the slot of each digit shows it, the others " ".
inline std::vector<std::string> NotesOf(std::initializer_list<int> digits) {
  std::vector<std::string> slots = kNoNotes;
  for (int d : digits) slots[d - 1] = std::to_string(d);
  return slots;
}

inline constexpr engine::Color kWhite{1, 1, 1, 1};
inline constexpr engine::Color kHighlight = engine::Color::Rgba8(148, 236, 255);

class BoardTest : public ::testing::Test {
 protected:
  testing_support::GameHarness h;

  BoardTest() { h.Step(); }  // the menu's first frame, after which a level can be opened

  void Write(const LevelFile& file) {
    ASSERT_TRUE(engine::Files::WriteAllText(Config::LevelPath(*ParseGameMode(file.mode), file.levelNum), file.Text()));
  }
  // What a level button does; the board starts in the next frame and its cells in the one after.
  void Open(const LevelFile& file = {}) {
    Write(file);
    Config::LoadGame(*ParseGameMode(file.mode), file.levelNum);
    h.Step(3);
  }

  GridSquare& Cell(int i) { return h.Component<GridSquare>(CellPath(i)); }
  std::string Shown(int i) { return h.Text(CellPath(i) + "/Number"); }
  NumberButton& Button(int digit) { return h.Component<NumberButton>(NumberPath(digit)); }
  std::string Mistakes() { return h.Text("Info/Mistakes"); }

  void Select(int cell) { h.Tap(CellPath(cell)); }
  void Press(int digit) { h.Tap(NumberPath(digit)); }
  void Enter(int cell, int digit) {
    Select(cell);
    Press(digit);
  }
  int Plays(const std::string& clip) {
    int n = 0;
    for (const std::string& c : h.audio().Clips()) n += c == clip;
    return n;
  }
};

}  // namespace board_test

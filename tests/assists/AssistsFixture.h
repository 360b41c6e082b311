// A game opened on a level file the test writes, with the settings screen's assist switches at hand.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "GameFixture.h"
#include "engine/Math.h"
#include "engine/Ui.h"
#include "profile/Assists.h"
#include "scenes/Theme.h"

namespace assists_test {

using game_test::Board;
using game_test::CellPath;
using game_test::kSolution;
using game_test::LevelFile;
using game_test::NumberPath;
using game_test::Without;

// The rows of the assists under "Settings/Assists".
inline std::string RowOf(Assist a) {
  switch (a) {
    case Assist::DarkTheme: return "Settings/Assists/DarkTheme";
    case Assist::MarkDigits: return "Settings/Assists/MarkDigits";
    case Assist::ShowConflicts: return "Settings/Assists/Conflicts";
    case Assist::AutoNotes: return "Settings/Assists/AutoNotes";
  }
  return "";
}

}  // namespace assists_test

inline void PrintTo(Assist a, std::ostream* os) { *os << Assists::Key(a); }

namespace assists_test {

class AssistsTest : public game_test::GameTest {
 protected:
  // Opens the settings screen from `opener`, scrolls down to the assists as a finger would, taps the row and
  // closes the screen again.
  void Flip(Assist a, const std::string& opener = "Top/Settings") {
    h.Tap(opener);
    ScrollToAssists();
    h.Tap(RowOf(a));
    h.Tap("Settings/Close");
    h.Wait(0.3);
  }
  void ScrollToAssists() { ASSERT_EQ(h.Script("drag Settings/Gameplay 0 700"), engine::ScriptRunner::kHeld); }
  std::string Picture(Assist a) { return h.Component<engine::Image>(RowOf(a) + "/Switch/Knob/Icon").picture; }

  engine::Color Ink(int cell) { return h.Component<engine::Label>(CellPath(cell) + "/Number").color; }
  std::string Note(int cell, int digit) { return h.Text(CellPath(cell) + "/Notes/Note" + std::to_string(digit)); }
  void Notes(int cell, std::initializer_list<int> digits) {
    h.Tap("Tools/Notes");
    h.Tap(CellPath(cell));
    for (int d : digits) h.Tap(NumberPath(d));
    h.Tap("Tools/Notes");
  }
  void Leave() {
    h.Tap("Top/Back");
    h.Step(3);
  }
};

}  // namespace assists_test

// A game scene opened on level files the test writes, with file, cell, coin and power-up helpers for game tests.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "Harness.h"
#include "board/GridSquare.h"
#include "board/SudokuGrid.h"
#include "common/Types.h"
#include "engine/Resources.h"
#include "engine/Storage.h"
#include "flow/GameSettings.h"
#include "levels/Config.h"
#include "profile/Preference.h"

namespace game_test {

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

inline Board Without(std::initializer_list<int> blanks) {
  Board b = kSolution;
  for (int i : blanks) b[i] = 0;
  return b;
}

// Row 4 (cells 36-44) empty, and cells 0, 1, 2, 7 and 80.
inline Board Puzzle() { return Without({0, 1, 2, 7, 36, 37, 38, 39, 40, 41, 42, 43, 44, 80}); }

struct LevelFile {
  EGameMode mode = EGameMode::EASY;
  int levelNum = 1;
  int lock = 1;
  int pause = 0;
  int complete = 0;
  std::string time = "0";
  int errors = 0;
  Board unsolved = Puzzle();
  std::vector<std::string> notes;  // what follows "#square_notes:"

  LevelFile& Level(EGameMode m, int n) {
    mode = m;
    levelNum = n;
    return *this;
  }
  LevelFile& Lock(int l) {
    lock = l;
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
  LevelFile& Paused(const std::string& t) {
    pause = 1;
    time = t;
    return *this;
  }
  LevelFile& Complete(const std::string& t) {
    complete = 1;
    time = t;
    return *this;
  }
  LevelFile& Errors(int e) {
    errors = e;
    return *this;
  }
  LevelFile& Unsolved(const Board& b) {
    unsolved = b;
    return *this;
  }
  LevelFile& Notes(std::vector<std::string> n) {
    notes = std::move(n);
    return *this;
  }

  std::string Text() const {
    auto list = [](const Board& b) {
      std::string s;
      for (int v : b) s += std::to_string(v) + ",";
      return s;
    };
    std::string t = "#levelNum:" + std::to_string(levelNum) + "\n#levelLock:" + std::to_string(lock) +
                    "\n#levelPause:" + std::to_string(pause) + "\n#complete:" + std::to_string(complete) +
                    "\n#time:" + time + "\n#eGameMode:" + std::string(ToString(mode)) +
                    "\n#eGameType:NUMBER\n#errors:" + std::to_string(errors) + "\n#unsolved:" + list(unsolved) +
                    "\n#solved:" + list(kSolution) + "\n";
    for (const std::string& n : notes) t += "#square_notes:" + n + "\n";
    return t;
  }
};

inline std::string ReadText(const std::string& path) { return engine::Files::ReadAllText(path).value_or(""); }

// Key lines of a level file, key to value, list values without their closing ",": the shipped files and the
// written ones differ only there. A notes line's key keeps its cell: "#square_notes:42".
inline std::map<std::string, std::string> Lines(const std::string& text) {
  std::map<std::string, std::string> lines;
  for (const std::string& line : engine::Files::SplitLines(text)) {
    auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    if (line.compare(0, colon, "#square_notes") == 0) colon = line.find(':', colon + 1);
    if (colon == std::string::npos) continue;
    std::string value = line.substr(colon + 1);
    if (!value.empty() && value.back() == ',') value.pop_back();
    lines[line.substr(0, colon)] = value;
  }
  return lines;
}

inline std::string Shipped(EGameMode mode, int level) {
  auto r = engine::Resources::Load("LevelFiles/" + std::string(ToString(mode)) + "/" + std::to_string(level));
  return r ? std::string(r->Text()) : std::string();
}

inline std::string CellPath(int i) { return "Board/Cell" + std::to_string(i); }
inline std::string NumberPath(int digit) { return "Numbers/Number" + std::to_string(digit); }

class GameTest : public ::testing::Test {
 protected:
  testing_support::GameHarness h;

  // The menu's first frame: the library is there and a level can be opened.
  explicit GameTest(testing_support::HarnessOptions options = {}) : h(std::move(options)) { h.Step(); }

  // From the harness's data folder, so that they hold after the game has shut down too (the paths of Config are
  // its runtime's).
  std::string LibraryPath() const { return h.dataDir() + "/.QVX/"; }
  std::string PathOf(EGameMode mode, int level) const {
    return LibraryPath() + std::string(ToString(mode)) + "/" + std::to_string(level) + ".txt";
  }
  std::string PathOf(const LevelFile& f) const { return PathOf(f.mode, f.levelNum); }
  std::string ContinuePath() const { return LibraryPath() + Config::file; }

  void Write(const LevelFile& f) { ASSERT_TRUE(engine::Files::WriteAllText(PathOf(f), f.Text())); }
  // What a level button does, then frames until the new board is ready for taps.
  void Open(EGameMode mode, int level) {
    Config::LoadGame(mode, level);
    h.Step();  // the load lands at the end of this frame
    for (int i = 0; i < 10 && !BoardReady(); ++i) h.Step();
    ASSERT_TRUE(BoardReady()) << "the board of " << PathOf(mode, level) << " did not load";
  }
  static bool BoardReady() { return SudokuGrid::Instance && SudokuGrid::Instance->Ready(); }
  void Open(const LevelFile& f) {
    Write(f);
    Open(f.mode, f.levelNum);
  }

  SudokuGrid& Grid() { return h.Component<SudokuGrid>("Board"); }
  GridSquare& Cell(int i) { return h.Component<GridSquare>(CellPath(i)); }
  std::string Shown(int i) { return h.Text(CellPath(i) + "/Number"); }
  void Enter(int cell, int digit) {
    h.Tap(CellPath(cell));
    h.Tap(NumberPath(digit));
  }

  static ::DataGame& Profile() { return Preference::Instance().DataGame; }
  static void SetProfile(int coins, int units) {
    Profile().Coin = coins;
    for (PowerData& p : Profile().powerData) p.powerCount = units;
    Preference::Instance().SaveData();
  }
  static int Units(Epower e) { return Profile().Power(e).powerCount; }

  // Three wrong digits in cell 40 of the default level, `settle` seconds after it opens: the game-over popup.
  void PlayToGameOver(double settle = 0) {
    Open(LevelFile());
    if (settle > 0) h.Wait(settle);
    h.Tap(CellPath(40));
    for (int d : {1, 2, 3}) h.Tap(NumberPath(d));
    ASSERT_TRUE(h.Visible("GameOverPopup"));
  }
  // EASY 5 with only cell 40 left, and 1000 coins and three of each power: its 6, then the win popup.
  void PlayToWin() {
    SetProfile(1000, 3);
    Open(LevelFile().Level(EGameMode::EASY, 5).Unsolved(Without({40})));
    Enter(40, 6);
    h.Wait(6);
    ASSERT_TRUE(h.Visible("WinPopup"));
  }

  int Plays(const std::string& clip) {
    int n = 0;
    for (const std::string& c : h.audio().Clips()) n += c == clip;
    return n;
  }
};

}  // namespace game_test

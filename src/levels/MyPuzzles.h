// The player's own puzzles in the level library: a folder of their own ("MINE") beside the four difficulties, so
// those keep their levels, locks and statistics as they are. Each puzzle N is two files: "N.puzzle", the puzzle as
// it was saved (a level file as the shipped ones are, with its grade), never written again, and "N.txt", its level
// file, played and saved like any other. The puzzle file is what a restart, a game over and a damaged level file
// go back to, as the shipped levels are for theirs.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/Types.h"
#include "levels/PuzzleCheck.h"

namespace levels {

class MyPuzzles {
 public:
  static constexpr const char* kFolder = "MINE";
  static constexpr const char* kPuzzleEnding = ".puzzle";

  // The library's folder of them, with a trailing "/".
  static std::string Folder();
  static std::string PuzzlePath(int n);
  // The numbers that have a puzzle file, from the smallest.
  static std::vector<int> Numbers();
  // The puzzle file's text; nothing when it is missing or can't be read.
  static std::optional<std::string> PuzzleFile(int n);

  struct Entry {
    int number = 0;
    EGameMode difficulty = EGameMode::NOT_SET;  // its grade
    std::string technique;                      // the hardest the grader needed (PuzzleCheck::technique)
  };
  static std::vector<Entry> List();
  // The puzzle already saved with these givens.
  static std::optional<int> Find(const std::array<int, kCellCount>& givens);

  // Saves a sound puzzle (CheckPuzzle's None) under the next free number: its puzzle file first, then its level
  // file. A stop between the two leaves the puzzle, whose level file the next start makes from it; a level file
  // that can't be written takes the puzzle file back. The number, or nothing (logged) when it wasn't saved.
  static std::optional<int> Save(const PuzzleCheck& puzzle);

  // A puzzle file's text for puzzle `n`: a fresh level with its grade lines.
  static std::string PuzzleFileText(int n, const PuzzleCheck& puzzle);
  // Why `text` is not the puzzle file of puzzle `n`, or nothing when it is one.
  static std::optional<std::string> PuzzleFileProblem(std::string_view text, int n);
  // The grade lines of a puzzle file.
  static Entry EntryOf(std::string_view text, int n);
};

}  // namespace levels

// The level-file text itself: key lookup, value parsing, board and notes lists, time text, and the writer's text.
// Pure functions over text (no files, no engine), so the readers can be fuzzed and benchmarked on their own.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/Types.h"

namespace levels {

// The value of the last line whose part before the first ":" is `key`: the text up to the next ":" or the
// line end. Lines end in "\n", "\r\n" or a lone "\r"; a leading UTF-8 byte-order mark is skipped. A line
// without a ":" never matches.
std::optional<std::string_view> LastValue(std::string_view text, std::string_view key);

// An optionally signed decimal int with optional white space around it; nothing on overflow or stray text.
std::optional<int> ParseInt(std::string_view text);
// A decimal number with "." or "," as separator and an optional exponent; nothing when it isn't a finite float.
// Both separators are taken so that a time written under one locale still reads under another.
std::optional<float> ParseTime(std::string_view text);
// General format with at most seven significant digits: 412.0937, 754.5, 1.234568E+07, 1E-05.
std::string FormatTime(float seconds, char decimalPoint);

// "hh:mm:ss" of a number of seconds, rounded to the millisecond, whole days dropped; each part keeps the sign
// of the time and is padded to two characters: 83.71 -> "00:01:23", -1 -> "00:00:-1".
std::string ClockText(float seconds);
// `n` in decimal, padded on the left with "0" to two characters.
std::string LeadingZero(int n);

// Every "#unsolved" and "#solved" line in order, filling at most 81 cells each; unread cells stay 0.
SudokuBoardData ParseGrid(std::string_view text);
// Every "#square_notes" line: cell index to its note digits 1-9 in file order. Lines for a cell outside 0-80,
// or without their second ":", are dropped; a later line for the same cell replaces the earlier one.
std::map<int, std::vector<int>> ParseNotes(std::string_view text);

// One cell's notes line key ("#square_notes:" + index) with its nine slot texts (" " for an empty slot).
using NoteLines = std::vector<std::pair<std::string, std::vector<std::string>>>;

// The most of a level or continue file that is read. The largest file the game writes (every cell with all nine
// notes) is about 3.3 KiB; anything past this limit is not one of its files.
inline constexpr std::size_t kMaxLevelBytes = 16 * 1024;

// Why `text` is not a valid level, or nothing when it is one: its board lines must give 81 digits 0-9, its
// solution 81 digits 1-9 that form a complete valid grid, and, in a file that holds no game in progress
// ("#levelPause" not 1), every filled cell must agree with the solution; a "#errors" count must not be below 0. With
// `level` (the level the file must hold), the solution must also be its solution and its filled cells of
// `unsolved_data` must be in place.
std::optional<std::string> LevelProblem(std::string_view text, const SudokuBoardData* level = nullptr);

// `text` with the value of every `key` line replaced by `value` (a line is added when there is none); the other
// lines are kept as they are, line ends included.
std::string WithValue(std::string_view text, std::string_view key, std::string_view value);

// A power-up unit that the board in a file has used: the spend's number (counted up by the profile) and the
// power-up (an Epower value). The board writes it with the cells the power-up filled, before the profile's count
// is saved, so that the start-up check can tell whether the count followed. Its line: "#unitSpent:17,1".
struct UnitSpent {
  int serial = 0;
  int power = 0;
};
// The file's "#unitSpent" line; nothing without one or when it isn't two ints (a serial above 0, a power 0-2).
std::optional<UnitSpent> ParseUnitSpent(std::string_view text);

struct LevelState {
  int levelNum = 0;
  int levelLock = 0;
  int levelPause = 0;
  int levelComplete = 0;
  std::string time;
  std::string level;  // the difficulty text
  int error_number = 0;
};

// The full text of a level file saved during play, each line ended by a line feed.
// With `unitSpent`, its "#unitSpent" line follows the board.
std::string BuildLevelText(const LevelState& state, const SudokuBoardData& board, const NoteLines* notes,
                           const UnitSpent* unitSpent = nullptr);

}  // namespace levels

// Shared game types: difficulty, board kind, counted power-ups and the stored board.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

// MINE: the player's own puzzles, a folder of the library beside the four difficulties.
enum class EGameMode { NOT_SET = 0, EASY = 1, MEDIUM = 2, HARD = 3, EXPERT = 4, MINE = 5 };
enum class EGameType { NUMBER = 0, COLOR = 1, SHAPE = 2 };
enum class Epower { HintCount = 0, MagicWandCount = 1, MagicFeatherCount = 2 };

// The upper-case value name, as used in folder names, level paths and level files.
std::string_view ToString(EGameMode mode);
std::string_view ToString(EGameType type);
std::string_view ToString(Epower power);
// "EASY" … "EXPERT" or "MINE", or " " for NOT_SET and any other value: the form the settings and the library
// hand out.
std::string GameModeText(EGameMode mode);
// Parses "EASY" … "EXPERT", "MINE" (and "NOT_SET"); anything else has no value.
std::optional<EGameMode> ParseGameMode(std::string_view text);

constexpr int kCellCount = 81;

struct SudokuBoardData {
  std::array<int, kCellCount> unsolved_data{};
  std::array<int, kCellCount> solved_data{};
};

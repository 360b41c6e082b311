// Text forms of the shared enumerations.
#include "common/Types.h"

// Turns the shared enumerations into their names, and a mode's name back into its value.
// ParseGameMode compares its input with what ToString returns, so both directions share one
// spelling. A number outside an enumeration matches no case and gets the name after the switch.
std::string_view ToString(EGameMode mode) {
  switch (mode) {
    case EGameMode::NOT_SET: return "NOT_SET";
    case EGameMode::EASY: return "EASY";
    case EGameMode::MEDIUM: return "MEDIUM";
    case EGameMode::HARD: return "HARD";
    case EGameMode::EXPERT: return "EXPERT";
    case EGameMode::MINE: return "MINE";
  }
  return "NOT_SET";
}

std::string_view ToString(EGameType type) {
  switch (type) {
    case EGameType::NUMBER: return "NUMBER";
    case EGameType::COLOR: return "COLOR";
    case EGameType::SHAPE: return "SHAPE";
  }
  return "NUMBER";
}

std::string_view ToString(Epower power) {
  switch (power) {
    case Epower::HintCount: return "HintCount";
    case Epower::MagicWandCount: return "MagicWandCount";
    case Epower::MagicFeatherCount: return "MagicFeatherCount";
  }
  return "HintCount";
}

// Differs from ToString for NOT_SET: the " " given here has no value in ParseGameMode.
std::string GameModeText(EGameMode mode) {
  switch (mode) {
    case EGameMode::EASY:
    case EGameMode::MEDIUM:
    case EGameMode::HARD:
    case EGameMode::EXPERT:
    case EGameMode::MINE: return std::string(ToString(mode));
    default: return " ";
  }
}

std::optional<EGameMode> ParseGameMode(std::string_view text) {
  // The match is exact, so "easy" gives nullopt; a mode left out of this list can't be parsed.
  for (EGameMode m :
       {EGameMode::NOT_SET, EGameMode::EASY, EGameMode::MEDIUM, EGameMode::HARD, EGameMode::EXPERT, EGameMode::MINE})
    if (ToString(m) == text) return m;
  return std::nullopt;
}

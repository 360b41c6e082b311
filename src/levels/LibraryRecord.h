// The record the library check keeps of the level files it found sound: its text and its reader.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Storage.h"

namespace levels {

// The record the library check keeps in the library folder, so that a start reads only the level files that
// changed since the last check. Each line names a level file the check left sound, with its stamp then, the
// two flags the rules between levels ask about, and its time and mistakes; a file whose stamp is the same now is
// that same file, still sound. The shipped levels' hash ties the record to the levels it was checked against.
inline constexpr const char* kChecksFile = "levels.checked";

// The time and mistakes come along so that a level whose file is damaged or lost keeps its win.
struct Checked {
  engine::Files::Stamp stamp;
  bool complete = false;
  bool unlocked = false;
  float time = 0;
  int errors = 0;
};

struct Checks {
  std::uint64_t shipped = 0;
  std::map<std::string, Checked, std::less<>> files;  // by "EASY/3.txt"
};

// Nothing unless the whole record reads: a torn or edited record only means that every file is checked again.
std::optional<Checks> ParseChecks(std::string_view text);
std::string ChecksText(const Checks& checks);

}  // namespace levels

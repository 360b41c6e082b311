// Writing one shipped level file.
#include "levels/authoring/LevelGenerator.h"

#include <fstream>
#include <string_view>

#include "common/Types.h"
#include "engine/Log.h"

bool LevelGenerator::WriteTextFile() const {
  const std::string path =
      root + "/Assets/Resources/LevelFiles/" + GetGameMode() + "/" + std::to_string(levelNo) + ".txt";
  // Numbers through to_string, so a global locale cannot group their digits.
  std::string text;
  // The views may point at to_string temporaries: these live until the call ends, and append has
  // copied them by then. An empty value still writes its key.
  auto line = [&text](std::string_view key, std::string_view value) { text.append(key).append(value).append("\r\n"); };
  line("#levelNum:", std::to_string(levelNo));
  // Despite the field's name, 1 means open: ReadLevelListEntry takes "#levelLock" equal to 1 as
  // unlocked, and the default 0 as locked.
  line("#levelLock:", std::to_string(locklevel));
  line("#levelPause:", std::to_string(levelPause));
  line("#complete:", std::to_string(levelComplete));
  line("#time:", time);
  line("#eGameMode:", ToString(eGameMode));
  line("#eGameType:", ToString(eGameType));
  line("#errors:", std::to_string(mistakes));
  line("#unsolved:", unsolved_data);
  line("#solved:", solved_data);

  // Binary mode: the line ends stay "\r\n" on every platform.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    engine::Log::Error("LevelGenerator: cannot open " + path + " for writing");
    return false;
  }
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // Closing flushes what is still buffered and records a failure in the stream, so the one test
  // below covers both the write and the flush. By then the old content is gone, as opening
  // truncated the file.
  out.close();
  if (!out) {
    engine::Log::Error("LevelGenerator: cannot write " + path);
    return false;
  }
  return true;
}

std::string LevelGenerator::GetGameMode() const {
  switch (eGameMode) {
    case EGameMode::EASY: return "Easy";
    case EGameMode::MEDIUM: return "Medium";
    case EGameMode::HARD: return "Hard";
    case EGameMode::EXPERT: return "Expert";
    case EGameMode::NOT_SET:
    // The player's own puzzles have no folder among the shipped levels, so MINE ends like an unset
    // mode.
    case EGameMode::MINE: break;
  }
  engine::Log::Error("Error: Game Level is not set");
  return " ";
}

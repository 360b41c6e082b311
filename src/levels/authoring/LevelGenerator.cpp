// Writing one shipped level file.
#include "levels/authoring/LevelGenerator.h"

#include <fstream>
#include <string_view>

#include "engine/Log.h"

namespace {

// The names as they appear in level files. Spelled out here because the authoring library links only the
// engine, not the game code that holds the shared text forms.
std::string_view ModeName(EGameMode mode) {
  switch (mode) {
    case EGameMode::NOT_SET: return "NOT_SET";
    case EGameMode::EASY: return "EASY";
    case EGameMode::MEDIUM: return "MEDIUM";
    case EGameMode::HARD: return "HARD";
    case EGameMode::EXPERT: return "EXPERT";
  }
  return "NOT_SET";
}

std::string_view TypeName(EGameType type) {
  switch (type) {
    case EGameType::NUMBER: return "NUMBER";
    case EGameType::COLOR: return "COLOR";
    case EGameType::SHAPE: return "SHAPE";
  }
  return "NUMBER";
}

}  // namespace

bool LevelGenerator::WriteTextFile() const {
  const std::string path =
      root + "/Assets/Resources/LevelFiles/" + GetGameMode() + "/" + std::to_string(levelNo) + ".txt";
  // Numbers through to_string, so a global locale cannot group their digits.
  std::string text;
  auto line = [&text](std::string_view key, std::string_view value) { text.append(key).append(value).append("\r\n"); };
  line("#levelNum:", std::to_string(levelNo));
  line("#levelLock:", std::to_string(locklevel));
  line("#levelPause:", std::to_string(levelPause));
  line("#complete:", std::to_string(levelComplete));
  line("#time:", time);
  line("#eGameMode:", ModeName(eGameMode));
  line("#eGameType:", TypeName(eGameType));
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
    case EGameMode::NOT_SET: break;
  }
  engine::Log::Error("Error: Game Level is not set");
  return " ";
}

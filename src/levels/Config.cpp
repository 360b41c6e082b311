// Level-file readers and writer over the level library, the clock text, and starting a level.
#include "levels/Config.h"

#include <optional>

#include "common/PlayState.h"
#include "common/SceneNames.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Storage.h"
#include "levels/FileController.h"
#include "levels/LevelText.h"
#include "levels/MyPuzzles.h"

namespace {

using scenes::kGameScene;

// A file that can't be read reads as one without any key; it is named once per run however often it is asked
// about. A file past the size limit is no level file (the start-up check moves it aside).
std::optional<std::string> ReadLevel(const std::string& path) {
  FileController::Ready();
  engine::Files::ReadResult read = engine::Files::Read(path, levels::kMaxLevelBytes);
  if (read.status == engine::Files::ReadStatus::Ok) return std::move(read.text);
  engine::Files::ErrorOnce(path, "Can't read level file " + path + ": " + read.reason);
  return std::nullopt;
}

// The int of the last `key` line; `absent` without one (or without the file), `unparsed` when it isn't an int.
int ReadInt(const std::string& path, std::string_view key, int absent, int unparsed) {
  auto text = ReadLevel(path);
  if (!text) return absent;
  auto value = levels::LastValue(*text, key);
  if (!value) return absent;
  return levels::ParseInt(*value).value_or(unparsed);
}

bool ReadFlag(const std::string& path, std::string_view key) { return ReadInt(path, key, 0, 0) == 1; }

}  // namespace

void Config::OnCreated() { SetPaths(engine::Files::DataPath()); }

void Config::SetPaths(const std::string& persistentDataFolder) {
  datapath = persistentDataFolder + "/" + kLibraryFolder + "/";
  continuepath = datapath + file;
}

std::string Config::LevelPath(EGameMode gameMode, int levelNo) {
  return datapath + std::string(ToString(gameMode)) + "/" + std::to_string(levelNo) + ".txt";
}

std::optional<std::string> Config::FirstLevelText(EGameMode gameMode, int levelNo) {
  if (gameMode == EGameMode::MINE) return levels::MyPuzzles::PuzzleFile(levelNo);
  auto shipped = engine::Resources::Load(std::string(kShippedFolder) + std::string(ToString(gameMode)) + "/" +
                                         std::to_string(levelNo));
  if (!shipped) return std::nullopt;
  return std::string(shipped->Text());
}

std::vector<int> Config::LevelNumbers(EGameMode gameMode) {
  if (gameMode == EGameMode::MINE) return levels::MyPuzzles::Numbers();
  std::vector<int> numbers;
  const int shipped =
      static_cast<int>(engine::Resources::List(kShippedFolder + std::string(ToString(gameMode))).size());
  for (int n = 1; n <= shipped; ++n) numbers.push_back(n);
  return numbers;
}

int Config::LevelNumber(const std::string& levelFile) { return ReadInt(levelFile, "#levelNum", 0, 0); }
bool Config::LevelLock(const std::string& levelFile) { return ReadFlag(levelFile, "#levelLock"); }
bool Config::LevelPause(const std::string& levelFile) { return ReadFlag(levelFile, "#levelPause"); }
bool Config::LevelComplete(const std::string& levelFile) { return ReadFlag(levelFile, "#complete"); }
int Config::ErrorNumber(const std::string& levelFile) { return ReadInt(levelFile, "#errors", 0, 0); }

float Config::ReadGameTime(const std::string& levelFile) {
  auto text = ReadLevel(levelFile);
  if (!text) return -1;
  auto value = levels::LastValue(*text, "#time");
  if (!value) return -1;
  return levels::ParseTime(*value).value_or(0.0f);
}

std::string Config::GameMode(const std::string& levelFile) {
  auto text = ReadLevel(levelFile);
  if (!text) return " ";
  auto value = levels::LastValue(*text, "#eGameMode");
  return value ? std::string(*value) : std::string(" ");
}

SudokuBoardData Config::ReadGridData(const std::string& levelFile) {
  auto text = ReadLevel(levelFile);
  return text ? levels::ParseGrid(*text) : SudokuBoardData{};
}

std::map<int, std::vector<int>> Config::GetGridNotes(const std::string& levelFile) {
  auto text = ReadLevel(levelFile);
  return text ? levels::ParseNotes(*text) : std::map<int, std::vector<int>>{};
}

bool Config::SaveBoardData(const std::string& filePath, int levelNum, int levelLock, int levelPause, int levelComplete,
                           const SudokuBoardData& board_data, const std::string& level, int error_number,
                           const GridNotes* grid_notes, const levels::UnitSpent* unitSpent) {
  levels::LevelState state{levelNum, levelLock,   levelPause, levelComplete, GameClock().CurrentTime(),
                           level,    error_number};
  FileController::Ready();
  // Files::WriteAllText replaces the file atomically and logs the one error line when it can't.
  return engine::Files::WriteAllText(filePath, levels::BuildLevelText(state, board_data, grid_notes, unitSpent));
}

int Config::BoolToInt(bool bvalue) { return bvalue ? 1 : 0; }

std::string Config::LeadingZero(int n) { return levels::LeadingZero(n); }

std::string Config::ShowClockText(float time) { return levels::ClockText(time); }

void Config::LoadGame(EGameMode gameMode, int levelNo) {
  FileController::Ready();
  path = LevelPath(gameMode, levelNo);
  if (CrossSceneSettings* settings = Outlet<CrossSceneSettings>::Find()) {
    settings->SetGameMode(gameMode);
  } else {
    engine::Log::Error("No GameSettings to carry the difficulty " + std::string(ToString(gameMode)));
  }
  CrossSceneSettings::isMenu = false;
  engine::App::SetScreenSleep(engine::ScreenSleep::Never);
  engine::Scenes::Load(kGameScene);
}

// Without a continue file there is none after the library check either: no need to wait for it.
bool Config::GameDataFileExist() {
  if (!engine::Files::Exists(continuepath)) return false;
  FileController::Ready();
  return engine::Files::Exists(continuepath);
}

bool Config::DeleteDataFile() {
  FileController::Ready();
  return engine::Files::Delete(continuepath);
}

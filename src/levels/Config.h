// The level library's paths, the level-file readers and writer, the clock text, and starting a level.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/Types.h"
#include "engine/Component.h"
#include "engine/PerRuntime.h"
#include "levels/LevelText.h"

// A scene component: creating one sets `datapath` and `continuepath` from the persistent data folder, so
// every scene that reads level files carries one (see scenes/Systems.h). Everything else is static.
//
// The readers open the file, scan it and close it on every call; a missing or unreadable file logs one
// error line naming it and reads as if the key were absent.
class Config : public engine::Copyable<Config> {
 public:
  static inline std::string file = "\\board_data.ini";
  static inline int totalLevels = 75;
  // Each runtime's own: set from its data folder, and the level it plays.
  static inline engine::PerRuntime<std::string> datapath, continuepath, path;

  static int LevelNumber(const std::string& levelFile);
  static bool LevelLock(const std::string& levelFile);
  static bool LevelPause(const std::string& levelFile);
  static bool LevelComplete(const std::string& levelFile);
  // -1 without a "#time" line, 0 when its value is not a number.
  static float ReadGameTime(const std::string& levelFile);
  static int ErrorNumber(const std::string& levelFile);
  // " " without a "#eGameMode" line.
  static std::string GameMode(const std::string& levelFile);
  static SudokuBoardData ReadGridData(const std::string& levelFile);
  static std::map<int, std::vector<int>> GetGridNotes(const std::string& levelFile);

  // Cell line keys ("#square_notes:" + index) with their nine slot texts, in the caller's order.
  using GridNotes = std::vector<std::pair<std::string, std::vector<std::string>>>;
  // Replaces the file atomically; the time is the running clock's. False (and one error line) when the write
  // failed, and the previous file is then left as it was. nullptr: no notes lines, no "#unitSpent" line.
  static bool SaveBoardData(const std::string& filePath, int levelNum, int levelLock, int levelPause, int levelComplete,
                            const SudokuBoardData& board_data, const std::string& level, int error_number,
                            const GridNotes* grid_notes, const levels::UnitSpent* unitSpent = nullptr);

  // Statistics over the level files 1 to totalLevels of a difficulty, read afresh on every call; defined with
  // the statistics screen in levels/GameStats.cpp.
  static int GameStarted(EGameMode gameMode);
  static int GameWon(EGameMode gameMode);
  static int GameWithNoMistake(EGameMode gameMode);
  // Smallest stored time of a complete level; 0 when none is complete.
  static float BestTime(EGameMode gameMode);
  // Mean stored time of the complete levels; 0 when none is complete.
  static float AverageTime(EGameMode gameMode);

  static int BoolToInt(bool bvalue);
  // Hours, minutes and seconds of `time` seconds, two digits each: 83.71 -> "00:01:23", -1 -> "00:00:-1".
  static std::string ShowClockText(float time);
  static std::string LeadingZero(int n);

  // Opens level `levelNo` of `gameMode`: sets `path` and the difficulty, clears CrossSceneSettings::isMenu, keeps the
  // screen awake and loads "GameScene" at the end of the frame.
  static void LoadGame(EGameMode gameMode, int levelNo);
  static bool GameDataFileExist();
  // False when a continue file is still there afterwards.
  static bool DeleteDataFile();
  // What creating the component does: datapath = folder + "/.QVX/", continuepath = datapath + file.
  static void SetPaths(const std::string& persistentDataFolder);
  // datapath + MODE + "/" + levelNo + ".txt".
  static std::string LevelPath(EGameMode gameMode, int levelNo);
  // The level as it was first given: the shipped level of a difficulty, or the puzzle file of one of the player's
  // own puzzles (MINE). Nothing when there is none.
  static std::optional<std::string> FirstLevelText(EGameMode gameMode, int levelNo);
  // The level numbers of a difficulty, from the first: the shipped ones, or the player's puzzles.
  static std::vector<int> LevelNumbers(EGameMode gameMode);
  // The hidden folder of the library in the persistent data folder, and the resource folder of the shipped levels.
  static constexpr const char* kLibraryFolder = ".QVX";
  static constexpr const char* kShippedFolder = "LevelFiles/";

 protected:
  void OnCreated() override;
};

// The authoring writer of shipped level files: one file per level, from fields filled in before writing.
#pragma once

#include <string>

#include "common/Types.h"

class LevelGenerator {
 public:
  int levelNo = 0;
  int locklevel = 0;
  int levelPause = 0;
  int levelComplete = 0;
  std::string time;
  EGameMode eGameMode = EGameMode::NOT_SET;
  EGameType eGameType = EGameType::NUMBER;
  int mistakes = 0;
  std::string unsolved_data;  // the comma-separated givens, written as given
  std::string solved_data;    // the comma-separated solution, written as given

  // The folder below which "Assets/Resources/LevelFiles/…" lies.
  std::string root = ".";

  // Creates or overwrites root + "/Assets/Resources/LevelFiles/" + GetGameMode() + "/" + levelNo + ".txt"; its
  // folder must already exist. Every line ends in "\r\n". False, with one error logged, when the file cannot be
  // written.
  bool WriteTextFile() const;

  // "Easy", "Medium", "Hard" or "Expert"; for any other mode logs "Error: Game Level is not set" and gives " ".
  std::string GetGameMode() const;
};

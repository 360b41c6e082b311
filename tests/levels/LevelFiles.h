// Shared fixtures of the level tests: the example saved game and a scratch folder for level files.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "Harness.h"
#include "flow/GameSettings.h"
#include "levels/Config.h"

namespace level_tests {

// Level 12 of MEDIUM saved during play: a wrong entry in cell 7, a right one in cell 3, notes in cells 1 and 4.
inline const char* const kExampleLines[] = {
    "#levelNum:12",
    "#levelLock:1",
    "#levelPause:1",
    "#complete:0",
    "#time:412.0937",
    "#eGameMode:MEDIUM",
    "#eGameType:NUMBER",
    "#errors:1",
    "#unsolved:8,0,3,4,0,7,0,1,0,0,1,0,9,6,0,0,0,8,0,0,9,0,5,0,1,4,0,5,0,0,7,0,1,0,0,6,0,9,0,0,3,0,4,0,0,0,0,2,8,0,0,"
    "0,7,1,3,8,0,0,7,0,2,0,0,0,0,0,1,0,9,0,6,0,0,2,1,0,0,0,7,0,4,",
    "#solved:8,5,3,4,1,7,6,9,2,7,1,4,9,6,2,5,3,8,2,6,9,3,5,8,1,4,7,5,4,8,7,9,1,3,2,6,1,9,7,2,3,6,4,8,5,6,3,2,8,4,5,9,"
    "7,1,3,8,6,5,7,4,2,1,9,4,7,5,1,2,9,8,6,3,9,2,1,6,8,3,7,5,4,",
    "#square_notes:1:2,5,",
    "#square_notes:4:1,6,",
};

inline std::string ExampleText(const std::string& lineEnd = "\n") {
  std::string text;
  for (const char* line : kExampleLines) text += std::string(line) + lineEnd;
  return text;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A scratch folder; the process-wide level and settings state is reset for every test.
class LevelFolder : public ::testing::Test {
 protected:
  void SetUp() override { ResetSharedState(); }
  void TearDown() override { ResetSharedState(); }
  static void ResetSharedState() {
    Config::path->clear();
    GameSettings::isMenu = false;
    GameSettings::openLevelListHook = nullptr;
  }
  std::string Write(const std::string& name, const std::string& text) {
    std::string path = dir_.path() + "/" + name;
    WriteFile(path, text);
    return path;
  }
  const std::string& Folder() const { return dir_.path(); }

 private:
  testing_support::TempDir dir_;
};

}  // namespace level_tests

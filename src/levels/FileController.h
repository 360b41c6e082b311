// The level library on the device: its folders, and the copy of the shipped levels into them.
#pragma once

#include <string>

#include "common/Singleton.h"
#include "common/Types.h"

// Creating the instance builds the library and copies every shipped level that is missing, before any other
// component of the scene is created, so nothing reads a level file that isn't there yet. Files already in the
// library are never overwritten: they hold the player's progress.
class FileController : public engine::Copyable<FileController, Singleton<FileController>> {
 public:
  std::string dataPath;  // the persistent data folder
  std::string easyTextPath, mediumTextPath, hardTextPath, expertTextPath;

  // The library root and the four difficulty folders, where missing.
  void CreateFolder();
  // TransferTextFiles for EASY, MEDIUM, HARD and EXPERT.
  void TransferTextFileOnStart();
  // Copies the shipped levels of one difficulty ("EASY" ...) byte for byte where their file is missing; a failed
  // write (logged) ends the copy of that difficulty.
  void TransferTextFiles(const std::string& eGameMode);
  // "EASY" ... "EXPERT", or " " for any other value.
  static std::string GetGameMode(EGameMode eGameMode);

 protected:
  void OnInstanceCreated() override;
};

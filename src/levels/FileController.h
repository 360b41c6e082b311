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
  // The start-up checks of what is in the library, after the copy: a level file that is not a valid level is
  // moved aside and copied again from the shipped level, keeping its lock; a solved board is marked complete and
  // the level after a complete one is unlocked (a kill between two saves of a win can leave either undone); a
  // continue file that is damaged, or that names another level than its board, is moved aside, and one that
  // names a complete level is removed. Each change logs one line. A level file that is, by its stamp, the same
  // file that an earlier check found sound is not read again: the check keeps a record of those in the library
  // folder ("levels.checked"), so a start reads only what changed since.
  void CheckLibrary();
  // "EASY" ... "EXPERT", or " " for any other value.
  static std::string GetGameMode(EGameMode eGameMode);

 protected:
  void OnInstanceCreated() override;
};

// The level library on the device: its folders, and the copy of the shipped levels into them.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "common/Singleton.h"
#include "common/Types.h"
#include "engine/Storage.h"

// Creating the instance builds the library's folders. When every shipped level is in place (every start but the
// first) the library check runs at once, before any other component of the scene is created. When some are
// missing, copying them and the check wait for the first frame to be on screen (engine::Runtime::AfterFirstFrame):
// every reader and writer of the library calls Ready first, which does them at once when they still wait, so
// nothing reads a level file that isn't there yet or hasn't been checked. Files already in the library are never
// overwritten: they hold the player's progress.
class FileController : public engine::Copyable<FileController, Singleton<FileController>> {
 public:
  std::string dataPath;  // the persistent data folder
  std::string easyTextPath, mediumTextPath, hardTextPath, expertTextPath;

  // The library root and the four difficulty folders, where missing. A file (anything but a folder or a link) in
  // the place of one is moved aside, and the folder is made anew: the copy fills it from the shipped levels, and
  // the check gives its levels back the locks and wins of its record. A folder that can't be used (a link that
  // leads nowhere, say) is named in one error line and left out of the copy and the check.
  void CreateFolder();
  // TransferTextFiles for EASY, MEDIUM, HARD and EXPERT, all written with one sync.
  void TransferTextFileOnStart();
  // Copies the shipped levels of one difficulty ("EASY" ...) byte for byte where their file is missing. A level
  // that can't be copied (a folder in its place, a refused write) is logged once and the others are copied.
  void TransferTextFiles(const std::string& eGameMode);
  // The start-up checks of what is in the library, after the copy: a level file that is not a valid level is
  // moved aside and copied again from the shipped level, keeping its lock and, where its text or the record still
  // tells of one, its win with its time (a game of that level in the continue file is restored from there
  // instead); a solved board is marked complete and the level after a complete one is unlocked (a kill between
  // two saves of a win can leave either undone); a continue file that is damaged, or that names another level
  // than its board, is moved aside, and one that names a complete level is removed. Each change logs one line. A level
  // file that is, by its stamp, the same file that an earlier check found sound is not read again: the check keeps a
  // record of those in the library folder ("levels.checked"), so a start reads only what changed since.
  void CheckLibrary();
  // Copies the missing levels and checks the library now if that still waits for the first frame.
  static void Ready();
  // Runs `then` once the library is copied and checked: at once, or when it is.
  static void WhenReady(std::function<void()> then);
  // "EASY" ... "EXPERT", or " " for any other value.
  static std::string GetGameMode(EGameMode eGameMode);

  // Why the level library in `dataFolder` can't be used, before anything is started: its root or a difficulty
  // folder is a link that leads to no folder, or a folder it can't write in. Nothing when it is usable, missing,
  // or has a file in the place of a folder (moved aside at start).
  static std::optional<std::string> LibraryProblem(const std::string& dataFolder);

 protected:
  void OnInstanceCreated() override;

 private:
  std::set<EGameMode> rebuilt_;   // folders made anew this start in the place of a file
  std::set<EGameMode> unusable_;  // folders left out of the copy and the check

  // The shipped levels of these difficulties whose file is missing, with the bytes to write there; a place taken
  // by something else is logged.
  std::vector<engine::Files::PendingWrite> Missing(std::span<const std::string> modes) const;
  void CopyShipped(std::span<const engine::Files::PendingWrite> missing);
};

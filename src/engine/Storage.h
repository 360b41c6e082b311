// Files: the persistent data folder and the file operations the game uses. Failures log one line and report false.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/KeyValueStore.h"

namespace engine {

class Files {
 public:
  // The running game's persistent data folder (no trailing separator).
  static const std::string& DataPath();

  static bool Exists(const std::string& path);  // a file
  // What any write, replace or rename of a file changes: which file it is, its size and the times the file system
  // keeps for it (to the nanosecond where it keeps them that finely).
  struct Stamp {
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t modifiedNs = 0, changedNs = 0;
    bool operator==(const Stamp&) const = default;
  };
  // A regular file's stamp; nothing when there is no such file.
  static std::optional<Stamp> StampOf(const std::string& path);
  static bool DirExists(const std::string& path);
  static bool CreateDir(const std::string& path);  // with missing parents; true if it exists afterwards
  static bool Delete(const std::string& path);     // true if no file is there afterwards
  // Replaces the file's whole content atomically: temporary file in the same folder, flush, fsync, rename.
  // On failure the previous file is left as it was.
  static bool WriteAllBytes(const std::string& path, std::span<const unsigned char> bytes);
  static bool WriteAllText(const std::string& path, std::string_view text);
  // The same replace without waiting for the disk, for a file that only saves work and is made again when it is
  // missing: a power cut soon after may leave the old file, or an empty or partly written one, in its place.
  static bool WriteUnsynced(const std::string& path, std::string_view text);
  struct PendingWrite {
    std::string path;
    std::span<const unsigned char> bytes;
  };
  // Replaces several files at once, as safely as WriteAllBytes but with one sync of the file system for all of
  // them instead of one per file: each is written to a temporary file beside it, then everything is synced,
  // then the temporaries are renamed into place. Stops at the first failure (logged); returns how many landed.
  static std::size_t WriteAllBytes(std::span<const PendingWrite> files);
  // The whole file; nothing when it is missing, not a regular file (a folder, say) or can't be read. Never throws.
  static std::optional<std::string> ReadAllText(const std::string& path);
  enum class ReadStatus { Ok, Missing, Unreadable, TooLarge };
  struct ReadResult {
    ReadStatus status = ReadStatus::Missing;
    std::string text;    // with Ok; with TooLarge, the first maxBytes bytes
    std::string reason;  // why it could not be read
  };
  // Reads at most maxBytes: a longer file is TooLarge, so a huge file can't stall the reader.
  static ReadResult Read(const std::string& path, std::size_t maxBytes);
  // Logs `text` as an error the first time it is said about `path` while the current runtime runs: a file that
  // can't be read is asked about many times in one visit of a screen, and one line says all there is to say.
  static void ErrorOnce(const std::string& path, std::string_view text);
  // Removes the temporary files that a replace killed half-way left in `folder` (not in its sub-folders);
  // returns how many went.
  static int RemoveTemporaries(const std::string& folder);

  // Tests stand in for a process killed between two writes: while a gate is set, every replace, batch write,
  // delete and store write asks it first (with the path), and one it refuses is not done and reports failure
  // without a log line, as a dead process writes nothing. Empty: no gate.
  using WriteGate = std::function<bool(const std::string& path)>;
  static void SetWriteGate(WriteGate gate);
  static bool Gate(const std::string& path);
  // Lines without their ends; "\n", "\r\n" and a lone "\r" end a line. A leading UTF-8 byte-order mark is dropped.
  static std::optional<std::vector<std::string>> ReadLines(const std::string& path);
  static std::vector<std::string> SplitLines(std::string_view text);
  // Why the last file write of the running game that failed for want of room or of write access failed: FullDisk
  // or ReadOnly, None once a file write lands again (and before any write fails). Other failures (a folder where
  // a file belongs, say) say nothing about later writes and leave it as it is.
  static SaveProblem Problem();
  // Checks that a folder exists (creating it) and takes writes; the reason when it does not.
  static std::optional<std::string> CheckWritableDir(const std::string& path);
};

}  // namespace engine

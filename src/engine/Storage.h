// Files: the persistent data folder and the file operations the game uses. Failures log one line and report false.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Files {
 public:
  // The running game's persistent data folder (no trailing separator).
  static const std::string& DataPath();

  static bool Exists(const std::string& path);  // a file
  static bool DirExists(const std::string& path);
  static bool CreateDir(const std::string& path);  // with missing parents; true if it exists afterwards
  static bool Delete(const std::string& path);     // true if no file is there afterwards
  // Replaces the file's whole content atomically: temporary file in the same folder, flush, fsync, rename.
  // On failure the previous file is left as it was.
  static bool WriteAllBytes(const std::string& path, std::span<const unsigned char> bytes);
  static bool WriteAllText(const std::string& path, std::string_view text);
  struct PendingWrite {
    std::string path;
    std::span<const unsigned char> bytes;
  };
  // Replaces several files at once, as safely as WriteAllBytes but with one sync of the file system for all of
  // them instead of one per file: each is written to a temporary file beside it, then everything is synced,
  // then the temporaries are renamed into place. Stops at the first failure (logged); returns how many landed.
  static std::size_t WriteAllBytes(std::span<const PendingWrite> files);
  static std::optional<std::string> ReadAllText(const std::string& path);
  // Lines without their ends; "\n", "\r\n" and a lone "\r" end a line. A leading UTF-8 byte-order mark is dropped.
  static std::optional<std::vector<std::string>> ReadLines(const std::string& path);
  static std::vector<std::string> SplitLines(std::string_view text);
  // Checks that a folder exists (creating it) and takes writes; the reason when it does not.
  static std::optional<std::string> CheckWritableDir(const std::string& path);
};

}  // namespace engine

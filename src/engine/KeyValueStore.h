// The preference store: typed values under text keys in one SQLite database file in the data folder.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

namespace engine {

class KeyValueStore {
 public:
  // Opens (or creates) the store at `file`. A damaged file (its integrity check fails, or its table is not the
  // store's) is moved aside (one error log line with its new name and the reason) and a fresh store is
  // started. A store that can't be opened for any other reason (permissions, a read-only file with an
  // unfinished journal, a folder in the journal's place) is left where it is: reads answer with defaults and
  // the game runs on without saving, which the log says once.
  explicit KeyValueStore(std::string file);
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  bool HasKey(std::string_view key) const;
  std::string GetString(std::string_view key, std::string_view fallback = "") const;
  // A stored value that isn't a number (a hand-edited row) reads as the fallback.
  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0) const;
  // Each set is durable when it returns true; false means the write was refused (logged).
  // The stored bytes of `key` whatever the stored type; nothing without the key.
  std::optional<std::string> GetStored(std::string_view key) const;
  bool SetString(std::string_view key, std::string_view value);
  bool SetInt(std::string_view key, int value);
  bool SetFloat(std::string_view key, float value);
  bool DeleteKey(std::string_view key);
  bool DeleteAll();

  const std::string& File() const { return file_; }
  bool Open() const { return db_ != nullptr; }

 private:
  enum class Opened { Ok, Damaged, Unavailable };
  Opened OpenDatabase(std::string& reason);
  void MoveAside(const std::string& reason);
  bool Set(std::string_view key, int type, std::string_view text, long long number, double real);
  std::optional<std::string> Read(std::string_view key, int type) const;

  std::string file_;
  sqlite3* db_ = nullptr;
  bool refusalLogged_ = false;
};

// The running game's store, for game code.
class Prefs {
 public:
  static bool HasKey(std::string_view key);
  static std::string GetString(std::string_view key, std::string_view fallback = "");
  static std::optional<std::string> GetStored(std::string_view key);
  static int GetInt(std::string_view key, int fallback = 0);
  static float GetFloat(std::string_view key, float fallback = 0);
  static bool SetString(std::string_view key, std::string_view value);
  static bool SetInt(std::string_view key, int value);
  static bool SetFloat(std::string_view key, float value);
  static bool DeleteKey(std::string_view key);
  static bool DeleteAll();
};

}  // namespace engine

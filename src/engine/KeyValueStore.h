// The preference store: typed values under text keys in one SQLite database file in the data folder.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_value;

namespace engine {

// Why saving stops: a full disk, a store or folder that takes no writes, or a store that can't be used at all.
enum class SaveProblem { None, FullDisk, ReadOnly, Unusable };
// What the system error of a refused write says: the disk (or the player's share of it) is full, the file or its
// folder takes no writes, or neither (Unusable).
SaveProblem ProblemOfSystemError(int error);

class KeyValueStore {
 public:
  // Opens (or creates) the store at `file`. A damaged file (its integrity check fails, or its table is not the
  // store's) is moved aside (one error log line with its new name and the reason) and a fresh store is
  // started with every entry that can still be read from the damaged one. A store that can't be opened for any other
  // reason (permissions, a read-only file with an unfinished journal, a folder in the journal's place) is left where it
  // is: reads answer with defaults and the game runs on without saving, which the log says once.
  explicit KeyValueStore(std::string file);
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // The text stored under `key` in the store at `file`, read without opening it for writing: nothing is made,
  // moved or repaired, and a missing, damaged or busy store gives nothing. For a process that only looks.
  static std::optional<std::string> PeekString(const std::string& file, std::string_view key);

  bool HasKey(std::string_view key) const;
  std::string GetString(std::string_view key, std::string_view fallback = "") const;
  // A stored value that isn't a number (a hand-edited row) reads as the fallback.
  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0) const;
  // The stored bytes of `key` whatever the stored type; nothing without the key.
  std::optional<std::string> GetStored(std::string_view key) const;
  // Each set is durable when it returns true; false means the write was refused (the first refusal of the store
  // is logged, the others only change Problem). Every write is read back: a store that doesn't keep what it is
  // given is damaged, and is moved aside as at opening before the write is made again in the fresh store.
  bool SetString(std::string_view key, std::string_view value);
  bool SetInt(std::string_view key, int value);
  bool SetFloat(std::string_view key, float value);
  // Several values that belong together (a window's place, a language's code and name): all of them are
  // stored, in one transaction, or none is. True when all are durable; read back and refused as the sets are.
  struct Entry {
    std::string_view key;
    std::variant<std::string_view, int> value;
  };
  bool SetAll(std::span<const Entry> entries);
  bool DeleteKey(std::string_view key);
  bool DeleteAll();

  // True when the store holds no entry at all: a first start's, or one emptied since.
  bool Empty() const;
  // Holds the writes from now on: each set is kept in memory (reads answer with it) and returns true, and all of
  // them land together at WriteHeld, in one transaction, instead of each syncing the disk. For a start on an empty
  // store, whose first writes (the profile, the language, the seeded entries) would otherwise be as many syncs
  // before anything is shown: a kill before WriteHeld leaves the store empty, as it was, and the next start makes
  // them again. Deletes are not held.
  void Hold();
  bool Holding() const { return holding_; }
  // Stores what was held, as SetAll does; true when it is durable (or nothing was held). Writes go to the disk
  // one by one again from here on.
  bool WriteHeld();

  const std::string& File() const { return file_; }
  bool Open() const { return db_ != nullptr; }
  // Why the store couldn't be opened; empty while it is open.
  const std::string& OpenError() const { return openError_; }
  // Why the last write was refused; None once a write lands again (and before any write).
  SaveProblem Problem() const { return problem_; }

 private:
  enum class Opened { Ok, Damaged, Unavailable };
  enum class Written { Ok, Refused, Disagrees };
  struct Value {
    int type;
    std::string_view text;
    long long number;
    double real;
  };
  struct ValueFree {
    void operator()(sqlite3_value* v) const;
  };
  using ValuePtr = std::unique_ptr<sqlite3_value, ValueFree>;
  struct Row {
    std::string key;
    int type;
    ValuePtr value;
  };
  Opened OpenDatabase(std::string& reason);
  // Moves the damaged file aside and opens a fresh store holding what could be read from it.
  Opened MoveAside(const std::string& reason);
  std::vector<Row> Salvage() const;
  std::size_t Restore(const std::vector<Row>& rows);
  bool Set(std::string_view key, const Value& value);
  Written Write(std::string_view key, const Value& value, std::string& why);
  struct Pending {
    std::string_view key;
    Value value;
  };
  bool SetPending(std::span<const Pending> values);
  Written WriteAll(std::span<const Pending> values, std::string& why);
  struct Held {
    std::string key;
    int type;
    std::string text;  // a text value, or a number as the store reads it back
    long long number;
    double real;
  };
  void HoldValue(std::string_view key, const Value& value);
  const Held* FindHeld(std::string_view key) const;
  bool Refuse(std::string_view key, const std::string& why);
  std::optional<std::string> Read(std::string_view key, int type) const;

  std::string file_;
  sqlite3* db_ = nullptr;
  bool refusalLogged_ = false;
  SaveProblem problem_ = SaveProblem::None;
  SaveProblem openProblem_ = SaveProblem::Unusable;
  std::string openError_;
  bool holding_ = false;
  std::vector<Held> held_;  // in the order first set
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
  static bool SetAll(std::span<const KeyValueStore::Entry> entries);
  static bool DeleteKey(std::string_view key);
  static bool DeleteAll();
};

}  // namespace engine

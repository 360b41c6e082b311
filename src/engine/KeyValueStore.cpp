// The SQLite preference store, its damaged-file recovery and the Prefs facade.
#include "engine/KeyValueStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Storage.h"

namespace engine {
namespace {

// Keeps preferences in one SQLite table that maps a key to a type tag and a value. The constructor
// opens and checks the file; a damaged one is moved aside and a fresh one opened in its place.
// When no usable database results, db_ stays null, reads give their fallbacks and writes return
// false. The typed getters all go through Read and the setters through Set, while the Prefs
// functions forward to the current runtime's store. The enum's numbers are stored in the file, so
// renumbering them would make existing rows read as another type.
enum ValueType { kText = 0, kInt = 1, kReal = 2 };

struct Statement {
  sqlite3_stmt* stmt = nullptr;
  // A failed prepare leaves stmt null, which is how a caller can tell; finalizing null does
  // nothing.
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
  ~Statement() { sqlite3_finalize(stmt); }
  // A copy would finalize the same statement twice.
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
};

std::string Timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  // UTC, so the name doesn't depend on the device's time zone. The text is 15 characters (8
  // digits, a hyphen, 6 digits) and fits the buffer.
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

}  // namespace

KeyValueStore::KeyValueStore(std::string file) : file_(std::move(file)) {
  std::string reason;
  Opened opened = OpenDatabase(reason);
  if (opened == Opened::Damaged) {
    // One retry only: a second Damaged falls through to the refusal below instead of looping.
    MoveAside(reason);
    opened = OpenDatabase(reason);
  }
  if (opened == Opened::Ok) return;
  // OpenDatabase can fail after it has set db_, so the connection may still be open here.
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
  // The error below already reports the trouble, so Set stays quiet about it later.
  refusalLogged_ = true;
  Log::Error("Preference store " + file_ + " can't be used (" + reason +
             "); left as it is, and the game runs on without saving");
}

KeyValueStore::~KeyValueStore() {
  if (db_) sqlite3_close(db_);
}

namespace {

// Only a file whose content is wrong is damaged; every other failure (I/O, permissions, locks, a read-only
// file with a journal to roll back) says nothing about the file, which must then stay where it is.
bool MeansDamaged(int rc) {
  // Extended result codes carry the primary code in their low byte: 267 (SQLITE_CORRUPT_VTAB) &
  // 0xFF is 11, SQLITE_CORRUPT.
  const int primary = rc & 0xFF;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

}  // namespace

KeyValueStore::Opened KeyValueStore::OpenDatabase(std::string& reason) {
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    // A failed open usually still yields a handle, which holds the message and must be closed; the
    // text is copied into reason before that.
    reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    return MeansDamaged(rc) ? Opened::Damaged : Opened::Unavailable;
  }
  db_ = db;
  sqlite3_extended_result_codes(db_, 1);
  // Waits up to two seconds for another connection's lock before a statement fails as busy.
  sqlite3_busy_timeout(db_, 2000);
  {
    // Opening alone doesn't read the content, so this is where a file that is no database shows
    // up. The inner scope finalizes the statement before anything closes the connection;
    // sqlite3_close refuses while a statement is left.
    Statement check(db_, "PRAGMA quick_check");
    rc = check.stmt ? sqlite3_step(check.stmt) : sqlite3_errcode(db_);
    if (rc != SQLITE_ROW) {
      reason = sqlite3_errmsg(db_);
      return MeansDamaged(rc) ? Opened::Damaged : Opened::Unavailable;
    }
    const char* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.stmt, 0));
    if (!verdict || std::string(verdict) != "ok") {
      reason = verdict ? verdict : "integrity check failed";
      return Opened::Damaged;
    }
  }
  char* err = nullptr;
  rc = sqlite3_exec(db_,
                    "PRAGMA synchronous=FULL;"
                    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value);",
                    nullptr, nullptr, &err);
  const bool readOnly = (rc & 0xFF) == SQLITE_READONLY;
  if (rc != SQLITE_OK && !readOnly) {
    reason = err ? err : sqlite3_errstr(rc);
    sqlite3_free(err);
    return MeansDamaged(rc) ? Opened::Damaged : Opened::Unavailable;
  }
  sqlite3_free(err);
  // A table of another layout would refuse every save on every run: the store's statements must compile.
  for (const char* sql : {"SELECT type, value FROM prefs WHERE key = ?1",
                          "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                          "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"}) {
    // Preparing compiles the SQL without touching a row. The second text also needs a unique key
    // column for its ON CONFLICT. Keep both the same as those in Read and Set, or the probe proves
    // nothing.
    Statement probe(db_, sql);
    if (!probe.stmt) {
      reason = std::string("its table is not the store's (") + sqlite3_errmsg(db_) + ")";
      return Opened::Damaged;
    }
  }
  // A read-only store still answers reads.
  return Opened::Ok;
}

void KeyValueStore::MoveAside(const std::string& reason) {
  // Closed before the rename, since an open connection would go on using the moved file.
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
  std::string aside = file_ + ".damaged-" + Timestamp();
  std::error_code ec;
  std::filesystem::rename(file_, aside, ec);
  // A journal left under the old name could be taken for the fresh database's own and rolled back
  // into it.
  std::filesystem::remove(file_ + "-journal", ec);
  if (ec) {
    Log::Error("Preference store " + file_ + " is damaged (" + reason + ") and can't be moved aside: " + ec.message());
    std::filesystem::remove(file_, ec);
    return;
  }
  Log::Error("Preference store " + file_ + " is damaged (" + reason + "); moved aside to " + aside +
             " and started a fresh store");
}

// Inserts the key or overwrites its row, type included. Only the argument that matches type is
// stored. No transaction is opened here, so each call commits by itself, and with synchronous=FULL
// it waits for the disk.
bool KeyValueStore::Set(std::string_view key, int type, std::string_view text, long long number, double real) {
  if (!Files::Gate(file_)) return false;
  if (!db_) {
    if (!refusalLogged_)
      Log::Error("Preference store " + file_ + " refused to save '" + std::string(key) + "': not open");
    refusalLogged_ = true;
    return false;
  }
  Statement st(db_,
               "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
               "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
  if (!st.stmt) {
    Log::Error("Preference store " + file_ + " refused to save '" + std::string(key) + "': " + sqlite3_errmsg(db_));
    return false;
  }
  // A string_view need not end in a zero, so the length is passed along.
  sqlite3_bind_text(st.stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int(st.stmt, 2, type);
  if (type == kText) sqlite3_bind_text(st.stmt, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  if (type == kInt) sqlite3_bind_int64(st.stmt, 3, number);
  if (type == kReal) sqlite3_bind_double(st.stmt, 3, real);
  if (sqlite3_step(st.stmt) != SQLITE_DONE) {
    Log::Error("Preference store " + file_ + " refused to save '" + std::string(key) + "': " + sqlite3_errmsg(db_));
    return false;
  }
  return true;
}

// Returns the value as text, whatever its type. A negative type accepts any row; otherwise a row
// of another type counts as absent, so GetString on a key saved by SetInt gives the fallback.
std::optional<std::string> KeyValueStore::Read(std::string_view key, int type) const {
  if (!db_) return std::nullopt;
  Statement st(db_, "SELECT type, value FROM prefs WHERE key = ?1");
  if (!st.stmt) return std::nullopt;
  sqlite3_bind_text(st.stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(st.stmt) != SQLITE_ROW) return std::nullopt;
  if (type >= 0 && sqlite3_column_int(st.stmt, 0) != type) return std::nullopt;
  // The text is fetched first because that call may convert the value, and the byte count must be
  // that of the converted text.
  const unsigned char* v = sqlite3_column_text(st.stmt, 1);
  int n = sqlite3_column_bytes(st.stmt, 1);
  // Copied here, as the column's memory goes when st is finalized. A NULL value reads as an empty
  // string.
  return std::string(reinterpret_cast<const char*>(v ? v : reinterpret_cast<const unsigned char*>("")), n);
}

// True for any type, so GetInt may still give its fallback for a key that exists.
bool KeyValueStore::HasKey(std::string_view key) const { return Read(key, -1).has_value(); }

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
  auto v = Read(key, kText);
  return v ? *v : std::string(fallback);
}

int KeyValueStore::GetInt(std::string_view key, int fallback) const {
  auto v = Read(key, kInt);
  if (!v) return fallback;
  long long n = 0;
  auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
  // The whole text must be a number: "12x" gives the fallback.
  if (ec != std::errc{} || end != v->data() + v->size()) return fallback;
  // A stored number beyond int is clamped: 3000000000 reads as 2147483647.
  return static_cast<int>(std::clamp<long long>(n, INT_MIN, INT_MAX));
}

float KeyValueStore::GetFloat(std::string_view key, float fallback) const {
  auto v = Read(key, kReal);
  if (!v) return fallback;
  double d = 0;
  auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), d);
  // Infinity parses without an error, so it is turned away separately.
  if (ec != std::errc{} || end != v->data() + v->size() || !std::isfinite(d)) return fallback;
  return static_cast<float>(d);
}

std::optional<std::string> KeyValueStore::GetStored(std::string_view key) const { return Read(key, -1); }

bool KeyValueStore::SetString(std::string_view key, std::string_view value) { return Set(key, kText, value, 0, 0); }
bool KeyValueStore::SetInt(std::string_view key, int value) { return Set(key, kInt, {}, value, 0); }
bool KeyValueStore::SetFloat(std::string_view key, float value) { return Set(key, kReal, {}, 0, value); }

// Deleting a key that isn't there still counts as success.
bool KeyValueStore::DeleteKey(std::string_view key) {
  if (!db_) return false;
  Statement st(db_, "DELETE FROM prefs WHERE key = ?1");
  sqlite3_bind_text(st.stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(st.stmt) != SQLITE_DONE) {
    Log::Error("Preference store " + file_ + " refused to delete '" + std::string(key) + "': " + sqlite3_errmsg(db_));
    return false;
  }
  return true;
}

bool KeyValueStore::DeleteAll() {
  if (!db_) return false;
  // The rows go but the table stays, so later saves need no reopening.
  if (sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr) != SQLITE_OK) {
    Log::Error("Preference store " + file_ + " refused to delete all: " + sqlite3_errmsg(db_));
    return false;
  }
  return true;
}

// The store is looked up on each call, so these functions keep no state of their own.
bool Prefs::HasKey(std::string_view key) { return Runtime::Current().Prefs().HasKey(key); }
std::optional<std::string> Prefs::GetStored(std::string_view key) { return Runtime::Current().Prefs().GetStored(key); }
std::string Prefs::GetString(std::string_view key, std::string_view fallback) {
  return Runtime::Current().Prefs().GetString(key, fallback);
}
int Prefs::GetInt(std::string_view key, int fallback) { return Runtime::Current().Prefs().GetInt(key, fallback); }
float Prefs::GetFloat(std::string_view key, float fallback) {
  return Runtime::Current().Prefs().GetFloat(key, fallback);
}
bool Prefs::SetString(std::string_view key, std::string_view value) {
  return Runtime::Current().Prefs().SetString(key, value);
}
bool Prefs::SetInt(std::string_view key, int value) { return Runtime::Current().Prefs().SetInt(key, value); }
bool Prefs::SetFloat(std::string_view key, float value) { return Runtime::Current().Prefs().SetFloat(key, value); }
bool Prefs::DeleteKey(std::string_view key) { return Runtime::Current().Prefs().DeleteKey(key); }
bool Prefs::DeleteAll() { return Runtime::Current().Prefs().DeleteAll(); }

}  // namespace engine

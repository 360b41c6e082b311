// The SQLite preference store, its damaged-file recovery and the Prefs facade.
#include "engine/KeyValueStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Storage.h"

namespace engine {
namespace {

// Keeps typed preferences in one SQLite table and checks that what it writes can be read again.
// The constructor opens the file and tests it; a damaged one is salvaged row by row, moved aside
// and replaced. A set either waits in memory while writes are held, or goes through one upsert and
// a read-back, where a disagreement leads to the same replacement and a single second attempt.
// Reads look at the held values first and then at the database, and turn any stored value into
// text before parsing it. A null database handle means no saving: reads find nothing on disk and
// sets are refused. The static facade at the end passes its calls to the running runtime's store.
enum ValueType { kText = 0, kInt = 1, kReal = 2 };

// The parameters are key, type and value, in that order; Write and Restore bind by these numbers.
// ON CONFLICT(key) compiles only when the table has a unique key column, so OpenDatabase compiles
// this text to recognise a table of another layout.
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

// Finalizes its statement at the end of the scope. sqlite3_close refuses to close a connection
// with live statements, so one of these must be gone before its database is closed. A failed
// prepare leaves stmt null, and finalizing null does nothing.
struct Statement {
  sqlite3_stmt* stmt = nullptr;
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
  ~Statement() { sqlite3_finalize(stmt); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
};

// UTC, in a form that suits a file name: eight digits, a dash and six digits, so 15 characters and
// the terminator fit well within the buffer.
std::string Timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

}  // namespace

KeyValueStore::KeyValueStore(std::string file) : file_(std::move(file)) {
  std::string reason;
  Opened opened = OpenDatabase(reason);
  // Damage gets one repair. Unavailable skips it, because a locked or forbidden file may hold
  // perfectly good data.
  if (opened == Opened::Damaged) opened = MoveAside(reason);
  if (opened == Opened::Ok) return;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
  // The line logged below stands for all later refusals, so Refuse stays silent in this run.
  refusalLogged_ = true;
  // Problem gives the cause from the start, before any save has been tried.
  problem_ = openProblem_;
  openError_ = reason;
  Log::Error("Preference store " + file_ + " can't be used (" + reason +
             "); left as it is, and the game runs on without saving");
}

void KeyValueStore::ValueFree::operator()(sqlite3_value* v) const { sqlite3_value_free(v); }

KeyValueStore::~KeyValueStore() {
  // Held values exist only in memory, so they have to be written while the database is still open.
  if (holding_) WriteHeld();
  if (db_) sqlite3_close(db_);
}

namespace {

// Only a file whose content is wrong is damaged; every other failure (I/O, permissions, locks, a read-only
// file with a journal to roll back) says nothing about the file, which must then stay where it is.
bool MeansDamaged(int rc) {
  // The low byte of an extended result code is its primary code: SQLITE_CORRUPT_INDEX is 779, and
  // 779 & 0xFF is 11, SQLITE_CORRUPT.
  const int primary = rc & 0xFF;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// What a refused write tells the player: the disk (or the player's share of it) is full, the file or its folder
// takes no writes, or the store can't be used for another reason.
SaveProblem ProblemOf(int rc, int systemError) {
  // Both forms are needed: the primary code groups the variants, while the write failure below is
  // told from other I/O errors only by its full code (778, whose primary code 10 is any I/O
  // error).
  const int primary = rc & 0xFF;
  const SaveProblem bySystem = ProblemOfSystemError(systemError);
  // A write past the file size limit leaves no system error behind: a refused write with none is taken for one.
  if (primary == SQLITE_FULL || bySystem == SaveProblem::FullDisk || (rc == SQLITE_IOERR_WRITE && systemError == 0))
    return SaveProblem::FullDisk;
  // SQLite's own verdict comes before the system error, which may be zero when SQLite itself
  // turned the write down.
  if (primary == SQLITE_READONLY || primary == SQLITE_PERM) return SaveProblem::ReadOnly;
  return bySystem;
}

}  // namespace

// Zero, meaning no system error, also ends up as Unusable; ProblemOf therefore looks at SQLite's
// code as well. EFBIG, a file at its size limit, counts as a full disk.
SaveProblem ProblemOfSystemError(int error) {
  if (error == ENOSPC || error == EFBIG || error == EDQUOT) return SaveProblem::FullDisk;
  if (error == EROFS || error == EACCES || error == EPERM) return SaveProblem::ReadOnly;
  return SaveProblem::Unusable;
}

// Leaves db_ open when a check finds damage after the file was opened, because Salvage reads
// through it. When the open itself fails db_ stays null and there is nothing to salvage. Whatever
// the outcome, the text for the log goes into `reason`, and a failure reported by a result code
// also sets openProblem_.
KeyValueStore::Opened KeyValueStore::OpenDatabase(std::string& reason) {
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails; it carries the message and must
    // be closed after the message is copied. It is null only when no memory could be had for it,
    // and closing null is harmless.
    reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    openProblem_ = ProblemOf(rc, db ? sqlite3_system_errno(db) : 0);
    sqlite3_close(db);
    return MeansDamaged(rc) ? Opened::Damaged : Opened::Unavailable;
  }
  db_ = db;
  // Must come before the statements below: without extended codes a failed write would arrive as
  // plain SQLITE_IOERR, and ProblemOf could not recognise SQLITE_IOERR_WRITE.
  sqlite3_extended_result_codes(db_, 1);
  // Waits up to two seconds for another connection's lock before a call gives up as busy.
  sqlite3_busy_timeout(db_, 2000);
  {
    // The full check, not the quick one: a key index that disagrees with its table passes the quick check, and
    // then hides rows from every read (the profile among them) while writes go on "succeeding". The store is a
    // few pages, so the full check costs next to nothing.
    Statement check(db_, "PRAGMA integrity_check(1)");
    // When the check can't even be compiled, the connection's error code takes the place of the
    // step's result, so both failures go through the branch below.
    rc = check.stmt ? sqlite3_step(check.stmt) : sqlite3_errcode(db_);
    if (rc != SQLITE_ROW) {
      reason = sqlite3_errmsg(db_);
      openProblem_ = ProblemOf(rc, sqlite3_system_errno(db_));
      return MeansDamaged(rc) ? Opened::Damaged : Opened::Unavailable;
    }
    const char* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.stmt, 0));
    // A sound database answers with the single row "ok". Otherwise the row describes a problem;
    // the argument 1 stops the check at the first, which becomes the reason in the log.
    if (!verdict || std::string(verdict) != "ok") {
      reason = verdict ? verdict : "integrity check failed";
      return Opened::Damaged;
    }
  }
  char* err = nullptr;
  // synchronous=FULL makes each commit reach the disk before it returns, which a set's true relies
  // on. The value column has no declared type, so SQLite keeps what is bound: the text "12" stays
  // text and would not come back as a number.
  rc = sqlite3_exec(db_,
                    "PRAGMA synchronous=FULL;"
                    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value);",
                    nullptr, nullptr, &err);
  // A read-only answer is let through, since such a store can still serve reads; its sets are
  // refused later, when they are tried.
  const bool readOnly = (rc & 0xFF) == SQLITE_READONLY;
  if (rc != SQLITE_OK && !readOnly) {
    reason = err ? err : sqlite3_errstr(rc);
    openProblem_ = ProblemOf(rc, sqlite3_system_errno(db_));
    sqlite3_free(err);
    return MeansDamaged(rc) ? Opened::Damaged : Opened::Unavailable;
  }
  sqlite3_free(err);
  // A table of another layout would refuse every save on every run: the store's statements must compile.
  for (const char* sql : {"SELECT type, value FROM prefs WHERE key = ?1", kUpsert}) {
    // Compiling checks the table and column names without running anything, so the probe writes no
    // row.
    Statement probe(db_, sql);
    if (!probe.stmt) {
      reason = std::string("its table is not the store's (") + sqlite3_errmsg(db_) + ")";
      return Opened::Damaged;
    }
  }
  // A read-only store still answers reads.
  return Opened::Ok;
}

// Collects the rows that can still be read, stopping at the first step that fails and keeping
// those found before it. Gives an empty list when the database never opened or the table can't be
// queried.
std::vector<KeyValueStore::Row> KeyValueStore::Salvage() const {
  std::vector<Row> rows;
  if (!db_) return rows;
  // Through the table itself, not the key index: the index may be what is damaged. A key found twice (a write
  // the index didn't see) keeps its later row.
  Statement scan(db_, "SELECT key, type, value FROM prefs NOT INDEXED ORDER BY rowid");
  if (!scan.stmt) return rows;
  while (sqlite3_step(scan.stmt) == SQLITE_ROW) {
    const unsigned char* k = sqlite3_column_text(scan.stmt, 0);
    // SQLite allows NULL in a TEXT primary key; such a row can't be addressed by any read, so it
    // is dropped.
    if (!k) continue;
    // The value is duplicated because a column value lives only until the next step, while these
    // rows must outlast the closing of the damaged database.
    Row row{std::string(reinterpret_cast<const char*>(k), sqlite3_column_bytes(scan.stmt, 0)),
            sqlite3_column_int(scan.stmt, 1), ValuePtr(sqlite3_value_dup(sqlite3_column_value(scan.stmt, 2)))};
    auto same = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.key == row.key; });
    if (same != rows.end())
      *same = std::move(row);
    else
      rows.push_back(std::move(row));
  }
  return rows;
}

// The order matters: the rows are read while the old connection is open, then it is closed, and
// only then is the file touched. The result is that of opening the store again, and callers go on
// writing only when it is Ok.
KeyValueStore::Opened KeyValueStore::MoveAside(const std::string& reason) {
  std::vector<Row> rows = Salvage();
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
  std::string aside = file_ + ".damaged-" + Timestamp();
  std::error_code ec;
  std::filesystem::rename(file_, aside, ec);
  std::filesystem::remove(file_ + "-journal", ec);
  std::string why;
  if (ec) {
    Log::Error("Preference store " + file_ + " is damaged (" + reason + ") and can't be moved aside: " + ec.message());
    std::filesystem::remove(file_, ec);
    return OpenDatabase(why);
  }
  const Opened opened = OpenDatabase(why);
  std::size_t kept = 0;
  if (!rows.empty() && opened == Opened::Ok) kept = Restore(rows);
  Log::Error("Preference store " + file_ + " is damaged (" + reason + "); moved aside to " + aside +
             " and started a fresh store" +
             (rows.empty() ? std::string(" (nothing in it could be read)")
                           : " with the " + std::to_string(kept) + " of its " + std::to_string(rows.size()) +
                                 " entries that could be read"));
  return opened;
}

// Writes all rows or none. If the third of five fails, kept is 2, the transaction is rolled back
// and the answer is 0, so the count in the log matches what the fresh store holds.
std::size_t KeyValueStore::Restore(const std::vector<Row>& rows) {
  // IMMEDIATE takes the write lock at once, so a lock held elsewhere shows here and not halfway
  // through the rows.
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return 0;
  std::size_t kept = 0;
  for (const Row& row : rows) {
    Statement st(db_, kUpsert);
    if (!st.stmt) break;
    sqlite3_bind_text(st.stmt, 1, row.key.data(), static_cast<int>(row.key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(st.stmt, 2, row.type);
    // Binding the duplicated value keeps its storage class, so integers, reals, texts and blobs
    // return as they were, next to their unchanged type number.
    sqlite3_bind_value(st.stmt, 3, row.value.get());
    if (sqlite3_step(st.stmt) != SQLITE_DONE) break;
    ++kept;
  }
  if (kept < rows.size() || sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return 0;
  }
  return kept;
}

// Refused means the store took nothing but may be sound; Disagrees means its content is wrong, and
// the caller then replaces the file. Within WriteAll's transaction the read-back sees the
// uncommitted row, since it uses the same connection.
KeyValueStore::Written KeyValueStore::Write(std::string_view key, const Value& value, std::string& why) {
  // Shared with the read-back query, which has only ?1: there the bind to 3 is out of range and
  // has no effect, and just the key counts.
  auto bind = [&](sqlite3_stmt* stmt) {
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (value.type == kText)
      sqlite3_bind_text(stmt, 3, value.text.data(), static_cast<int>(value.text.size()), SQLITE_TRANSIENT);
    if (value.type == kInt) sqlite3_bind_int64(stmt, 3, value.number);
    if (value.type == kReal) sqlite3_bind_double(stmt, 3, value.real);
  };
  {
    Statement st(db_, kUpsert);
    // A statement that doesn't compile starts with its error code here, so it takes the same way
    // out as one that fails while running.
    int rc = st.stmt ? SQLITE_OK : sqlite3_errcode(db_);
    if (st.stmt) {
      bind(st.stmt);
      sqlite3_bind_int(st.stmt, 2, value.type);
      rc = sqlite3_step(st.stmt);
    }
    if (rc != SQLITE_DONE) {
      why = sqlite3_errmsg(db_);
      problem_ = ProblemOf(rc, sqlite3_system_errno(db_));
      return MeansDamaged(rc) ? Written::Disagrees : Written::Refused;
    }
  }
  // Read it back through the table itself: a key index that has lost the row, or points at another, takes the
  // write without a complaint and answers every read with something else.
  Statement back(db_, "SELECT type, value FROM prefs NOT INDEXED WHERE key = ?1");
  if (!back.stmt) {
    why = sqlite3_errmsg(db_);
    return Written::Disagrees;
  }
  bind(back.stmt);
  int rows = 0;
  bool same = false;
  int rc;
  while ((rc = sqlite3_step(back.stmt)) == SQLITE_ROW) {
    // Rows are counted before their type is compared: a single row of the wrong type gives rows 1
    // and same false, reported as another value, and not as a missing write.
    ++rows;
    const int type = sqlite3_column_int(back.stmt, 0);
    if (type != value.type) continue;
    if (type == kText) {
      const void* text = sqlite3_column_blob(back.stmt, 1);
      const auto size = static_cast<std::size_t>(sqlite3_column_bytes(back.stmt, 1));
      // SQLite returns a null pointer for an empty value, so the size is tested first and memcmp
      // never gets null.
      same = size == value.text.size() && (size == 0 || std::memcmp(text, value.text.data(), size) == 0);
    } else if (type == kInt) {
      same = sqlite3_column_int64(back.stmt, 1) == value.number;
    } else {
      // Exact comparison is right here: SQLite stores reals as 8-byte doubles, so a finite number
      // returns bit for bit.
      same = sqlite3_column_double(back.stmt, 1) == value.real;
    }
  }
  if (rc != SQLITE_DONE) {
    why = sqlite3_errmsg(db_);
    return Written::Disagrees;
  }
  if (rows != 1 || !same) {
    why = rows == 0   ? "the write can't be read back"
          : rows == 1 ? "it reads back another value"
                      : "it reads back as " + std::to_string(rows) + " rows";
    return Written::Disagrees;
  }
  return Written::Ok;
}

// Goes through holding, the gate, the open check, the write and at most one replacement of the
// file. Each outcome but a closed gate and a held value settles problem_: None on success, a cause
// on refusal.
bool KeyValueStore::Set(std::string_view key, const Value& value) {
  if (holding_) {
    HoldValue(key, value);
    return true;
  }
  // A closed gate returns without Refuse, so it neither changes Problem nor uses up the one log
  // line.
  if (!Files::Gate(file_)) return false;
  if (!db_) return Refuse(key, "not open");
  std::string why;
  Written written = Write(key, value, why);
  if (written == Written::Disagrees) {
    // The file no longer keeps what it is given: start afresh with what can still be read from it, then write
    // again into the fresh store.
    if (MoveAside("a write of '" + std::string(key) + "' disagrees with what it reads back: " + why) != Opened::Ok)
      return Refuse(key, "the fresh store can't be opened");
    written = Write(key, value, why);
    // A failed read-back doesn't set a cause itself. When even the fresh store disagrees, there is
    // no third attempt and the store counts as unusable.
    if (written == Written::Disagrees) problem_ = SaveProblem::Unusable;
  }
  if (written != Written::Ok) return Refuse(key, why);
  problem_ = SaveProblem::None;
  return true;
}

// Stores the batch in one transaction and checks each value as it goes. Every failure after BEGIN
// rolls back, so a later MoveAside salvages no half batch and the next BEGIN doesn't meet an open
// transaction.
KeyValueStore::Written KeyValueStore::WriteAll(std::span<const Pending> values, std::string& why) {
  auto failed = [&](int rc) {
    why = sqlite3_errmsg(db_);
    problem_ = ProblemOf(rc, sqlite3_system_errno(db_));
    return MeansDamaged(rc) ? Written::Disagrees : Written::Refused;
  };
  if (int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr); rc != SQLITE_OK) return failed(rc);
  for (const Pending& p : values) {
    const Written written = Write(p.key, p.value, why);
    if (written != Written::Ok) {
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      return written;
    }
  }
  if (int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr); rc != SQLITE_OK) {
    // The cause is read before the ROLLBACK, which would replace the connection's error. A COMMIT
    // that fails, as on a lock, can leave the transaction open, hence the rollback.
    const Written written = failed(rc);
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return written;
  }
  return Written::Ok;
}

// The batch only points into the caller's keys and texts; this is enough because SetPending has
// written or copied them by the time it returns.
bool KeyValueStore::SetAll(std::span<const Entry> entries) {
  std::vector<Pending> values;
  values.reserve(entries.size());
  for (const Entry& e : entries)
    values.push_back({e.key, std::holds_alternative<int>(e.value)
                                 ? Value{kInt, {}, std::get<int>(e.value), 0}
                                 : Value{kText, std::get<std::string_view>(e.value), 0, 0}});
  return SetPending(values);
}

bool KeyValueStore::SetPending(std::span<const Pending> values) {
  // An empty batch succeeds before the gate and the open check, even with a store that can't be
  // used.
  if (values.empty()) return true;
  if (holding_) {
    for (const Pending& p : values) HoldValue(p.key, p.value);
    return true;
  }
  // One write as far as a kill is concerned: the transaction lands whole or not at all.
  if (!Files::Gate(file_)) return false;
  // The batch is named in the log by its first key, whichever value was refused.
  const std::string_view first = values.front().key;
  if (!db_) return Refuse(first, "not open");
  std::string why;
  Written written = WriteAll(values, why);
  if (written == Written::Disagrees) {
    if (MoveAside("a write of '" + std::string(first) + "' disagrees with what it reads back: " + why) != Opened::Ok)
      return Refuse(first, "the fresh store can't be opened");
    // The whole batch is repeated: the rollback removed it from the old file, so the salvaged rows
    // don't contain it.
    written = WriteAll(values, why);
    if (written == Written::Disagrees) problem_ = SaveProblem::Unusable;
  }
  if (written != Written::Ok) return Refuse(first, why);
  problem_ = SaveProblem::None;
  return true;
}

// Held values count as entries though the disk has none yet. A store that isn't open, or whose
// query fails, counts as empty.
bool KeyValueStore::Empty() const {
  if (!held_.empty()) return false;
  if (!db_) return true;
  Statement any(db_, "SELECT 1 FROM prefs LIMIT 1");
  return !any.stmt || sqlite3_step(any.stmt) != SQLITE_ROW;
}

void KeyValueStore::Hold() { holding_ = true; }

// Copies the key and value, since the caller's views may not live until WriteHeld. Setting a key
// again replaces its value but keeps its place in the order.
void KeyValueStore::HoldValue(std::string_view key, const Value& value) {
  Held h{std::string(key), value.type, std::string(value.text), value.number, value.real};
  // Read back as the store would: a number reads as its text.
  if (value.type == kInt) {
    h.text = std::to_string(value.number);
  } else if (value.type == kReal) {
    char buf[32];
    // Gives the shortest text that parses back to the same double, at most 24 characters: 0.5
    // becomes "0.5", and GetFloat reads it back without loss.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value.real);
    h.text.assign(buf, ec == std::errc{} ? end : buf);
  }
  auto same = std::find_if(held_.begin(), held_.end(), [&](const Held& x) { return x.key == key; });
  if (same != held_.end())
    *same = std::move(h);
  else
    held_.push_back(std::move(h));
}

// The pointer is into held_, so it is good only until the next held set or delete.
const KeyValueStore::Held* KeyValueStore::FindHeld(std::string_view key) const {
  for (const Held& h : held_)
    if (h.key == key) return &h;
  return nullptr;
}

bool KeyValueStore::WriteHeld() {
  // Must be cleared first: otherwise SetPending would put the values back into memory and never
  // reach the disk.
  holding_ = false;
  // The pending entries below view these strings, so this local copy has to live until SetPending
  // returns.
  std::vector<Held> held = std::move(held_);
  held_.clear();
  std::vector<Pending> values;
  values.reserve(held.size());
  for (const Held& h : held) values.push_back({h.key, Value{h.type, h.text, h.number, h.real}});
  return SetPending(values);
}

// Returns false so that a failing set can end with it. A cause already found by ProblemOf is kept;
// Unusable only fills in when there is none.
bool KeyValueStore::Refuse(std::string_view key, const std::string& why) {
  if (problem_ == SaveProblem::None) problem_ = SaveProblem::Unusable;
  // One line a run: a store that refuses one save refuses them all, and the player is told on screen.
  if (!refusalLogged_)
    Log::Error("Preference store " + file_ + " refused to save '" + std::string(key) + "': " + why +
               " (further refused saves are not logged)");
  refusalLogged_ = true;
  return false;
}

// A negative type accepts any stored type. Otherwise a value of another type counts as absent:
// after SetInt, GetString gives its fallback. A held value hides the one on disk, even when its
// type doesn't match.
std::optional<std::string> KeyValueStore::Read(std::string_view key, int type) const {
  if (const Held* h = FindHeld(key)) {
    if (type >= 0 && h->type != type) return std::nullopt;
    return h->text;
  }
  if (!db_) return std::nullopt;
  Statement st(db_, "SELECT type, value FROM prefs WHERE key = ?1");
  if (!st.stmt) return std::nullopt;
  sqlite3_bind_text(st.stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(st.stmt) != SQLITE_ROW) return std::nullopt;
  if (type >= 0 && sqlite3_column_int(st.stmt, 0) != type) return std::nullopt;
  // The text must be fetched before its length: this call may convert a number to text, and the
  // byte count is then that of the text.
  const unsigned char* v = sqlite3_column_text(st.stmt, 1);
  int n = sqlite3_column_bytes(st.stmt, 1);
  // A NULL value reads as an empty string, so the key still counts as present. The explicit length
  // keeps zero bytes inside the text.
  return std::string(reinterpret_cast<const char*>(v ? v : reinterpret_cast<const unsigned char*>("")), n);
}

bool KeyValueStore::HasKey(std::string_view key) const { return Read(key, -1).has_value(); }

std::optional<std::string> KeyValueStore::PeekString(const std::string& file, std::string_view key) {
  sqlite3* db = nullptr;
  // Without the create flag a missing file is an error and isn't made. No busy timeout is set, so
  // a locked store gives nothing at once.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return std::nullopt;
  }
  std::optional<std::string> value;
  {
    // The 0 is kText written out, so the two must change together; a number under this key gives
    // nothing.
    Statement st(db, "SELECT value FROM prefs WHERE key = ?1 AND type = 0");
    if (st.stmt) {
      sqlite3_bind_text(st.stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      if (sqlite3_step(st.stmt) == SQLITE_ROW) {
        const unsigned char* v = sqlite3_column_text(st.stmt, 0);
        if (v) value = std::string(reinterpret_cast<const char*>(v), sqlite3_column_bytes(st.stmt, 0));
      }
    }
  }
  sqlite3_close(db);
  return value;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
  auto v = Read(key, kText);
  return v ? *v : std::string(fallback);
}

// The whole text must be a number: "12abc" stops the parse early and gives the fallback, as does
// one too large for long long.
int KeyValueStore::GetInt(std::string_view key, int fallback) const {
  auto v = Read(key, kInt);
  if (!v) return fallback;
  long long n = 0;
  auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
  if (ec != std::errc{} || end != v->data() + v->size()) return fallback;
  // Values beyond int are held at its ends: 3000000000 reads as 2147483647.
  return static_cast<int>(std::clamp<long long>(n, INT_MIN, INT_MAX));
}

float KeyValueStore::GetFloat(std::string_view key, float fallback) const {
  auto v = Read(key, kReal);
  if (!v) return fallback;
  double d = 0;
  auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), d);
  // from_chars accepts "inf" and "nan" as numbers, so the finite test is what turns them into the
  // fallback.
  if (ec != std::errc{} || end != v->data() + v->size() || !std::isfinite(d)) return fallback;
  return static_cast<float>(d);
}

std::optional<std::string> KeyValueStore::GetStored(std::string_view key) const { return Read(key, -1); }

bool KeyValueStore::SetString(std::string_view key, std::string_view value) { return Set(key, {kText, value, 0, 0}); }
bool KeyValueStore::SetInt(std::string_view key, int value) { return Set(key, {kInt, {}, value, 0}); }
// Widening a float to double loses nothing, so the read-back in Write compares equal for a finite
// value.
bool KeyValueStore::SetFloat(std::string_view key, float value) { return Set(key, {kReal, {}, 0, value}); }

// Works on memory and disk at once, even while writes are held; without the first step a held
// value would still answer reads and be written later. Deleting a key that isn't there succeeds.
bool KeyValueStore::DeleteKey(std::string_view key) {
  std::erase_if(held_, [&](const Held& h) { return h.key == key; });
  if (!db_) return false;
  Statement st(db_, "DELETE FROM prefs WHERE key = ?1");
  sqlite3_bind_text(st.stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(st.stmt) != SQLITE_DONE) {
    Log::Error("Preference store " + file_ + " refused to delete '" + std::string(key) + "': " + sqlite3_errmsg(db_));
    return false;
  }
  return true;
}

// Held values go even when the database isn't open, in which case the answer is still false.
bool KeyValueStore::DeleteAll() {
  held_.clear();
  if (!db_) return false;
  if (sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr) != SQLITE_OK) {
    Log::Error("Preference store " + file_ + " refused to delete all: " + sqlite3_errmsg(db_));
    return false;
  }
  return true;
}

// These calls keep no state and look up the current runtime every time, so they need one to be
// running and follow a change of runtime by themselves.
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
bool Prefs::SetAll(std::span<const KeyValueStore::Entry> entries) { return Runtime::Current().Prefs().SetAll(entries); }
bool Prefs::DeleteKey(std::string_view key) { return Runtime::Current().Prefs().DeleteKey(key); }
bool Prefs::DeleteAll() { return Runtime::Current().Prefs().DeleteAll(); }

}  // namespace engine

// The preference store keeps typed values durably and survives a damaged database file.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "FileSizeLimit.h"
#include "Harness.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Storage.h"

namespace {

using testing_support::TempDir;

// Checks that the preference store keeps typed values across reopening, moves a damaged file aside
// while saving what it can, and reports writes that fail. The tests work on a file in their own
// temporary folder and often open a second store on it to see what really reached the disk.
// WriteRaw and DamageKeyIndex change the file behind the store's back, Check asks SQLite itself
// for a verdict, and Asides counts the files moved away. Tests that look for log messages clear
// the log before the step they check, so that older messages don't count.
TEST(StoreTest, ValuesSurviveReopeningAndTypesDoNotMix) {
  TempDir dir;
  const std::string file = dir.path() + "/prefs.sqlite";
  {
    engine::KeyValueStore store(file);
    EXPECT_TRUE(store.SetInt("Coins", 250));
    EXPECT_TRUE(store.SetString("Sudoku", "<DataGame/>"));
    EXPECT_TRUE(store.SetFloat("Volume", 0.5f));
    EXPECT_TRUE(store.SetInt("Coins", 300));
  }
  // The first store was closed at the end of its block, so these values come from the file. Coins
  // was written twice and must hold the later 300.
  engine::KeyValueStore store(file);
  EXPECT_EQ(store.GetInt("Coins"), 300);
  EXPECT_EQ(store.GetString("Sudoku"), "<DataGame/>");
  EXPECT_FLOAT_EQ(store.GetFloat("Volume"), 0.5f);
  EXPECT_EQ(store.GetInt("Sudoku", -1), -1) << "a string entry is no integer";
  EXPECT_EQ(store.GetString("Missing", "fallback"), "fallback");
  EXPECT_TRUE(store.HasKey("Coins"));
  EXPECT_TRUE(store.DeleteAll());
  EXPECT_FALSE(store.HasKey("Coins"));
}

TEST(StoreTest, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
  TempDir dir;
  const std::string file = dir.path() + "/prefs.sqlite";
  {
    std::ofstream garbage(file, std::ios::binary);
    // Plain text lacks the header that every SQLite database begins with, so the file can't be
    // read as one.
    garbage << std::string(4096, 'x');
  }
  engine::Log::Clear();
  engine::KeyValueStore store(file);
  EXPECT_TRUE(store.Open());
  EXPECT_TRUE(store.SetInt("Coins", 5));
  EXPECT_EQ(store.GetInt("Coins"), 5);
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "is damaged"));
  int asides = 0;
  for (auto& e : std::filesystem::directory_iterator(dir.path()))
    if (e.path().filename().string().find("prefs.sqlite.damaged-") == 0) ++asides;
  EXPECT_EQ(asides, 1) << "the damaged file is kept, not deleted";
}

// Rows as a hand edit or another program leaves them, written past the store's own API.
void WriteRaw(const std::string& file, const char* sql) {
  sqlite3* db = nullptr;
  // A failed ASSERT leaves only this helper, not the calling test, and compiles only because the
  // helper returns void.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
  // SQLite allocated the message, so SQLite has to free it; null is fine here.
  sqlite3_free(err);
  sqlite3_close(db);
}

int Asides(const std::string& folder) {
  int n = 0;
  for (auto& e : std::filesystem::directory_iterator(folder))
    n += e.path().filename().string().find("prefs.sqlite.damaged-") == 0;
  return n;
}

TEST(StoreTest, TableOfAnotherLayoutIsDamagedAndMovedAside) {
  TempDir dir;
  const std::string file = dir.path() + "/prefs.sqlite";
  // The table has the expected name but other columns, so the file is a sound database that the
  // store still can't use.
  WriteRaw(file, "CREATE TABLE prefs (name TEXT, data BLOB);");
  engine::KeyValueStore store(file);
  EXPECT_TRUE(store.SetInt("Coins", 5));
  // A second store reads the value from the file, which shows that the write went into the fresh
  // database and not just into memory.
  EXPECT_EQ(engine::KeyValueStore(file).GetInt("Coins"), 5);
  EXPECT_EQ(Asides(dir.path()), 1);
}

// Damage the quick check doesn't see: one byte of an entry in the key index, so that the index and its table
// disagree about `key`. `rowid` rewrites the row the index entry points at instead of the key's last letter.
void DamageKeyIndex(const std::string& file, const std::string& key, std::optional<unsigned char> rowid = {}) {
  int page = 0, pageSize = 0;
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    // Asks the database where the index of the prefs table begins and how large a page is, to find
    // the index in the raw bytes. The connection is closed before the file is edited.
    sqlite3_prepare_v2(db,
                       "SELECT (SELECT rootpage FROM sqlite_master WHERE type = 'index' AND tbl_name = 'prefs'), "
                       "(SELECT page_size FROM pragma_page_size)",
                       -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    page = sqlite3_column_int(st, 0);
    pageSize = sqlite3_column_int(st, 1);
    sqlite3_finalize(st);
    sqlite3_close(db);
  }
  std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
  // The buffer iterator reads to the end without setting the stream's end-of-file state, so the
  // seeks and writes below still work.
  std::string bytes((std::istreambuf_iterator<char>(f)), {});
  // SQLite counts pages from 1: with pages of 4096 bytes, page 3 begins at byte 8192.
  const std::size_t start = static_cast<std::size_t>(page - 1) * pageSize;
  // The search starts at the index's page because the key also stands in the table's own row,
  // which must stay intact.
  const std::size_t at = bytes.find(key, start);
  // Also catches a key that wasn't found, since npos is larger than any offset.
  ASSERT_LT(at, start + pageSize) << "the key is in the index's page";
  // An index entry holds the key's text and then the row number. Without `rowid` the last letter
  // goes up by one, so "Sudoku" becomes "Sudokv"; with it, the byte after the key is replaced.
  // That needs a row number stored in a single byte: 0 and 1 take no byte at all, larger ones like
  // 3 do.
  const std::size_t changed = rowid ? at + key.size() : at + key.size() - 1;
  f.seekp(static_cast<std::streamoff>(changed));
  f.put(static_cast<char>(rowid ? *rowid : bytes[changed] + 1));
  // A new change counter, as any writer leaves: an open connection reads the file again.
  f.seekp(24);
  // The counter is stored high byte first, so this changes its top byte; it only has to differ
  // from the value an open connection remembers.
  f.put(static_cast<char>(bytes[24] + 1));
}

std::string Check(const std::string& file, const char* pragma) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, pragma, -1, &st, nullptr);
  // Takes the first row only: "ok" for a sound file, otherwise the first problem found. The text
  // belongs to the statement, so it is copied before the statement is finalized.
  std::string verdict = sqlite3_step(st) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : "";
  sqlite3_finalize(st);
  sqlite3_close(db);
  return verdict;
}

TEST(StoreTest, KeyIndexThatDisagreesWithItsTableIsDamagedAndWhatCanBeReadIsKept) {
  TempDir dir;
  const std::string file = dir.path() + "/prefs.sqlite";
  {
    engine::KeyValueStore store(file);
    store.SetInt("AskTutorial", 1);
    store.SetInt("Coins", 1000);
    store.SetFloat("Volume", 0.5f);
    store.SetString("Sudoku", "<DataGame><Coin>4321</Coin></DataGame>");
  }
  DamageKeyIndex(file, "Sudoku");
  // Proves that the damage is of the intended kind: the quick check passes, and only the full
  // check, which compares the index with its table, objects.
  ASSERT_EQ(Check(file, "PRAGMA quick_check"), "ok");
  ASSERT_NE(Check(file, "PRAGMA integrity_check"), "ok");
  engine::Log::Clear();

  engine::KeyValueStore store(file);
  EXPECT_EQ(store.GetString("Sudoku"), "<DataGame><Coin>4321</Coin></DataGame>");
  EXPECT_EQ(store.GetInt("Coins"), 1000);
  EXPECT_FLOAT_EQ(store.GetFloat("Volume"), 0.5f);
  // All four entries can be rescued because only the index was changed; the table's rows are
  // whole.
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "with the 4 of its 4 entries that could be read"));
  EXPECT_EQ(Asides(dir.path()), 1);
  EXPECT_EQ(Check(file, "PRAGMA integrity_check"), "ok");
}

// Damage that comes while the store is open shows in the first write that doesn't read back.
TEST(StoreTest, AWriteThatDoesNotReadBackMovesTheStoreAsideAndLands) {
  TempDir dir;
  const std::string file = dir.path() + "/prefs.sqlite";
  engine::KeyValueStore store(file);
  store.SetInt("AskTutorial", 1);
  store.SetInt("HINT", 3);
  store.SetString("Sudoku", "<DataGame><Coin>4321</Coin></DataGame>");
  // Rows are numbered in the order of the writes above: AskTutorial is 1, HINT 2 and Sudoku 3. The
  // store stays open meanwhile.
  DamageKeyIndex(file, "Sudoku", 2);  // the profile's index entry now points at the row of "HINT"
  engine::Log::Clear();

  // The write still reports success, because the value lands in the new store after the old one is
  // moved aside.
  EXPECT_TRUE(store.SetString("Sudoku", "<DataGame><Coin>4371</Coin></DataGame>"));
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "disagrees with what it reads back"));
  EXPECT_EQ(Asides(dir.path()), 1);
  engine::KeyValueStore reopened(file);
  EXPECT_EQ(reopened.GetString("Sudoku"), "<DataGame><Coin>4371</Coin></DataGame>");
  EXPECT_EQ(reopened.GetInt("AskTutorial"), 1);
  EXPECT_EQ(Check(file, "PRAGMA integrity_check"), "ok");
}

// A store that can't be used for a reason other than its content stays where it is, and says so once.
TEST(StoreTest, FolderInTheJournalsPlaceLeavesTheStoreWhereItIs) {
  TempDir dir;
  const std::string file = dir.path() + "/prefs.sqlite";
  { engine::KeyValueStore(file).SetInt("Coins", 7); }
  // SQLite puts its rollback journal at this name. A folder there stops it from working although
  // the database itself is sound.
  std::filesystem::create_directory(file + "-journal");
  engine::Log::Clear();
  {
    engine::KeyValueStore store(file);
    EXPECT_EQ(store.GetInt("Coins", -1), -1);
    // Two refused writes follow a failed read, yet the count below allows only one log line that
    // names the file.
    EXPECT_FALSE(store.SetInt("Coins", 8));
    EXPECT_FALSE(store.SetInt("Coins", 9));
  }
  int lines = 0;
  for (const auto& e : engine::Log::Recent()) lines += e.text.find(file) != std::string::npos;
  EXPECT_EQ(lines, 1);
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "without saving"));
  EXPECT_EQ(Asides(dir.path()), 0);
  std::filesystem::remove(file + "-journal");
  // With the folder gone the old value is back, so the file was neither changed nor replaced.
  EXPECT_EQ(engine::KeyValueStore(file).GetInt("Coins"), 7);
}

TEST(StoreTest, HandEditedValuesThatAreNoNumbersReadAsTheFallback) {
  TempDir dir;
  const std::string file = dir.path() + "/prefs.sqlite";
  { engine::KeyValueStore(file).SetInt("Coins", 1); }
  WriteRaw(file,
           "INSERT OR REPLACE INTO prefs VALUES('Coins', 1, 'lots'), ('Big', 1, '99999999999'),"
           "('Volume', 2, 'loud'), ('Empty', 1, ''), ('Sudoku', 1, 42);");
  engine::KeyValueStore store(file);
  EXPECT_EQ(store.GetInt("Coins", 4), 4);
  EXPECT_EQ(store.GetInt("Empty", 4), 4);
  // A number too large for an int is held at the largest one instead of wrapping or giving the
  // fallback, unlike text that is no number.
  EXPECT_EQ(store.GetInt("Big"), INT_MAX);
  EXPECT_FLOAT_EQ(store.GetFloat("Volume", 0.25f), 0.25f);
  // The row was written with a bare 42, and GetStored hands it back as text.
  EXPECT_EQ(store.GetStored("Sudoku").value_or(""), "42");
}

TEST(StoreTest, RefusedWritesReportFalseKeepTheOldValueAndLogOnce) {
  TempDir dir;
  const std::string file = dir.path() + "/prefs.sqlite";
  { engine::KeyValueStore(file).SetInt("Coins", 7); }
  engine::KeyValueStore store(file);
  engine::Log::Clear();
  // Declared outside the block so that the checks run after the limit is lifted.
  bool saved, savedAgain;
  {
    testing_support::FileSizeLimit full(512);  // far below a page: the store can't write its journal
    saved = store.SetInt("Coins", 8);
    savedAgain = store.SetString("Sudoku", "<DataGame/>");
  }
  EXPECT_FALSE(saved);
  EXPECT_FALSE(savedAgain);
  EXPECT_EQ(store.Problem(), engine::SaveProblem::FullDisk);
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "refused to save 'Coins'"));
  EXPECT_FALSE(engine::Log::Contains(engine::LogLevel::Error, "refused to save 'Sudoku'")) << "one line a run";
  // The refused 8 must not linger in the open store either: reads go on giving what the file
  // holds.
  EXPECT_EQ(store.GetInt("Coins"), 7);
  EXPECT_EQ(engine::KeyValueStore(file).GetInt("Coins"), 7) << "the file still holds the old value";

  EXPECT_TRUE(store.SetInt("Coins", 9));
  EXPECT_EQ(store.Problem(), engine::SaveProblem::None) << "saving works again";
}

// Held writes answer reads at once, reach the file only together, in one write, and a refused one leaves the
// file as it was.
TEST(StoreTest, HeldWritesLandTogetherInOneWrite) {
  for (const bool refused : {false, true}) {
    SCOPED_TRACE(refused ? "refused" : "landed");
    TempDir dir;
    const std::string file = dir.path() + "/prefs.sqlite";
    engine::KeyValueStore store(file);
    ASSERT_TRUE(store.Empty());
    int writes = 0;
    // Counts the write first and then allows or refuses it; the comma operator gives back its
    // right side.
    engine::Files::SetWriteGate([&](const std::string&) { return ++writes, !refused; });
    store.Hold();
    EXPECT_TRUE(store.SetInt("Coins", 250));
    EXPECT_TRUE(store.SetString("Sudoku", "<DataGame/>"));
    // Coins is already held with 250, so this also checks that a later held value replaces an
    // earlier one.
    const engine::KeyValueStore::Entry language[] = {{"PlayerLanguage", "fr"}, {"Coins", 300}};
    EXPECT_TRUE(store.SetAll(language));
    EXPECT_TRUE(store.SetFloat("Volume", 0.3f));
    EXPECT_EQ(store.GetInt("Coins"), 300);
    EXPECT_EQ(store.GetInt("Sudoku", -1), -1) << "a string entry is no integer";
    EXPECT_EQ(store.GetString("PlayerLanguage"), "fr");
    EXPECT_FLOAT_EQ(store.GetFloat("Volume"), 0.3f);
    EXPECT_FALSE(store.Empty());
    EXPECT_EQ(writes, 0);
    EXPECT_TRUE(engine::KeyValueStore(file).Empty()) << "nothing is in the file before the held writes land";

    EXPECT_EQ(store.WriteHeld(), !refused);
    // Takes the gate away before other stores open; it also refers to variables of this loop turn,
    // so it must not outlive them.
    engine::Files::SetWriteGate({});
    // Four calls held four different entries, yet the gate is asked once. Holding ends either way,
    // even when the write was refused.
    EXPECT_EQ(writes, 1);
    EXPECT_FALSE(store.Holding());
    engine::KeyValueStore reopened(file);
    EXPECT_EQ(reopened.Empty(), refused);
    EXPECT_EQ(reopened.GetInt("Coins"), refused ? 0 : 300);
    EXPECT_EQ(reopened.GetString("Sudoku"), refused ? "" : "<DataGame/>");
    EXPECT_FLOAT_EQ(reopened.GetFloat("Volume"), refused ? 0.f : 0.3f);
  }
}

}  // namespace

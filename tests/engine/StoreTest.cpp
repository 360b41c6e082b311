// The preference store keeps typed values durably and survives a damaged database file.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "FileSizeLimit.h"
#include "Harness.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"

namespace {

using testing_support::TempDir;

// These tests write through KeyValueStore and read back, often through a second store on the same
// file, to tell what reached the disk from what is merely remembered. WriteRaw changes the
// database behind the store's back, and Asides counts the files that were moved away. Two kinds of
// trouble are kept apart: a file with unusable content is moved aside and a fresh one started,
// while a store blocked for another reason stays in place, answers reads with the fallback and
// returns false for writes.
TEST(StoreTest, ValuesSurviveReopeningAndTypesDoNotMix) {
  TempDir dir;
  const std::string file = dir.path() + "/prefs.sqlite";
  {
    // The inner block closes this store, so the reads further down come from the file.
    engine::KeyValueStore store(file);
    EXPECT_TRUE(store.SetInt("Coins", 250));
    EXPECT_TRUE(store.SetString("Sudoku", "<DataGame/>"));
    EXPECT_TRUE(store.SetFloat("Volume", 0.5f));
    EXPECT_TRUE(store.SetInt("Coins", 300));
  }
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
    // A SQLite database begins with a fixed header, which 4096 times 'x' lacks, so SQLite won't
    // take it for a database. The block closes the stream before the store opens the file.
    std::ofstream garbage(file, std::ios::binary);
    garbage << std::string(4096, 'x');
  }
  // The log is shared by the whole process; clearing it makes the later search see this test's
  // lines alone.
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
  // A failed ASSERT leaves only this helper, and the calling test goes on.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
  // sqlite3_free accepts null, so the success path needs no check.
  sqlite3_free(err);
  sqlite3_close(db);
}

// Matches the start of the name (find returns 0), so whatever follows the dash doesn't matter.
int Asides(const std::string& folder) {
  int n = 0;
  for (auto& e : std::filesystem::directory_iterator(folder))
    n += e.path().filename().string().find("prefs.sqlite.damaged-") == 0;
  return n;
}

TEST(StoreTest, TableOfAnotherLayoutIsDamagedAndMovedAside) {
  TempDir dir;
  const std::string file = dir.path() + "/prefs.sqlite";
  // This is a valid database whose table has the store's name but other columns, so opening the
  // file alone doesn't reveal the problem.
  WriteRaw(file, "CREATE TABLE prefs (name TEXT, data BLOB);");
  engine::KeyValueStore store(file);
  EXPECT_TRUE(store.SetInt("Coins", 5));
  // A second store reads the file while the first is still open, which shows that the value was
  // written at once.
  EXPECT_EQ(engine::KeyValueStore(file).GetInt("Coins"), 5);
  EXPECT_EQ(Asides(dir.path()), 1);
}

// A store that can't be used for a reason other than its content stays where it is, and says so once.
TEST(StoreTest, FolderInTheJournalsPlaceLeavesTheStoreWhereItIs) {
  TempDir dir;
  const std::string file = dir.path() + "/prefs.sqlite";
  { engine::KeyValueStore(file).SetInt("Coins", 7); }
  // SQLite puts its rollback journal at the database path plus "-journal", so a folder of that
  // name blocks it though the database itself is intact.
  std::filesystem::create_directory(file + "-journal");
  engine::Log::Clear();
  {
    engine::KeyValueStore store(file);
    EXPECT_EQ(store.GetInt("Coins", -1), -1);
    EXPECT_FALSE(store.SetInt("Coins", 8));
    EXPECT_FALSE(store.SetInt("Coins", 9));
  }
  int lines = 0;
  // Three calls failed above, yet just one line may name the file.
  for (const auto& e : engine::Log::Recent()) lines += e.text.find(file) != std::string::npos;
  EXPECT_EQ(lines, 1);
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "without saving"));
  EXPECT_EQ(Asides(dir.path()), 0);
  std::filesystem::remove(file + "-journal");
  // With the folder gone the old 7 is back: neither refused write left a trace.
  EXPECT_EQ(engine::KeyValueStore(file).GetInt("Coins"), 7);
}

TEST(StoreTest, HandEditedValuesThatAreNoNumbersReadAsTheFallback) {
  TempDir dir;
  const std::string file = dir.path() + "/prefs.sqlite";
  { engine::KeyValueStore(file).SetInt("Coins", 1); }
  // The store made the table just before, and OR REPLACE overwrites its Coins row instead of
  // adding a second one.
  WriteRaw(file,
           "INSERT OR REPLACE INTO prefs VALUES('Coins', 1, 'lots'), ('Big', 1, '99999999999'),"
           "('Volume', 2, 'loud'), ('Empty', 1, ''), ('Sudoku', 1, 42);");
  engine::KeyValueStore store(file);
  EXPECT_EQ(store.GetInt("Coins", 4), 4);
  EXPECT_EQ(store.GetInt("Empty", 4), 4);
  // 99999999999 is a number, only too large for an int, so it is clamped to INT_MAX and doesn't
  // become the fallback.
  EXPECT_EQ(store.GetInt("Big"), INT_MAX);
  EXPECT_FLOAT_EQ(store.GetFloat("Volume", 0.25f), 0.25f);
  // 42 is inserted without quotes, as a number, and must still be readable as text.
  EXPECT_EQ(store.GetStored("Sudoku").value_or(""), "42");
}

TEST(StoreTest, RefusedWriteReportsFalseAndKeepsTheOldValue) {
  TempDir dir;
  const std::string file = dir.path() + "/prefs.sqlite";
  { engine::KeyValueStore(file).SetInt("Coins", 7); }
  // Opened before the limit applies, so the write is what fails and not the opening.
  engine::KeyValueStore store(file);
  engine::Log::Clear();
  bool saved;
  {
    testing_support::FileSizeLimit full(512);  // far below a page: the store can't write its journal
    saved = store.SetInt("Coins", 8);
  }
  EXPECT_FALSE(saved);
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "refused to save 'Coins'"));
  // The open store must not answer with the 8 it failed to save.
  EXPECT_EQ(store.GetInt("Coins"), 7);
  EXPECT_EQ(engine::KeyValueStore(file).GetInt("Coins"), 7) << "the file still holds the old value";
}

}  // namespace

// The preference store keeps typed values durably and survives a damaged database file.
#include <gtest/gtest.h>
#include <sys/stat.h>


#include <filesystem>
#include <fstream>

#include "FileSizeLimit.h"
#include "Harness.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"

namespace {

using testing_support::TempDir;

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

TEST(StoreTest, RefusedWriteReportsFalseAndKeepsTheOldValue) {
  TempDir dir;
  const std::string file = dir.path() + "/prefs.sqlite";
  { engine::KeyValueStore(file).SetInt("Coins", 7); }
  engine::KeyValueStore store(file);
  engine::Log::Clear();
  bool saved;
  {
    testing_support::FileSizeLimit full(512);  // far below a page: the store can't write its journal
    saved = store.SetInt("Coins", 8);
  }
  EXPECT_FALSE(saved);
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "refused to save 'Coins'"));
  EXPECT_EQ(store.GetInt("Coins"), 7);
  EXPECT_EQ(engine::KeyValueStore(file).GetInt("Coins"), 7) << "the file still holds the old value";
}

}  // namespace

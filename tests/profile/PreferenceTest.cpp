// The profile holder over the key-value store: first run, restarts, damaged documents and switch toggles.
#include <gtest/gtest.h>

#include <climits>

#include "Harness.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "profile/PlayerData.h"
#include "profile/Preference.h"
#include "profile/StoreManager.h"

namespace {

using testing_support::GameHarness;
using testing_support::HarnessOptions;

// Follows the profile between its two forms: the live DataGame record inside
// Preference::Instance() and the XML document stored under "Sudoku". The first Instance() call in
// a runtime loads the document, or makes and stores the defaults, so a test has to plant its
// document before that call. After it, changes to the record reach the store through a save, and
// Restart forces a new load. Text that can't be read in full is copied to a "Sudoku.damaged" entry
// before the repaired document replaces it.
TEST(PreferenceHolder, FirstRunStoresTheDefaults) {
  GameHarness h(HarnessOptions::NoScene());
  ASSERT_FALSE(engine::Prefs::HasKey("Sudoku"));
  Preference& p = Preference::Instance();
  EXPECT_EQ(p.DATA, "Sudoku");
  EXPECT_EQ(p.DataGame, DataGame{});
  EXPECT_EQ(engine::Prefs::GetString("Sudoku"), Preference::ToXml(DataGame{}));
  EXPECT_EQ(&Preference::Instance(), &p);
}

TEST(PreferenceHolder, EachRuntimeReadsTheStoreOnceAndKeepsItsOwnRecord) {
  GameHarness h(HarnessOptions::NoScene());
  Preference::Instance().DataGame.Coin = 1234;
  Preference::Instance().DataGame.LastDate = "5250082658427387904";
  ASSERT_TRUE(Preference::Instance().SaveData());

  h.Restart();
  EXPECT_EQ(Preference::Instance().DataGame.Coin, 1234);
  EXPECT_EQ(Preference::Instance().DataGame.LastDate, "5250082658427387904");

  // Not reloaded while the game runs, even when the store changes under it.
  DataGame other;
  other.Coin = 5;
  engine::Prefs::SetString("Sudoku", Preference::ToXml(other));
  EXPECT_EQ(Preference::Instance().DataGame.Coin, 1234);

  // The first game is shut down before a second harness starts; that one has a store of its own,
  // so Coin is back at the default 1000 and not 1234 or 5.
  h.Shutdown();
  GameHarness fresh(HarnessOptions::NoScene());
  EXPECT_EQ(Preference::Instance().DataGame.Coin, 1000);
}

TEST(PreferenceHolder, UnknownElementsVanishAtTheNextSave) {
  GameHarness h(HarnessOptions::NoScene());
  // Gems has no field in DataGame, so the record can't carry it and the next save writes a
  // document without it.
  engine::Prefs::SetString("Sudoku", "<DataGame><Coin>300</Coin><Gems>9</Gems></DataGame>");
  EXPECT_EQ(Preference::Instance().DataGame.Coin, 300);
  Preference::Instance().SaveData();
  DataGame expected;
  expected.Coin = 300;
  EXPECT_EQ(engine::Prefs::GetString("Sudoku"), Preference::ToXml(expected));
}

TEST(PreferenceHolder, DamagedDocumentIsKeptAsideAndTheGameStartsFromDefaults) {
  GameHarness h(HarnessOptions::NoScene());
  const std::string damaged = "<DataGame><Coin>12a</Coin></DataGame>";
  engine::Prefs::SetString("Sudoku", damaged);
  // Occupies the first name, so the new damaged text must go to the numbered one and leave the
  // older copy as it was.
  engine::Prefs::SetString("Sudoku.damaged", "an older one");
  engine::Log::Clear();

  EXPECT_EQ(Preference::Instance().DataGame, DataGame{});
  EXPECT_EQ(engine::Prefs::GetString("Sudoku.damaged"), "an older one");
  EXPECT_EQ(engine::Prefs::GetString("Sudoku.damaged.1"), damaged);
  EXPECT_EQ(engine::Prefs::GetString("Sudoku"), Preference::ToXml(DataGame{}));
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "kept aside as \"Sudoku.damaged.1\""));

  h.Restart();
  EXPECT_EQ(Preference::Instance().DataGame, DataGame{});
  // The first load already replaced the damaged text with a readable document, so a second start
  // has nothing more to put aside.
  EXPECT_FALSE(engine::Prefs::HasKey("Sudoku.damaged.2"));
}

TEST(PreferenceHolder, AnUnreadableElementIsKeptAsideAndTheRestOfTheProfileLoads) {
  GameHarness h(HarnessOptions::NoScene());
  const std::string damaged = "<DataGame><Coin>2500</Coin><IsSound>x</IsSound><IsMusic>0</IsMusic></DataGame>";
  engine::Prefs::SetString("Sudoku", damaged);
  engine::Log::Clear();

  DataGame expected;
  expected.Coin = 2500;
  // IsSound is left at its default of 1 here, while the elements on both sides of it, Coin and
  // IsMusic, keep their stored values.
  expected.IsMusic = 0;
  EXPECT_EQ(Preference::Instance().DataGame, expected);
  EXPECT_EQ(engine::Prefs::GetString("Sudoku.damaged"), damaged);
  EXPECT_EQ(engine::Prefs::GetString("Sudoku"), Preference::ToXml(expected));
  EXPECT_TRUE(
      engine::Log::Contains(engine::LogLevel::Error, "IsSound holds 'x', not an integer; it takes its default"));

  h.Restart();
  EXPECT_EQ(Preference::Instance().DataGame, expected);
  EXPECT_FALSE(engine::Prefs::HasKey("Sudoku.damaged.1"));
}

TEST(PreferenceHolder, ADocumentStoredAsAnotherTypeIsKeptAsideAsItsBytes) {
  GameHarness h(HarnessOptions::NoScene());
  // An integer entry where a document is expected: its text "1234" is no XML, so the load falls
  // back to the defaults and keeps those four characters.
  engine::Prefs::SetInt("Sudoku", 1234);
  EXPECT_EQ(Preference::Instance().DataGame, DataGame{});
  EXPECT_EQ(engine::Prefs::GetString("Sudoku.damaged"), "1234");
}

TEST(PreferenceHolder, CoinGrantsSaturateAtTheLargestBalance) {
  GameHarness h(HarnessOptions::NoScene());
  // Leaves room for 60 more coins. A larger grant added plainly would overflow a signed int, so
  // the balance has to stop at INT_MAX.
  Preference::Instance().DataGame.Coin = INT_MAX - 60;
  StoreManager::CoinAfterLevelCompleted(2);
  EXPECT_EQ(Preference::Instance().DataGame.Coin, INT_MAX);
  h.Restart();
  EXPECT_EQ(Preference::Instance().DataGame.Coin, INT_MAX);
}

// Toggle takes a reference to a field of the live record and returns whether it flipped. Values
// other than 0 and 1 are left as they are, not forced into range.
TEST(PreferenceHolder, ToggleFlipsOnlyOneAndZeroAndSaves) {
  struct Case {
    int before;
    int after;
    bool flipped;
  };
  for (Case c : {Case{1, 0, true}, Case{0, 1, true}, Case{2, 2, false}, Case{-1, -1, false}}) {
    GameHarness h(HarnessOptions::NoScene());
    Preference& p = Preference::Instance();
    // Set in the live record without a save, so the stored document still says 1. For a before of
    // 2 it must say 1 afterwards too, while 1 flipped to 0 must be stored as 0.
    p.DataGame.IsHighLightArea = c.before;
    EXPECT_EQ(p.Toggle(p.DataGame.IsHighLightArea), c.flipped) << c.before;
    EXPECT_EQ(p.DataGame.IsHighLightArea, c.after);
    DataGame stored = *Preference::FromXml(engine::Prefs::GetString("Sudoku"));
    EXPECT_EQ(stored.IsHighLightArea, c.flipped ? c.after : 1) << "only a flip saves";
  }
}

TEST(PreferenceHolder, ClearDropsTheStoredDocumentButNotTheLiveRecord) {
  GameHarness h(HarnessOptions::NoScene());
  Preference::Instance().DataGame.Coin = 70;
  Preference::Instance().SaveData();
  PlayerData::Clear();
  EXPECT_FALSE(engine::Prefs::HasKey("Sudoku"));
  // Clear removed the entry, yet the record in memory still holds 70, and the next save brings the
  // whole document back from it.
  EXPECT_EQ(Preference::Instance().DataGame.Coin, 70);
  Preference::Instance().SaveData();
  EXPECT_EQ(Preference::FromXml(engine::Prefs::GetString("Sudoku"))->Coin, 70);
}

}  // namespace

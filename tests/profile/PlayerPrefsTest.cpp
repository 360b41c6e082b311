// The first-run seeding of integer entries and the single-entry writers over the key-value store.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "Harness.h"
#include "engine/KeyValueStore.h"
#include "engine/Storage.h"
#include "profile/PlayerData.h"
#include "profile/PlayerPrefsScript.h"

namespace {

using testing_support::GameHarness;
using testing_support::HarnessOptions;

// Checks the script's first-run seeding against this table of keys and values, in a bare scene
// with only the script and in a real first start of the game. Tests reach the store through
// engine::Prefs, so they see what was stored and not what the script believes. Entries written
// before the scene loads must survive the seeding. The last tests cover the static writers, which
// work with no scene loaded.
struct Seeded {
  const char* key;
  int value;
};
constexpr Seeded kSeeded[] = {
    {"AskTutorial", 1},   {"IsSoundOn", 1},    {"IsMusicOn", 1},   {"IsNotifyOn", 1},
    {"IsHighLightOn", 1}, {"IsHideTimer", 1},  {"IsCountHide", 1}, {"HINT", 3},
    {"MAGICWAND", 3},     {"MAGICFEATHER", 3}, {"Coins", 1000},
};

// The scene holds one node with the script and is loaded at once, so seeding is done on return.
// Whatever a test wants seeding to find must be stored before this call.
void LoadSeedingScene(GameHarness& h) {
  h.runtime().RegisterScene("Seeding", [](engine::Node& root) { root.AddChild("Prefs").Add<PlayerPrefsScript>(); });
  h.runtime().LoadSceneNow("Seeding");
}

TEST(PlayerPrefsScript, SeedingWritesOnlyMissingKeys) {
  GameHarness h(HarnessOptions::NoScene());
  engine::Prefs::SetInt("Coins", 250);
  engine::Prefs::SetInt("IsSoundOn", 0);
  LoadSeedingScene(h);

  EXPECT_TRUE(PlayerPrefsScript::m_Initialized);
  EXPECT_EQ(engine::Prefs::GetInt("Coins"), 250);
  EXPECT_EQ(engine::Prefs::GetInt("IsSoundOn"), 0);
  for (const Seeded& s : kSeeded) {
    // These two were preset to values that differ from the table and are checked above.
    if (std::string_view(s.key) == "Coins" || std::string_view(s.key) == "IsSoundOn") continue;
    EXPECT_TRUE(engine::Prefs::HasKey(s.key)) << s.key;
    EXPECT_EQ(engine::Prefs::GetInt(s.key), s.value) << s.key;
  }
}

TEST(PlayerPrefsScript, FirstStartOfTheGameSeedsEveryEntry) {
  GameHarness h;
  h.Step();
  for (const Seeded& s : kSeeded) {
    EXPECT_TRUE(engine::Prefs::HasKey(s.key)) << s.key;
    EXPECT_EQ(engine::Prefs::GetInt(s.key), s.value) << s.key;
  }
}

// A first start stores its profile, language and seeded entries in one write, at the end of its first frame step
// (before its first frame is shown); killed before it, the store is left empty and the next start makes them all.
TEST(PlayerPrefsScript, FirstStartStoresEverythingInOneWriteAtTheEndOfItsFirstStep) {
  for (const bool killed : {false, true}) {
    SCOPED_TRACE(killed ? "killed before the write" : "not killed");
    int storeWrites = 0;
    engine::Files::SetWriteGate([&](const std::string& path) {
      // Writes to other files pass and are not counted; only the store's own write is refused in
      // the killed round.
      if (!path.ends_with("preferences.sqlite")) return true;
      ++storeWrites;
      return !killed;
    });
    GameHarness h;
    EXPECT_EQ(storeWrites, 0) << "nothing is stored while the first scene is built";
    h.Step();
    EXPECT_EQ(storeWrites, 1);
    h.Step();
    engine::Files::SetWriteGate({});
    // Still one, also when the write was refused: the second step does not try again.
    EXPECT_EQ(storeWrites, 1);
    h.Shutdown();
    // Opens the file apart from the running game. The gate is already lifted here, so an empty
    // store in the killed round also shows that Shutdown does not make up for the refused write.
    EXPECT_EQ(engine::KeyValueStore(h.dataDir() + "/preferences.sqlite").Empty(), killed);
    h.Restart();
    h.Step();
    for (const Seeded& s : kSeeded) EXPECT_EQ(engine::Prefs::GetInt(s.key), s.value) << s.key;
    EXPECT_EQ(engine::Prefs::GetString("PlayerLanguage"), "en");
    EXPECT_TRUE(engine::Prefs::HasKey("Sudoku"));
  }
}

TEST(PlayerPrefsScript, AddCoinAddsToTheStoredEntry) {
  GameHarness h(HarnessOptions::NoScene());
  PlayerPrefsScript::AddCoin(30);
  // With no Coins entry yet the sum starts from 0, not from the seeded 1000.
  EXPECT_EQ(engine::Prefs::GetInt("Coins"), 30);
  // Seeding finds Coins at 30 and leaves it, so the next step gives 30 - 5 = 25 and not 995.
  LoadSeedingScene(h);
  PlayerPrefsScript::AddCoin(-5);
  EXPECT_EQ(engine::Prefs::GetInt("Coins"), 25);
}

TEST(PlayerPrefsScript, SavePrefUsesTheMatchingSetter) {
  GameHarness h(HarnessOptions::NoScene());
  PlayerPrefsScript::SavePref("s", "text");
  PlayerPrefsScript::SavePref("i", 4);
  PlayerPrefsScript::SavePref("f", 2.5f);
  EXPECT_EQ(engine::Prefs::GetString("s"), "text");
  EXPECT_EQ(engine::Prefs::GetInt("i"), 4);
  EXPECT_EQ(engine::Prefs::GetFloat("f"), 2.5f);
}

TEST(PlayerData, LanguageIsSavedUnderItsTwoKeys) {
  GameHarness h(HarnessOptions::NoScene());
  EXPECT_EQ(PlayerData::LoadPref("PlayerLanguage", "en"), "en");
  PlayerData::DefaultLanguage = "fr";
  PlayerData::NativeLanguage = "Français";
  PlayerData::SaveDefaultLanguage();
  // Puts the static fields back, as they outlive this test; the checks below then still see the
  // French values because LoadPref reads the store.
  PlayerData::DefaultLanguage = "en";
  PlayerData::NativeLanguage = "English";
  EXPECT_EQ(PlayerData::LoadPref("PlayerLanguage"), "fr");
  EXPECT_EQ(PlayerData::LoadPref("NativeLanguage"), "Français");
}

}  // namespace

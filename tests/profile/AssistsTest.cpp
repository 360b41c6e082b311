// The assists' store entries and change listeners.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Harness.h"
#include "engine/KeyValueStore.h"
#include "profile/Assists.h"

namespace {

using testing_support::GameHarness;
using testing_support::HarnessOptions;

// Drives the static Assists calls on a harness without a scene and then looks at the integer
// entries behind them, so both the live answer and its stored form are pinned. Toggle returns the
// new state, stores it as 1 or 0 and creates an entry just for the assist it touched. Restart
// makes the next On answer from the store.
TEST(Assists, AllOffUntilTurnedOnAndEachKeptUnderItsOwnKeyAcrossRestarts) {
  GameHarness h(HarnessOptions::NoScene());
  for (Assist a : kAssists) EXPECT_FALSE(Assists::On(a));

  EXPECT_TRUE(Assists::Toggle(Assist::ShowConflicts));
  EXPECT_EQ(engine::Prefs::GetInt("AssistShowConflicts", -1), 1);
  EXPECT_FALSE(engine::Prefs::HasKey("AssistDarkTheme"));

  h.Restart();
  EXPECT_TRUE(Assists::On(Assist::ShowConflicts));
  EXPECT_FALSE(Assists::On(Assist::MarkDigits));
  EXPECT_FALSE(Assists::Toggle(Assist::ShowConflicts));
  EXPECT_EQ(engine::Prefs::GetInt("AssistShowConflicts", -1), 0);
}

TEST(Assists, HandEditedEntryOtherThanOneReadsAsOff) {
  GameHarness h(HarnessOptions::NoScene());
  // The restart after each write matters: the assist has to be read from the store again.
  for (const char* stored : {"2", "-1", "yes", ""}) {
    engine::Prefs::SetString("AssistAutoNotes", stored);
    h.Restart();
    EXPECT_FALSE(Assists::On(Assist::AutoNotes)) << stored;
  }
  engine::Prefs::SetInt("AssistAutoNotes", 1);
  h.Restart();
  EXPECT_TRUE(Assists::On(Assist::AutoNotes));
}

TEST(Assists, ListenersHearEachChangeOnceAndNotAfterTheirSubscriptionEnds) {
  GameHarness h(HarnessOptions::NoScene());
  std::vector<std::pair<Assist, bool>> heard;
  Assists::Subscription dropsItself;
  // Disconnects from inside its own callback, so the first change also checks that delivery goes
  // on to the next listener.
  dropsItself = Assists::Listen([&](Assist, bool) { dropsItself.Disconnect(); });
  {
    Assists::Subscription s = Assists::Listen([&](Assist a, bool on) { heard.emplace_back(a, on); });
    Assists::Set(Assist::DarkTheme, true);
    Assists::Set(Assist::DarkTheme, true);  // no change, nothing to tell
    Assists::Set(Assist::MarkDigits, false);
    Assists::Toggle(Assist::DarkTheme);
  }
  // A real change, off to on, but s has left its scope, so heard stays at two entries.
  Assists::Toggle(Assist::DarkTheme);
  EXPECT_EQ(heard, (std::vector<std::pair<Assist, bool>>{{Assist::DarkTheme, true}, {Assist::DarkTheme, false}}));
}

}  // namespace

// The event hub: subscription order, duplicates, removal of one entry, and the selected-cell rule.
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "Harness.h"
#include "board/GameEvents.h"
#include "board/GridSquare.h"
#include "board/SudokuGrid.h"
#include "engine/Log.h"

namespace {

// Subscribes small listeners to the static GameEvents hubs, raises events, and reads the order of
// calls from a shared list. The hubs outlive each test, so an entry left behind would reach into
// the next one: the fixture removes its listeners by hand, and the later tests check that the
// engine drops the entries of a destroyed component itself.
struct Listener {
  std::vector<std::string>* calls;
  std::string name;
  void OnNumber(int n) { calls->push_back(name + ":" + std::to_string(n)); }
  void OnSelected(int i) { calls->push_back(name + ":sel" + std::to_string(i)); }
  void OnAny() { calls->push_back(name); }
};

class HubTest : public ::testing::Test {
 protected:
  // One Remove takes one entry, and a test may have added the same listener more than once, so the
  // removal is repeated. Removing something that is not subscribed does nothing, which makes the
  // extra rounds harmless.
  void TearDown() override {
    for (int i = 0; i < 4; ++i) {
      for (Listener* l : {&a, &b}) {
        GameEvents::OnUpdateSquareNumber.Remove(l, &Listener::OnNumber);
        GameEvents::OnSquareSelected.Remove(l, &Listener::OnSelected);
      }
    }
  }
  std::vector<std::string> calls;
  Listener a{&calls, "a"}, b{&calls, "b"};
};

TEST_F(HubTest, RaiseCallsSubscribersInOrderWithDuplicatesAndOneRemoveTakesOneEntry) {
  GameEvents::OnUpdateSquareNumber.Add(&a, &Listener::OnNumber);
  GameEvents::OnUpdateSquareNumber.Add(&b, &Listener::OnNumber);
  GameEvents::OnUpdateSquareNumber.Add(&a, &Listener::OnNumber);
  GameEvents::UpdateSquareNumberMethod(7);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:7", "b:7", "a:7"}));
  calls.clear();
  GameEvents::OnUpdateSquareNumber.Remove(&a, &Listener::OnNumber);  // the last equal entry goes
  GameEvents::UpdateSquareNumberMethod(3);
  // Shows which duplicate went: had the first "a" been removed, "b:3" would come before "a:3".
  EXPECT_EQ(calls, (std::vector<std::string>{"a:3", "b:3"}));
  calls.clear();
  // An entry is matched by object and method together, so naming `b` with another method leaves
  // its OnNumber entry in place.
  GameEvents::OnUpdateSquareNumber.Remove(&b, &Listener::OnSelected);  // never subscribed: nothing changes
  GameEvents::UpdateSquareNumberMethod(1);
  EXPECT_EQ(calls.size(), 2u);
}

// The selected cell is set only when somebody is subscribed. The same call is made twice, and only
// the second, with `b` listening, stores the cell and passes on index 4.
TEST_F(HubTest, SquareSelectedWithoutListenersLeavesTheSelectedCellUnchanged) {
  engine::Node cellNode("Cell");
  GridSquare* cell = &cellNode.Add<GridSquare>();
  GameEvents::SquareSelectedMethod(cell, 4);
  EXPECT_EQ(SudokuGrid::selectedGridSquare, nullptr);
  GameEvents::OnSquareSelected.Add(&b, &Listener::OnSelected);
  GameEvents::SquareSelectedMethod(cell, 4);
  EXPECT_EQ(SudokuGrid::selectedGridSquare, cell);
  EXPECT_EQ(calls, (std::vector<std::string>{"b:sel4"}));
}

TEST_F(HubTest, RaiseWithNobodySubscribedDoesNothing) {
  GameEvents::OnMenuMethod();
  GameEvents::OnSaveFileMethod("/nowhere");
  EXPECT_TRUE(calls.empty());
}

TEST_F(HubTest, ConcurrentSubscribersAreAllKept) {
  // The vector keeps its size from here on, so the addresses given to the hub stay valid while the
  // threads run.
  std::vector<Listener> many(64, Listener{&calls, "x"});
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&, t] {
      // Thread t takes every eighth listener from t on, for example 3, 11, 19 up to 59 for t = 3.
      // Each listener is thus added exactly once, and a count below 64 would mean that two threads
      // overwrote each other's change. Nothing is raised meanwhile, so `calls` is not shared
      // between threads.
      for (int i = t; i < 64; i += 8) GameEvents::OnClearNumber.Add(&many[i], &Listener::OnAny);
    });
  for (auto& th : threads) th.join();
  EXPECT_EQ(GameEvents::OnClearNumber.Count(), 64u);
  threads.clear();
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&, t] {
      for (int i = t; i < 64; i += 8) GameEvents::OnClearNumber.Remove(&many[i], &Listener::OnAny);
    });
  for (auto& th : threads) th.join();
  EXPECT_TRUE(GameEvents::OnClearNumber.Empty());
}

// Subscribes when created and never removes its entries: the missed removal the engine must catch.
struct Forgetful : engine::Copyable<Forgetful> {
  void Hit() {}
  // Adds the same entry twice, so that the error expected below must report 2 entries and not just
  // one.
  void OnCreated() override {
    GameEvents::OnMenu.Add(this, &Forgetful::Hit);
    GameEvents::OnMenu.Add(this, &Forgetful::Hit);
  }
};

// Subscribes and removes as every hub component does.
struct Dutiful : engine::Copyable<Dutiful> {
  int hits = 0;
  void Hit() { ++hits; }
  void OnEnabled() override { GameEvents::OnMenu.Add(this, &Dutiful::Hit); }
  void OnDisabled() override { GameEvents::OnMenu.Remove(this, &Dutiful::Hit); }
};

// Goes through the ways a component can be destroyed. In each, the engine must remove what
// Forgetful left and log it as an error, while Dutiful, which cleans up after itself, must not be
// reported.
TEST(HubSubscriberTest, NoEntryOutlivesTheComponentItNames) {
  struct Case {
    const char* name;
    std::function<void(engine::Runtime&)> destroy;
  };
  const Case cases[] = {
      {"node destroyed", [](engine::Runtime& rt) { rt.FindPath("Forgetful")->Destroy(); }},
      {"scene loaded", [](engine::Runtime& rt) { rt.LoadScene("Empty"); }},
      {"runtime shut down", [](engine::Runtime& rt) { rt.Shutdown(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Log::Clear();
    testing_support::GameHarness h{testing_support::HarnessOptions::Bare()};
    h.runtime().RegisterScene("Empty", [](engine::Node&) {});
    h.runtime().RegisterScene("Hub", [](engine::Node& root) {
      root.AddChild("Forgetful").Add<Forgetful>();
      root.AddChild("Dutiful").Add<Dutiful>();
    });
    h.runtime().LoadSceneNow("Hub");
    Dutiful* dutiful = h.runtime().FindPath("Dutiful")->Get<Dutiful>();
    // Two entries from Forgetful and one from Dutiful.
    ASSERT_EQ(GameEvents::OnMenu.Count(), 3u);
    c.destroy(h.runtime());
    // Gives a destroy or scene load that was only requested a frame to take effect.
    h.Step();
    // Only the dutiful component may be left, and raising reaches nothing freed (the sanitizer pass checks).
    EXPECT_LE(GameEvents::OnMenu.Count(), 1u);
    // Dutiful survives only when the Forgetful node alone was destroyed. Its pointer, taken before
    // the destruction, is used only in that case.
    if (GameEvents::OnMenu.Count() == 1) {
      GameEvents::OnMenuMethod();
      EXPECT_EQ(dutiful->hits, 1);
    }
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "'Forgetful' was still subscribed when destroyed; 2"));
    EXPECT_FALSE(engine::Log::Contains(engine::LogLevel::Error, "'Dutiful'"));
    h.Shutdown();
    EXPECT_TRUE(GameEvents::OnMenu.Empty());
  }
}

// The node never belongs to a scene, so OnEnabled does not subscribe and OnDisabled cannot be
// relied on to remove. The entry is added by hand, and the count of 1 confirms that it is the only
// one. Freeing the node at the end of the block must take it away.
TEST(HubSubscriberTest, AComponentFreedWithoutEverBeingCreatedLeavesNoEntry) {
  testing_support::GameHarness h{testing_support::HarnessOptions::Bare()};
  {
    engine::Node detached("Template");
    Dutiful& d = detached.Add<Dutiful>();
    GameEvents::OnMenu.Add(&d, &Dutiful::Hit);
    ASSERT_EQ(GameEvents::OnMenu.Count(), 1u);
  }
  EXPECT_TRUE(GameEvents::OnMenu.Empty());
}

}  // namespace

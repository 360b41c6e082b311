// The single-instance base: the first lives, a duplicate's node goes, persistence survives loads.
#include <gtest/gtest.h>

#include "Harness.h"
#include "common/Singleton.h"

namespace {

// Solo counts how often the base calls its two hooks, and the fixture registers scenes that hold
// it: two persistent copies in A, one in B and a plain one in Plain. The tests load a scene, step
// the harness so that pending removals and loads take effect, and then check the static Instance
// against the node tree. Instance is shared by the whole process, so the fixture shuts its harness
// down after each test.
struct Solo : Singleton<Solo> {
  int created = 0, enabled = 0;
  void OnInstanceCreated() override { ++created; }
  void OnEnabled() override { ++enabled; }
  std::unique_ptr<engine::Component> Copy() const override { return std::make_unique<Solo>(); }
};

class SingletonTest : public ::testing::Test {
 protected:
  SingletonTest() {
    rt().RegisterScene("A", [](engine::Node& root) {
      root.AddChild("First").Add<Solo>()._IsPersistent = true;
      root.AddChild("Second").Add<Solo>()._IsPersistent = true;
    });
    rt().RegisterScene("B", [](engine::Node& root) { root.AddChild("Third").Add<Solo>()._IsPersistent = true; });
    rt().RegisterScene("Plain", [](engine::Node& root) { root.AddChild("Local").Add<Solo>(); });
  }
  ~SingletonTest() override { h.Shutdown(); }
  engine::Runtime& rt() { return h.runtime(); }
  testing_support::GameHarness h{testing_support::HarnessOptions::Bare()};
};

TEST_F(SingletonTest, DuplicateIsRemovedWholeAndNothingElseOfItRuns) {
  rt().LoadSceneNow("A");
  h.Step();
  // First comes before Second in the scene, so it is the one that must win.
  Solo* first = rt().FindPath("First")->Get<Solo>();
  EXPECT_EQ(Solo::Instance, first);
  EXPECT_EQ(first->created, 1);
  EXPECT_EQ(rt().FindPath("Second"), nullptr) << "the duplicate's node is destroyed";
}

TEST_F(SingletonTest, PersistentInstanceSurvivesLoadsAndLaterCopiesAreDiscarded) {
  rt().LoadSceneNow("A");
  Solo* first = Solo::Instance;
  // Unlike LoadSceneNow, this load needs the steps below before it shows.
  rt().LoadScene("B");
  h.Step();
  h.Step();
  EXPECT_EQ(Solo::Instance, first);
  EXPECT_EQ(first->enabled, 1) << "moving across loads does not re-enable";
  EXPECT_EQ(rt().FindPath("Third"), nullptr);
}

TEST_F(SingletonTest, NonPersistentInstanceClearsOnDestroyAndInstanceAwakeFindsTheLiveOne) {
  rt().LoadSceneNow("Plain");
  Solo* local = Solo::Instance;
  ASSERT_NE(local, nullptr);
  // Clearing the pointer by hand leaves a live component that nobody points to, so InstanceAwake
  // has to find it by itself.
  Solo::Instance = nullptr;
  EXPECT_EQ(Solo::InstanceAwake(), local);
  rt().LoadScene("B");
  h.Step();
  ASSERT_NE(Solo::Instance, nullptr) << "the next scene's copy registered";
  // Third could take the place only because Local gave it up when its scene went; otherwise Third
  // would have been removed as a duplicate.
  EXPECT_EQ(Solo::Instance->node().Name(), "Third");
}

}  // namespace

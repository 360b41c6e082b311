// The component lifecycle order, including components made during a frame and inside another's start.
#include <gtest/gtest.h>

#include "Harness.h"
#include "Recorder.h"

using testing_support::GameHarness;
using testing_support::HarnessOptions;

namespace {

// Checks the order in which components get their lifecycle calls, by comparing a shared journal
// with the expected list. Load registers a builder and runs it at once, Recorder components write
// their calls into the journal, and h.Step advances the frame in which starts, frame calls and
// pending destroys happen. Many tests clear the journal between phases, so each comparison covers
// only what the last action caused.
class LifecycleTest : public ::testing::Test {
 protected:
  Journal journal;  // outlives the harness, whose teardown still writes to it
  GameHarness h{HarnessOptions::Bare()};

  engine::Runtime& rt() { return h.runtime(); }
  void Load(std::function<void(engine::Node&)> build) {
    rt().RegisterScene("Test", std::move(build));
    rt().LoadSceneNow("Test");
  }
};

TEST_F(LifecycleTest, SceneComponentsRunCreatedEnabledThenStartBeforeFirstFrame) {
  Load([&](engine::Node& root) {
    root.AddChild("A").Add<Recorder>(&journal, "A");
    root.AddChild("B").Add<Recorder>(&journal, "B");
  });
  EXPECT_EQ(journal, (Journal{"A:created", "A:enabled", "B:created", "B:enabled"}));
  h.Step();
  EXPECT_EQ(journal, (Journal{"A:created", "A:enabled", "B:created", "B:enabled", "A:started", "B:started"}));
  // One step both started the component and gave it its first frame call.
  EXPECT_EQ(rt().FindPath("A")->Get<Recorder>()->frames, 1);
}

TEST_F(LifecycleTest, ComponentMadeDuringAFrameOrInAnotherStartStartsNextFrame) {
  Load([&](engine::Node& root) {
    auto& a = root.AddChild("A").Add<Recorder>(&journal, "A");
    // The hook runs long after the builder has returned, so it may use fixture members such as
    // journal but not the builder's locals.
    a.onStarted = [&](Recorder& self) { self.node().AddChild("FromStart").Add<Recorder>(&journal, "S"); };
    a.onFrame = [&](Recorder& self) {
      // Recorder raises frames before calling the hook, so the first call sees 1. Without the test
      // every frame would add another node.
      if (self.frames == 1) self.node().AddChild("FromFrame").Add<Recorder>(&journal, "F");
    };
  });
  journal.clear();
  h.Step();
  // Created and enabled inside the calls that made them; neither starts in the frame that made it.
  EXPECT_EQ(journal, (Journal{"A:started", "S:created", "S:enabled", "F:created", "F:enabled"}));
  journal.clear();
  h.Step();
  EXPECT_EQ(journal, (Journal{"S:started", "F:started"}));
}

TEST_F(LifecycleTest, DeactivationDisablesAndReactivationEnablesWithoutRecreating) {
  Load([&](engine::Node& root) {
    auto& parent = root.AddChild("P");
    parent.Add<Recorder>(&journal, "P");
    parent.AddChild("C").Add<Recorder>(&journal, "C");
  });
  h.Step();
  journal.clear();
  engine::Node& p = *rt().FindPath("P");
  p.SetActive(false);
  EXPECT_EQ(journal, (Journal{"P:disabled", "C:disabled"}));
  // C itself was not deactivated; it is inactive because its parent is.
  EXPECT_FALSE(rt().FindPath("P/C")->ActiveInTree());
  journal.clear();
  p.SetActive(true);
  // The extra frame would bring out a second start, which must not appear in the journal.
  h.Step();
  EXPECT_EQ(journal, (Journal{"P:enabled", "C:enabled"}));
}

TEST_F(LifecycleTest, InactiveNodeDefersCreationAndStartUntilActivated) {
  Load([&](engine::Node& root) {
    auto& n = root.AddChild("Hidden");
    // Deactivating before Add matters: on an active node the component would be created and
    // enabled without waiting.
    n.SetActive(false);
    n.Add<Recorder>(&journal, "H");
  });
  h.Step();
  EXPECT_TRUE(journal.empty());
  rt().FindPath("Hidden")->SetActive(true);
  h.Step();
  EXPECT_EQ(journal, (Journal{"H:created", "H:enabled", "H:started"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
  Load([&](engine::Node& root) {
    auto& a = root.AddChild("A").Add<Recorder>(&journal, "A");
    a.onFrame = [&](Recorder& self) {
      self.node().Destroy();
      journal.push_back("after-destroy-call");
    };
    // A second node of the same name, whose child must stay untouched. It is the one child left
    // under the root at the end.
    root.AddChild("A").AddChild("Child").Add<Recorder>(&journal, "Kid");
  });
  journal.clear();
  h.Step();
  EXPECT_EQ(journal, (Journal{"A:started", "Kid:started", "after-destroy-call", "A:disabled", "A:destroyed"}));
  EXPECT_EQ(rt().SceneRoot()->ChildCount(), 1u);
}

TEST_F(LifecycleTest, DestroyedSubtreeRunsDisableThenDestroyForEveryComponent) {
  Load([&](engine::Node& root) {
    auto& p = root.AddChild("P");
    p.Add<Recorder>(&journal, "P");
    p.AddChild("C").Add<Recorder>(&journal, "C");
  });
  h.Step();
  journal.clear();
  rt().FindPath("P")->Destroy();
  rt().FindPath("P/C")->Destroy();  // inside a pending subtree: destroyed once, with its parent
  h.Step();
  // The whole subtree is disabled, parent first, before anything in it is destroyed, so a disable
  // hook still finds its children in place.
  EXPECT_EQ(journal, (Journal{"P:disabled", "C:disabled", "P:destroyed", "C:destroyed"}));
  EXPECT_EQ(rt().FindPath("P"), nullptr);
}

TEST_F(LifecycleTest, BackgroundAndForegroundReachEveryLiveComponent) {
  Load([&](engine::Node& root) {
    root.AddChild("A").Add<Recorder>(&journal, "A");
    auto& off = root.AddChild("Off");
    off.SetActive(false);
    off.Add<Recorder>(&journal, "Off");
  });
  h.Step();
  journal.clear();
  rt().SendToBackground();
  rt().BringToForeground();
  // Both calls arrive without a step, and the component under the inactive node gets neither.
  EXPECT_EQ(journal, (Journal{"A:background", "A:foreground"}));
}

}  // namespace

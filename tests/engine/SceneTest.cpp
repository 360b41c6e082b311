// Scene loads are deferred to the end of the frame; kept nodes survive; quitting tears everything down.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Harness.h"
#include "Recorder.h"
#include "engine/Log.h"

using testing_support::GameHarness;

namespace {

// Destroys a child of its own node from its disable hook, while its subtree is going.
struct DestroysChildWhenDisabled : engine::Copyable<DestroysChildWhenDisabled> {
 protected:
  void OnDisabled() override {
    if (engine::Node* child = node().Find("Child")) child->Destroy();
  }
};

class SceneTest : public ::testing::Test {
 protected:
  SceneTest() {
    rt().RegisterScene("One", [this](engine::Node& root) {
      auto& r = root.AddChild("OneThing").Add<Recorder>(&journal, "One");
      r.onFrame = [this](Recorder&) {
        if (!loadFromFrame) return;
        loadFromFrame = false;
        engine::Scenes::Load("Two");
        journal.push_back("handler-finished");
      };
      auto& keep = root.AddChild("Keeper");
      keep.Add<Recorder>(&journal, "Keep");
      engine::Node& hook = root.AddChild("Hook");
      hook.Add<DestroysChildWhenDisabled>();
      hook.AddChild("Child");
    });
    rt().RegisterScene("Two", [this](engine::Node& root) { root.AddChild("TwoThing").Add<Recorder>(&journal, "Two"); });
    rt().SceneLoaded().AddListener([this](const std::string& name) { journal.push_back("loaded:" + name); });
    rt().LoadSceneNow("One");
    h.Step();
    journal.clear();
  }
  engine::Runtime& rt() { return h.runtime(); }
  Journal journal;  // outlives the harness, whose teardown still writes to it
  GameHarness h{testing_support::HarnessOptions::Bare()};
  bool loadFromFrame = false;
};

TEST_F(SceneTest, LoadTakesEffectAfterTheAskingHandlerFinishes) {
  loadFromFrame = true;
  h.Step();
  EXPECT_EQ(journal, (Journal{"handler-finished", "One:disabled", "Keep:disabled", "One:destroyed", "Keep:destroyed",
                              "Two:created", "Two:enabled", "loaded:Two"}));
  EXPECT_EQ(rt().ActiveSceneName(), "Two");
  EXPECT_EQ(rt().FindPath("OneThing"), nullptr);
}

TEST_F(SceneTest, KeptNodeSurvivesLoadsWithoutLifecycleCalls) {
  rt().KeepAcrossLoads(*rt().FindPath("Keeper"));
  journal.clear();
  engine::Scenes::Load("Two");
  h.Step();
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Keep:disabled"), 0);
  ASSERT_NE(rt().FindPath("Keeper"), nullptr);
  EXPECT_TRUE(rt().FindPath("Keeper")->ActiveInTree());
}

TEST_F(SceneTest, QuitTearsDownEverySceneLikeASceneChange) {
  rt().KeepAcrossLoads(*rt().FindPath("Keeper"));
  journal.clear();
  rt().Quit();
  h.Step();
  EXPECT_TRUE(rt().Finished());
  EXPECT_EQ(journal, (Journal{"One:disabled", "One:destroyed", "Keep:disabled", "Keep:destroyed"}));
}

TEST_F(SceneTest, LoadingAnUnknownSceneLogsAndKeepsTheCurrentOne) {
  engine::Scenes::Load("Nowhere");
  h.Step();
  EXPECT_EQ(rt().ActiveSceneName(), "One");
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "Nowhere"));
}

// Inside a frame a scene can only be asked for: tearing the tree down at once would free the caller.
TEST_F(SceneTest, LoadingAtOnceInsideAFrameIsRefused) {
  rt().FindPath("OneThing")->Get<Recorder>()->onFrame = [this](Recorder&) { rt().LoadSceneNow("Two"); };
  EXPECT_DEBUG_DEATH(h.Step(), "at once");
#ifdef NDEBUG
  // Without the check, the load is put off to the end of the frame like any other.
  EXPECT_EQ(rt().ActiveSceneName(), "Two");
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "at once"));
#endif
}

// Destroys queued for nodes of a tree that goes in the meantime are dropped with it.
struct QueuedDestroy {
  const char* name;
  std::function<void(engine::Runtime&)> act;
  const char* gone;  // a path that no longer leads anywhere afterwards
};
void PrintTo(const QueuedDestroy& c, std::ostream* os) { *os << c.name; }

class QueuedDestroyTest : public SceneTest, public ::testing::WithParamInterface<QueuedDestroy> {};

TEST_P(QueuedDestroyTest, NothingFreedIsWalked) {
  GetParam().act(rt());
  h.Step(2);
  EXPECT_EQ(rt().FindPath(GetParam().gone), nullptr);
  EXPECT_NE(rt().FindPath("Keeper"), nullptr) << "an unrelated node was destroyed";
}

INSTANTIATE_TEST_SUITE_P(Cases, QueuedDestroyTest,
                         ::testing::Values(QueuedDestroy{"ImmediateLoadWhileADestroyIsQueued",
                                                         [](engine::Runtime& rt) {
                                                           rt.FindPath("OneThing")->Destroy();
                                                           rt.KeepAcrossLoads(*rt.FindPath("Keeper"));
                                                           rt.LoadSceneNow("Two");
                                                         },
                                                         "OneThing"},
                                           QueuedDestroy{"ImmediateLoadWhoseDisableHookDestroys",
                                                         [](engine::Runtime& rt) {
                                                           rt.KeepAcrossLoads(*rt.FindPath("Keeper"));
                                                           rt.LoadSceneNow("Two");
                                                         },
                                                         "Hook"},
                                           QueuedDestroy{"DestroyWhoseDisableHookDestroysInside",
                                                         [](engine::Runtime& rt) { rt.FindPath("Hook")->Destroy(); },
                                                         "Hook"},
                                           QueuedDestroy{"DestroyInADetachedTemplateFreedBeforeTheFrameEnds",
                                                         [](engine::Runtime&) {
                                                           auto tmpl = std::make_unique<engine::Node>("Template");
                                                           tmpl->AddChild("Part").Destroy();
                                                         },
                                                         "Template/Part"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The game re-colours copies of templates in its hook: it must see each copy whole, before anything is created on
// it, and no hook of an earlier runtime may reach the next one.
TEST_F(SceneTest, AdoptHookSeesEachCopyBeforeItJoinsAndANewRuntimeStartsWithoutOne) {
  engine::Node templ("Template");
  templ.Add<Recorder>(&journal, "Copy");
  templ.AddChild("Part");
  std::vector<std::string> seen;
  engine::Node::SetAdoptHook([&seen](engine::Node& copy) {
    seen.push_back(copy.Name() + (copy.Find("Part") ? "+part" : "") +
                   (copy.Get<Recorder>()->Created() ? " created" : " fresh"));
  });
  engine::Node& parent = *rt().FindPath("Keeper");
  parent.AddChild(templ.Clone());
  parent.AddChild("Plain");
  EXPECT_EQ(seen, std::vector<std::string>{"Template+part fresh"});

  h.Restart();
  rt().KeptRoot().AddChild(templ.Clone());
  EXPECT_EQ(seen.size(), 1u);
}

}  // namespace

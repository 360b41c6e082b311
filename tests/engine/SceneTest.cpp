// Scene loads are deferred to the end of the frame; kept nodes survive; quitting tears everything down.
#include <gtest/gtest.h>

#include "Harness.h"
#include "Recorder.h"
#include "engine/Log.h"

#include <algorithm>

using testing_support::GameHarness;

namespace {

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
    });
    rt().RegisterScene("Two", [this](engine::Node& root) { root.AddChild("TwoThing").Add<Recorder>(&journal, "Two"); });
    rt().AddSceneLoadedListener([this](const std::string& name) { journal.push_back("loaded:" + name); });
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

}  // namespace

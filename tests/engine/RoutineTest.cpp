// Routines wait in game time and end with the component that started them.
#include <gtest/gtest.h>

#include "Harness.h"
#include "Recorder.h"

using testing_support::GameHarness;

namespace {

struct Waiter : engine::Copyable<Waiter> {
  std::vector<std::pair<std::string, std::uint64_t>> marks;  // (mark, frame)
  void Mark(const std::string& m) { marks.emplace_back(m, engine::Runtime::Current().FrameNumber()); }
  engine::Routine WaitThenMark(double seconds, std::string mark) {
    Mark("begin");
    co_await engine::Wait(seconds);
    Mark(mark);
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  RoutineTest() {
    rt().RegisterScene("Test", [this](engine::Node& root) { waiter = &root.AddChild("W").Add<Waiter>(); });
    rt().LoadSceneNow("Test");
  }
  engine::Runtime& rt() { return h.runtime(); }
  GameHarness h{testing_support::HarnessOptions::Bare()};
  Waiter* waiter = nullptr;
};

TEST_F(RoutineTest, RunsToItsFirstWaitAtOnceAndResumesAfterTheGameTime) {
  h.Step();  // frame 1
  waiter->StartRoutine(waiter->WaitThenMark(0.5, "done"));
  ASSERT_EQ(waiter->marks.size(), 1u);
  EXPECT_EQ(waiter->marks[0].first, "begin");
  h.Step(29);
  EXPECT_EQ(waiter->marks.size(), 1u) << "29 frames are 0.483 s";
  h.Step();
  ASSERT_EQ(waiter->marks.size(), 2u);
  EXPECT_EQ(waiter->marks[1].second, waiter->marks[0].second + 30);
}

TEST_F(RoutineTest, ZeroWaitResumesInTheNextFrame) {
  h.Step();
  waiter->StartRoutine(waiter->WaitThenMark(0, "next"));
  std::uint64_t started = rt().FrameNumber();
  h.Step();
  ASSERT_EQ(waiter->marks.size(), 2u);
  EXPECT_EQ(waiter->marks[1].second, started + 1);
}

TEST_F(RoutineTest, GameTimeNotWallTimeDrivesWaits) {
  h.Step();
  waiter->StartRoutine(waiter->WaitThenMark(1.0, "late"));
  rt().Step(0.6f);
  EXPECT_EQ(waiter->marks.size(), 1u);
  rt().Step(0.4f);
  EXPECT_EQ(waiter->marks.size(), 2u);
}

TEST_F(RoutineTest, DeactivatingTheNodeEndsItsRoutinesForGood) {
  h.Step();
  waiter->StartRoutine(waiter->WaitThenMark(0.1, "never"));
  waiter->CallAfter(0.1, [this] { waiter->Mark("timed"); });
  waiter->node().SetActive(false);
  waiter->node().SetActive(true);
  h.Wait(0.5);
  ASSERT_EQ(waiter->marks.size(), 1u);
  EXPECT_EQ(waiter->marks[0].first, "begin");
}

TEST_F(RoutineTest, TimedCallRunsOnceAfterItsDelay) {
  h.Step();
  waiter->CallAfter(0.25, [this] { waiter->Mark("timed"); });
  h.Wait(0.2);
  EXPECT_TRUE(waiter->marks.empty());
  h.Wait(1.0);
  ASSERT_EQ(waiter->marks.size(), 1u);
  EXPECT_EQ(waiter->marks[0].first, "timed");
}

TEST_F(RoutineTest, DestroyingTheNodeEndsItsRoutines) {
  h.Step();
  waiter->StartRoutine(waiter->WaitThenMark(0.1, "never"));
  waiter->node().Destroy();
  h.Wait(0.5);  // the routine's frame is gone with its component: nothing runs, nothing leaks
  EXPECT_EQ(rt().FindPath("W"), nullptr);
}

TEST_F(RoutineTest, NextWakeInReportsTheNearestWait) {
  h.Step();
  EXPECT_FALSE(rt().NextWakeIn().has_value());
  waiter->CallAfter(2.0, [] {});
  h.Step();
  ASSERT_TRUE(rt().NextWakeIn().has_value());
  EXPECT_NEAR(*rt().NextWakeIn(), 2.0 - rt().FrameTime(), 1e-4);
}

}  // namespace

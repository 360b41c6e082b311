// Routines wait in game time and end with the component that started them.
#include <gtest/gtest.h>

#include <functional>

#include "Harness.h"
#include "Recorder.h"

using testing_support::GameHarness;

namespace {

// Checks when routines and timed calls run, and what ends them. Waiter notes each mark with its
// frame number, so the RoutineTest cases can count frames between the start of a routine and its
// resumption. Actor serves the second half: a table of changes is applied to it from inside its
// own running routine or timed call, and the journal shows which segments still ran. Starting a
// routine runs it up to its first wait within the call; everything later needs a step. Both
// fixtures load a scene and keep a plain pointer to the component in it, which is valid only while
// its node exists.
struct Waiter : engine::Copyable<Waiter> {
  std::vector<std::pair<std::string, std::uint64_t>> marks;  // (mark, frame)
  void Mark(const std::string& m) { marks.emplace_back(m, engine::Runtime::Current().FrameNumber()); }
  // The mark is taken by value so that the coroutine frame holds its own string; the caller's
  // argument is gone by the time the wait ends.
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
  // At 60 frames a second, 0.5 s is 30 frames, so a routine begun after frame 1 resumes in frame
  // 31.
  EXPECT_EQ(waiter->marks[1].second, waiter->marks[0].second + 30);
}

TEST_F(RoutineTest, ZeroWaitResumesInTheNextFrame) {
  h.Step();
  waiter->StartRoutine(waiter->WaitThenMark(0, "next"));
  std::uint64_t started = rt().FrameNumber();
  h.Step();
  ASSERT_EQ(waiter->marks.size(), 2u);
  // Even a wait of zero gives up the rest of the current frame instead of carrying on inside
  // StartRoutine.
  EXPECT_EQ(waiter->marks[1].second, started + 1);
}

TEST_F(RoutineTest, GameTimeNotWallTimeDrivesWaits) {
  h.Step();
  waiter->StartRoutine(waiter->WaitThenMark(1.0, "late"));
  // Two long frames stand for a second of game time though hardly any real time passes: 0.6 is
  // short of the 1.0 asked for, and 0.4 more reaches it.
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
  // No frame runs between hiding and showing, so the routine and the timed call must end at the
  // deactivation itself, not at a check in the next frame.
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
  // Runs well past the 0.25 s delay, so a call that repeated would leave more than one mark.
  h.Wait(1.0);
  ASSERT_EQ(waiter->marks.size(), 1u);
  EXPECT_EQ(waiter->marks[0].first, "timed");
}

TEST_F(RoutineTest, DestroyingTheNodeEndsItsRoutines) {
  h.Step();
  waiter->StartRoutine(waiter->WaitThenMark(0.1, "never"));
  waiter->node().Destroy();
  h.Wait(0.5);  // the routine's frame is gone with its component: nothing runs, nothing leaks
  // The waiter pointer dangles by now, so the check looks the node up by path.
  EXPECT_EQ(rt().FindPath("W"), nullptr);
}

TEST_F(RoutineTest, NextWakeInReportsTheNearestWait) {
  h.Step();
  EXPECT_FALSE(rt().NextWakeIn().has_value());
  waiter->CallAfter(2.0, [] {});
  h.Step();
  ASSERT_TRUE(rt().NextWakeIn().has_value());
  // One frame of the two seconds has passed, which leaves about 1.983 s at 60 frames a second.
  EXPECT_NEAR(*rt().NextWakeIn(), 2.0 - rt().FrameTime(), 1e-4);
}

// Changes a routine or a timed call makes, while it runs, to the component that owns it. Each case runs the
// change in a frame after the start, so it happens while the component's routines are being advanced.
struct Actor : engine::Copyable<Actor> {
  Journal* journal = nullptr;
  void Mark(const std::string& m) { journal->push_back(m); }
  engine::Routine Run(std::function<void(Actor&)> change) {
    // Moves the change out of StartRoutine and into a later frame, where the routine is being
    // resumed by the runtime.
    co_await engine::Wait(0);
    Mark("run");
    change(*this);
    Mark("went on");  // a stopped routine still runs to its next wait
    // A stopped routine ends at this wait, so a missing "resumed" in the expected journal is the
    // sign that the stop took effect.
    co_await engine::Wait(0);
    Mark("resumed");
  }
  engine::Routine Inner() {
    Mark("inner begins");
    co_await engine::Wait(0);
    Mark("inner ends");
  }

 protected:
  // Hiding the node calls this at once, so StopRoutines runs while the routine that did the hiding
  // is still on the stack.
  void OnDisabled() override { StopRoutines(); }  // as game components do
};

struct SelfChange {
  const char* name;
  bool timedCall;  // the change runs in a CallAfter instead of a routine
  std::function<void(Actor&)> change;
  Journal expected;
};
void PrintTo(const SelfChange& c, std::ostream* os) { *os << c.name; }

class RoutineSelfChangeTest : public ::testing::TestWithParam<SelfChange> {
 protected:
  RoutineSelfChangeTest() {
    h.runtime().RegisterScene("Test", [this](engine::Node& root) {
      actor = &root.AddChild("Parent").AddChild("Actor").Add<Actor>();
      actor->journal = &journal;
    });
    h.runtime().LoadSceneNow("Test");
    h.Step();
  }
  // Declared before h so that it is destroyed after the runtime, whose actor holds a pointer to
  // it.
  Journal journal;
  GameHarness h{testing_support::HarnessOptions::Bare()};
  Actor* actor = nullptr;
};

TEST_P(RoutineSelfChangeTest, IsSafeAndTakesEffect) {
  const SelfChange& c = GetParam();
  if (c.timedCall) {
    // Writes the same "run" and "went on" around the change as Run does, but has no second wait
    // and so no "resumed".
    actor->CallAfter(0, [this, change = c.change] {
      actor->Mark("run");
      change(*actor);
      actor->Mark("went on");
    });
  } else {
    actor->StartRoutine(actor->Run(c.change));
  }
  // The change runs in the first of these frames and what it started finishes in the next; the
  // spare frames would expose a stopped routine that resumed after all.
  h.Step(4);
  EXPECT_EQ(journal, c.expected);
}

void Hide(Actor& a) { a.node().SetActive(false); }

INSTANTIATE_TEST_SUITE_P(
    Cases, RoutineSelfChangeTest,
    ::testing::Values(
        SelfChange{"TimedCallStartsATimedCall",
                   true,
                   [](Actor& a) { a.CallAfter(0, [&a] { a.Mark("inner"); }); },
                   {"run", "went on", "inner"}},
        SelfChange{"RoutineStartsATimedCall",
                   false,
                   [](Actor& a) { a.CallAfter(0, [&a] { a.Mark("inner"); }); },
                   {"run", "went on", "resumed", "inner"}},
        SelfChange{"RoutineStartsARoutine",
                   false,
                   [](Actor& a) { a.StartRoutine(a.Inner()); },
                   {"run", "inner begins", "went on", "resumed", "inner ends"}},
        SelfChange{"RoutineHidesItsNode", false, Hide, {"run", "went on"}},
        SelfChange{"TimedCallHidesItsNode", true, Hide, {"run", "went on"}},
        SelfChange{
            "RoutineHidesItsParent", false, [](Actor& a) { a.node().Parent()->SetActive(false); }, {"run", "went on"}},
        SelfChange{"RoutineDisablesItsComponent", false, [](Actor& a) { a.SetEnabled(false); }, {"run", "went on"}},
        SelfChange{"RoutineStopsItsRoutines", false, [](Actor& a) { a.StopRoutines(); }, {"run", "went on"}},
        SelfChange{"RoutineDestroysItsNode", false, [](Actor& a) { a.node().Destroy(); }, {"run", "went on"}},
        // Stopped, shown again and given a fresh routine: the fresh one runs, the stopped one never resumes.
        SelfChange{"RoutineHidesShowsAndStartsAnother",
                   false,
                   [](Actor& a) {
                     Hide(a);
                     a.node().SetActive(true);
                     // Started after the stop, so it belongs to the component's new run: "inner
                     // ends" appears while the outer "resumed" does not.
                     a.StartRoutine(a.Inner());
                   },
                   {"run", "inner begins", "went on", "inner ends"}},
        // The first segment of a routine started inside another stops the whole component, the starter too.
        SelfChange{"StartedRoutineHidesTheNodeAtOnce",
                   false,
                   [](Actor& a) {
                     // The lambda captures nothing and takes the actor as a parameter. Captures
                     // would live in the temporary closure, which is gone when the routine
                     // resumes, while a parameter is kept in the coroutine frame.
                     a.StartRoutine([](Actor& self) -> engine::Routine {
                       self.Mark("fresh");
                       // Still inside the outer StartRoutine call, so "fresh" comes before "went
                       // on". Both routines then end at their next wait, and neither writes its
                       // resumed mark.
                       Hide(self);
                       co_await engine::Wait(0);
                       self.Mark("fresh resumed");
                     }(a));
                   },
                   {"run", "fresh", "went on"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

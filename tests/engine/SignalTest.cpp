// Signals: connections that never call a freed target, copies of a template's handlers, listeners owned by a
// connection, and changes made while a raise runs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Harness.h"
#include "engine/Signal.h"
#include "engine/Ui.h"

namespace {

// Checks that a signal calls its targets only while they live, that a cloned template's handlers
// reach the clone, and that handlers may change a signal during a raise. Each Counter writes its
// node's name and the number it got into the fixture's list, so a test can read there who was
// called and in which order.
struct Counter : engine::Copyable<Counter> {
  std::vector<std::string>* calls = nullptr;
  void Hit(int n) { calls->push_back(node().Name() + ":" + std::to_string(n)); }
};

class SignalTest : public ::testing::Test {
 protected:
  Counter& Make(engine::Node& parent, const char* name) {
    auto& c = parent.AddChild(name).Add<Counter>();
    c.calls = &calls;
    return c;
  }
  testing_support::GameHarness h{testing_support::HarnessOptions::Bare()};
  std::vector<std::string> calls;
};

TEST_F(SignalTest, AConnectionToAFreedComponentIsNeverCalled) {
  engine::Node& root = h.runtime().KeptRoot();
  engine::Signal<int> signal;
  Counter& first = Make(root, "First");
  Counter& second = Make(root, "Second");
  signal.Add(&first, &Counter::Hit);
  signal.Add(&second, [](Counter& c, int n) { c.Hit(n * 10); });
  signal.Raise(1);
  second.node().Destroy();
  // Destroy takes effect at the end of the frame, so a step is needed before the target is really
  // gone.
  h.Step();
  signal.Raise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"First:1", "Second:10", "First:2"}));
  EXPECT_EQ(signal.Count(), 1u);
}

TEST_F(SignalTest, ACopiedTemplatesButtonCallsTheCopyOfItsTarget) {
  engine::Node tmpl("Template");
  Counter& counter = Make(tmpl, "Counter");
  engine::Button& button = tmpl.AddChild("Button").Add<engine::Button>();
  button.onClick.Add(&counter, [](Counter& c) { c.Hit(0); });
  engine::Connection owned = button.onClick.Listen([this] { calls.push_back("listener"); });
  std::unique_ptr<engine::Node> copy = tmpl.Clone();
  // The new name tells the two targets apart; otherwise both would write "Counter:0".
  copy->Find("Counter")->SetName("CopiedCounter");
  copy->Find("Button")->Get<engine::Button>()->onClick.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"CopiedCounter:0"}))
      << "the copy reached the template's target, or took the template's own listener";
}

TEST_F(SignalTest, ChangesDuringARaiseTakeEffectFromTheNextExceptThatARemovedEntryIsSkipped) {
  engine::Signal<> signal;
  engine::Connection later;
  engine::Connection first = signal.Listen([&] {
    calls.push_back("first");
    // The entry for "later" comes after this one in the running raise and is skipped. The listener
    // added next waits for the second raise, when "first" is already disconnected.
    later.Disconnect();
    signal.AddListener([&] { calls.push_back("added"); });
  });
  later = signal.Listen([&] { calls.push_back("later"); });
  signal.Raise();
  first.Disconnect();
  signal.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST_F(SignalTest, AConnectionOutlivingItsSignalLetsGoQuietly) {
  // Declared outside the block so that it outlives the signal.
  engine::Connection c;
  {
    engine::Signal<> signal;
    c = signal.Listen([] {});
    EXPECT_TRUE(c.Connected());
  }
  EXPECT_FALSE(c.Connected());
  c.Disconnect();
}

}  // namespace

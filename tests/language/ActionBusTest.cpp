// The action bus: callbacks by action, removal by (target, operation), emptied keys dropped on the next post.
#include <gtest/gtest.h>

#include <any>

#include "Harness.h"
#include "engine/Ui.h"
#include "shell/ActionEventDispatcher.h"

namespace {

using ActionID = ActionEnums::ActionID;

// Listener records what the bus delivers: OnAction adds 1 to calls and Other adds 100, so one
// number tells which callbacks ran. The fixture builds a bare scene with the dispatcher on one
// node and an unrelated label on another. The tests register callbacks, post and remove them, then
// compare the counts and ask HasKey which keys remain. The last test goes through the label
// instead of the dispatcher.
struct Listener {
  int calls = 0;
  int last = 0;
  void OnAction(std::any param) {
    ++calls;
    // The pointer form of any_cast gives null for an empty or differently typed value instead of
    // throwing, so last then keeps its old value.
    if (const int* value = std::any_cast<int>(&param)) last = *value;
  }
  void Other(std::any) { calls += 100; }
};

class ActionBusTest : public ::testing::Test {
 protected:
  ActionBusTest() {
    h.runtime().RegisterScene("Bus", [this](engine::Node& root) {
      dispatcher = &root.AddChild("Actions").Add<ActionEventDispatcher>();
      root.AddChild("Other").Add<engine::Label>();
    });
    // Loading runs the builder above, which sets dispatcher, so it has to happen before a test
    // body uses the pointer.
    h.runtime().LoadSceneNow("Bus");
  }
  testing_support::GameHarness h{testing_support::HarnessOptions::Bare()};
  ActionEventDispatcher* dispatcher = nullptr;
};

TEST_F(ActionBusTest, PostCallsEveryCallbackOfTheKeyAndRemovalIsByTargetAndOperation) {
  Listener a, b;
  dispatcher->RegisterEvent(ActionID::RefreshLanguage, &a, &Listener::OnAction)
      ->RegisterEvent(ActionID::RefreshLanguage, &b, &Listener::OnAction)
      ->RegisterEvent(ActionID::RefreshLanguage, &b, &Listener::Other);
  dispatcher->PostEvent(ActionID::RefreshLanguage, 7);
  EXPECT_EQ(a.calls, 1);
  EXPECT_EQ(a.last, 7);
  // 101 is 1 from OnAction and 100 from Other: both callbacks of b ran once.
  EXPECT_EQ(b.calls, 101);

  dispatcher->RemoveEvent(ActionID::RefreshLanguage, &b, &Listener::Other);
  // Nothing is registered under None, so this post must leave the counts alone.
  dispatcher->PostEvent(ActionID::None, 1);
  dispatcher->PostEvent(ActionID::RefreshLanguage);
  EXPECT_EQ(a.calls, 2);
  // 101 plus 1: OnAction of b is still registered although Other, with the same target and key,
  // was removed.
  EXPECT_EQ(b.calls, 102);
}

TEST_F(ActionBusTest, AKeyWhoseCallbacksWereAllRemovedIsDroppedByTheNextPost) {
  Listener a;
  dispatcher->RegisterEvent(ActionID::RefreshLanguage, &a, &Listener::OnAction);
  dispatcher->RemoveEvent(ActionID::RefreshLanguage, &a, &Listener::OnAction);
  EXPECT_TRUE(dispatcher->HasKey(ActionID::RefreshLanguage)) << "removal keeps the emptied key";
  dispatcher->PostEvent(ActionID::RefreshLanguage);
  EXPECT_FALSE(dispatcher->HasKey(ActionID::RefreshLanguage));
  EXPECT_EQ(a.calls, 0);

  // Clear drops the key at once, with no post needed, even though a callback is still registered.
  dispatcher->RegisterEvent(ActionID::RefreshLanguage, &a, &Listener::OnAction)->Clear();
  EXPECT_FALSE(dispatcher->HasKey(ActionID::RefreshLanguage));
}

TEST_F(ActionBusTest, ShortcutsReachTheDispatcherAndDoNothingWithoutOne) {
  Listener a;
  // The label's node holds no dispatcher, so the shortcuts have to find it from elsewhere in the
  // scene.
  const engine::Component& any = *h.runtime().FindPath("Other")->Get<engine::Label>();
  EXPECT_EQ(ActionManagerExtension::RegisterActionEvent(any, ActionID::RefreshLanguage, &a, &Listener::OnAction),
            dispatcher);
  ActionManagerExtension::PostActionEvent(any, ActionID::RefreshLanguage, 3);
  EXPECT_EQ(a.last, 3);

  h.runtime().FindPath("Actions")->Destroy();
  // The step lets the destruction take effect before the next post.
  h.Step();
  EXPECT_EQ(ActionManagerExtension::PostActionEvent(any, ActionID::RefreshLanguage, 4), nullptr);
  // Still 3: the posted 4 reached nobody.
  EXPECT_EQ(a.last, 3);
}

}  // namespace

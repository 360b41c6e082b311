// Weak handles: null once the target is freed, re-pointed into a template's copy, wherever they were copied to.
#include <gtest/gtest.h>

#include "Harness.h"
#include "engine/Ref.h"
#include "engine/Ui.h"

using testing_support::GameHarness;
using testing_support::HarnessOptions;

namespace {

// A component of a template, holding Refs the ways components do.
struct Holder : engine::Copyable<Holder> {
  engine::Ref<engine::Node> inner;
  engine::Ref<engine::Label> label;  // a component of the copied subtree
  engine::Ref<engine::Node> outside;
  // Refs inside containers have to be re-pointed by a clone just like the plain fields above.
  std::vector<engine::Ref<engine::Node>> list;
  std::array<engine::Ref<engine::Label>, 2> slots;
  int value = 0;
};

class RefTest : public ::testing::Test {
 protected:
  GameHarness h{HarnessOptions::Bare()};
  engine::Runtime& rt() { return h.runtime(); }
  // The builder runs before this returns, so Refs it fills are ready for use at once. Loading
  // again replaces the builder registered under the same name.
  void Load(std::function<void(engine::Node&)> build) {
    rt().RegisterScene("Test", std::move(build));
    rt().LoadSceneNow("Test");
  }
};

TEST_F(RefTest, ReadsNullOnceItsTargetIsFreed) {
  struct Case {
    const char* name;
    std::function<void(engine::Runtime&)> free;
  };
  const Case cases[] = {
      {"node destroyed", [](engine::Runtime& rt) { rt.FindPath("Parent/Doomed")->Destroy(); }},
      {"parent destroyed", [](engine::Runtime& rt) { rt.FindPath("Parent")->Destroy(); }},
      {"scene loaded", [](engine::Runtime& rt) { rt.LoadScene("Next"); }},
  };
  rt().RegisterScene("Next", [](engine::Node&) {});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Ref<engine::Node> node;
    engine::Ref<engine::Label> label;
    Load([&](engine::Node& root) {
      engine::Node& doomed = root.AddChild("Parent").AddChild("Doomed");
      node = doomed;
      label = doomed.Add<engine::Label>();
    });
    engine::Ref<engine::Node> copyOfRef = node;
    ASSERT_NE(node.get(), nullptr);
    ASSERT_NE(label.get(), nullptr);
    c.free(rt());
    EXPECT_NE(node.get(), nullptr) << "the target lives until the end of the frame";
    h.Step();
    EXPECT_EQ(node.get(), nullptr);
    EXPECT_EQ(copyOfRef.get(), nullptr);
    EXPECT_EQ(label.get(), nullptr);
    EXPECT_FALSE(label);
  }
}

TEST_F(RefTest, CloneRepointsRefsIntoTheCopyAndKeepsRefsToOutside) {
  engine::Node outsider("Outside");
  auto tmpl = std::make_unique<engine::Node>("Template");
  Holder& holder = tmpl->Add<Holder>();
  engine::Node& inner = tmpl->AddChild("Inner");
  engine::Label& label = inner.Add<engine::Label>();
  holder.inner = inner;
  holder.label = label;
  holder.outside = outsider;
  holder.list = {inner, outsider, inner};
  holder.slots = {label, nullptr};
  holder.value = 42;

  std::unique_ptr<engine::Node> copy = tmpl->Clone();
  const Holder* copied = copy->Get<Holder>();
  ASSERT_NE(copied, nullptr);
  engine::Node* copiedInner = copy->Find("Inner");
  EXPECT_EQ(copied->value, 42);
  EXPECT_EQ(copied->inner.get(), copiedInner);
  EXPECT_EQ(copied->label.get(), copiedInner->Get<engine::Label>());
  EXPECT_EQ(copied->outside.get(), &outsider);
  EXPECT_EQ(copied->list, (std::vector<engine::Ref<engine::Node>>{copiedInner, &outsider, copiedInner}));
  EXPECT_EQ(copied->slots[0].get(), copiedInner->Get<engine::Label>());
  EXPECT_EQ(copied->slots[1].get(), nullptr);
  EXPECT_EQ(holder.inner.get(), &inner) << "the template keeps its own";

  // A copy of the copy, made after the template is gone, points into itself only.
  tmpl.reset();
  std::unique_ptr<engine::Node> second = copy->Clone();
  EXPECT_EQ(second->Get<Holder>()->inner.get(), second->Find("Inner"));
}

TEST_F(RefTest, ClickHandlersOfACopiedTemplateReachTheCopy) {
  auto tmpl = std::make_unique<engine::Node>("Row");
  engine::Button& button = tmpl->Add<engine::Button>();
  tmpl->Add<engine::Image>();
  engine::Ref<engine::Label> label = tmpl->AddChild("Text").Add<engine::Label>();
  button.onClick.AddListener([label] { label->text = "tapped"; });

  Load([&](engine::Node& root) {
    root.AddChild(tmpl->Clone()).SetName("First");
    root.AddChild(tmpl->Clone()).SetName("Second");
  });
  rt().FindPath("Second")->Place({0, 0}, {200, 200});
  rt().FindPath("First")->Place({300, 300}, {200, 200});
  h.Step();
  ASSERT_TRUE(rt().TapNode(*rt().FindPath("Second")).delivered);
  h.Step();
  EXPECT_EQ(rt().FindPath("Second/Text")->Get<engine::Label>()->text, "tapped");
  EXPECT_EQ(rt().FindPath("First/Text")->Get<engine::Label>()->text, "");
  EXPECT_EQ(label->text, "") << "the template's label is never reached";
}

}  // namespace

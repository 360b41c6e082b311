// Drawn values: which writes count as a change of what is drawn.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Drawn.h"
#include "engine/Node.h"
#include "engine/Ui.h"

namespace {

// Applies one write to a label, an image or a layout and checks whether engine::DrawnChanges()
// moved. A write counts when the value differs afterwards; assigning an equal value, scaling by
// one or making a copy must leave the counter alone.
struct Fields {
  engine::Label label;
  engine::Image image;
  engine::Layout layout;
};

TEST(Drawn, CountsEachWriteThatChangesAValueAndNothingElse) {
  struct Case {
    const char* name;
    std::function<void(Fields&)> write;
    bool counts;
  };
  const Case cases[] = {
      {"text", [](Fields& f) { f.label.text = "Easy"; }, true},
      {"the same text", [](Fields& f) { f.label.text = std::string(f.label.text); }, false},
      {"text appended", [](Fields& f) { f.label.text += "!"; }, true},
      {"nothing appended", [](Fields& f) { f.label.text += ""; }, false},
      {"font size scaled", [](Fields& f) { f.label.fontSize *= 2; }, true},
      {"font size scaled by one", [](Fields& f) { f.label.fontSize *= 1; }, false},
      {"a whole colour", [](Fields& f) { f.image.color = engine::kClear; }, true},
      {"one channel", [](Fields& f) { f.image.color.a = 0.5f; }, true},
      {"the same colour", [](Fields& f) { f.image.color = engine::kWhite; }, false},
      {"a position",
       [](Fields& f) {
         f.layout.position = {3, 0};
       },
       true},
      {"a position moved",
       [](Fields& f) {
         f.layout.position += engine::Vec2{1, 1};
       },
       true},
      {"one coordinate", [](Fields& f) { f.layout.size.y -= 10; }, true},
      {"a layout assigned its own copy", [](Fields& f) { f.layout = engine::Layout(f.layout); }, false},
      {"a layout assigned the default", [](Fields& f) { f.layout = engine::Layout{}; }, false},
      {"copies made",
       [](Fields& f) {
         engine::Label copy(f.label);
         engine::Layout l = f.layout;
         (void)l;
       },
       false},
  };
  for (const Case& c : cases) {
    // Each case starts from default fields, which is why assigning kWhite or a default Layout is
    // expected to change nothing. The counter is read after they are built, so their construction
    // cannot count.
    Fields fields;
    const std::uint64_t before = engine::DrawnChanges();
    c.write(fields);
    // Checks only that the counter moved, not by how much, so a write that touches two coordinates
    // may count once or twice.
    EXPECT_EQ(engine::DrawnChanges() != before, c.counts) << c.name;
  }
}

}  // namespace

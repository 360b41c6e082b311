// The fit walker: the drawn boxes under a screen and the texts that overlap their neighbours.
#include "Fit.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Ui.h"

namespace testing_support {
namespace {

bool Under(const engine::Node* node, const engine::Node& screen) {
  for (; node; node = node->Parent())
    if (node == &screen) return true;
  return false;
}

bool Overlap(const engine::sdl::DrawnBox& a, const engine::sdl::DrawnBox& b) {
  return std::max(a.x, b.x) < std::min(a.x + a.w, b.x + b.w) && std::max(a.y, b.y) < std::min(a.y + a.h, b.y + b.h);
}

std::string Describe(const engine::sdl::DrawnBox& box) {
  std::string what = box.node->PathFromRoot();
  if (box.text)
    if (const auto* label = box.node->Get<engine::Label>()) what += " \"" + label->text.Value() + "\"";
  if (!box.text) what += " (picture)";
  return what + " [" + std::to_string(box.x) + "," + std::to_string(box.y) + " " + std::to_string(box.w) + "x" +
         std::to_string(box.h) + "]";
}

}  // namespace

std::vector<engine::sdl::DrawnBox> DrawnBoxes(const engine::Runtime& runtime, const engine::Node& screen, int width,
                                              int height) {
  std::vector<engine::sdl::DrawnBox> all;
  std::string error;
  if (!engine::sdl::MeasureFrame(runtime, width, height, all, error)) throw std::runtime_error(error);
  std::vector<engine::sdl::DrawnBox> under;
  for (const auto& box : all)
    if (Under(box.node, screen)) under.push_back(box);
  return under;
}

std::vector<std::string> TextOverlaps(const engine::Runtime& runtime, const engine::Node& screen, int width,
                                      int height) {
  const std::vector<engine::sdl::DrawnBox> boxes = DrawnBoxes(runtime, screen, width, height);
  std::vector<std::string> found;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    if (!boxes[i].text) continue;
    for (std::size_t j = 0; j < boxes.size(); ++j) {
      // Two texts are one pair, reported once.
      if (j == i || (boxes[j].text && j < i) || boxes[j].node == boxes[i].node) continue;
      if (Overlap(boxes[i], boxes[j])) found.push_back(Describe(boxes[i]) + " overlaps " + Describe(boxes[j]));
    }
  }
  return found;
}

}  // namespace testing_support

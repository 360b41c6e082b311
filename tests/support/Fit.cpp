// The fit walker: the drawn boxes under a screen and the texts that overlap their neighbours.
#include "Fit.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <tuple>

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

std::vector<std::string> TextFaults(const engine::Runtime& runtime, const engine::Node& screen, int width,
                                    int height) {
  std::vector<std::string> found = TextOverlaps(runtime, screen, width, height);
  // Rounding the ink to whole pixels, and antialiasing, may reach a pixel past the box.
  constexpr int kSlack = 1;
  // A shrunk single line is scaled to its box, so two of one role may differ by the rounding of their heights.
  constexpr float kSameSize = 0.75f;
  auto size = [](float pixels) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f px", pixels);
    return std::string(text);
  };
  // A role: the labels of one name, size and weight anywhere on the screen (the captions of a row of buttons, the
  // tabs of a bar), or of one size and weight side by side under one node (the lines of a page).
  std::map<std::tuple<const engine::Node*, std::string, float, bool>, std::vector<engine::sdl::DrawnBox>> roles;
  for (const engine::sdl::DrawnBox& box : DrawnBoxes(runtime, screen, width, height)) {
    if (!box.text) continue;
    if (!box.fits) found.push_back(Describe(box) + " is cut to fit its box");
    if (box.roomW > 0 && (box.x < box.roomX - kSlack || box.y < box.roomY - kSlack ||
                          box.x + box.w > box.roomX + box.roomW + kSlack ||
                          box.y + box.h > box.roomY + box.roomH + kSlack))
      found.push_back(Describe(box) + " runs out of its box [" + std::to_string(box.roomX) + "," +
                      std::to_string(box.roomY) + " " + std::to_string(box.roomW) + "x" +
                      std::to_string(box.roomH) + "]");
    if (box.textSize < kSmallestTextPixels) found.push_back(Describe(box) + " is drawn at " + size(box.textSize));
    if (const auto* label = box.node->Get<engine::Label>()) {
      roles[{nullptr, box.node->Name(), label->fontSize.Value(), label->bold.Value()}].push_back(box);
      if (box.node->Parent())
        roles[{box.node->Parent(), "", label->fontSize.Value(), label->bold.Value()}].push_back(box);
    }
  }
  for (const auto& [role, boxes] : roles) {
    auto [smallest, largest] = std::minmax_element(boxes.begin(), boxes.end(),
                                                   [](const auto& a, const auto& b) { return a.textSize < b.textSize; });
    if (largest->textSize - smallest->textSize > kSameSize)
      found.push_back(Describe(*smallest) + " is drawn at " + size(smallest->textSize) + ", " + Describe(*largest) +
                      " of the same role at " + size(largest->textSize));
  }
  return found;
}

}  // namespace testing_support

// Text that fits: what a screen's labels and pictures cover when drawn, and the texts that run into another box.
#pragma once

#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/sdl/Frontend.h"

namespace testing_support {

// The window's size when it first opens, in pixels.
inline constexpr int kWindowWidth = 405;
inline constexpr int kWindowHeight = 720;

// The ink boxes of the labels and pictures drawn under `screen` (itself included) in the current frame, drawn
// into a window of `width` x `height` pixels. Throws when nothing can be drawn.
std::vector<engine::sdl::DrawnBox> DrawnBoxes(const engine::Runtime& runtime, const engine::Node& screen,
                                              int width = kWindowWidth, int height = kWindowHeight);

// One line for every label under `screen` whose drawn text overlaps the text of another label or a picture
// under `screen`, naming both with their boxes; empty when every text stands clear.
std::vector<std::string> TextOverlaps(const engine::Runtime& runtime, const engine::Node& screen,
                                      int width = kWindowWidth, int height = kWindowHeight);

}  // namespace testing_support

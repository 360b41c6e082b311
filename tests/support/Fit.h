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

// No text is drawn smaller than this, in pixels, however long its translation.
inline constexpr float kSmallestTextPixels = 9;

// TextOverlaps, and one line for every other way a text under `screen` fails to fit: a text that runs out of its
// label's box or was cut to fit it, a text drawn smaller than kSmallestTextPixels, and labels of one role drawn
// at different sizes. Labels of one role are the labels of one name, font size and weight anywhere under
// `screen` (the captions of a row of buttons, the tabs of a bar, the rows of a list), and those of one size and
// weight under one node (the lines of a page).
std::vector<std::string> TextFaults(const engine::Runtime& runtime, const engine::Node& screen,
                                    int width = kWindowWidth, int height = kWindowHeight);

}  // namespace testing_support

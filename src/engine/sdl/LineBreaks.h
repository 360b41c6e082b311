// Where drawn text breaks into lines; no SDL here, so the rules can be tried on any widths.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::sdl {

// The lines, each [first, end) of `text`, that fit `maxWidth` (no limit when <= 0) by `widthOf(first, end)`:
// greedy, at '\n', at the last space before the width is passed, or between two characters of which one is
// CJK. Han text keeps its punctuation on the line it closes and its opening marks on the line they open: no line
// begins with a closing mark (。，、！？：；」』） and the like) nor ends with an opening one (「『（). A word longer
// than a line is cut.
using LineSpan = std::pair<std::size_t, std::size_t>;
std::vector<LineSpan> BreakLines(std::u32string_view text, int maxWidth,
                                 const std::function<int(std::size_t, std::size_t)>& widthOf);

}  // namespace engine::sdl

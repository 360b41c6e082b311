// The library check's record: one line a level file with its stamp, flags, time and mistakes.
#include "levels/LibraryRecord.h"

#include <charconv>

#include "levels/LevelText.h"

namespace levels {
namespace {

// Writes the library check's record as text and reads it back strictly. ChecksText puts down the
// first line, the shipped hash, one line a file and a closing count; ParseChecks refuses the whole
// text at the first thing that doesn't fit. The field order must be the same in both, and a change
// of layout needs a new first line so that records in the former layout are refused.
constexpr std::string_view kChecksFirstLine = "level checks 2";

// Reads one number and moves `rest` past it, leaving the following space for the next call. The
// number must end at a space or at the end of the text, so "12x" fails.
template <class T>
bool Number(std::string_view& rest, T& value) {
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
  if (ec != std::errc() || (end != rest.data() + rest.size() && *end != ' ')) return false;
  rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
  return true;
}

}  // namespace

std::optional<Checks> ParseChecks(std::string_view text) {
  Checks checks;
  std::size_t entries = 0;
  bool ended = false, first = true;
  for (const std::string& line : engine::Files::SplitLines(text)) {
    std::string_view rest = line;
    // No line may follow the "end" line.
    if (ended) return std::nullopt;
    if (first) {
      if (rest != kChecksFirstLine) return std::nullopt;
      first = false;
    } else if (rest.starts_with("shipped ")) {
      rest.remove_prefix(8);
      if (!Number(rest, checks.shipped) || !rest.empty()) return std::nullopt;
    } else if (rest.starts_with("end ")) {
      rest.remove_prefix(4);
      std::size_t count = 0;
      // The count shows whole lines missing from the middle, which no single line could reveal.
      if (!Number(rest, count) || !rest.empty() || count != entries) return std::nullopt;
      ended = true;
    } else {
      // The name ends at the first space, so a name that contains one can't be read back.
      const std::size_t space = rest.find(' ');
      if (space == std::string_view::npos || space == 0) return std::nullopt;
      const std::string name(rest.substr(0, space));
      rest.remove_prefix(space);
      Checked c;
      int complete = 0, unlocked = 0;
      // Evaluated left to right, in the order ChecksText writes the fields.
      if (!Number(rest, c.stamp.device) || !Number(rest, c.stamp.inode) || !Number(rest, c.stamp.size) ||
          !Number(rest, c.stamp.modifiedNs) || !Number(rest, c.stamp.changedNs) || !Number(rest, complete) ||
          !Number(rest, unlocked) || !Number(rest, c.time) || !Number(rest, c.errors) || !rest.empty())
        return std::nullopt;
      c.complete = complete == 1;
      c.unlocked = unlocked == 1;
      // A name listed twice refuses the record.
      if (!checks.files.emplace(name, c).second) return std::nullopt;
      ++entries;
    }
  }
  // Without its "end" line the record was cut short.
  if (!ended) return std::nullopt;
  return checks;
}

std::string ChecksText(const Checks& checks) {
  std::string text = std::string(kChecksFirstLine) + "\nshipped " + std::to_string(checks.shipped) + "\n";
  for (const auto& [name, c] : checks.files) {
    const engine::Files::Stamp& s = c.stamp;
    text += name + " " + std::to_string(s.device) + " " + std::to_string(s.inode) + " " + std::to_string(s.size) + " " +
            std::to_string(s.modifiedNs) + " " + std::to_string(s.changedNs) + " " + (c.complete ? "1" : "0") + " " +
            (c.unlocked ? "1" : "0") + " " + FormatTime(c.time, '.') + " " + std::to_string(c.errors) + "\n";
  }
  return text + "end " + std::to_string(checks.files.size()) + "\n";
}

}  // namespace levels

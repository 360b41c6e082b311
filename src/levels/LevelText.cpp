// Parsing and building of level-file text.
#include "levels/LevelText.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

#include "common/Text.h"

namespace levels {
namespace {

// Turns level-file text into values and values back into text. The readers walk the lines through
// ForEachLine, pick theirs with ValueOf, and pass the value on to ParseInt or ForEachPiece.
// BuildLevelText writes the keys and comma lists that ParseGrid, ParseNotes, LevelProblem and
// ParseUnitSpent look for, so a key or separator must change on both sides together. No state is
// kept between calls, but the views handed out point into the caller's text, which must outlive
// them.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Calls `f(line)` for every line, without its line end.
template <class F>
void ForEachLine(std::string_view text, F&& f) {
  if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\n' && c != '\r') continue;
    f(text.substr(start, i - start));
    // "\r\n" is one line end: without this skip the "\n" would end a second, empty line.
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // Last line of a text that has no final line end; a text that has one gives no extra empty line
  // here.
  if (start < text.size()) f(text.substr(start));
}

// The text after "key:" up to the next ":", when the line's part before its first ":" is `key`.
std::optional<std::string_view> ValueOf(std::string_view line, std::string_view key) {
  // The length test comes first because it keeps line[key.size()] in range. The ":" must follow
  // the key directly, so "#level" doesn't match "#levelNum:3".
  if (line.size() <= key.size() || line[key.size()] != ':' || line.substr(0, key.size()) != key) return std::nullopt;
  std::string_view rest = line.substr(key.size() + 1);
  // Without a second ":" find gives npos, and substr then takes the whole rest.
  return rest.substr(0, rest.find(':'));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Calls `f(piece)` for every piece of a comma-separated list, empty pieces included.
template <class F>
void ForEachPiece(std::string_view list, F&& f) {
  // Runs at least once: an empty list gives one empty piece, and "1,2," gives "1", "2" and an
  // empty piece. The written lists end in a comma, so callers have to cope with that last one.
  for (;;) {
    std::size_t comma = list.find(',');
    f(list.substr(0, comma));
    if (comma == std::string_view::npos) return;
    list.remove_prefix(comma + 1);
  }
}

}  // namespace

std::optional<std::string_view> LastValue(std::string_view text, std::string_view key) {
  std::optional<std::string_view> found;
  ForEachLine(text, [&](std::string_view line) {
    // The walk goes on after a match, so a later line with the same key wins.
    if (auto v = ValueOf(line, key)) found = v;
  });
  return found;
}

std::optional<int> ParseInt(std::string_view text) {
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // A digit must follow the one sign taken above, which refuses "-", "+-5" and blank text.
  if (text.empty() || !IsDigit(text.front())) return std::nullopt;
  unsigned long long magnitude = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  // The negative side reaches one further: with a 32-bit int, -2147483648 is taken and 2147483648
  // refused.
  const unsigned long long limit = negative ? static_cast<unsigned long long>(INT_MAX) + 1 : INT_MAX;
  if (magnitude > limit) return std::nullopt;
  // Negated as a long long, because the magnitude of INT_MIN doesn't fit an int.
  return negative ? static_cast<int>(-static_cast<long long>(magnitude)) : static_cast<int>(magnitude);
}

std::optional<float> ParseTime(std::string_view text) {
  text = Trim(text);
  // Checked by hand first: from_chars alone would take "inf", "nan" and stop early on a second separator.
  std::string number;
  number.reserve(text.size());
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    // A leading "+" is dropped, since from_chars doesn't accept one there.
    if (text[i] == '-') number += '-';
    ++i;
  }
  std::size_t digits = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i, ++digits) number += text[i];
  if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
    // from_chars reads only a point, so a comma is rewritten: "83,71" becomes "83.71".
    number += '.';
    for (++i; i < text.size() && IsDigit(text[i]); ++i, ++digits) number += text[i];
  }
  // Digits on both sides of the separator count together, so "5." and ".5" pass while "." alone
  // doesn't.
  if (digits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    number += 'e';
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
    std::size_t expDigits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i, ++expDigits) number += text[i];
    if (expDigits == 0) return std::nullopt;
  }
  // Whatever is left over refuses the text: "1,234.5" stops at its second separator.
  if (i != text.size()) return std::nullopt;
  float value = 0;
  auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  // A well-formed number can still be too large for a float: "1e99" ends here with a range error.
  if (ec != std::errc{} || end != number.data() + number.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string FormatTime(float seconds, char decimalPoint) {
  // Zero and non-finite values have no digits to round, and their text has no decimal point to
  // replace.
  if (!std::isfinite(seconds) || seconds == 0) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, seconds, std::chars_format::general, 7);
    return std::string(buffer, ec == std::errc{} ? end : buffer);
  }
  // Rounded half away from zero at the seventh digit, as the files' other writer does (617.03125 ->
  // 617.0313): to_chars would round an exact tie to even. A float's decimal expansion is finite, and 120
  // digits hold all of it, so the digit after the seventh decides alone.
  char exact[160];
  // The sign is taken off here and put back when the text is built. Widening a float to double is
  // exact, so the digits are those of the float itself.
  auto [end, ec] = std::to_chars(exact, exact + sizeof exact, std::fabs(static_cast<double>(seconds)),
                                 std::chars_format::scientific, 120);
  if (ec != std::errc{}) return "0";
  std::string_view sci(exact, static_cast<std::size_t>(end - exact));
  const std::size_t e = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, e))
    if (IsDigit(c)) digits += c;
  int exponent = 0;
  // from_chars refuses a "+", so it is stepped over, while a "-" is left for it to read: "e+02"
  // gives 2, "e-03" gives -3.
  std::from_chars(sci.data() + e + 1 + (sci[e + 1] == '+'), sci.data() + sci.size(), exponent);
  if (digits.size() < 8) digits.resize(8, '0');
  const bool up = digits[7] >= '5';
  digits.resize(7);
  if (up) {
    int i = 6;
    // The carry runs left through the nines. 0.01f is really 0.00999999977..., so its first seven
    // digits are all 9 and the eighth is 7: every digit turns to 0, a 1 goes in front, the last 0
    // is dropped and the exponent goes from -3 to -2. The result is "0.01".
    for (; i >= 0 && digits[static_cast<std::size_t>(i)] == '9'; --i) digits[static_cast<std::size_t>(i)] = '0';
    if (i < 0) {
      digits.insert(digits.begin(), '1');
      digits.pop_back();
      ++exponent;
    } else {
      ++digits[static_cast<std::size_t>(i)];
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string text = seconds < 0 ? "-" : "";
  if (exponent < -4 || exponent >= 7) {
    text += digits[0];
    if (digits.size() > 1) text.append(1, decimalPoint).append(digits, 1);
    const int magnitude = exponent < 0 ? -exponent : exponent;
    text += exponent < 0 ? "E-" : "E+";
    if (magnitude < 10) text += '0';
    text += std::to_string(magnitude);
  } else if (exponent < 0) {
    // The exponent counts the zeros after the point: -2 with the digit "1" needs one zero, "0.01".
    text.append("0").append(1, decimalPoint).append(static_cast<std::size_t>(-exponent - 1), '0').append(digits);
  } else {
    // Digits before the point. 1200 has digits "12" and exponent 3, so two zeros are added back;
    // 754.5 has digits "7545" and exponent 2, so the point goes after the third.
    const auto whole = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= whole) {
      text.append(digits).append(whole - digits.size(), '0');
    } else {
      text.append(digits, 0, whole).append(1, decimalPoint).append(digits, whole);
    }
  }
  return text;
}

std::string LeadingZero(int n) {
  std::string text = std::to_string(n);
  // A minus sign counts as a character, so -1 stays "-1".
  return text.size() < 2 ? std::string(2 - text.size(), '0') + text : text;
}

std::string ClockText(float seconds) {
  constexpr double kMsPerDay = 86'400'000.0;
  // Halves away from zero. fmod drops the days and keeps any float in range for the integer maths below.
  double ms = std::trunc(static_cast<double>(seconds) * 1000.0 + (seconds >= 0 ? 0.5 : -0.5));
  // An infinite time or NaN shows as "00:00:00", since converting it to an integer would be
  // undefined.
  double inDay = std::isfinite(ms) ? std::fmod(ms, kMsPerDay) : 0.0;
  auto t = static_cast<long long>(inDay);
  auto hours = static_cast<int>(t / 3'600'000);
  auto minutes = static_cast<int>(t / 60'000 % 60);
  // Integer division cuts towards zero, so 59.9 still shows 59 seconds, while 59.9996 was already
  // rounded up to 60000 ms and shows "00:01:00".
  auto secs = static_cast<int>(t / 1'000 % 60);
  return LeadingZero(hours) + ":" + LeadingZero(minutes) + ":" + LeadingZero(secs);
}

SudokuBoardData ParseGrid(std::string_view text) {
  SudokuBoardData data;
  // These positions outlive a single line, so a second "#unsolved" line goes on where the first
  // one stopped.
  std::size_t unsolvedAt = 0, solvedAt = 0;
  auto fill = [](std::string_view list, std::array<int, kCellCount>& cells, std::size_t& at) {
    ForEachPiece(list, [&](std::string_view piece) {
      if (at >= cells.size()) return;
      // The position moves only for a piece that reads as a number, which is how the empty piece
      // after the last comma takes no cell. The number's range is not checked here; LevelProblem
      // does that.
      if (auto n = ParseInt(piece)) cells[at++] = *n;
    });
  };
  ForEachLine(text, [&](std::string_view line) {
    if (auto v = ValueOf(line, "#unsolved")) {
      fill(*v, data.unsolved_data, unsolvedAt);
    } else if (auto w = ValueOf(line, "#solved")) {
      fill(*w, data.solved_data, solvedAt);
    }
  });
  return data;
}

std::map<int, std::vector<int>> ParseNotes(std::string_view text) {
  constexpr std::string_view kKey = "#square_notes";
  std::map<int, std::vector<int>> notes;
  ForEachLine(text, [&](std::string_view line) {
    auto index = ValueOf(line, kKey);
    if (!index) return;
    // Starts at the second ":", just after the index: "#square_notes:12:3,5," leaves ":3,5,".
    std::string_view rest = line.substr(kKey.size() + 1 + index->size());
    if (rest.empty()) return;  // no second ":"
    rest.remove_prefix(1);
    std::string_view digits = rest.substr(0, rest.find(':'));
    int cell = ParseInt(*index).value_or(0);
    if (cell < 0 || cell >= kCellCount) return;
    std::vector<int> list;
    ForEachPiece(digits, [&](std::string_view piece) {
      if (auto d = ParseInt(piece); d && *d >= 1 && *d <= 9) list.push_back(*d);
    });
    // Stored even when the list is empty, so a later line without digits clears the cell's earlier
    // notes.
    notes[cell] = std::move(list);
  });
  return notes;
}

std::optional<std::string> LevelProblem(std::string_view text, const SudokuBoardData* level) {
  // Counted strictly here: the board reader's tolerance (short lists read as zeros) is what let a cut file
  // load with an all-zero solution.
  std::vector<int> unsolved, solved;
  ForEachLine(text, [&](std::string_view line) {
    std::vector<int>* into = nullptr;
    std::optional<std::string_view> v;
    if ((v = ValueOf(line, "#unsolved"))) {
      into = &unsolved;
    } else if ((v = ValueOf(line, "#solved"))) {
      into = &solved;
    } else {
      return;
    }
    ForEachPiece(*v, [&](std::string_view piece) {
      if (Trim(piece).empty()) return;
      // An unreadable piece is kept as -1 so that it fails the range check below instead of
      // disappearing from the count.
      into->push_back(ParseInt(piece).value_or(-1));
    });
  });
  auto digits = [](const std::vector<int>& cells, int low) {
    return cells.size() == static_cast<std::size_t>(kCellCount) &&
           std::all_of(cells.begin(), cells.end(), [low](int n) { return n >= low && n <= 9; });
  };
  if (!digits(unsolved, 0)) return std::string("the board line does not give 81 digits 0-9");
  // Must stay ahead of the loops below: they index 81 cells and shift by the solution's digits,
  // which is only valid once the size and range are known.
  if (!digits(solved, 1)) return std::string("the solution line does not give 81 digits 1-9");
  for (int unit = 0; unit < 27; ++unit) {
    unsigned seen = 0;
    for (int k = 0; k < 9; ++k) {
      // For unit 22 and k 5 the block is number 4: row 3 + 1 = 4, column 3 + 2 = 5, so cell 41.
      int cell = unit < 9    ? unit * 9 + k                                                      // row
                 : unit < 18 ? k * 9 + (unit - 9)                                                // column
                             : ((unit - 18) / 3 * 3 + k / 3) * 9 + (unit - 18) % 3 * 3 + k % 3;  // block
      seen |= 1u << solved[static_cast<std::size_t>(cell)];
    }
    // 0x3FE has bits 1 to 9 set. Nine cells can set them all only when no digit repeats.
    if (seen != 0x3FEu) return std::string("the solution is not a valid grid");
  }
  // A count of mistakes only ever grows from 0.
  if (auto errors = LastValue(text, "#errors"); errors && ParseInt(*errors).value_or(0) < 0)
    return "its mistakes count " + std::string(Trim(*errors)) + " is below 0";
  // A missing or unreadable value counts as no game in progress, which is the stricter case: only
  // a running game may hold wrong entries.
  const bool inProgress = ParseInt(LastValue(text, "#levelPause").value_or("")).value_or(0) == 1;
  for (std::size_t i = 0; i < unsolved.size(); ++i) {
    if (!inProgress && unsolved[i] != 0 && unsolved[i] != solved[i])
      return "cell " + std::to_string(i) + " disagrees with the solution";
    if (!level) continue;
    if (solved[i] != level->solved_data[i]) return std::string("the solution is not the level's");
    const int given = level->unsolved_data[i];
    // Applies to a game in progress too, since the player's entries never replace a given.
    if (given != 0 && unsolved[i] != given) return "the given of cell " + std::to_string(i) + " is not in place";
  }
  return std::nullopt;
}

std::string WithValue(std::string_view text, std::string_view key, std::string_view value) {
  std::string out;
  out.reserve(text.size() + value.size());
  bool found = false;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
    // Takes "\r\n" as one line end, so that it is copied as a pair.
    if (end != std::string_view::npos && text[end] == '\r' && next < text.size() && text[next] == '\n') ++next;
    std::string_view line = text.substr(start, (end == std::string_view::npos ? text.size() : end) - start);
    if (ValueOf(line, key)) {
      found = true;
      out.append(key).append(":").append(value);
      // Puts the line's own end, if it has one, back behind the new value.
      out.append(text.substr(start + line.size(), next - start - line.size()));
    } else {
      out.append(text.substr(start, next - start));
    }
    start = next;
  }
  if (!found) {
    // Without this the added line would be joined to a last line that has no line end.
    if (!out.empty() && out.back() != '\n' && out.back() != '\r') out += '\n';
    out.append(key).append(":").append(value) += '\n';
  }
  return out;
}

std::optional<UnitSpent> ParseUnitSpent(std::string_view text) {
  const auto value = LastValue(text, "#unitSpent");
  if (!value) return std::nullopt;
  const std::size_t comma = value->find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const auto serial = ParseInt(value->substr(0, comma));
  // Everything after the first comma must be one int, so "17,1,2" is refused.
  const auto power = ParseInt(value->substr(comma + 1));
  if (!serial || !power || *serial < 1 || *power < 0 || *power > 2) return std::nullopt;
  return UnitSpent{*serial, *power};
}

std::string BuildLevelText(const LevelState& state, const SudokuBoardData& board, const NoteLines* notes,
                           const UnitSpent* unitSpent) {
  std::string text;
  text.reserve(512);
  // The keys passed in already carry their ":". A value must not contain another one, because
  // ValueOf stops there: a time of "00:01:23" would read back as "00".
  auto line = [&](std::string_view key, std::string_view value) { text.append(key).append(value) += '\n'; };
  line("#levelNum:", std::to_string(state.levelNum));
  line("#levelLock:", std::to_string(state.levelLock));
  line("#levelPause:", std::to_string(state.levelPause));
  line("#complete:", std::to_string(state.levelComplete));
  line("#time:", state.time);
  line("#eGameMode:", state.level);
  line("#eGameType:", "NUMBER");
  line("#errors:", std::to_string(state.error_number));
  auto list = [&](std::string_view key, const std::array<int, kCellCount>& cells) {
    text.append(key);
    for (int n : cells) text.append(std::to_string(n)) += ',';
    text += '\n';
  };
  list("#unsolved:", board.unsolved_data);
  list("#solved:", board.solved_data);
  if (unitSpent) line("#unitSpent:", std::to_string(unitSpent->serial) + "," + std::to_string(unitSpent->power));
  if (!notes) return text;
  for (const auto& [key, slots] : *notes) {
    std::string noteLine = key + ":";
    bool any = false;
    for (const std::string& slot : slots) {
      if (slot == " ") continue;
      noteLine.append(slot) += ',';
      any = true;
    }
    // A cell whose slots are all empty gets no line.
    if (any) text.append(noteLine) += '\n';
  }
  return text;
}

}  // namespace levels

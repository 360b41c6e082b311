// The player's own puzzles: typing, pasting and checking one, and the list of those saved.
#include "shell/MyPuzzleMenu.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "board/ExplainText.h"
#include "common/Palette.h"
#include "common/SoundEffects.h"
#include "engine/Clipboard.h"
#include "engine/Localization.h"
#include "engine/Runtime.h"
#include "levels/Config.h"
#include "levels/LevelData.h"
#include "levels/MyPuzzles.h"
#include "levels/TabLevelScroll.h"

namespace {

using levels::PuzzleFault;

// Keeps the board being typed in `digits` and `selected`, and calls Draw after a change to either.
// Check and Paste both run a text through levels::CheckPuzzle and hand the result to Judge, which
// words a fault, names the saved puzzle it repeats, or saves it and refreshes the list. Messages
// travel as a Said, a key with its values, until the member Say puts them on the label. The list
// is separate from the board: Refresh fills one page of buttons from the saved puzzles.
constexpr const char* kHintKey = "Text_mypuzzle_hint";

// The text of `key` in the player's language, its "{0}", "{1}", "{2}" filled in: each language puts them where its
// sentence needs them.
std::string Say(std::string_view key, std::initializer_list<std::string> values = {}) {
  return engine::Localize(key, values);
}

// Cells count from 0 row by row, the text from 1, row first: cell 40 becomes row 5, column 5 (40 /
// 9 + 1 and 40 % 9 + 1).
std::string CellName(int cell) {
  return Say("Text_mypuzzle_cell", {std::to_string(cell / 9 + 1), std::to_string(cell % 9 + 1)});
}

std::string DifficultyName(EGameMode mode) {
  switch (mode) {
    case EGameMode::EASY: return Say("Text_label_easy");
    case EGameMode::MEDIUM: return Say("Text_label_medium");
    case EGameMode::HARD: return Say("Text_label_hard");
    case EGameMode::EXPERT: return Say("Text_label_expert");
    default: return "";
  }
}

// The hardest technique as the hints' explanations name it.
std::string TechniqueName(const levels::PuzzleCheck& check) {
  // An empty `hardest` means that no technique of the grader finishes the puzzle.
  return Say(check.hardest ? board::TechniqueKey(*check.hardest) : MyPuzzleMenu::kBeyondKey);
}

// Judge calls this only for a real fault, so the last return serves just values that the switch
// does not word.
MyPuzzleMenu::Said FaultText(const levels::PuzzleCheck& check) {
  switch (check.fault) {
    case PuzzleFault::NotACell: return {"Text_mypuzzle_character", {check.character}};
    // A count instead of placeholder values: it makes the member Say take its ShowCount branch.
    case PuzzleFault::CellCount: return {"Text_mypuzzle_count", {}, check.cells};
    case PuzzleFault::Repeated: {
      std::vector<std::string> values{std::to_string(check.digit), std::to_string(check.houseNumber)};
      switch (check.house) {
        case levels::House::Row: return {"Text_mypuzzle_row", std::move(values)};
        case levels::House::Column: return {"Text_mypuzzle_column", std::move(values)};
        case levels::House::Block: return {"Text_mypuzzle_block", std::move(values)};
      }
      break;
    }
    case PuzzleFault::NoSolution: return {"Text_mypuzzle_none"};
    case PuzzleFault::Several: return {"Text_mypuzzle_several", {CellName(check.cellA), CellName(check.cellB)}};
    case PuzzleFault::None: break;
  }
  return {"Text_mypuzzle_none"};
}

// Also the length of a row, which is how the arrow keys' arithmetic uses it.
constexpr int kRows = 9;

}  // namespace

void MyPuzzleMenu::OnCreated() { Instance = this; }
void MyPuzzleMenu::OnDestroyed() {
  // Another menu may have taken over Instance by now; its pointer must survive this one's end.
  if (Instance == this) Instance = nullptr;
}

void MyPuzzleMenu::OnEnabled() {
  Refresh();
  Draw();
  // Only an empty label gets the hint, so the last message is still there when the screen is shown
  // again.
  if (message && message->text->empty()) Say({kHintKey});
}

void MyPuzzleMenu::OnFrame(float) {
  // The board's keys, while the screen shows.
  if (!node().ActiveInTree()) return;
  for (int digit = 0; digit <= 9; ++digit)
    if (engine::Input::KeyDown(std::to_string(digit))) Type(digit);
  if (engine::Input::KeyDown("backspace") || engine::Input::KeyDown("delete")) Type(0);
  // Read once for all four arrows. With nothing selected, an arrow selects cell 0 instead of
  // moving.
  const int at = selected < 0 ? 0 : selected;
  // Adding the 81 cells first keeps the value from going negative: up from cell 4 gives (4 + 81 -
  // 9) % 81 = 76, the same column in the bottom row.
  if (engine::Input::KeyDown("up")) SelectCell(selected < 0 ? 0 : (at + kCellCount - kRows) % kCellCount);
  if (engine::Input::KeyDown("down")) SelectCell(selected < 0 ? 0 : (at + kRows) % kCellCount);
  // Left and right wrap within their row: the first part is the row's first cell, the second the
  // column. Left from cell 9 gives 9 + (0 + 8) % 9 = 17.
  if (engine::Input::KeyDown("left"))
    SelectCell(selected < 0 ? 0 : at / kRows * kRows + (at % kRows + kRows - 1) % kRows);
  if (engine::Input::KeyDown("right")) SelectCell(selected < 0 ? 0 : at / kRows * kRows + (at % kRows + 1) % kRows);
}

void MyPuzzleMenu::Refresh() {
  const std::vector<levels::MyPuzzles::Entry> list = levels::MyPuzzles::List();
  const int perPage = static_cast<int>(listButtons.size());
  // Rounds up: 13 puzzles on 6 buttons make (13 + 5) / 6 = 3 pages. At least one page is counted
  // even for an empty list, which keeps the clamp's upper bound at 0 or more.
  const int pages = perPage == 0 ? 1 : std::max(1, (static_cast<int>(list.size()) + perPage - 1) / perPage);
  // TurnPage steps `page` without a check and relies on this clamp.
  page = std::clamp(page, 0, pages - 1);
  for (int i = 0; i < perPage; ++i) {
    LevelData* button = listButtons[i];
    if (!button) continue;
    const int index = page * perPage + i;
    const bool shown = index < static_cast<int>(list.size());
    button->node().SetActive(shown);
    if (!shown) continue;
    const levels::MyPuzzles::Entry& entry = list[index];
    const LevelListEntry state = ReadLevelListEntry(Config::LevelPath(EGameMode::MINE, entry.number));
    button->SetLevelData(entry.number, true, state.complete, state.paused, EGameMode::MINE, state.time);
    // The grade shows until the puzzle is complete. It is emptied explicitly because the same
    // button serves another puzzle after a page turn.
    if (i < static_cast<int>(listGrades.size()) && listGrades[i] && !state.complete)
      listGrades[i]->text = DifficultyName(entry.difficulty);
    else if (i < static_cast<int>(listGrades.size()) && listGrades[i])
      listGrades[i]->text = "";
  }
  if (previousPage) previousPage->SetActive(page > 0);
  if (nextPage) nextPage->SetActive(page + 1 < pages);
}

void MyPuzzleMenu::TurnPage(int step) {
  Sounds().ClickSound();
  page += step;
  Refresh();
}

void MyPuzzleMenu::SelectCell(int cell) {
  // A cell outside the board clears the selection, and Type then does nothing.
  selected = cell >= 0 && cell < kCellCount ? cell : -1;
  Draw();
}

void MyPuzzleMenu::Type(int digit) {
  if (selected < 0 || digit < 0 || digit > 9) return;
  digits[selected] = digit;
  Draw();
}

void MyPuzzleMenu::Clear() {
  Sounds().ClickSound();
  digits = {};
  selected = -1;
  Draw();
  Say({kHintKey});
}

void MyPuzzleMenu::Paste() {
  Sounds().ClickSound();
  const std::optional<std::string> text = engine::Clipboard::Service().Text();
  if (!text || text->empty()) {
    Say({"Text_mypuzzle_noclip"});
    return;
  }
  // What reads as 81 cells goes onto the board, so a fault in it can be mended there.
  const levels::PuzzleCheck check = levels::CheckPuzzle(*text);
  if (check.fault != PuzzleFault::NotACell && check.fault != PuzzleFault::CellCount) {
    int cell = 0;
    // '.' and '0' both become an empty cell, other characters are passed over, and the stop at
    // kCellCount keeps the writes inside `digits`.
    for (char c : *text) {
      if (cell == kCellCount) break;
      if (c == '.' || (c >= '0' && c <= '9')) digits[cell++] = c == '.' ? 0 : c - '0';
    }
    Draw();
  }
  // Judge saves a sound puzzle, so a good paste is stored without a press of Check.
  Say(Judge(check));
}

void MyPuzzleMenu::Check() {
  Sounds().ClickSound();
  Say(Judge(levels::CheckPuzzle(levels::PuzzleText(digits))));
}

MyPuzzleMenu::Said MyPuzzleMenu::Judge(const levels::PuzzleCheck& check) {
  if (check.fault != PuzzleFault::None) return FaultText(check);
  // Looked up by its givens before saving, so a puzzle entered twice is answered with its first
  // number and not stored again.
  if (const std::optional<int> known = levels::MyPuzzles::Find(check.givens))
    return {"Text_mypuzzle_known", {std::to_string(*known)}};
  const std::optional<int> saved = levels::MyPuzzles::Save(check);
  if (!saved) return {"Text_mypuzzle_unsaved"};
  // The new puzzle shows on its page of the list.
  const int perPage = static_cast<int>(listButtons.size());
  // Counted after the save and taking the new puzzle as the last: with 13 saved and 6 per page,
  // (13 - 1) / 6 = 2, the third page.
  if (perPage > 0) page = (static_cast<int>(levels::MyPuzzles::Numbers().size()) - 1) / perPage;
  Refresh();
  return {"Text_mypuzzle_saved", {std::to_string(*saved), DifficultyName(check.difficulty), TechniqueName(check)}};
}

void MyPuzzleMenu::Draw() {
  for (int i = 0; i < kCellCount; ++i) {
    const bool isSelected = i == selected;
    // The vectors are filled from outside and may be shorter than the board or hold empty
    // references.
    if (i < static_cast<int>(cellFills.size()) && cellFills[i])
      palette::Paint(*cellFills[i], isSelected ? cellSelected : cellIdle);
    if (i < static_cast<int>(cellDigits.size()) && cellDigits[i]) {
      const std::string text = digits[i] == 0 ? " " : std::to_string(digits[i]);
      if (cellDigits[i]->text.Value() != text) cellDigits[i]->text = text;
      palette::Paint(*cellDigits[i], isSelected ? digitSelected : digitIdle);
    }
  }
}

// Inside the class this hides the free Say above, so a braced key in a method builds a Said and
// lands here.
void MyPuzzleMenu::Say(const Said& said) {
  if (!message) return;
  // Kept on its key, so it follows the language.
  if (said.count)
    engine::LocalizedText::ShowCount(*message, said.key, *said.count);
  else
    engine::LocalizedText::Show(*message, said.key, said.args);
}

void FollowsShownChild::OnLayout() {
  if (!parent) return;
  // Taken at the first layout only. Later layouts start from it again, so the offsets never add up
  // from one to the next.
  if (!rest_) rest_ = node().layout.position.y;
  float y = *rest_;
  // With one child shown this is that child's offset: a rest of -200 and a list scrolled to 50
  // give -150.
  for (const auto& child : parent->Children())
    if (child->ActiveSelf()) y += child->layout.position.y;
  if (node().layout.position.y != y) node().layout.position.y = y;
}

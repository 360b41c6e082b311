// The screen of the player's own puzzles: a blank board to type a puzzle on or paste one into, its check, and the
// list of the puzzles saved, each opened as a level.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/Types.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ui.h"
#include "levels/PuzzleCheck.h"

class LevelData;

// On the screen's node. The board's digits live here, in `digits`; the cells only draw them.
class MyPuzzleMenu : public engine::Copyable<MyPuzzleMenu> {
 public:
  // The input board's cells (their fill shows the selection) and their digit labels, row by row.
  std::vector<engine::Ref<engine::Image>> cellFills;
  std::vector<engine::Ref<engine::Label>> cellDigits;
  engine::Ref<engine::Label> message;
  // The list's buttons, filled with the saved puzzles from the first; the rest are hidden.
  std::vector<engine::Ref<LevelData>> listButtons;
  std::vector<engine::Ref<engine::Label>> listGrades;
  engine::Ref<engine::Node> previousPage, nextPage;
  engine::Color cellIdle{}, cellSelected{}, digitIdle{}, digitSelected{};

  static inline MyPuzzleMenu* Instance = nullptr;

  std::array<int, kCellCount> digits{};
  int selected = -1;
  int page = 0;

  // Shows the saved puzzles (again); the board keeps what is on it.
  void Refresh();
  void SelectCell(int cell);
  // Writes `digit` (0 erases) into the selected cell.
  void Type(int digit);
  void Clear();
  // The clipboard's text onto the board, and its check.
  void Paste();
  // Checks the board's puzzle and saves it when it is sound.
  void Check();
  void TurnPage(int step);

  // What the message says: a text's key with the values of its placeholders, or with a count.
  struct Said {
    Said(const char* key, std::vector<std::string> args = {}, std::optional<long long> count = {})
        : key(key), args(std::move(args)), count(count) {}
    const char* key;
    std::vector<std::string> args;
    std::optional<long long> count;
  };
  // What the check found, in the player's language; a sound puzzle is saved.
  Said Judge(const levels::PuzzleCheck& check);
  // What the saved message names as the hardest technique when none of the grader's finishes the puzzle.
  static constexpr const char* kBeyondKey = "Text_technique_beyond";

 protected:
  void OnCreated() override;
  void OnDestroyed() override;
  void OnEnabled() override;
  void OnFrame(float dt) override;

 private:
  void Draw();
  void Say(const Said& said);
};

// Keeps its node as far above or below whichever child of `parent` is shown as it was at rest: the level list's
// entry of the player's puzzles moves with the list of the tab shown when that list scrolls.
class FollowsShownChild : public engine::Copyable<FollowsShownChild> {
 public:
  engine::Ref<engine::Node> parent;

 protected:
  void OnLayout() override;

 private:
  std::optional<float> rest_;
};

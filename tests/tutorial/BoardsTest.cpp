// The tutorial's example boards teach the game's rules: each is a position with one solution, keeps the givens
// the rules page shows, pencils in only digits a cell can hold, and its mistake is a digit other than the cell's
// solution that clashes with nothing, tinted as the game tints a mistake. The notes read in the smallest window.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Fit.h"
#include "Harness.h"
#include "board/SudokuGrid.h"
#include "engine/Ui.h"
#include "flow/GameSettings.h"
#include "solver/Solver.h"
#include "levels/Config.h"

namespace {

using solver::Grid;

// What a tutorial board shows, read from its cells: each cell's digit by what it is, and its notes.
struct Shown {
  Grid givens{};
  Grid entries{};
  std::map<int, int> wrong;  // cell -> digit
  std::map<int, std::set<int>> notes;
  std::map<int, engine::Color> wrongFill;
};

void CollectNotes(const engine::Node& node, std::set<int>& out) {
  const std::string& name = node.Name();
  if (name.size() == 5 && name.rfind("Note", 0) == 0) out.insert(name[4] - '0');
  for (const auto& child : node.Children()) CollectNotes(*child, out);
}

Shown Read(const engine::Node& board) {
  Shown s;
  for (int i = 0; i < 81; ++i) {
    const engine::Node* cell = board.Find("Cell" + std::to_string(i));
    if (!cell) throw std::runtime_error("no cell " + std::to_string(i));
    auto digit = [&](const char* role) {
      const engine::Node* n = cell->Find(role);
      return n ? std::stoi(n->Get<engine::Label>()->text.Value()) : 0;
    };
    s.givens[i] = static_cast<std::uint8_t>(digit("Given"));
    s.entries[i] = static_cast<std::uint8_t>(digit("Entry"));
    if (int w = digit("Wrong")) {
      s.wrong[i] = w;
      s.wrongFill[i] = cell->Get<engine::Image>()->color;
    }
    std::set<int> notes;
    CollectNotes(*cell, notes);
    if (!notes.empty()) s.notes[i] = notes;
  }
  return s;
}

// Whether `digit` stands in a cell that shares a row, column or block with `cell`.
bool Clashes(const Grid& position, int cell, int digit) {
  for (int peer : solver::kGeometry.peers[cell])
    if (position[peer] == digit) return true;
  return false;
}

struct Page {
  int index;
  bool notes;  // the page shows pencil notes
  bool wrong;  // the page shows a mistake
};

class TutorialBoards : public ::testing::Test {
 protected:
  void SetUp() override {
    Config::path->clear();
    GameSettings::isMenu = false;
    h = std::make_unique<testing_support::GameHarness>();
    h->Step(2);
  }
  engine::Node& Board(int page) {
    return h->Get("Tutorial/Pages/GamePlay/View/Page" + std::to_string(page) + "/Card/Board");
  }
  std::unique_ptr<testing_support::GameHarness> h;
};

TEST_F(TutorialBoards, EveryBoardTeachesTheRules) {
  const Page pages[] = {{0, false, false}, {1, false, false}, {2, true, false}, {3, false, true}};
  const Grid givens = Read(Board(0)).givens;
  std::optional<engine::Color> mistakeTint;
  for (const Page& page : pages) {
    SCOPED_TRACE("page " + std::to_string(page.index));
    const Shown s = Read(Board(page.index));
    EXPECT_EQ(s.givens, givens) << "every board keeps the rules page's givens, none written over";
    Grid position = givens;
    for (int i = 0; i < 81; ++i) {
      if (!s.entries[i]) continue;
      EXPECT_EQ(givens[i], 0) << "an entry on the given cell " << i;
      position[i] = s.entries[i];
    }
    for (int i = 0; i < 81; ++i) {
      if (position[i] && Clashes(position, i, position[i])) ADD_FAILURE() << "cell " << i << " clashes";
    }
    ASSERT_EQ(solver::CountSolutions(position), 1) << "the givens and entries leave one solution";
    const Grid solution = *solver::Solve(position);

    EXPECT_EQ(!s.notes.empty(), page.notes);
    for (const auto& [cell, notes] : s.notes) {
      EXPECT_EQ(position[cell], 0) << "notes on the filled cell " << cell;
      EXPECT_EQ(s.wrong.count(cell), 0u) << "notes under a digit in cell " << cell;
      for (int d : notes) EXPECT_FALSE(Clashes(position, cell, d)) << "note " << d << " of cell " << cell;
      EXPECT_EQ(notes.count(solution[cell]), 1u) << "cell " << cell << "'s notes leave out its digit";
    }

    EXPECT_EQ(s.wrong.size(), page.wrong ? 1u : 0u);
    for (const auto& [cell, digit] : s.wrong) {
      EXPECT_EQ(position[cell], 0) << "the mistake sits on the given or entered cell " << cell;
      EXPECT_NE(digit, solution[cell]) << "a mistake differs from the solution";
      EXPECT_FALSE(Clashes(position, cell, digit)) << "a mistake needs no clash to be one";
      mistakeTint = s.wrongFill.at(cell);
    }
  }
  // The mistake is tinted as the game's board tints a wrong cell.
  ASSERT_TRUE(mistakeTint);
  h->Tap("Tutorial/Skip");
  Config::LoadGame(EGameMode::EASY, 1);
  h->Step(3);
  EXPECT_EQ(*mistakeTint, h->Component<SudokuGrid>("Board").cell_mistake_color);
}

TEST_F(TutorialBoards, NotesReadInTheSmallestWindow) {
  h->Tap("Tutorial/Next");
  h->Tap("Tutorial/Next");
  h->Wait(0.6);
  engine::Node& board = Board(2);
  int notes = 0;
  for (const auto& box : testing_support::DrawnBoxes(h->runtime(), board)) {
    if (box.node->Name().rfind("Note", 0) != 0) continue;
    ++notes;
    EXPECT_GE(box.h, 9) << box.node->PathFromRoot() << " is " << box.h << " pixels tall";
  }
  EXPECT_GT(notes, 0) << "no note drawn";
}

}  // namespace

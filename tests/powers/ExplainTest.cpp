// The hint's explanation, the free next step and the notes' fill through the game scene, and the words of an
// explanation that never name another cell's digit.
#include <regex>

#include "GameFixture.h"
#include "board/ExplainPanel.h"
#include "board/ExplainText.h"
#include "profile/Assists.h"

namespace game_test {
namespace {

// The sentence without its cell and house names: what is left must hold no digit.
std::string WithoutNames(const std::string& text) {
  return std::regex_replace(text, std::regex("R[1-9]C[1-9]|(block|row|column) [1-9]"), "");
}

// Notes as GetSquareNotes gives them: the slot of each digit shows it, the others " ".
std::vector<std::string> NotesOf(std::initializer_list<int> digits) {
  std::vector<std::string> slots(9, " ");
  for (int d : digits) slots[d - 1] = std::to_string(d);
  return slots;
}

class ExplainTest : public GameTest {
 protected:
  engine::Color Fill(int cell) { return Cell(cell).colors.normalColor; }
  std::vector<std::string> Notes(int cell) { return Cell(cell).GetSquareNotes(); }
};

TEST_F(ExplainTest, AHintSaysWhyItsDigitGoesThereUntilTheNextTap) {
  SetProfile(1000, 3);
  Open(LevelFile{});
  h.Tap(CellPath(40));
  h.Tap("Powers/Hint");
  EXPECT_EQ(Shown(40), "6");
  ASSERT_TRUE(h.Visible("Explain"));
  // Row 5 is empty: the 6s of R2C6 and R7C4 leave R5C5 the only place for a 6 in the middle block.
  EXPECT_EQ(h.Text("Explain/Technique"), "Hidden single");
  EXPECT_EQ(h.Text("Explain/Text"), "In block 5, 6 can only go in R5C5.");
  EXPECT_EQ(Fill(14), ExplainPanel::kProofColor);
  EXPECT_EQ(Fill(57), ExplainPanel::kProofColor);
  EXPECT_EQ(Fill(39), ExplainPanel::kHouseColor);
  EXPECT_EQ(Fill(0), engine::kWhite);

  h.Tap(CellPath(0));
  h.Wait(0.2);
  EXPECT_FALSE(h.Visible("Explain"));
  EXPECT_NE(Fill(14), ExplainPanel::kProofColor);
  EXPECT_NE(Fill(39), ExplainPanel::kHouseColor);
}

TEST_F(ExplainTest, WhyTellsOfAWrongDigitNamesACellAndFillsNothing) {
  Open(LevelFile{});
  Enter(1, 5);  // the solution is 3
  const board::BoardState before = Grid().state;
  h.Key("y");
  ASSERT_TRUE(h.Visible("Explain"));
  const std::string text = h.Text("Explain/Text");
  EXPECT_EQ(text.rfind("A digit on the board is wrong. ", 0), 0u) << text;
  EXPECT_TRUE(std::regex_search(text, std::regex("R[1-9]C[1-9]"))) << text;
  EXPECT_EQ(WithoutNames(text).find_first_of("123456789"), std::string::npos) << text;
  EXPECT_EQ(Grid().state, before);
  EXPECT_NE(Fill(1), ExplainPanel::kProofColor);
}

TEST_F(ExplainTest, FillNotesWritesEveryEmptyCellsCandidatesAndOneUndoTakesThemBack) {
  Open(LevelFile{});
  Enter(1, 5);  // wrong, but on the board: R1C1 loses its 5
  h.Tap("Powers/FillNotes");
  // Row 1 holds 2, 8, 7, 1, 9 and the 5; column 1 and the block add 3 and 4; R1C8's column holds 3 and 6.
  EXPECT_EQ(Notes(0), NotesOf({6}));
  EXPECT_EQ(Notes(36), NotesOf({5}));
  EXPECT_EQ(Notes(7), NotesOf({4}));
  h.Key("ctrl+z");
  for (int cell : {0, 7, 36, 40, 80}) EXPECT_EQ(Notes(cell), NotesOf({})) << cell;
  EXPECT_EQ(Shown(1), "5");
  h.Key("a");
  EXPECT_EQ(Notes(0), NotesOf({6}));
}

TEST_F(ExplainTest, FilledNotesStayTrueWithTheAutomaticNotes) {
  ASSERT_TRUE(Assists::Set(Assist::AutoNotes, true));
  Open(LevelFile{});
  h.Tap("Powers/FillNotes");
  ASSERT_EQ(Notes(0), NotesOf({5, 6}));
  ASSERT_EQ(Notes(36), NotesOf({5}));
  Enter(36, 5);  // right: the 5 leaves its row, column and block
  EXPECT_EQ(Notes(0), NotesOf({6}));
  EXPECT_EQ(Notes(1), NotesOf({3}));
}

TEST(ExplainWordsTest, AStepThatPlacesAnotherCellNeverNamesItsDigit) {
  solver::Explanation e;
  e.found = true;
  e.targetDigit = 4;
  e.step.technique = solver::Technique::NakedSingle;
  e.step.cell = 10;
  e.step.digit = 7;
  const board::TextLookup lookup = [](std::string_view key) {
    if (key == "Text_explain_cell") return std::string("R{0}C{1}");
    if (key == "Text_explain_towards") return std::string("Towards {0}:");
    if (key == "Text_explain_nakedsingle") return std::string("{1} holds {0}.");
    if (key == "Text_explain_nakedsingle_why") return std::string("{0} has one candidate.");
    return std::string(key);
  };
  // Asked about R1C1 (its 4 may be named), the step places R2C2's 7: told without the 7.
  const board::ExplainWords words = board::DescribeExplanation(e, 0, lookup);
  EXPECT_EQ(words.text, "Towards R1C1: R2C2 has one candidate.");
  e.step.cell = 0;
  e.step.digit = 4;
  e.placesTarget = true;
  EXPECT_EQ(board::DescribeExplanation(e, 0, lookup).text, "R1C1 holds 4.");
  EXPECT_EQ(board::DescribeExplanation(e, -1, lookup).text, "R1C1 has one candidate.");
}

}  // namespace
}  // namespace game_test

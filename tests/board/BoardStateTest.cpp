// The board's state on its own: moves and what they change, and the rules read from a state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "board/BoardState.h"

namespace {

using board::BoardState;
using board::CellChange;
using board::Move;
using board::NoteBit;
using game_test::kSolution;
using game_test::Puzzle;

// Puzzle(): cells 0, 1, 2, 7, 36-44 and 80 empty. Solutions: cell 0 is 6, cell 1 is 3, cell 36 is 5, cell 40 is 6.
BoardState Fresh() {
  BoardState s = board::FromLevel(Puzzle(), kSolution);
  // Notes 6 in cell 1 (row 0 and block 0 with cell 0) and in cell 36 (column 0), 3 in cell 1.
  s.notes[1] = NoteBit(6) | NoteBit(3);
  s.notes[36] = NoteBit(6);
  return s;
}

struct MoveCase {
  std::string name;
  std::vector<Move> before;  // played first
  Move move;
  bool applied;
  std::vector<CellChange> changes;
  bool mistake;
  int mistakes;  // the count afterwards
};

const board::Notes k63 = NoteBit(6) | NoteBit(3);

const MoveCase kMoves[] = {
    {"RightDigit", {}, Move::Place(0, 6), true, {{0, 0, 6, 0, 0}}, false, 0},
    {"WrongDigitCounts", {}, Move::Place(0, 5), true, {{0, 0, 5, 0, 0}}, true, 1},
    {"SameWrongDigitAgainCountsAgain", {Move::Place(0, 5)}, Move::Place(0, 5), true, {}, true, 2},
    {"DigitClearsTheCellsNotes", {}, Move::Place(1, 3), true, {{1, 0, 3, k63, 0}}, false, 0},
    {"GivenTakesNoDigit", {}, Move::Place(3, 1), false, {}, false, 0},
    {"OffTheBoard", {}, Move::Place(81, 1), false, {}, false, 0},
    {"NoDigitZero", {}, Move::Place(0, 0), false, {}, false, 0},
    {"EraseKeepsTheMistake", {Move::Place(0, 5)}, Move::Erase(0), true, {{0, 5, 0, 0, 0}}, false, 1},
    {"EraseTakesNotes", {}, Move::Erase(1), true, {{1, 0, 0, k63, 0}}, false, 0},
    {"GivenIsNotErased", {}, Move::Erase(3), false, {}, false, 0},
    {"NoteOn", {}, Move::ToggleNote(0, 4), true, {{0, 0, 0, 0, NoteBit(4)}}, false, 0},
    {"NoteOff", {}, Move::ToggleNote(1, 3), true, {{1, 0, 0, k63, NoteBit(6)}}, false, 0},
    {"NoteUnderARightDigit", {Move::Place(0, 6)}, Move::ToggleNote(0, 2), true, {{0, 6, 6, 0, NoteBit(2)}}, false, 0},
    {"NoNoteOnAWrongDigit", {Move::Place(0, 5)}, Move::ToggleNote(0, 2), true, {}, false, 1},
    {"RevealFillsTheSolution", {Move::Place(1, 9)}, Move::Reveal(1), true, {{1, 9, 3, 0, 0}}, false, 1},
    {"NotesAroundInIndexOrder",
     {},
     Move::ClearNotesAround(0, 6),
     true,
     {{1, 0, 0, k63, NoteBit(3)}, {36, 0, 0, NoteBit(6), 0}},
     false,
     0},
    {"GameOverTakesTheWrongDigit", {Move::Place(0, 5)}, Move::ClearWrong(0), true, {{0, 5, 0, 0, 0}}, false, 1},
    {"GameOverLeavesARightDigit", {Move::Place(0, 6)}, Move::ClearWrong(0), true, {}, false, 0},
};

class MoveTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MoveTest, ChangesWhatItSays) {
  const MoveCase& c = GetParam();
  BoardState s = Fresh();
  for (const Move& m : c.before) board::Apply(s, m);
  const BoardState was = s;
  const board::Outcome out = board::Apply(s, c.move);
  EXPECT_EQ(out.applied, c.applied);
  EXPECT_EQ(out.changes, c.changes);
  EXPECT_EQ(out.mistake, c.mistake);
  EXPECT_EQ(s.mistakes, c.mistakes);
  EXPECT_FALSE(out.solved);
  // What the changes say is all that changed.
  BoardState back = s;
  board::Revert(back, out.changes);
  back.mistakes = was.mistakes;
  EXPECT_EQ(back, was);
}

INSTANTIATE_TEST_SUITE_P(Moves, MoveTest, ::testing::ValuesIn(kMoves),
                         [](const auto& info) { return info.param.name; });

TEST(BoardStateTest, GameOverKeepsTheNotesUnderAWrongDigit) {
  BoardState s = Fresh();
  board::Apply(s, Move::Place(0, 6));
  board::Apply(s, Move::ToggleNote(0, 2));  // a note under a right digit
  s.digits[0] = 5;                          // as a saved game may hold it: a wrong digit over a note
  board::Apply(s, Move::ClearWrong(0));
  EXPECT_EQ(s.digits[0], 0);
  EXPECT_EQ(s.notes[0], NoteBit(2));
}

TEST(BoardStateTest, TheLastRightDigitSolvesAndThenNothingApplies) {
  BoardState s = board::FromLevel(game_test::Without({40}), kSolution);
  board::Outcome wrong = board::Apply(s, Move::Place(40, 1));
  EXPECT_FALSE(wrong.solved);
  EXPECT_FALSE(board::Complete(s));
  board::Outcome right = board::Apply(s, Move::Place(40, 6));
  EXPECT_TRUE(right.solved);
  EXPECT_TRUE(s.solved);
  EXPECT_TRUE(board::Complete(s));
  const BoardState won = s;
  for (const Move& m : {Move::Erase(40), Move::Place(40, 1), Move::ToggleNote(40, 2), Move::Reveal(40)})
    EXPECT_FALSE(board::Apply(s, m).applied);
  EXPECT_EQ(s, won);
  // The automatic notes still tidy up after the winning digit.
  s.notes[41] = NoteBit(6);
  EXPECT_TRUE(board::Apply(s, Move::ClearNotesAround(40, 6)).applied);
  EXPECT_EQ(s.notes[41], 0);
}

TEST(BoardStateTest, RulesReadTheState) {
  BoardState s = board::FromLevel(Puzzle(), kSolution);
  board::Apply(s, Move::Place(0, 6));   // right
  board::Apply(s, Move::Place(1, 6));   // wrong, beside the 6 of cell 0
  board::Apply(s, Move::Place(40, 4));  // wrong, under the 4 of cell 58

  // The puzzle lacks two of each of 6 (cells 0, 40), 4 (7, 38) and 3 (1, 39); wrong digits count like right ones.
  const std::array<int, 9> left = board::Remaining(s);
  EXPECT_EQ(left[6 - 1], 0);
  EXPECT_EQ(left[4 - 1], 1);
  EXPECT_EQ(left[3 - 1], 2);
  EXPECT_EQ(board::UnsolvedCells(s), (std::vector<int>{1, 2, 7, 36, 37, 38, 39, 40, 41, 42, 43, 44, 80}));

  const std::array<bool, 81> clash = board::Conflicts(s);
  EXPECT_TRUE(clash[0]);
  EXPECT_TRUE(clash[1]);
  EXPECT_TRUE(clash[40]);
  EXPECT_TRUE(clash[58]);
  EXPECT_FALSE(clash[3]);

  // Cell 2: its row, column and block hold every digit but 5, its solution.
  EXPECT_EQ(board::Candidates(s, 2), NoteBit(5));
  EXPECT_EQ(board::Candidates(s, 0), 0);  // filled
}

TEST(BoardStateTest, EqualStatesHashAlikeAndAnyDifferenceShows) {
  const BoardState a = Fresh();
  BoardState b = a;
  EXPECT_EQ(a, b);
  EXPECT_EQ(std::hash<BoardState>{}(a), std::hash<BoardState>{}(b));
  b.notes[0] = NoteBit(1);
  EXPECT_NE(a, b);
  EXPECT_NE(std::hash<BoardState>{}(a), std::hash<BoardState>{}(b));
  b = a;
  ++b.mistakes;
  EXPECT_NE(std::hash<BoardState>{}(a), std::hash<BoardState>{}(b));
}

TEST(BoardStateTest, LoadingFixesRightDigitsAndLeavesWrongOnes) {
  game_test::Board saved = Puzzle();
  saved[0] = 6;  // right: fixed from now on
  saved[1] = 9;  // wrong: the player's
  const BoardState s = board::FromLevel(saved, kSolution);
  EXPECT_TRUE(s.given[0]);
  EXPECT_FALSE(s.given[1]);
  EXPECT_TRUE(s.Wrong(1));
  EXPECT_FALSE(s.given[2]);
}

}  // namespace

// The level-file readers: the example saved game under every line end, and the lines that bend the format.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "LevelFiles.h"
#include "engine/Log.h"
#include "levels/LevelText.h"

namespace level_tests {
namespace {

using Notes = std::map<int, std::vector<int>>;

// One saved game in a different byte form per case; the expected values are the same for all of
// them and stand in the test body.
struct LineEndCase {
  const char* name;
  std::string text;
};

class ExampleFile : public LevelFolder, public ::testing::WithParamInterface<LineEndCase> {};

// Cell 7 shows that the two boards are kept apart: the player's entry there is 1, the solution has
// 9, and this one wrong entry matches the error count of 1.
TEST_P(ExampleFile, ReadsEveryKeyOfTheSavedGame) {
  const std::string path = Write("12.txt", GetParam().text);
  EXPECT_EQ(Config::LevelNumber(path), 12);
  EXPECT_TRUE(Config::LevelLock(path));
  EXPECT_TRUE(Config::LevelPause(path));
  EXPECT_FALSE(Config::LevelComplete(path));
  EXPECT_EQ(Config::ReadGameTime(path), 412.0937f);
  EXPECT_EQ(Config::GameMode(path), "MEDIUM");
  EXPECT_EQ(Config::ErrorNumber(path), 1);
  SudokuBoardData board = Config::ReadGridData(path);
  EXPECT_EQ(board.unsolved_data[0], 8);
  EXPECT_EQ(board.unsolved_data[7], 1);
  EXPECT_EQ(board.unsolved_data[80], 4);
  EXPECT_EQ(board.solved_data[7], 9);
  EXPECT_EQ(board.solved_data[80], 4);
  EXPECT_EQ(Config::GetGridNotes(path), (Notes{{1, {2, 5}}, {4, {1, 6}}}));
}

// With lone carriage returns, a reader that splits at line feeds would see one single line. The
// three bytes of the byte order mark stand before the first key, and since keys match exactly, the
// level number would read as 0 if they were not skipped. Without a final line end, the notes of
// cell 4 in the last line still have to be read.
INSTANTIATE_TEST_SUITE_P(LineEnds, ExampleFile,
                         ::testing::Values(LineEndCase{"LineFeed", ExampleText("\n")},
                                           LineEndCase{"CarriageReturnLineFeed", ExampleText("\r\n")},
                                           LineEndCase{"LoneCarriageReturn", ExampleText("\r")},
                                           LineEndCase{"ByteOrderMark", "\xEF\xBB\xBF" + ExampleText("\r\n")},
                                           LineEndCase{"NoFinalLineEnd",
                                                       ExampleText().substr(0, ExampleText().size() - 1)}),
                         [](const auto& info) { return std::string(info.param.name); });

// One reader asked about one file text.
struct ScalarCase {
  const char* name;
  std::string text;
  // Takes the path and gives the result as text, so that readers returning int, bool, float and
  // string fit into one table.
  std::function<std::string(const std::string& path)> read;
  std::string expected;
};

// The lambda copies the function pointer, so the returned function stays valid after this call.
std::function<std::string(const std::string&)> Int(int (*reader)(const std::string&)) {
  return [reader](const std::string& p) { return std::to_string(reader(p)); };
}
std::function<std::string(const std::string&)> Flag(bool (*reader)(const std::string&)) {
  return [reader](const std::string& p) { return std::string(reader(p) ? "true" : "false"); };
}
// Goes through FormatTime with a fixed point as separator, so the expected texts do not depend on
// the locale and carry at most seven significant digits.
std::function<std::string(const std::string&)> Time() {
  return [](const std::string& p) { return levels::FormatTime(Config::ReadGameTime(p), '.'); };
}
std::function<std::string(const std::string&)> Mode() { return Config::GameMode; }

class ScalarReader : public LevelFolder, public ::testing::WithParamInterface<ScalarCase> {};

// The file name holds no number, so the values can only come from the text.
TEST_P(ScalarReader, ReadsTheLastMatchingLine) {
  EXPECT_EQ(GetParam().read(Write("level.txt", GetParam().text)), GetParam().expected);
}

// The last line with a matching key decides even when its value does not parse: 5 followed by x
// gives 0, not 5. A key without a colon does not count as a match, so the 4 before it stays.
// 99999999999 is too large for a 32-bit int and gives 0. For the time, an absent line gives -1 but
// an unreadable value gives 0; comma and point both work as the decimal separator, though not
// together, and 1E+39 lies beyond the largest float. The mode text keeps its case and its trailing
// space.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScalarReader,
    ::testing::Values(
        ScalarCase{"LeadingZeroUnlocks", "#levelLock:01\n", Flag(Config::LevelLock), "true"},
        ScalarCase{"SpacesAroundTheDigitsUnlock", "#levelLock: 1 \n", Flag(Config::LevelLock), "true"},
        ScalarCase{"PlusSignUnlocks", "#levelLock:+1\n", Flag(Config::LevelLock), "true"},
        ScalarCase{"TwoIsNotUnlocked", "#levelLock:2\n", Flag(Config::LevelLock), "false"},
        ScalarCase{"CompleteTwoIsNotComplete", "#complete:2\n", Flag(Config::LevelComplete), "false"},
        ScalarCase{"LaterLineWins", "#levelPause:1\n#levelPause:0\n", Flag(Config::LevelPause), "false"},
        ScalarCase{"LaterUnparsedLineGivesZero", "#levelNum:5\n#levelNum:x\n", Int(Config::LevelNumber), "0"},
        ScalarCase{"NegativeNumber", "#errors:-3\n", Int(Config::ErrorNumber), "-3"},
        ScalarCase{"OverflowDoesNotParse", "#levelNum:99999999999\n", Int(Config::LevelNumber), "0"},
        ScalarCase{"SignAloneDoesNotParse", "#levelNum:-\n", Int(Config::LevelNumber), "0"},
        ScalarCase{"ValueEndsAtTheSecondColon", "#errors:2:9\n", Int(Config::ErrorNumber), "2"},
        ScalarCase{"KeyWithoutColonIsIgnored", "#levelNum:4\n#levelNum\n", Int(Config::LevelNumber), "4"},
        ScalarCase{"KeysMatchExactly", "#levelNumber:4\n#LevelNum:5\nlevelNum:6\n", Int(Config::LevelNumber), "0"},
        ScalarCase{"OtherKeysAndProseIgnored", "hello\n#foo:1\n#errors:2\n", Int(Config::ErrorNumber), "2"},
        ScalarCase{"TimeAbsentIsMinusOne", "#levelNum:1\n", Time(), "-1"},
        ScalarCase{"TimeNotANumberIsZero", "#time:abc\n", Time(), "0"},
        ScalarCase{"TimeWithDecimalComma", "#time:412,0937\n", Time(), "412.0937"},
        ScalarCase{"TimeInExponentForm", "#time:1.234568E+07\n", Time(), "1.234568E+07"},
        ScalarCase{"TimeWithSpaces", "#time: 754.5 \n", Time(), "754.5"},
        ScalarCase{"TimeWithTwoSeparatorsIsZero", "#time:1.234,5\n", Time(), "0"},
        ScalarCase{"TimeInfinityIsZero", "#time:inf\n", Time(), "0"},
        ScalarCase{"TimeBeyondFloatIsZero", "#time:1E+39\n", Time(), "0"},
        ScalarCase{"ModeAbsentIsSpace", "#levelNum:1\n", Mode(), " "},
        ScalarCase{"ModeKeptAsWritten", "#eGameMode:Medium \n", Mode(), "Medium "}),
    [](const auto& info) { return std::string(info.param.name); });

struct GridCase {
  const char* name;
  std::string text;
  std::vector<int> unsolvedStart;  // the first cells expected
  int unsolvedLast;                // cell 80
};

class GridReader : public LevelFolder, public ::testing::WithParamInterface<GridCase> {};

// Builds a list that cycles through 1 to 9, starting at from % 9 + 1: Numbers(0, 3, true) gives
// "1,2,3,". With from at 0, the number at index i belongs to cell i, so cell 80 gets 80 % 9 + 1 =
// 9.
std::string Numbers(int from, int count, bool finalComma) {
  std::string s;
  for (int i = 0; i < count; ++i) s += (i ? "," : "") + std::to_string((from + i) % 9 + 1);
  return finalComma ? s + "," : s;
}

// Checks the start of the board and its last cell, which is enough to notice a shift, a gap or an
// early end.
TEST_P(GridReader, FillsAtMostEightyOneCellsInOrder) {
  SudokuBoardData board = Config::ReadGridData(Write("level.txt", GetParam().text));
  const auto& expected = GetParam().unsolvedStart;
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(board.unsolved_data[i], expected[i]) << "cell " << i;
  EXPECT_EQ(board.unsolved_data[80], GetParam().unsolvedLast);
}

// Text that is no number takes up no cell: "x,7,,  8 ," puts 7 in cell 0 and 8 in cell 1. A second
// line goes on where the first stopped: 40 numbers fill cells 0 to 39, the next 41 start with 5 at
// cell 40 and end with 9 at cell 80. If that line started over, cell 0 would hold 5. Of 200
// numbers, the last 119 are dropped and must not be written past the board.
INSTANTIATE_TEST_SUITE_P(
    Lists, GridReader,
    ::testing::Values(GridCase{"WithFinalComma", "#unsolved:" + Numbers(0, 81, true) + "\n", {1, 2, 3}, 9},
                      GridCase{"WithoutFinalComma", "#unsolved:" + Numbers(0, 81, false) + "\n", {1, 2, 3}, 9},
                      GridCase{"EightyNumbersLeaveTheLastCellEmpty", "#unsolved:" + Numbers(0, 80, true), {1, 2}, 0},
                      GridCase{"StrayTextSkippedWithoutAdvancing", "#unsolved:x,7,,  8 ,\n", {7, 8, 0}, 0},
                      GridCase{"SecondLineContinuesTheFirst",
                               "#unsolved:" + Numbers(0, 40, true) + "\n#unsolved:" + Numbers(40, 41, true) + "\n",
                               {1, 2},
                               9},
                      GridCase{"NumbersPastTheLastCellDropped", "#unsolved:" + Numbers(0, 200, true), {1, 2}, 9},
                      GridCase{"NoBoardLinesReadAsEmpty", "#levelNum:1\n", {0, 0}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct NotesCase {
  const char* name;
  std::string text;
  Notes expected;
};

class NotesReader : public LevelFolder, public ::testing::WithParamInterface<NotesCase> {};

// The whole map is compared, so a cell that should have been dropped fails the test even when its
// list is empty.
TEST_P(NotesReader, KeepsOnlyDigitsOfCellsOnTheBoard) {
  EXPECT_EQ(Config::GetGridNotes(Write("level.txt", GetParam().text)), GetParam().expected);
}

// Digits count from 1 to 9 and cells from 0 to 80. An empty list still makes an entry for its
// cell, whereas a line without the second colon makes none. An index that does not parse becomes
// 0, so its notes land in the first cell. A later line for a cell replaces the earlier one and is
// not merged with it: cell 3 ends with 7 and 8, without the 1.
INSTANTIATE_TEST_SUITE_P(
    Lines, NotesReader,
    ::testing::Values(NotesCase{"ZeroAndTextDropped", "#square_notes:9:0,x,3,\n", {{9, {3}}}},
                      NotesCase{"DigitsAboveNineDropped", "#square_notes:2:10,4,-1,\n", {{2, {4}}}},
                      NotesCase{"EmptyListStillAdded", "#square_notes:5:\n", {{5, {}}}},
                      NotesCase{"UnparsedIndexIsCellZero", "#square_notes:x:6,\n", {{0, {6}}}},
                      NotesCase{"CellsOffTheBoardDropped", "#square_notes:81:1,\n#square_notes:-1:2,\n", {}},
                      NotesCase{"LineWithoutSecondColonDropped", "#square_notes:5\n", {}},
                      NotesCase{"LaterLineForACellWins", "#square_notes:3:1,\n#square_notes:3:7,8,\n", {{3, {7, 8}}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct UnreadableCase {
  const char* name;
  // Puts what stands at the level's path.
  void (*make)(const std::string& path);
};

class UnreadableLevel : public LevelFolder, public ::testing::WithParamInterface<UnreadableCase> {};

// Every reader asks again; the log names the path once for the whole run.
TEST_P(UnreadableLevel, ReadsAsAbsentAndIsNamedOnceARun) {
  testing_support::GameHarness h(testing_support::HarnessOptions::Bare());
  const std::string path = Folder() + "/EASY/5.txt";
  std::filesystem::create_directories(Folder() + "/EASY");
  GetParam().make(path);
  // Cleared after the path is prepared, so that the count below covers just what the readers log.
  engine::Log::Clear();
  // Nine readers asked twice make 18 failed reads, against which one logged error is expected.
  for (int visit = 0; visit < 2; ++visit) {
    EXPECT_EQ(Config::LevelNumber(path), 0);
    EXPECT_FALSE(Config::LevelLock(path));
    EXPECT_FALSE(Config::LevelPause(path));
    EXPECT_FALSE(Config::LevelComplete(path));
    // The value for an absent time line, not the 0 of an unreadable number.
    EXPECT_EQ(Config::ReadGameTime(path), -1.0f);
    EXPECT_EQ(Config::ErrorNumber(path), 0);
    EXPECT_EQ(Config::GameMode(path), " ");
    SudokuBoardData board = Config::ReadGridData(path);
    EXPECT_EQ(board.unsolved_data, SudokuBoardData{}.unsolved_data);
    EXPECT_TRUE(Config::GetGridNotes(path).empty());
  }
  int errors = 0;
  // Only errors that name this path count; other messages in the log do not disturb the result.
  for (const auto& e : engine::Log::Recent())
    if (e.level == engine::LogLevel::Error && e.text.find(path) != std::string::npos) ++errors;
  EXPECT_EQ(errors, 1);
}

// A folder exists at its path and may even open as a stream on some platforms, so checking that
// the path exists is not enough to call a level readable.
INSTANTIATE_TEST_SUITE_P(
    States, UnreadableLevel,
    ::testing::Values(UnreadableCase{"Missing", [](const std::string&) {}},
                      UnreadableCase{"Folder", [](const std::string& p) { std::filesystem::create_directory(p); }},
                      UnreadableCase{"LargerThanAnyLevel",
                                     [](const std::string& p) {
                                       // The text starts with valid keys, so a reader that took
                                       // just the first part of the file would return 5 and
                                       // unlocked. The expected 0 and false show that a file of
                                       // over one mebibyte is refused as a whole.
                                       WriteFile(p, "#levelNum:5\n#levelLock:1\n" + std::string(1 << 20, '#'));
                                     }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace level_tests

// The level-file writer, its time text in any locale, its atomic replace, and the clock text.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <locale>
#include <regex>

#include "FileSizeLimit.h"
#include "LevelFiles.h"
#include "engine/Log.h"
#include "flow/Clock.h"
#include "levels/LevelText.h"

namespace level_tests {
namespace {

// The example game as the board hands it over: the board read back, every cell's nine note slots.
struct ExampleGame {
  SudokuBoardData board;
  // One entry per cell: the start of its notes line, and nine slots holding either a digit or a
  // space.
  Config::GridNotes notes;
};

// Indexing the map adds an empty list for a cell without notes, so all 81 cells get an entry and
// the writer has to leave out the blank ones itself.
ExampleGame MakeExampleGame(const std::string& examplePath) {
  ExampleGame game{Config::ReadGridData(examplePath), {}};
  auto cellNotes = Config::GetGridNotes(examplePath);
  for (int cell = 0; cell < kCellCount; ++cell) {
    std::vector<std::string> slots(9, " ");
    // Slot d - 1 belongs to digit d: notes 2 and 5 of cell 1 fill slots 1 and 4, the rest stay
    // spaces. The reader keeps only digits from 1 to 9, which keeps the index inside the nine
    // slots.
    for (int d : cellNotes[cell]) slots[d - 1] = std::to_string(d);
    game.notes.emplace_back("#square_notes:" + std::to_string(cell), slots);
  }
  return game;
}

// A running clock for the writer to take its time from.
class WriterTest : public LevelFolder {
 protected:
  void SetUp() override {
    LevelFolder::SetUp();
    // The writer finds the time through this static pointer. 412.0937 is the time in the example
    // text, so the saved file can be compared with it byte for byte.
    Clock::instance = &clock_;
    clock_.delta_Time = 412.0937f;
  }
  void TearDown() override {
    // clock_ is destroyed with the fixture, and the static pointer must not outlive it.
    Clock::instance = nullptr;
    LevelFolder::TearDown();
  }

  // Leaves example.txt in the test folder beside the saved file. Of notes, just null or not null
  // matters: when it is set, the example's own notes are passed on.
  bool SaveExample(const std::string& path, const Config::GridNotes* notes) {
    ExampleGame game = MakeExampleGame(Write("example.txt", ExampleText()));
    return Config::SaveBoardData(path, 12, 1, 1, 0, game.board, "MEDIUM", 1, notes ? &game.notes : nullptr);
  }

  Clock clock_;
};

// The game is read from the example text and written again, so equal bytes show that reading and
// writing lose nothing and keep the order of the lines.
TEST_F(WriterTest, WritesTheSavedGameByteForByteWithNotesOnlyForCellsThatHaveThem) {
  ExampleGame game = MakeExampleGame(Write("example.txt", ExampleText()));
  const std::string path = Folder() + "/12.txt";
  ASSERT_TRUE(Config::SaveBoardData(path, 12, 1, 1, 0, game.board, "MEDIUM", 1, &game.notes));
  EXPECT_EQ(ReadFile(path), ExampleText());
}

TEST_F(WriterTest, WritesNoNotesLinesWithoutNotes) {
  const std::string path = Folder() + "/12.txt";
  ASSERT_TRUE(SaveExample(path, nullptr));
  std::string expected = ExampleText();
  // The notes lines stand last in the example, so cutting from the first one to the end leaves the
  // rest whole.
  expected.erase(expected.find("#square_notes"));
  EXPECT_EQ(ReadFile(path), expected);
}

// The old file has notes for cell 80 and the new save has none, so a writer that merged the two or
// kept old lines would be noticed here.
TEST_F(WriterTest, ReplacesAFileWrittenWithCarriageReturns) {
  const std::string path = Write("12.txt", ExampleText("\r\n") + "#square_notes:80:9,\r\n");
  ASSERT_TRUE(SaveExample(path, nullptr));
  EXPECT_EQ(ReadFile(path).find('\r'), std::string::npos);
  EXPECT_TRUE(Config::GetGridNotes(path).empty());
}

TEST_F(WriterTest, FailedWriteKeepsThePreviousFileAndLogsOneErrorNamingIt) {
  const std::string previous = "#levelNum:3\n#levelLock:1\n";
  const std::string path = Write("3.txt", previous);
  engine::Log::Clear();
  // Declared outside the braces because the size limit lasts only inside them; the checks below
  // run without it.
  bool saved;
  {
    testing_support::FileSizeLimit full(64);  // below the level text: the write itself fails
    saved = SaveExample(path, nullptr);
  }
  EXPECT_FALSE(saved);
  EXPECT_EQ(ReadFile(path), previous);
  int errors = 0;
  for (const auto& e : engine::Log::Recent())
    if (e.level == engine::LogLevel::Error) errors += e.text.find(path) != std::string::npos ? 1 : 100;
  EXPECT_EQ(errors, 1);
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(Folder())) ++files;
  EXPECT_EQ(files, 2) << "only the example and the kept file, no temporary left behind";
}

TEST_F(WriterTest, WriteIntoAMissingFolderFailsWithAnErrorNamingTheFile) {
  const std::string path = Folder() + "/NOPE/1.txt";
  engine::Log::Clear();
  EXPECT_FALSE(SaveExample(path, nullptr));
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, path));
  EXPECT_FALSE(std::filesystem::exists(path));
}

// A time line is still written: without it the reader would return -1, not 0.
TEST_F(WriterTest, WithoutARunningClockTheTimeIsZero) {
  Clock::instance = nullptr;
  const std::string path = Folder() + "/12.txt";
  ASSERT_TRUE(SaveExample(path, nullptr));
  EXPECT_EQ(Config::ReadGameTime(path), 0.0f);
}

// A locale whose decimal separator is a comma, as on a device set to French or German.
struct CommaDecimal : std::numpunct<char> {
  // With this separator and groups of three, ordinary stream output would turn 1234.5 into
  // "1.234,5", which the reader takes as 0 because of its two separators.
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

TEST_F(WriterTest, TimeIsWrittenInTheLocaleAndReadBackUnderAnyLocale) {
  const std::string path = Folder() + "/12.txt";
  clock_.delta_Time = 1234.5f;
  // The locale takes ownership of the new facet, so nothing deletes it here.
  std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  const bool saved = SaveExample(path, nullptr);
  const std::string text = Clock::GetCurrentTime();
  // Restored before the first assertion, since a failed ASSERT leaves the function and later tests
  // would run with the comma. The file is then read under the earlier locale.
  std::locale::global(previous);
  ASSERT_TRUE(saved);
  EXPECT_EQ(text, "1234,5") << "the locale's separator, no digit grouping";
  EXPECT_NE(ReadFile(path).find("#time:1234,5\n"), std::string::npos);
  EXPECT_EQ(Config::ReadGameTime(path), 1234.5f);
}

struct TimeTextCase {
  float seconds;
  const char* text;
};

class TimeText : public ::testing::TestWithParam<TimeTextCase> {};

// Texts are compared after reading back, not floats: 12345678 is written as 1.234568E+07 and
// returns as a slightly different number that gives the same text.
TEST_P(TimeText, HasAtMostSevenSignificantDigitsAndReadsBackToTheSameText) {
  EXPECT_EQ(levels::FormatTime(GetParam().seconds, '.'), GetParam().text);
  auto readBack = levels::ParseTime(GetParam().text);
  ASSERT_TRUE(readBack);
  EXPECT_EQ(levels::FormatTime(*readBack, '.'), GetParam().text);
}

// Seven digits before the point are still written out, eight switch to the exponent form; on the
// small side 0.0001 is plain and 1E-05 is not. Rounding ties to even would give 617.0312 and
// 1234.562.
INSTANTIATE_TEST_SUITE_P(Values, TimeText,
                         ::testing::Values(TimeTextCase{412.0937f, "412.0937"}, TimeTextCase{754.5f, "754.5"},
                                           TimeTextCase{0.0f, "0"}, TimeTextCase{-1.0f, "-1"},
                                           TimeTextCase{9999999.0f, "9999999"}, TimeTextCase{0.0001f, "0.0001"},
                                           TimeTextCase{12345678.0f, "1.234568E+07"}, TimeTextCase{1e7f, "1E+07"},
                                           TimeTextCase{1e-5f, "1E-05"}, TimeTextCase{3e38f, "3E+38"},
                                           // exact ties of the eighth digit round away from zero
                                           TimeTextCase{617.03125f, "617.0313"}, TimeTextCase{1234.5625f, "1234.563"},
                                           TimeTextCase{-617.03125f, "-617.0313"}, TimeTextCase{9999999.5f, "1E+07"}));

struct ClockTextCase {
  float seconds;
  const char* text;
};

class ClockText : public ::testing::TestWithParam<ClockTextCase> {};

TEST_P(ClockText, ShowsHoursMinutesAndSecondsOfTheDay) {
  EXPECT_EQ(Config::ShowClockText(GetParam().seconds), GetParam().text);
}

// The time is rounded to milliseconds before the seconds are cut off: 59.9996 becomes 60.000 and
// shows a full minute, but 83.71 stays at 23 seconds. Full days drop out: 90061 is 86400 + 3661,
// shown as 01:01:01.
INSTANTIATE_TEST_SUITE_P(Values, ClockText,
                         ::testing::Values(ClockTextCase{0, "00:00:00"}, ClockTextCase{83.71f, "00:01:23"},
                                           ClockTextCase{59.9996f, "00:01:00"}, ClockTextCase{3725, "01:02:05"},
                                           ClockTextCase{90061, "01:01:01"}, ClockTextCase{-1, "00:00:-1"},
                                           ClockTextCase{754.5f, "00:12:34"},
                                           ClockTextCase{std::numeric_limits<float>::quiet_NaN(), "00:00:00"},
                                           ClockTextCase{std::numeric_limits<float>::infinity(), "00:00:00"}));

// Converting a float to an integer type that cannot hold it is undefined in C++, so such times
// need a limit first. Just the shape of the text is checked, with a sign allowed in each field.
TEST(ClockTextOfHugeTimes, StaysAClockText) {
  for (float seconds : {1e15f, -1e15f, 1e30f, std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()})
    EXPECT_TRUE(std::regex_match(Config::ShowClockText(seconds), std::regex("-?[0-9]{1,2}:-?[0-9]{1,2}:-?[0-9]{1,2}")))
        << seconds << " gives " << Config::ShowClockText(seconds);
}

// -1 already has two characters and gets no zero, which is where the 00:00:-1 of a missing time
// comes from.
TEST(LeadingZero, PadsToTwoCharactersOnly) {
  EXPECT_EQ(Config::LeadingZero(7), "07");
  EXPECT_EQ(Config::LeadingZero(12), "12");
  EXPECT_EQ(Config::LeadingZero(123), "123");
  EXPECT_EQ(Config::LeadingZero(-1), "-1");
  EXPECT_EQ(Clock::LeadingZero(7), "07");
}

}  // namespace
}  // namespace level_tests

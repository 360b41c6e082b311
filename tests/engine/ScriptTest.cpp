// The script runner's exit statuses and the command line, driven through the game's entry function.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "FileSizeLimit.h"
#include "Harness.h"
#include "app/App.h"
#include "board/GridSquare.h"
#include "board/SudokuGrid.h"
#include "engine/KeyValueStore.h"
#include "engine/Platform.h"
#include "engine/Resources.h"
#include "levels/Config.h"
#include "levels/LevelText.h"

namespace {

using testing_support::TempDir;

// Runs the game's entry function inside the test process and checks its exit status and what it
// writes to its two streams. RunGame gives a run its own streams and stop flag and hands the
// results back together; RunScript adds a script file and a data folder in the fixture's temporary
// folder, so runs within one test can share saved data. Status 0 stands for a script that held, 1
// for a line that failed while running, and 2 for a script, argument or folder that stops the
// start. The last tests drive the harness or the line splitter directly.
struct RunResult {
  int status;
  std::string out, err;
};

// Blocks until the run is over, so both strings hold its whole output. With `stopped` the stop
// flag is up before the first frame, as if a signal had already come.
RunResult RunGame(const std::vector<std::string>& args, bool stopped = false, engine::StartDialog* dialog = nullptr) {
  std::ostringstream out, err;
  std::atomic<bool> stop{stopped};
  int status = app::Run(args, out, err, stop, dialog);
  return {status, out.str(), err.str()};
}

class ScriptTest : public ::testing::Test {
 protected:
  // Uses the same file and data folder on each call, so a later script in the same test finds what
  // an earlier one saved. The fixed seed keeps runs from differing by it.
  RunResult RunScript(const std::string& text) {
    const std::string file = dir.path() + "/s.txt";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the game reads it.
    std::ofstream(file) << text;
    return RunGame({"--headless", "--data-dir", dir.path() + "/data", "--seed", "3", "--script", file});
  }
  TempDir dir;
};

TEST_F(ScriptTest, ExitStatusTellsHeldFailedAndBadScripts) {
  // `says` is looked up in the output stream even for status 2: script errors are reported there,
  // while command line errors go to the error stream.
  struct Case {
    const char* script;
    int status;
    const char* says;
  };
  // Most bounds are probed just outside: 3600.5 for wait, 2000.5 for drag, 99 and 16385 for a
  // window side. The clock's bound is also met exactly, 315360000 seconds each way. The drag rows
  // name a node that doesn't exist and still expect the usage line, so arguments are checked
  // before paths are looked up. A square window counts as tall.
  const Case cases[] = {
      {"# a comment\n\nwait 0.1\ntree\n", 0, "scene MainMenu"},
      {"expect-visible NoSuchNode\n", 1, "no node at 'NoSuchNode'"},
      {"expect-hidden NoSuchNode\nwait 0\n", 0, ""},
      {"dance\n", 2, "s.txt:1: unknown command 'dance'"},
      {"wait\n", 2, "usage: wait SECONDS"},
      {"wait soon\n", 2, "usage: wait SECONDS"},
      {"tap\n", 2, "usage: tap PATH"},
      // Numbers are checked once, by the parser that runs them, and bounded.
      {"wait 1e-320\n", 2, "usage: wait SECONDS"},
      {"wait \"\"\n", 2, "usage: wait SECONDS"},
      {"wait 1e18\n", 2, "usage: wait SECONDS"},
      {"wait 3600.5\n", 2, "usage: wait SECONDS"},
      {"wait -0.5\n", 2, "usage: wait SECONDS"},
      // A lone CR ends a line.
      {"wait 0.05\rquit\r", 0, ""},
      {"wait 0.05\rdance\r", 2, "s.txt:2: unknown command 'dance'"},
      {"clock advance -90.5\nclock advance 86400\n", 0, ""},
      {"clock advance\n", 2, "usage: clock advance SECONDS"},
      {"clock forward 5\n", 2, "s.txt:1: usage: clock advance SECONDS"},
      {"clock advance soon\n", 2, "usage: clock advance SECONDS"},
      // Bounded as wait is, so that no line can carry the clock past what it holds.
      {"clock advance -315360000\nclock advance 315360000\n", 0, ""},
      {"clock advance 315360000.5\n", 2, "usage: clock advance SECONDS"},
      {"clock advance -1e300\n", 2, "usage: clock advance SECONDS"},
      {"clock advance inf\n", 2, "usage: clock advance SECONDS"},
      {"drag Nowhere 0 2000.5\n", 2, "usage: drag PATH DX DY"},
      {"drag Nowhere -1e300 0\n", 2, "usage: drag PATH DX DY"},
      // The window's size: the canvas follows its shape, both ways.
      {"window 1280 720\nexpect-layout wide\nwindow 405 720\nexpect-layout tall\n", 0, ""},
      {"window 720 720\nexpect-layout wide\n", 1, "expected the wide layout but the tall one is shown"},
      {"window 1280\n", 2, "usage: window WIDTH HEIGHT"},
      {"window 1280 99\n", 2, "usage: window WIDTH HEIGHT"},
      {"window 1280.5 720\n", 2, "usage: window WIDTH HEIGHT"},
      {"window 16385 720\n", 2, "usage: window WIDTH HEIGHT"},
      {"expect-layout landscape\n", 2, "usage: expect-layout wide|tall"},
  };
  for (const Case& c : cases) {
    RunResult r = RunScript(c.script);
    EXPECT_EQ(r.status, c.status) << c.script << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.script << r.out;
  }
}

// The first line runs before any window command, so the wide shape can only come from 1600x1000 on
// the command line; the script then makes the window square, which is tall.
TEST_F(ScriptTest, AWindowSizeOnTheCommandLineGivesTheHeadlessRunItsShape) {
  const std::string file = dir.path() + "/s.txt";
  std::ofstream(file) << "expect-layout wide\nwindow 1000 1000\nexpect-layout tall\n";
  RunResult r = RunGame({"--headless", "--data-dir", dir.path() + "/data", "--window", "1600x1000", "--script", file});
  EXPECT_EQ(r.status, 0) << r.out;
}

TEST_F(ScriptTest, ABadLineStopsTheScriptBeforeAnythingRuns) {
  RunResult r = RunScript("tree\nbogus\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out.find("scene MainMenu"), std::string::npos) << "nothing ran";
}

TEST_F(ScriptTest, CommandLineErrorsPrintUsageAndExitWithTwo) {
  const std::vector<std::vector<std::string>> bad = {
      {"--seed", "-1", "--headless"},
      {"--seed"},
      {"--frobnicate"},
      {"--now"},
      {"--now", "yesterday"},
      {"--now", "2026-02-30T10:00:00Z"},  // no such day
      {"--now", "2026-12-23T24:00:00Z"},
      {"--now", "2026-12-23 10:00:00"},  // no T, no Z: local time is never meant
      {"--script", "x.txt"},             // scripts need --headless
      {"--headless", "--script", "/nonexistent/script.txt"},
      {"--headless", "--script", "/tmp"},  // a folder reads as nothing: it is no script
      {"--headless", "--window"},
      {"--headless", "--window", "1280"},
      {"--headless", "--window", "1280x"},
      {"--headless", "--window", "0x720"},
      {"--headless", "--window", "1280x720x3"},
      {"--headless", "--window", "-1280x720"},
  };
  // A list that was wrongly accepted would go on into a real start instead of returning 2 at once.
  for (const auto& args : bad) {
    RunResult r = RunGame(args);
    EXPECT_EQ(r.status, 2) << args[0];
    EXPECT_NE(r.err.find("usage: sudoku-zindles"), std::string::npos) << r.err;
  }
  // A malformed size gets a message of its own besides the usage text.
  EXPECT_NE(RunGame({"--headless", "--window", "wide"}).err.find("--window takes WIDTHxHEIGHT"), std::string::npos);
  // Help that was asked for is no error: status 0, and the text goes to the output stream instead
  // of the error stream.
  RunResult help = RunGame({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--data-dir DIR"), std::string::npos);
}

TEST(NowArgumentTest, TakesAUtcMomentToTheSecond) {
  using namespace std::chrono;
  EXPECT_EQ(app::ParseUtcMoment("2026-12-23T10:00:00Z"), sys_days{year{2026} / December / 23} + hours{10});
  // 2028 is a leap year, so February 29 exists, and its last second is one before March 1.
  EXPECT_EQ(app::ParseUtcMoment("2028-02-29T23:59:59Z"), sys_days{year{2028} / March / 1} - seconds{1});
  EXPECT_EQ(app::ParseUtcMoment("0000-01-01T00:00:00Z"), std::nullopt);  // before the first stored moment
  // The clock's nanoseconds in 64 bits hold 1677 to 2262; the moments beyond would wrap round.
  EXPECT_EQ(app::ParseUtcMoment("1678-01-01T00:00:00Z"), sys_days{year{1678} / January / 1});
  EXPECT_EQ(app::ParseUtcMoment("2261-12-31T23:59:59Z"), sys_days{year{2262} / January / 1} - seconds{1});
  // The limits are whole years. 64-bit nanoseconds around 1970 really reach from September 1677 to
  // April 2262, so the last second of 1677 and the first of 2262 would still fit, but both are
  // refused like the far ones.
  for (const char* beyond :
       {"1600-01-01T00:00:00Z", "1677-12-31T23:59:59Z", "2262-01-01T00:00:00Z", "9999-12-31T23:59:59Z"}) {
    // Starts false, so a true can only come from the call. The flag tells a well-formed moment
    // outside the range from text that is no moment, and the command line words its error
    // accordingly.
    bool outOfRange = false;
    EXPECT_EQ(app::ParseUtcMoment(beyond, &outOfRange), std::nullopt) << beyond;
    EXPECT_TRUE(outOfRange) << beyond;
    RunResult r = RunGame({"--headless", "--now", beyond});
    EXPECT_EQ(r.status, 2) << beyond;
    EXPECT_NE(r.err.find("--now takes a moment from 1678-01-01T00:00:00Z to 2261-12-31T23:59:59Z"), std::string::npos)
        << r.err;
  }
  EXPECT_NE(
      RunGame({"--now", "yesterday"}).err.find("--now takes a UTC time like 2026-12-23T10:00:00Z, not 'yesterday'"),
      std::string::npos);
}

TEST_F(ScriptTest, UnwritableDataFolderIsAClearErrorAtStart) {
  // A folder can't be made below a regular file whatever the user's rights are, so this fails for
  // root too, where a read-only folder might not.
  const std::string file = dir.path() + "/not-a-folder";
  std::ofstream(file) << "x";
  RunResult r = RunGame({"--headless", "--data-dir", file + "/data", "--script", file});
  EXPECT_EQ(r.status, 2);
  // A bad script also ends with 2, so the text is what shows that the folder was the cause.
  EXPECT_NE(r.err.find("data folder"), std::string::npos) << r.err;
}

// Data folders whose very examination fails: the same clear exit, never an abort.
TEST_F(ScriptTest, DataFolderThatCantBeExaminedIsAClearErrorAtStart) {
  const std::string loop = dir.path() + "/loop";
  // A relative link target is resolved from the link's own folder, so this link points at itself
  // and following it fails with an error instead of finding nothing.
  std::filesystem::create_symlink("loop", loop);
  // 300 characters are more than the 255 bytes that common file systems allow for one name, so
  // even asking whether it exists fails.
  const std::string tooLong = dir.path() + "/" + std::string(300, 'x');
  const std::string file = dir.path() + "/s.txt";
  std::ofstream(file) << "quit\n";
  // Each bad path is tried both as the data folder itself and as the parent of one still to be
  // created.
  for (const std::string& data : {loop, loop + "/data", tooLong, tooLong + "/data"}) {
    RunResult r = RunGame({"--headless", "--data-dir", data, "--script", file});
    EXPECT_EQ(r.status, 2) << data;
    EXPECT_NE(r.err.find("data folder"), std::string::npos) << r.err;
  }
}

// The level library inside a usable data folder: a link that leads to no folder stops the start with one line
// naming it; a file in its place is moved aside, and the game starts with a new library.
TEST_F(ScriptTest, LevelLibraryThatCantBeUsedIsAClearErrorAtStart) {
  namespace fs = std::filesystem;
  // `make` prepares the library inside a data folder that already exists. It is a plain function
  // pointer, so the lambdas can't capture and get the folder as an argument. In `says`, {} stands
  // for that folder; it is null where the start succeeds.
  struct Case {
    const char* name;
    void (*make)(const std::string& data);
    int status;
    const char* says;
  };
  const Case cases[] = {
      {"LibraryLoop", [](const std::string& d) { fs::create_symlink(".QVX", d + "/.QVX"); }, 2,
       "level library {}/.QVX can't be used"},
      {"LibraryLinkToNothing", [](const std::string& d) { fs::create_symlink("gone", d + "/.QVX"); }, 2,
       "level library {}/.QVX can't be used"},
      {"DifficultyLoop",
       [](const std::string& d) {
         fs::create_directories(d + "/.QVX");
         // The library itself is a real folder here; only the link inside it points at itself, so
         // the error has to name the deeper path.
         fs::create_symlink("HARD", d + "/.QVX/HARD");
       },
       2, "level folder {}/.QVX/HARD can't be used"},
      {"LibraryIsAFile", [](const std::string& d) { std::ofstream(d + "/.QVX") << "x"; }, 0, nullptr},
  };
  const std::string file = dir.path() + "/s.txt";
  std::ofstream(file) << "quit\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own data folder, so a broken library can't spoil the next case.
    const std::string data = dir.path() + "/" + c.name;
    fs::create_directories(data);
    c.make(data);
    RunResult r = RunGame({"--headless", "--data-dir", data, "--script", file});
    EXPECT_EQ(r.status, c.status);
    // Leaves before `says` is used, because making a std::string from null is undefined.
    if (c.status == 0) {
      EXPECT_EQ(r.err, "");
      continue;
    }
    std::string says = c.says;
    says.replace(says.find("{}"), 2, data);
    // rfind with position 0 can match only at the very start, so this is a prefix test; the line
    // count below then rules out further messages.
    EXPECT_EQ(r.err.rfind("sudoku-zindles: " + says, 0), 0u) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
  // A level file below the path that held a plain file shows that the library was made anew as a
  // folder.
  EXPECT_TRUE(fs::is_regular_file(dir.path() + "/LibraryIsAFile/.QVX/EASY/1.txt"));
}

// A folder that takes files but can't hold the store (SQLite takes paths of about 512 bytes at most) would give a
// game that never saves: it stops the start as an unwritable folder does. A window run shows why in a dialog.
TEST_F(ScriptTest, DataFolderThatCantHoldTheStoreStopsTheStartAndAWindowRunSaysItInADialog) {
  const std::string notAFolder = dir.path() + "/not-a-folder";
  std::ofstream(notAFolder) << "x";
  std::string deep = dir.path();
  // Adds 3 * 201 = 603 bytes to the path. Each name stays under the usual limit of 255, so the
  // folders can be made, but the whole is too long for SQLite.
  for (int i = 0; i < 3; ++i) deep += "/" + std::string(200, 'd');
  const std::string file = dir.path() + "/s.txt";
  std::ofstream(file) << "quit\n";
  struct Case {
    std::string data;
    const char* says;
  };
  for (const Case& c :
       {Case{notAFolder + "/data", "can't create it"}, Case{deep, "its preference store can't be opened"}}) {
    SCOPED_TRACE(c.data.substr(dir.path().size()));
    engine::RecordingStartDialog dialog;
    // The headless run comes first because both runs share the dialog: it must still be empty
    // before the window run adds its one entry.
    RunResult headless = RunGame({"--headless", "--data-dir", c.data, "--script", file}, false, &dialog);
    EXPECT_EQ(headless.status, 2);
    EXPECT_NE(headless.err.find(c.says), std::string::npos) << headless.err;
    EXPECT_TRUE(dialog.shown.empty()) << "a headless run has no one to show it to";

    // Leaves out the script, since scripts need --headless. The start fails, so the run returns by
    // itself.
    RunResult window = RunGame({"--data-dir", c.data}, false, &dialog);
    EXPECT_EQ(window.status, 2);
    ASSERT_EQ(dialog.shown.size(), 1u);
    EXPECT_EQ(dialog.shown[0].title, "Sudoku Zindles");
    EXPECT_NE(dialog.shown[0].message.find("Sudoku Zindles can't start"), std::string::npos);
    EXPECT_NE(dialog.shown[0].message.find(c.says), std::string::npos) << dialog.shown[0].message;
  }
}

// Where the store can still be read, the dialog speaks the language last chosen.
TEST_F(ScriptTest, TheStartDialogSpeaksTheStoredLanguage) {
  const std::string data = dir.path() + "/data";
  std::filesystem::create_directories(data);
  // The library link to nothing makes the start fail while the store beside it stays readable.
  std::filesystem::create_symlink("gone", data + "/.QVX");
  {
    // The file name and the key have to be the ones the game reads, and the block closes the store
    // before the run opens it.
    engine::KeyValueStore store(data + "/preferences.sqlite");
    ASSERT_TRUE(store.SetString("PlayerLanguage", "fr"));
  }
  engine::RecordingStartDialog dialog;
  EXPECT_EQ(RunGame({"--data-dir", data}, false, &dialog).status, 2);
  ASSERT_EQ(dialog.shown.size(), 1u);
  EXPECT_EQ(dialog.shown[0].message.rfind("Sudoku Zindles ne peut pas démarrer", 0), 0u) << dialog.shown[0].message;
}

// SIGINT and SIGTERM set the stop flag: the run ends as a closed window ends it, before its next line.
TEST_F(ScriptTest, StopEndsAScriptedRunBeforeItsNextLine) {
  const std::string file = dir.path() + "/s.txt";
  // This line would end the run with 1 and a message, so status 0 without the message proves it
  // never ran.
  std::ofstream(file) << "expect-visible NoSuchNode\n";
  RunResult r = RunGame({"--headless", "--data-dir", dir.path() + "/data", "--script", file}, true);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.find("no node"), std::string::npos) << r.out;
}

TEST_F(ScriptTest, ShotOntoAFullDiskFailsAndLeavesNoFile) {
  const std::string shot = dir.path() + "/shot.png";
  RunResult r;
  {
    // The limit covers the whole run, not just the shot, and is lifted at the end of the block
    // before the results are checked.
    testing_support::FileSizeLimit full(4096);
    r = RunScript("shot " + shot + "\n");
  }
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("shot failed"), std::string::npos) << r.out;
  EXPECT_FALSE(std::filesystem::exists(shot));
}

// "play" while a level is open: the open board is saved into its own level's file, never into the next one's.
TEST(ScriptPlay, FromAGameLeavesThroughTheMenuBeforeOpeningTheLevel) {
  testing_support::GameHarness h;
  ASSERT_EQ(h.Script("wait 0.1\nplay EASY 1\n"), engine::ScriptRunner::kHeld);
  SudokuGrid& grid = h.Component<SudokuGrid>("Board");
  int blank = 0;
  while (grid.grid_squares_[blank]->GetSquareNumber() != 0) ++blank;
  // Read now, because the next script leaves this level, and `grid` isn't used after that. The
  // same index serves for the square, its node's name and the saved data.
  const int digit = grid.grid_squares_[blank]->correct_number_;
  const std::string cell = "Board/Cell" + std::to_string(blank);
  ASSERT_EQ(h.Script("tap " + cell + "\nkey " + std::to_string(digit) + "\nplay EASY 2\n"),
            engine::ScriptRunner::kHeld);
  const SudokuBoardData first = Config::ReadGridData(Config::LevelPath(EGameMode::EASY, 1));
  EXPECT_EQ(first.unsolved_data[blank], digit);
  EXPECT_TRUE(Config::LevelPause(Config::LevelPath(EGameMode::EASY, 1)));
  // The two levels have different solutions to compare: if the first board had been saved into the
  // second file, its solution would no longer match the shipped one.
  auto shipped = engine::Resources::Load("LevelFiles/EASY/2");
  ASSERT_TRUE(shipped);
  EXPECT_EQ(Config::ReadGridData(Config::LevelPath(EGameMode::EASY, 2)).solved_data,
            levels::ParseGrid(shipped->Text()).solved_data);
  EXPECT_EQ(Config::LevelNumber(Config::LevelPath(EGameMode::EASY, 2)), 2);
}

TEST(ScriptSplitTest, QuotedTextKeepsItsSpaces) {
  // Quotes make a single space an argument of its own. Without quotes, the text after the path is
  // still one argument and keeps its double space.
  EXPECT_EQ(engine::ScriptRunner::Split("expect-text Board/Cell[3] \" \"", -2),
            (std::vector<std::string>{"expect-text", "Board/Cell[3]", " "}));
  EXPECT_EQ(engine::ScriptRunner::Split("expect-text Title Sudoku  Zindles", -2),
            (std::vector<std::string>{"expect-text", "Title", "Sudoku  Zindles"}));
}

}  // namespace

// Start-up over a data folder in a bad state: unreadable places, damaged level files and damaged continue files.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "FileSizeLimit.h"
#include "MenuFixture.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Ui.h"

namespace menu_tests {
namespace {

namespace fs = std::filesystem;

// Gives a path inside the level library, the .QVX folder under the data folder. An empty rest
// yields the library folder itself with a trailing slash.
std::string Library(const std::string& rest) { return engine::Files::DataPath() + "/.QVX/" + rest; }

std::string ReadBytes(const std::string& path) { return engine::Files::ReadAllText(path).value_or("<none>"); }

// Writes straight through a stream rather than through engine::Files. The temporary stream is
// closed by the end of the statement, so the text is on disk when this returns; a failed write
// goes unreported.
void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The text of level n as it comes with the game, read from the resources and not from the library,
// which makes it the reference for restored copies. It is empty when there is no such resource.
std::string ShippedText(const std::string& mode, int n) {
  auto r = engine::Resources::Load("LevelFiles/" + mode + "/" + std::to_string(n));
  return r ? std::string(r->Text()) : std::string();
}

// Counts the recent Error entries whose text holds both strings, in either order. An empty b is
// found in any text, so passing "" counts by a alone. Callers that look for a path beside its
// ".damaged" name add a space to the path; without it the longer name alone would satisfy both
// searches.
int ErrorsNaming(const std::string& a, const std::string& b) {
  int n = 0;
  for (const auto& e : engine::Log::Recent())
    if (e.level == engine::LogLevel::Error && e.text.find(a) != std::string::npos &&
        e.text.find(b) != std::string::npos)
      ++n;
  return n;
}

// One bad state of the data folder. The maker is a plain function pointer, so its lambda can't
// capture anything and has to find its paths through Library and DataPath.
struct FolderCase {
  const char* name;
  void (*make)();
};

// MenuTest already brings the gtest Test base, so the parameter comes in through
// WithParamInterface; TestWithParam would add that base a second time. The other parameterised
// fixtures below do the same.
class BadFolder : public MenuTest, public ::testing::WithParamInterface<FolderCase> {};

// Each start reads every level of the list; none of these may stop the game.
TEST_P(BadFolder, StartsAndOpensTheLevelList) {
  // The fixture's game is already up here, so the bad state is made under it and first met at
  // start-up by the restart.
  GetParam().make();
  h->Restart();
  h->Step();
  OpenLevels();
  EXPECT_TRUE(h->Visible("Levels/Panels/EASY"));
  // The second start runs over whatever the first one left behind, which may no longer be the
  // state that was made.
  h->Restart();
  h->Step();
  OpenLevels();
  EXPECT_TRUE(h->Visible("Levels/Panels/EASY"));
}

INSTANTIATE_TEST_SUITE_P(States, BadFolder,
                         ::testing::Values(FolderCase{"LevelFileIsAFolder",
                                                      [] {
                                                        // The file has to go first, as a folder can't be
                                                        // created over it.
                                                        fs::remove(Library("EASY/5.txt"));
                                                        fs::create_directory(Library("EASY/5.txt"));
                                                      }},
                                           FolderCase{"LibraryIsASymlinkLoop",
                                                      [] {
                                                        fs::remove_all(Library(""));
                                                        // The target is relative and is resolved from the
                                                        // folder holding the link, so .QVX points at itself
                                                        // and nothing under it can be opened. The link's
                                                        // path is spelt out because Library("") ends in a
                                                        // slash, which can't name a new link.
                                                        fs::create_symlink(".QVX", engine::Files::DataPath() + "/.QVX");
                                                      }},
                                           FolderCase{"DifficultyIsASymlinkLoop",
                                                      [] {
                                                        fs::remove_all(Library("HARD"));
                                                        // The same self-reference one level down: HARD can't
                                                        // be opened, while the folders of the other
                                                        // difficulties stay as they were.
                                                        fs::create_symlink("HARD", Library("HARD"));
                                                      }}),
                         [](const auto& info) { return std::string(info.param.name); });

// The scene path of a level's button in the EASY panel; tests append "/Check", "/Time" or "/Pause"
// to reach its parts.
std::string LevelButton(int n) { return "Levels/Panels/EASY/Level" + std::to_string(n); }

// The library is emptied first, so this start has to copy the levels afresh and get past the one
// place it can't write. Reloading the menu and opening the list again then gives the same error
// further chances to be repeated.
TEST_F(MenuTest, AFolderInPlaceOfALevelFileLeavesTheOtherLevelsCopiedAndIsNamedOnceARun) {
  fs::remove_all(Library(""));
  // Makes the library, EASY and a folder named 5.txt in one call, so the start finds the folders
  // there but no level files.
  fs::create_directories(Library("EASY/5.txt"));
  // Cleared after the setup, so the count at the end covers only what the restart and the list
  // fills report.
  engine::Log::Clear();
  h->Restart();
  h->Step();
  for (int n = 1; n <= 75; ++n) {
    if (n == 5) continue;
    EXPECT_EQ(ReadBytes(Library("EASY/" + std::to_string(n) + ".txt")), ShippedText("EASY", n)) << n;
  }
  // The obstacle is in EASY; a level of another difficulty shows that the copying went on beyond
  // that folder.
  EXPECT_EQ(ReadBytes(Library("HARD/1.txt")), ShippedText("HARD", 1));
  // Every fill of the list reads every level again.
  OpenLevels();
  h->Tap("Levels/Tabs/EASY");
  ReloadMenu();
  OpenLevels();
  EXPECT_FALSE(h->Component<engine::Button>(LevelButton(5)).IsInteractable());
  EXPECT_EQ(ErrorsNaming(Library("EASY/5.txt"), ""), 1);
}

TEST_F(MenuTest, ALevelThatCantBeCopiedIsTriedAndNamedOnceARun) {
  fs::remove(Library("EASY/5.txt"));
  engine::Log::Clear();
  {
    // Level 5 can't be written while this limit is in force. Two reloads give two occasions to try
    // and complain, yet one error is expected. The block ends the limit before the restart, whose
    // copy has to succeed.
    testing_support::FileSizeLimit full(64);
    ReloadMenu();
    ReloadMenu();
  }
  EXPECT_EQ(ErrorsNaming(Library("EASY/5.txt"), ""), 1);
  // A restart begins a new run, so the level given up on in the last one is tried again.
  h->Restart();
  h->Step();
  EXPECT_EQ(ReadBytes(Library("EASY/5.txt")), ShippedText("EASY", 5));
}

TEST_F(MenuTest, TemporaryFilesOfKilledSavesGoAtTheNextStart) {
  // Names with a leading dot, a file name and a random-looking ending stand for saves that were
  // cut off before they finished.
  for (const char* name : {".3.txt.AbC123", ".7.txt.x9Y8z7"}) engine::Files::WriteAllText(Library("EASY/") + name, "x");
  // On POSIX systems the backslash is an ordinary character, so this is one file directly in the
  // library whose name starts with a dot, and the count below includes it.
  engine::Files::WriteAllText(Library(".\\board_data.ini.Qw3rTy"), "x");
  // A file that isn't a level but has no leading dot: the clean-up must leave it alone.
  engine::Files::WriteAllText(Library("EASY/notes.txt"), "kept");
  h->Restart();
  h->Step();
  int left = 0;
  // Walks all depths of the library. The iterator yields what is inside the folder and not the
  // folder itself, so the dot of .QVX isn't counted.
  for (const auto& e : fs::recursive_directory_iterator(Library("")))
    if (e.path().filename().string().front() == '.') ++left;
  EXPECT_EQ(left, 0);
  EXPECT_EQ(ReadBytes(Library("EASY/notes.txt")), "kept");
}

// What a damaged EASY/3.txt holds; level 3 is locked as shipped and unlocked (#levelLock:1) in each of these.
struct DamagedLevelCase {
  const char* name;
  // Takes the sound, unlocked text and returns the whole content to put in its place.
  std::string (*damage)(const std::string& good);
};

class DamagedLevel : public MenuTest, public ::testing::WithParamInterface<DamagedLevelCase> {};

TEST_P(DamagedLevel, IsMovedAsideAndRestoredFromTheShippedLevelKeepingItsLock) {
  const std::string path = Library("EASY/3.txt");
  // The lock is the one difference from the shipped text. A plain copy of the shipped level would
  // bring back the locked value and fail the byte comparison below.
  const std::string good = levels::WithValue(ShippedText("EASY", 3), "#levelLock", "1");
  const std::string damaged = GetParam().damage(good);
  ASSERT_TRUE(engine::Files::WriteAllText(path, damaged));
  h->Restart();
  h->Step();
  EXPECT_EQ(ReadBytes(path), good);
  EXPECT_EQ(ReadBytes(path + ".damaged"), damaged);
  // One error has to name both the level file and the place it was moved to; the space keeps the
  // first name from matching inside the second.
  EXPECT_EQ(ErrorsNaming(path + " ", path + ".damaged"), 1);
  OpenLevels();
  EXPECT_TRUE(h->Component<engine::Button>("Levels/Panels/EASY/Level3").IsInteractable());
}

// The cases range from text that can't be read as a level to text that reads well but contradicts
// itself. 2147483647 is the largest 32-bit signed value, so it fits an int while naming no level.
// The last case keeps the good text whole and only appends 65536 characters.
INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedLevel,
    ::testing::Values(
        DamagedLevelCase{"CutInHalf", [](const std::string& g) { return g.substr(0, g.size() / 2); }},
        DamagedLevelCase{"SolutionNotAGrid",
                         [](const std::string& g) {
                           // The right number of cells, each with a valid digit, but every row
                           // repeats the 1, so only a check of the grid's rules can refuse it.
                           std::string ones;
                           for (int i = 0; i < 81; ++i) ones += "1,";
                           return levels::WithValue(g, "#solved", ones);
                         }},
        DamagedLevelCase{"GivenAgainstTheSolution",
                         [](const std::string& g) {
                           // Cell 0 gets the digit after its solution, wrapping at the end: 4 % 9
                           // + 1 is 5 and 9 % 9 + 1 is 1. The result stays within 1 to 9 and
                           // differs from the solution; the other 80 cells keep their shipped
                           // values.
                           SudokuBoardData b = levels::ParseGrid(g);
                           std::string list;
                           for (int i = 0; i < 81; ++i)
                             list += std::to_string(i == 0 ? b.solved_data[0] % 9 + 1 : b.unsolved_data[i]) + ",";
                           return levels::WithValue(g, "#unsolved", list);
                         }},
        DamagedLevelCase{"NotADigit", [](const std::string& g) { return levels::WithValue(g, "#unsolved", "12,x"); }},
        DamagedLevelCase{"AnotherLevelNumber",
                         [](const std::string& g) { return levels::WithValue(g, "#levelNum", "2147483647"); }},
        DamagedLevelCase{"MistakesBelowZero",
                         [](const std::string& g) { return levels::WithValue(g, "#errors", "-5"); }},
        DamagedLevelCase{"LargerThanAnyLevel", [](const std::string& g) { return g + std::string(64 * 1024, '#'); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A won EASY/3.txt (83.7 s, one mistake) that is then damaged, told apart by what is left to tell of the win.
struct DamagedWinCase {
  const char* name;
  bool checkedSinceTheWin;  // the check's record holds the win
  // Gets the text of the won level as it is on disk and returns the damaged version.
  std::string (*damage)(const std::string& won);
};

class DamagedWin : public MenuTest, public ::testing::WithParamInterface<DamagedWinCase> {};

TEST_P(DamagedWin, IsRestoredWithItsWinAndTime) {
  const std::string path = Library("EASY/3.txt");
  WriteLevel(EGameMode::EASY, {.level = 3, .complete = 1, .time = "83.7", .errors = 1});
  WriteLevel(EGameMode::EASY, {.level = 4});
  // This extra start lets the check record the win while the file is still sound. Without it, the
  // damaged text is the only place left to read the win from.
  if (GetParam().checkedSinceTheWin) h->Restart();
  const std::string damaged = GetParam().damage(ReadBytes(path));
  ASSERT_TRUE(engine::Files::WriteAllText(path, damaged));
  h->Restart();
  h->Step();
  EXPECT_EQ(ReadBytes(path + ".damaged"), damaged);
  EXPECT_EQ(ErrorsNaming(path + " ", path + ".damaged"), 1);
  const std::string restored = ReadBytes(path);
  // The restored file isn't compared byte for byte, because it carries the win as well; it has to
  // pass the level check and keep the fields that tell of the win.
  EXPECT_FALSE(levels::LevelProblem(restored)) << restored;
  EXPECT_EQ(levels::LastValue(restored, "#complete"), "1");
  EXPECT_EQ(levels::LastValue(restored, "#errors"), "1");
  OpenLevels();
  EXPECT_TRUE(h->Visible(LevelButton(3) + "/Check"));
  // 83.7 seconds are one minute and 23.7 seconds, shown with the fraction dropped.
  EXPECT_EQ(h->Text(LevelButton(3) + "/Time"), "00:01:23");
  EXPECT_EQ(h->Text("Levels/BestTime"), "Best Time: 00:01:23");
}

// The first cut keeps the eight characters of "#solved:" and four of its value, so the fields
// before it survive. The second drops everything from "#levelLock" on, and the record made by the
// extra start has to supply the win.
INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedWin,
    ::testing::Values(DamagedWinCase{"TextStillShowsTheWin", false,
                                     [](const std::string& w) { return w.substr(0, w.find("#solved:") + 12); }},
                      DamagedWinCase{"OnlyTheRecordHoldsIt", true,
                                     [](const std::string& w) { return w.substr(0, w.find("#levelLock")); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The player left level 1 with one digit entered: the game is in the level file and in the continue file.
TEST_F(MenuTest, ADamagedLevelFileWhoseGameIsInTheContinueFileIsRestoredFromIt) {
  const std::string path = Library("EASY/1.txt");
  const SudokuBoardData board = Config::ReadGridData(path);
  // The index of the first empty cell, which is stored as 0. The level must have one: otherwise
  // this would be the end position and the reads below would run past the board.
  const int cell = static_cast<int>(std::find(board.unsolved_data.begin(), board.unsolved_data.end(), 0) -
                                    board.unsolved_data.begin());
  // The digit comes from the solution, so the entry is a correct one and not a mistake.
  const std::string digit = std::to_string(board.solved_data[cell]);
  OpenLevels();
  h->Tap(LevelButton(1));
  h->Step(2);
  h->Tap("Board/Cell" + std::to_string(cell));
  h->Tap("Numbers/Number" + digit);
  h->Tap("Top/Back");
  h->Step(2);
  const std::string game = ReadBytes(Config::continuepath);
  // The premise of the test: leaving the board wrote the same bytes to both files, so the continue
  // file can stand in for the level file.
  ASSERT_EQ(ReadBytes(path), game);
  ASSERT_TRUE(engine::Files::WriteAllText(path, game.substr(0, game.size() / 2)));
  h->Restart();
  h->Step();
  // The shipped level would lack the entered digit, so equal bytes show that the continue file was
  // the source.
  EXPECT_EQ(ReadBytes(path), game);
  EXPECT_EQ(ErrorsNaming(path + " ", "continue file"), 1);
  // Opened from the list, the board is the game, and leaving it keeps the game.
  OpenLevels();
  EXPECT_TRUE(h->Visible(LevelButton(1) + "/Pause"));
  h->Tap(LevelButton(1));
  h->Step(2);
  EXPECT_EQ(h->Text("Board/Cell" + std::to_string(cell) + "/Number"), digit);
  h->Tap("Top/Back");
  h->Step(2);
  // Leaving the board saves again; the digit must still be in the continue file afterwards.
  EXPECT_EQ(Config::ReadGridData(Config::continuepath).unsolved_data[cell], board.solved_data[cell]);
}

// A file where the library folder, or one difficulty's folder, belongs. Before it came, level 3 of EASY was won
// and level 4 unlocked, and a check recorded both.
struct ReplacedFolderCase {
  const char* name;
  const char* folder;  // in the data folder
  bool keepsProgress;  // the record lives in the library folder: it is gone with the library
};

class ReplacedFolder : public MenuTest, public ::testing::WithParamInterface<ReplacedFolderCase> {};

TEST_P(ReplacedFolder, IsMovedAsideAndTheFolderRebuiltFromTheShippedLevels) {
  WriteLevel(EGameMode::EASY, {.level = 3, .complete = 1, .time = "83.7"});
  WriteLevel(EGameMode::EASY, {.level = 4});
  // Lets a check record the win and the unlocked level before the folder is lost.
  h->Restart();
  const std::string folder = engine::Files::DataPath() + "/" + GetParam().folder;
  // The folder must be gone before a file can take its name. The path has no trailing slash, so it
  // can name either.
  fs::remove_all(folder);
  WriteFile(folder, "not a folder");
  engine::Log::Clear();
  h->Restart();
  h->Step();
  EXPECT_EQ(ReadBytes(folder + ".damaged"), "not a folder");
  EXPECT_EQ(ErrorsNaming(folder + " ", folder + ".damaged"), 1);
  // Levels 3 and 4 are left out because their content depends on whether the progress survived;
  // from 5 on the copies must equal the shipped text in both cases.
  for (int n = 5; n <= 75; ++n)
    EXPECT_EQ(ReadBytes(Library("EASY/" + std::to_string(n) + ".txt")), ShippedText("EASY", n));
  const bool kept = GetParam().keepsProgress;
  OpenLevels();
  EXPECT_TRUE(h->Component<engine::Button>(LevelButton(1)).IsInteractable());
  // The win, its time and the unlocked level 4 stand or fall together with the record.
  EXPECT_EQ(h->Visible(LevelButton(3) + "/Check"), kept);
  EXPECT_EQ(h->Text(LevelButton(3) + "/Time"), kept ? "00:01:23" : "");
  EXPECT_EQ(h->Component<engine::Button>(LevelButton(4)).IsInteractable(), kept);
  EXPECT_FALSE(h->Component<engine::Button>(LevelButton(5)).IsInteractable());
  // The next start finds the folder sound and says nothing of it.
  engine::Log::Clear();
  h->Restart();
  h->Step();
  // With an empty second string, any error that mentions the folder counts, including one about
  // the file moved aside.
  EXPECT_EQ(ErrorsNaming(folder, ""), 0);
}

// The record, levels.checked, lies directly in .QVX. Replacing .QVX/EASY leaves it in place, while
// replacing .QVX takes it away.
INSTANTIATE_TEST_SUITE_P(Places, ReplacedFolder,
                         ::testing::Values(ReplacedFolderCase{"Library", ".QVX", false},
                                           ReplacedFolderCase{"Difficulty", ".QVX/EASY", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Later starts read again only the level files that changed since the last check; the check keeps its record of
// the others in the library folder.
TEST_F(MenuTest, ALevelDamagedInPlaceWithItsTimesPutBackIsStillFound) {
  h->Restart();  // a second check, recording the files the first one left
  h->Step();
  const std::string path = Library("EASY/3.txt");
  const std::string good = ReadBytes(path);
  std::string damaged = good;
  // "#solved:" is eight characters long, so this overwrites the first character of its value and
  // leaves the length as it was.
  damaged[good.find("#solved:") + 8] = 'x';
  const auto times = fs::last_write_time(path);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << damaged;  // the same file, the same size
  // Must come after the write, which would otherwise set a new time. Size and modification time
  // now match the sound file, so neither gives the damage away.
  fs::last_write_time(path, times);
  h->Restart();
  h->Step();
  EXPECT_EQ(ReadBytes(path), good);
  EXPECT_EQ(ReadBytes(path + ".damaged"), damaged);
}

TEST_F(MenuTest, TheLevelAfterAnUnchangedCompleteOneIsUnlockedWhenItIsCopiedAgain) {
  WriteLevel(EGameMode::EASY, {.level = 3, .complete = 1});
  WriteLevel(EGameMode::EASY, {.level = 4});
  // Has level 3 checked with its win. It isn't touched afterwards, so the next start meets it as
  // an unchanged file and must still take its win into account for level 4.
  h->Restart();
  h->Step();
  fs::remove(Library("EASY/4.txt"));
  h->Restart();
  h->Step();
  EXPECT_EQ(levels::LastValue(ReadBytes(Library("EASY/4.txt")), "#levelLock"), "1");
}

TEST_F(MenuTest, ASolvedBoardThatCouldNotBeMarkedCompleteIsTriedAgainAtTheNextStart) {
  const std::string path = Library("EASY/5.txt");
  SudokuBoardData board = Config::ReadGridData(path);
  // Every cell holds its solution, yet the file still says it isn't complete, a state the start
  // should put right.
  board.unsolved_data = board.solved_data;
  ASSERT_TRUE(engine::Files::WriteAllText(path, levels::BuildLevelText({5, 1, 0, 0, "12", "EASY", 0}, board, nullptr)));
  // Refuses writes to this one file and lets the others through. It is set after the test's own
  // write, which it would also refuse, and it holds its own copy of the path.
  engine::Files::SetWriteGate([path](const std::string& p) { return p != path; });
  h->Restart();
  h->Step();
  // The gate is lifted before the second start, which then has to try the marking again although
  // the file hasn't changed since.
  engine::Files::SetWriteGate({});
  ASSERT_EQ(levels::LastValue(ReadBytes(path), "#complete"), "0");
  h->Restart();
  h->Step();
  EXPECT_EQ(levels::LastValue(ReadBytes(path), "#complete"), "1");
}

struct RecordCase {
  const char* name;
  // Gets the path of the check's record and leaves it in a bad state.
  void (*spoil)(const std::string& record);
};

class SpoiltRecord : public MenuTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(SpoiltRecord, TheStartStillMendsADamagedLevel) {
  const std::string record = Library("levels.checked");
  // The fixture's first start must have left a record; without one there would be nothing to
  // spoil.
  ASSERT_TRUE(fs::is_regular_file(record));
  GetParam().spoil(record);
  const std::string path = Library("EASY/3.txt");
  const std::string good = ReadBytes(path);
  ASSERT_TRUE(engine::Files::WriteAllText(path, good.substr(0, good.size() / 2)));
  h->Restart();
  h->Step();
  EXPECT_EQ(ReadBytes(path), good);
  // Starts once more over whatever the last start left where the record belongs.
  h->Restart();
  h->Step();
  OpenLevels();
  EXPECT_TRUE(h->Visible("Levels/Panels/EASY"));
}

INSTANTIATE_TEST_SUITE_P(
    States, SpoiltRecord,
    ::testing::Values(RecordCase{"Missing", [](const std::string& r) { fs::remove(r); }},
                      RecordCase{"CutShort",
                                 [](const std::string& r) {
                                   // Assumes at least three characters: with fewer, the unsigned
                                   // subtraction would wrap and substr would return the text
                                   // uncut.
                                   std::string text = ReadBytes(r);
                                   ASSERT_TRUE(engine::Files::WriteAllText(r, text.substr(0, text.size() - 3)));
                                 }},
                      RecordCase{"NotARecord", [](const std::string& r) { engine::Files::WriteAllText(r, "\x01\n"); }},
                      RecordCase{"AFolder",
                                 [](const std::string& r) {
                                   fs::remove(r);
                                   fs::create_directory(r);
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// A continue file names the level file its board is saved over.
struct DamagedContinueCase {
  const char* name;
  const char* mode;
  // Kept as text, so that a case can hold numbers out of range just as a file would.
  const char* levelNum;
  int boardOf;  // the EASY level whose board it holds
};

class DamagedContinue : public MenuTest, public ::testing::WithParamInterface<DamagedContinueCase> {};

TEST_P(DamagedContinue, IsMovedAsideAndTheHomeScreenShowsNoSavedGame) {
  const DamagedContinueCase& c = GetParam();
  // Begins with a sound board marked as paused, then replaces the difficulty and level number, so
  // what is wrong is where the file says it belongs and not the board.
  std::string text = levels::WithValue(ShippedText("EASY", c.boardOf), "#levelPause", "1");
  text = levels::WithValue(levels::WithValue(text, "#eGameMode", c.mode), "#levelNum", c.levelNum);
  ASSERT_TRUE(engine::Files::WriteAllText(Config::continuepath, text));
  h->Restart();
  h->Step();
  EXPECT_FALSE(Config::GameDataFileExist());
  EXPECT_EQ(ReadBytes(Config::continuepath + ".damaged"), text);
  SkipTutorial();
  EXPECT_FALSE(h->Component<engine::Button>("Home/ContinueButton").IsInteractable());
  // No level file was made or overwritten on the way.
  for (const char* mode : {"EASY", "MEDIUM", "HARD", "EXPERT"}) {
    int files = 0;
    // Adds 1 for each .txt file. A file moved aside ends in .damaged and isn't counted, so a total
    // other than 75 means a level was added or lost.
    for (const auto& e : fs::directory_iterator(Library(mode))) files += e.path().extension() == ".txt";
    EXPECT_EQ(files, 75) << mode;
  }
  // These are the two real levels that cases name while holding the board of EASY 1; saving that
  // board over them would show here.
  EXPECT_EQ(ReadBytes(Library("HARD/1.txt")), ShippedText("HARD", 1));
  EXPECT_EQ(ReadBytes(Library("EASY/75.txt")), ShippedText("EASY", 75));
}

// The first six cases name no level at all, by number or by difficulty. The last two name a level
// that exists, so only comparing its board with the one in the file can tell that they don't
// belong together.
INSTANTIATE_TEST_SUITE_P(Damage, DamagedContinue,
                         ::testing::Values(DamagedContinueCase{"LevelMinusOne", "EASY", "-1", 1},
                                           DamagedContinueCase{"LevelZero", "EASY", "0", 1},
                                           DamagedContinueCase{"LevelPastTheLibrary", "EASY", "999", 1},
                                           DamagedContinueCase{"LevelThatOverflows", "EASY", "2147483647", 1},
                                           DamagedContinueCase{"LowerCaseDifficulty", "easy", "1", 1},
                                           DamagedContinueCase{"NoDifficulty", "", "1", 1},
                                           DamagedContinueCase{"AnotherDifficultysLevel", "HARD", "1", 1},
                                           DamagedContinueCase{"AnotherLevelsBoard", "EASY", "75", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace menu_tests

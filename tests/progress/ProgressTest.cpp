// The level file and the continue file after every way out of a game, the next level, and what a win pays.
#include "GameFixture.h"
#include "engine/Platform.h"
#include "flow/Clock.h"

namespace game_test {
namespace {

using Exit = void (*)(testing_support::GameHarness&);

// One way of leaving a game. The name becomes the test's suffix through CaseName, and leave
// receives the harness so that it can tap, press keys or shut the game down.
struct ExitCase {
  const char* name;
  Exit leave;
};

void BackButton(testing_support::GameHarness& h) { h.Tap("Top/Back"); }
void BackKey(testing_support::GameHarness& h) { h.Key("escape"); }
void PauseThenMenu(testing_support::GameHarness& h) {
  h.Tap("Info/Pause");
  h.Tap("PauseScreen/Card/Menu");
}
// Quit is called directly on the app, so a frame is stepped afterwards to let the running game act
// on it before the files are read.
void QuitGame(testing_support::GameHarness& h) {
  engine::App::Quit();
  h.Step();
}
void CloseWindow(testing_support::GameHarness& h) { h.Shutdown(); }

const auto kExits = ::testing::Values(ExitCase{"BackButton", BackButton}, ExitCase{"BackKey", BackKey},
                                      ExitCase{"PauseMenu", PauseThenMenu}, ExitCase{"Quit", QuitGame},
                                      ExitCase{"CloseWindow", CloseWindow});

// The lambda is generic, so it serves both ExitCase and WonExitCase: it needs nothing but a name
// member. GoogleTest requires the names to be unique within a suite and made of letters, digits or
// underscores.
auto CaseName = [](const auto& info) { return std::string(info.param.name); };

// The GameTest base brings the harness h and the file helpers, while WithParamInterface supplies
// the exit, so the single test body below runs once for each row of kExits.
class LeaveInProgress : public GameTest, public ::testing::WithParamInterface<ExitCase> {};

// A right 6 in cell 40, a wrong 3 in cell 41 (solution 2) and the notes 1 and 3 in cell 42.
TEST_P(LeaveInProgress, WritesTheSameGameToTheLevelFileAndTheContinueFile) {
  Open(LevelFile().Level(EGameMode::HARD, 7));
  Enter(40, 6);
  Enter(41, 3);
  // Switches entry to notes, so the 1 and 3 that follow are stored under #square_notes instead of
  // filling cell 42.
  h.Tap("Tools/Notes");
  Enter(42, 1);
  // Taps just the number: cell 42 is still selected from the Enter before it, and a second note
  // joins the first.
  h.Tap(NumberPath(3));
  GetParam().leave(h);

  const std::string level = ReadText(PathOf(EGameMode::HARD, 7));
  // The two files must match character for character, so the checks below on the level file's
  // lines hold for the continue file as well.
  EXPECT_EQ(ReadText(ContinuePath()), level);
  auto lines = Lines(level);
  EXPECT_EQ(lines["#levelNum"], "7");
  // In this file format 1 means unlocked; ExpectWonAndNextUnlocked shows the same line going from
  // 0 to 1.
  EXPECT_EQ(lines["#levelLock"], "1");
  EXPECT_EQ(lines["#levelPause"], "1");
  EXPECT_EQ(lines["#complete"], "0");
  EXPECT_EQ(lines["#eGameMode"], "HARD");
  EXPECT_EQ(lines["#errors"], "1");
  // The board starts from the puzzle's givens. The wrong 3 is expected as entered, not the
  // solution's 2, while cell 42 stays blank because notes are kept on their own line.
  Board expected = Puzzle();
  expected[40] = 6;
  expected[41] = 3;
  std::string board;
  for (int v : expected) board += std::to_string(v) + ",";
  // The loop puts a comma after each value, and the file has none after the last one.
  board.pop_back();
  EXPECT_EQ(lines["#unsolved"], board);
  EXPECT_EQ(lines["#square_notes:42"], "1,3");
}

INSTANTIATE_TEST_SUITE_P(Exits, LeaveInProgress, kExits, CaseName);

TEST_F(GameTest, BackgroundingDuringPlayWritesBothFilesAndComingBackChangesNothing) {
  Open(LevelFile().Level(EGameMode::MEDIUM, 3));
  Enter(40, 6);
  h.Wait(2);
  h.runtime().SendToBackground();
  const std::string level = ReadText(PathOf(EGameMode::MEDIUM, 3));
  EXPECT_EQ(ReadText(ContinuePath()), level);
  EXPECT_EQ(Lines(level)["#levelPause"], "1");
  // Comparing the first two characters accepts any time from 2.0 up to just under 3 seconds, since
  // the frames spent on the taps add a fraction to the two seconds waited.
  EXPECT_EQ(Lines(level)["#time"].substr(0, 2), "2.");

  h.runtime().BringToForeground();
  h.Step();
  EXPECT_EQ(ReadText(PathOf(EGameMode::MEDIUM, 3)), level);
  EXPECT_EQ(Shown(40), "6");
  EXPECT_EQ(h.Text("Info/Mistakes"), "Mistakes :0/3");
}

// A won level 5 of EASY, its only blank (cell 40) entered; the continue file of an earlier visit is still there.
class WonGame : public GameTest {
 protected:
  // Up to the win popup, or only one second into the win animation.
  void Win(bool toThePopup = true) {
    // A known balance of 1000 makes the payouts readable: 1050 after a plain win, 1100 after a
    // doubled one.
    SetProfile(1000, 3);
    LevelFile level = LevelFile().Level(EGameMode::EASY, 5).Unsolved(Without({40}));
    // Paused is applied to a copy, so the level that is opened below doesn't take over the
    // continue file's 9 seconds.
    ASSERT_TRUE(engine::Files::WriteAllText(ContinuePath(), LevelFile(level).Paused("9").Text()));
    // Taken before the win, as the reference that ExpectWonAndNextUnlocked compares level 6 with.
    // That check therefore has to come after Win.
    shippedNext_ = Lines(Shipped(EGameMode::EASY, 6));
    Open(level);
    Enter(40, 6);
    h.Wait(toThePopup ? 6 : 1);
    // Proves that the wait ended in the intended phase. A failed ASSERT returns from Win alone,
    // and the calling test runs on.
    ASSERT_EQ(h.Visible("WinPopup"), toThePopup);
  }
  void ExpectWonAndNextUnlocked() {
    auto won = Lines(ReadText(PathOf(EGameMode::EASY, 5)));
    EXPECT_EQ(won["#levelPause"], "0");
    EXPECT_EQ(won["#complete"], "1");
    EXPECT_EQ(won["#unsolved"], Lines(LevelFile().Unsolved(kSolution).Text())["#unsolved"]);
    EXPECT_FALSE(engine::Files::Exists(ContinuePath()));
    // Level 6 was locked and untouched: a fresh copy of its shipped file, unlocked.
    auto next = Lines(ReadText(PathOf(EGameMode::EASY, 6)));
    auto shipped = shippedNext_;
    // Guards the check itself: if the shipped level were already unlocked, the comparison below
    // would not show that the win unlocked it.
    EXPECT_EQ(shipped["#levelLock"], "0");
    shipped["#levelLock"] = "1";
    // The time is taken over from the written file and so is not judged here; apart from it and
    // the lock, every line must equal the shipped one.
    shipped["#time"] = next["#time"];
    EXPECT_EQ(next, shipped);
  }

 private:
  std::map<std::string, std::string> shippedNext_;
};

// Expected results of one way out of a won game. The sleep setting is ScreenSleep::Never for the
// next level, a quit and a closed window, and ScreenSleep::System for the Menu control, the back
// key and Collect.
struct WonExitCase {
  const char* name;
  Exit leave;
  int coins;
  engine::ScreenSleep sleep;
  bool fromThePopup = true;  // otherwise during the win animation
};

void NextLevel(testing_support::GameHarness& h) { h.Tap("WinPopup/Card/Next"); }
void MenuControl(testing_support::GameHarness& h) {
  h.Tap("WinPopup/Card/Menu");
  h.Step();
}
// The rewarded advert's payout (tests/adverts watch the advert itself).
void DoubledReward(testing_support::GameHarness& h) {
  SudokuGrid::Instance->OpenCollectX2CoinWon();
  h.Step();
  EXPECT_EQ(h.Text("X2Collect/Card/Amount"), "100");
  h.Tap("X2Collect/Card/Collect");
  h.Step();
}

// The advert's reward has paid the doubled coins; the collect screen is left another way than through its control.
void DoubledRewardThenBackKey(testing_support::GameHarness& h) {
  SudokuGrid::Instance->OpenCollectX2CoinWon();
  h.Step();
  BackKey(h);
  h.Step();
}
void DoubledRewardThenCloseWindow(testing_support::GameHarness& h) {
  SudokuGrid::Instance->OpenCollectX2CoinWon();
  h.Step();
  CloseWindow(h);
}

class LeaveWon : public WonGame, public ::testing::WithParamInterface<WonExitCase> {};

TEST_P(LeaveWon, LeavesTheLevelCompleteTheNextUnlockedAndPaysTheWinWhicheverWay) {
  const WonExitCase& c = GetParam();
  Win(c.fromThePopup);
  c.leave(h);
  // Read before Restart, because the new game started there could change the setting.
  EXPECT_EQ(h.host().screenSleep, c.sleep);
  ExpectWonAndNextUnlocked();
  // The balance as stored, read back by a new game.
  h.Restart();
  EXPECT_EQ(Profile().Coin, c.coins);
}

INSTANTIATE_TEST_SUITE_P(
    Exits, LeaveWon,
    ::testing::Values(
        WonExitCase{"NextLevel", NextLevel, 1050, engine::ScreenSleep::Never},
        WonExitCase{"Menu", MenuControl, 1050, engine::ScreenSleep::System},
        WonExitCase{"DoubledReward", DoubledReward, 1100, engine::ScreenSleep::System},
        WonExitCase{"DoubledRewardThenBackKey", DoubledRewardThenBackKey, 1100, engine::ScreenSleep::System},
        WonExitCase{"DoubledRewardThenCloseWindow", DoubledRewardThenCloseWindow, 1100, engine::ScreenSleep::Never},
        WonExitCase{"BackKey", BackKey, 1050, engine::ScreenSleep::System},
        WonExitCase{"Quit", QuitGame, 1050, engine::ScreenSleep::Never},
        WonExitCase{"CloseWindow", CloseWindow, 1050, engine::ScreenSleep::Never},
        WonExitCase{"BackKeyDuringTheAnimation", BackKey, 1050, engine::ScreenSleep::System, false},
        WonExitCase{"CloseWindowDuringTheAnimation", CloseWindow, 1050, engine::ScreenSleep::Never, false}),
    CaseName);

TEST_F(WonGame, NextLevelStartsTheNextLevelAfreshInPlace) {
  Win();
  NextLevel(h);
  h.Step(2);
  EXPECT_EQ(Config::path, PathOf(EGameMode::EASY, 6));
  EXPECT_EQ(Grid().levelNum, 6);
  EXPECT_FALSE(h.Visible("WinPopup"));
  EXPECT_EQ(h.Text("Info/Mistakes"), "Mistakes :0/3");
  EXPECT_EQ(h.Text("Info/Clock/Time"), "00:00:00");
  EXPECT_FALSE(GameSettings::Instance->GetExitAfterWon());
  EXPECT_EQ(Grid().data.unsolved_data, Config::ReadGridData(PathOf(EGameMode::EASY, 6)).unsolved_data);
}

TEST_F(WonGame, MainMenuLabelShowsTheWinsCoinsAsSoonAsTheMenuIsBack) {
  Win();
  // While the popup is up the game scene's label still shows the old balance; the 50 coins appear
  // on the menu's label.
  EXPECT_EQ(h.Text("Top/Coins/Amount"), "1000");
  MenuControl(h);
  ASSERT_EQ(engine::Scenes::ActiveName(), "MainMenu");
  EXPECT_EQ(h.Text("Home/Top/Coins/Amount"), "1050");
}

TEST_F(GameTest, NextLevelAfterTheLastLevelGoesOnWithLevelOne) {
  const int last = Config::totalLevels;
  Open(LevelFile().Level(EGameMode::EASY, last).Unsolved(Without({40})));
  Enter(40, 6);
  h.Wait(6);
  h.Tap("WinPopup/Card/Next");
  h.Step(2);
  EXPECT_EQ(Config::path, PathOf(EGameMode::EASY, 1));
  EXPECT_EQ(Grid().levelNum, 1);
  EXPECT_EQ(Lines(ReadText(PathOf(EGameMode::EASY, last)))["#complete"], "1");
  // Going on from the last level must wrap to 1 without unlocking, and so creating, a file for a
  // level past the end.
  EXPECT_FALSE(engine::Files::Exists(PathOf(EGameMode::EASY, last + 1)));
}

// Our choice: a next level that holds a game keeps it; only its lock line changes.
TEST_F(WonGame, UnlockKeepsTheGameOfANextLevelPlayedBefore) {
  // A locked level that nevertheless holds a game: two blanks, two mistakes, notes in cell 3 and
  // 42.5 seconds on its clock. Comparing the whole text afterwards shows that none of it is reset.
  const LevelFile played = LevelFile()
                               .Level(EGameMode::EASY, 6)
                               .Lock(0)
                               .Paused("42.5")
                               .Errors(2)
                               .Unsolved(Without({3, 4}))
                               .Notes({"3:1,2,"});
  Write(played);
  Win();
  LevelFile unlocked = played;
  unlocked.lock = 1;
  EXPECT_EQ(ReadText(PathOf(played)), unlocked.Text());
}

TEST_F(GameTest, GameOverExitPutsTheShippedLevelBackUnlocked) {
  const auto shipped = Lines(Shipped(EGameMode::EASY, 3));
  Open(EGameMode::EASY, 3);
  h.runtime().SendToBackground();  // a continue file to be removed
  h.runtime().BringToForeground();
  ASSERT_TRUE(engine::Files::Exists(ContinuePath()));
  // Each cell takes two characters, a digit and a comma, so the offset of the first "0," halved is
  // the first blank cell. In "5,0,3" the offset is 2, which gives cell 1.
  const int cell = static_cast<int>(shipped.at("#unsolved").find("0,") / 2);
  ASSERT_EQ(shipped.at("#unsolved")[2 * cell], '0');
  const int solution = Grid().data.solved_data[cell];
  // The three digits after the solution, wrapping from 9 to 1, can't include the solution itself:
  // 8 gives 9, 1, 2 and 9 gives 1, 2, 3. Three mistakes use up the limit and end the game.
  for (int wrong : {solution % 9 + 1, (solution + 1) % 9 + 1, (solution + 2) % 9 + 1}) Enter(cell, wrong);
  ASSERT_TRUE(h.Visible("GameOverPopup"));
  // Read before Exit is tapped, while the game is still there; the restored file has to carry this
  // value.
  const std::string time = Clock::GetCurrentTime();
  h.Tap("GameOverPopup/Card/Exit");
  h.Step();

  auto expected = shipped;
  expected["#levelLock"] = "1";
  expected["#time"] = time;
  EXPECT_EQ(Lines(ReadText(PathOf(EGameMode::EASY, 3))), expected);
  EXPECT_FALSE(engine::Files::Exists(ContinuePath()));
  EXPECT_EQ(engine::Scenes::ActiveName(), "MainMenu");
  EXPECT_TRUE(GameSettings::isMenu);
}

TEST_F(GameTest, ReopeningACompletedLevelAndLeavingChangesNeitherFile) {
  const LevelFile done = LevelFile().Level(EGameMode::EASY, 4).Complete("83.5").Errors(1).Unsolved(kSolution);
  // The continue file belongs to a different level, so the test would notice if leaving the
  // completed one either overwrote or deleted it.
  const std::string other = LevelFile().Level(EGameMode::MEDIUM, 2).Paused("12").Text();
  ASSERT_TRUE(engine::Files::WriteAllText(ContinuePath(), other));
  Open(done);
  // A second of play time would show up in the stored 83.5 if the clock of a completed level ran
  // on or were saved.
  h.Wait(1);
  h.runtime().SendToBackground();
  h.runtime().BringToForeground();
  h.Tap("Top/Back");
  h.Step();
  EXPECT_EQ(ReadText(PathOf(done)), done.Text());
  EXPECT_EQ(ReadText(ContinuePath()), other);
}

}  // namespace
}  // namespace game_test

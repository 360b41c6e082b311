// The in-game screens through the real game scene: what each popup shows, what its controls and the back key do.
#include <algorithm>
#include <vector>

#include "GameFixture.h"
#include "engine/Focus.h"
#include "engine/Log.h"
#include "engine/RecordingAdverts.h"
#include "engine/Ui.h"
#include "flow/Clock.h"
#include "flow/GameController.h"
#include "flow/Lives.h"
#include "scenes/GameScene.h"
#include "scenes/Theme.h"

namespace game_test {
namespace {

bool Paused() { return GameSettings::Instance->GetPaused(); }

struct BestCase {
  const char* name;
  const char* otherCompleteTime;  // of MEDIUM level 3; nullptr: no other level of MEDIUM is complete
  const char* best;               // nullptr: this game's final time
};

class WinPopup : public GameTest, public ::testing::WithParamInterface<BestCase> {};

// Level 12 of MEDIUM, paused at 100 s with one blank left.
TEST_P(WinPopup, ShowsTheLevelTheFinalTimeAndTheBestTimeOfTheDifficulty) {
  const BestCase& c = GetParam();
  if (c.otherCompleteTime)
    Write(LevelFile().Level(EGameMode::MEDIUM, 3).Complete(c.otherCompleteTime).Unsolved(kSolution));
  Open(LevelFile().Level(EGameMode::MEDIUM, 12).Paused("100").Unsolved(Without({40})));
  Enter(40, 6);
  EXPECT_FALSE(h.Visible("WinPopup"));
  h.Wait(6);
  ASSERT_TRUE(h.Visible("WinPopup"));
  const std::string final = h.Text("Info/Clock/Time");
  EXPECT_EQ(final, "00:01:40");
  EXPECT_EQ(h.Text("WinPopup/Card/Level"), "Level 12");
  EXPECT_EQ(h.Text("WinPopup/Card/Time/Value"), final);
  EXPECT_EQ(h.Text("WinPopup/Card/Best/Value"), c.best ? c.best : final);
}

INSTANTIATE_TEST_SUITE_P(Best, WinPopup,
                         ::testing::Values(BestCase{"FirstCompletedLevel", nullptr, nullptr},
                                           BestCase{"FasterLevelBefore", "30", "00:00:30"},
                                           BestCase{"SlowerLevelBefore", "3725", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

// Cell 40's solution is 6: three other digits end the game.
void LoseOn40(testing_support::GameHarness& h) {
  h.Tap(CellPath(40));
  for (int d : {1, 2, 3}) h.Tap(NumberPath(d));
}

TEST_F(GameTest, GameOverPopupShowsTheLevelAndTheTimeOfEachGameOver) {
  Open(LevelFile().Level(EGameMode::EASY, 9));
  h.Wait(2);
  LoseOn40(h);
  ASSERT_TRUE(h.Visible("GameOverPopup"));
  EXPECT_EQ(h.Text("GameOverPopup/Card/Level"), "Level 9");
  EXPECT_EQ(h.Text("GameOverPopup/Card/Time"), "00:00:02");

  // No advert service here: the second chance has no advert to pay out, so the popup stays (tests/adverts
  // watch one).
  h.Tap("GameOverPopup/Card/Continue");
  h.Wait(0.1);
  EXPECT_TRUE(h.Visible("GameOverPopup"));
  EXPECT_EQ(h.Text("Info/Mistakes"), "Mistakes :3/3");
}

TEST_F(GameTest, PauseScreenHoldsTheClockUntilResumed) {
  Open(LevelFile());
  h.Wait(2);
  h.Tap("Info/Pause");
  EXPECT_TRUE(h.Visible("PauseScreen"));
  EXPECT_TRUE(Paused());
  EXPECT_EQ(h.Text("PauseScreen/Card/Time"), "00:00:02");
  h.Wait(3);
  EXPECT_EQ(h.Text("Info/Clock/Time"), "00:00:02");
  h.Tap("PauseScreen/Card/Resume");
  EXPECT_FALSE(h.Visible("PauseScreen"));
  EXPECT_FALSE(Paused());
  h.Wait(1);
  EXPECT_EQ(h.Text("Info/Clock/Time"), "00:00:03");
}

// What the player can read of a cell: its digit, then its notes, as they are drawn.
std::string Readable(const GridSquare& cell) {
  auto drawn = [](const engine::Label* label) {
    return label && label->node().ActiveInTree() && label->Enabled() && label->text != " ";
  };
  std::string shown = drawn(cell.number_text) ? cell.number_text->text : "";
  shown += "|";
  for (const engine::Label* note : cell.number_notes)
    if (drawn(note)) shown += note->text;
  return shown;
}

// A screen over the board that holds the clock, how it is opened and how it is closed again.
struct HoldCase {
  const char* name;
  std::vector<const char*> open;
  std::vector<const char*> close;
  double settle;  // seconds the closing takes
  friend void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }
};

class HeldPlay : public GameTest, public ::testing::WithParamInterface<HoldCase> {};

// A timed game must not be solvable while the clock is held: every digit, note and tint is hidden, and closing
// the screen brings each back, while the notes of a cell that holds a digit stay hidden as before.
TEST_P(HeldPlay, HidesEveryDigitNoteAndTintUntilTheScreenCloses) {
  const HoldCase& c = GetParam();
  Open(LevelFile().Paused("10").Unsolved(Puzzle()).Notes({"40:1,5,9,", "42:3,", "13:2,4,"}));
  Enter(41, 2);  // right
  Enter(43, 1);  // wrong
  std::vector<std::string> before;
  std::vector<engine::Color> tints;
  for (int i = 0; i < 81; ++i) {
    before.push_back(Readable(Cell(i)));
    tints.push_back(Cell(i).colors.normalColor);
  }
  ASSERT_EQ(before[40], "|159");
  ASSERT_EQ(before[13], "3|");  // a given keeps its notes out of sight
  ASSERT_EQ(before[43], "1|");
  // The selection's row, column and block are tinted, and would show where it stands.
  ASSERT_NE(tints[36], engine::kWhite);

  for (const char* path : c.open) h.Tap(path);
  ASSERT_TRUE(Paused());
  for (int i = 0; i < 81; ++i) {
    EXPECT_EQ(Readable(Cell(i)), "|") << i;
    EXPECT_EQ(Cell(i).colors.normalColor, engine::kWhite) << i;
  }
  for (const char* path : c.close) h.Tap(path);
  h.Wait(c.settle);
  ASSERT_FALSE(Paused());
  for (int i = 0; i < 81; ++i) {
    EXPECT_EQ(Readable(Cell(i)), before[i]) << i;
    EXPECT_EQ(Cell(i).colors.normalColor, tints[i]) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, HeldPlay,
    ::testing::Values(HoldCase{"Pause", {"Info/Pause"}, {"PauseScreen/Card/Resume"}, 0},
                      HoldCase{"ResetPopup", {"Info/Pause", "PauseScreen/Card/Restart"}, {"ResetPopup/Card/Cancel"}, 0},
                      HoldCase{"Store", {"Top/Coins"}, {"Store/Card/Close"}, 0},
                      HoldCase{"FreeCoins", {"Top/Coins", "Store/Card/FreeCoins"}, {"FreeCoins/Card/Close"}, 0.5}),
    [](const auto& info) { return std::string(info.param.name); });

// The board stays hidden from the pause screen to the reset popup it opens, and the level started again shows.
TEST_F(GameTest, BoardStaysHiddenFromPauseToResetAndTheRestartedLevelShows) {
  Open(LevelFile().Paused("10").Unsolved(Puzzle()));
  Enter(41, 2);
  h.Tap("Info/Pause");
  h.Tap("PauseScreen/Card/Restart");
  EXPECT_EQ(Readable(Cell(41)), "|");
  EXPECT_EQ(Readable(Cell(8)), "|");
  h.Tap("ResetPopup/Card/Confirm");
  h.Step(2);
  const SudokuBoardData& shipped = Grid().data;
  for (int i = 0; i < 81; ++i) {
    const int n = shipped.unsolved_data[i];
    EXPECT_EQ(Readable(Cell(i)), (n ? std::to_string(n) : std::string()) + "|") << i;
  }
}

struct ResetCase {
  const char* name;
  bool complete;
};

class ResetMessage : public GameTest, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(ResetMessage, FitsWhetherTheLevelIsComplete) {
  LevelFile level = LevelFile().Level(EGameMode::EASY, 8);
  if (GetParam().complete) level.Complete("50").Unsolved(kSolution);
  Open(level);
  h.Tap("Info/Pause");
  h.Tap("PauseScreen/Card/Restart");
  ASSERT_TRUE(h.Visible("ResetPopup"));
  EXPECT_FALSE(h.Visible("PauseScreen"));
  EXPECT_TRUE(Paused());
  const GameController& controller = h.Component<GameController>("GameController");
  EXPECT_EQ(h.Text("ResetPopup/Card/Message"), GetParam().complete ? controller.resetComMsg : controller.resetMsg);
  EXPECT_NE(controller.resetComMsg, controller.resetMsg);
}

INSTANTIATE_TEST_SUITE_P(Levels, ResetMessage,
                         ::testing::Values(ResetCase{"InProgress", false}, ResetCase{"Complete", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameTest, ConfirmedResetStartsTheShippedLevelAgain) {
  Open(EGameMode::EASY, 2);
  const SudokuBoardData shipped = Grid().data;
  const int cell = static_cast<int>(std::find(shipped.unsolved_data.begin(), shipped.unsolved_data.end(), 0) -
                                    shipped.unsolved_data.begin());
  Enter(cell, shipped.solved_data[cell] % 9 + 1);
  h.Wait(2);
  h.Tap("Info/Pause");
  h.Tap("PauseScreen/Card/Restart");
  h.Tap("ResetPopup/Card/Confirm");
  h.Step(2);
  EXPECT_FALSE(h.Visible("ResetPopup"));
  EXPECT_FALSE(Paused());
  EXPECT_EQ(Shown(cell), " ");
  EXPECT_EQ(h.Text("Info/Mistakes"), "Mistakes :0/3");
  EXPECT_EQ(h.Text("Info/Clock/Time"), "00:00:00");
  auto file = Lines(ReadText(PathOf(EGameMode::EASY, 2)));
  auto expected = Lines(Shipped(EGameMode::EASY, 2));
  expected["#levelLock"] = "1";
  expected["#time"] = file["#time"];
  EXPECT_EQ(file, expected);
}

// A solved board takes no restart, from the pause screen or from the reset popup opened before the last digit:
// the win stands, paid, with the next level unlocked, and its popup follows.
TEST_F(GameTest, ARestartDuringTheWinAnimationLeavesTheWinStanding) {
  SetProfile(1000, 3);
  Open(LevelFile().Level(EGameMode::EASY, 5).Unsolved(Without({40})));
  Enter(40, 6);
  h.Wait(1);
  h.Tap("Info/Pause");
  h.Tap("PauseScreen/Card/Restart");
  EXPECT_FALSE(h.Visible("ResetPopup"));
  EXPECT_TRUE(h.Visible("PauseScreen"));
  Grid().ResetLevel();
  h.Step(2);
  EXPECT_TRUE(Grid().IsSolved());
  h.Tap("PauseScreen/Card/Resume");
  h.Wait(6);
  EXPECT_TRUE(h.Visible("WinPopup"));
  EXPECT_TRUE(Config::LevelComplete(PathOf(EGameMode::EASY, 5)));
  EXPECT_TRUE(Config::LevelLock(PathOf(EGameMode::EASY, 6)));
  EXPECT_EQ(Profile().Coin, 1050);
}

struct SkipCase {
  const char* name;
  const char* key;  // nullptr: a click on the board
  friend void PrintTo(const SkipCase& c, std::ostream* os) { *os << c.name; }
};

class WinSkip : public GameTest, public ::testing::WithParamInterface<SkipCase> {};

// The win is paid and recorded as the animation starts, so skipping it loses nothing; the win sound still plays
// once, and nothing shows the popup a second time when the animation's time is up.
TEST_P(WinSkip, AClickOrAKeySkipsTheAnimationToTheWinPopup) {
  SetProfile(1000, 3);
  Open(LevelFile().Level(EGameMode::EASY, 5).Unsolved(Without({40})));
  Enter(40, 6);
  h.Wait(0.6);
  ASSERT_TRUE(Grid().WinAnimating());
  EXPECT_FALSE(h.Visible("WinPopup"));
  EXPECT_EQ(Profile().Coin, 1050);
  EXPECT_TRUE(Config::LevelComplete(PathOf(EGameMode::EASY, 5)));
  if (GetParam().key)
    h.Key(GetParam().key);
  else
    h.Tap("WinSkip");
  h.Step();
  EXPECT_TRUE(h.Visible("WinPopup"));
  EXPECT_FALSE(h.Visible("WinSkip"));
  EXPECT_EQ(Plays("Audio/game_win.wav"), 1);
  h.Wait(6);
  EXPECT_TRUE(h.Visible("WinPopup"));
  EXPECT_EQ(Plays("Audio/game_win.wav"), 1);
  EXPECT_EQ(Profile().Coin, 1050);
}

INSTANTIATE_TEST_SUITE_P(Ways, WinSkip,
                         ::testing::Values(SkipCase{"Click", nullptr}, SkipCase{"Enter", "return"},
                                           SkipCase{"Space", "space"}),
                         [](const auto& info) { return std::string(info.param.name); });

// While it plays, the top bar and the info row stay over the cover: the back key and the pause button keep
// their meaning, and Enter on a focused pause button pauses rather than skips.
TEST_F(GameTest, DuringTheWinAnimationPauseAndTheBackKeyKeepTheirMeaning) {
  Open(LevelFile().Unsolved(Without({40})));
  Enter(40, 6);
  h.Step();
  h.runtime().Focus().FocusOn(h.Component<engine::Selectable>("Info/Pause"));
  h.Key("return");
  EXPECT_TRUE(h.Visible("PauseScreen"));
  EXPECT_TRUE(Grid().WinAnimating());
  EXPECT_FALSE(h.Visible("WinPopup"));
  h.Tap("PauseScreen/Card/Resume");
  h.Key("escape");
  h.Step();
  EXPECT_EQ(engine::Scenes::ActiveName(), "MainMenu");
}

struct SafeFocusCase {
  const char* name;
  bool win;       // the win popup, else the reset popup
  bool keyboard;  // reached with the keyboard alone, else with taps and then one Tab
  const char* ringed;
  friend void PrintTo(const SafeFocusCase& c, std::ostream* os) { *os << c.name; }
};

class SafeFocus : public GameTest, public ::testing::WithParamInterface<SafeFocusCase> {};

// A popup takes the keyboard on its safe choice: Enter pressed once too often neither throws the level away nor
// opens an advert.
TEST_P(SafeFocus, PopupFocusesItsSafeChoice) {
  const SafeFocusCase& c = GetParam();
  if (c.keyboard) h.Key("tab");  // the ring shows on the menu and comes along to the game
  Open(LevelFile().Unsolved(Without({40})));
  if (c.win && c.keyboard) {
    for (const char* key : {"right", "down", "down", "down", "down", "right", "right", "right", "right", "6"})
      h.Key(key);
  } else if (c.win) {
    Enter(40, 6);
  } else if (c.keyboard) {
    for (const char* key : {"p", "down", "return"}) h.Key(key);
  } else {
    h.Tap("Info/Pause");
    h.Tap("PauseScreen/Card/Restart");
  }
  h.Wait(c.win ? 6 : 0.1);
  ASSERT_TRUE(h.Visible(c.win ? "WinPopup" : "ResetPopup"));
  if (!c.keyboard) h.Key("tab");
  engine::KeyFocus& focus = h.runtime().Focus();
  EXPECT_EQ(focus.Ringed() ? focus.Ringed()->node().PathFromRoot() : std::string(), c.ringed);
}

INSTANTIATE_TEST_SUITE_P(Popups, SafeFocus,
                         ::testing::Values(SafeFocusCase{"ResetByKeys", false, true, "ResetPopup/Card/Cancel"},
                                           SafeFocusCase{"ResetByTaps", false, false, "ResetPopup/Card/Cancel"},
                                           SafeFocusCase{"WinByKeys", true, true, "WinPopup/Card/Next"},
                                           SafeFocusCase{"WinByTaps", true, false, "WinPopup/Card/Next"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameTest, BackKeyClosesTheResetPopupFirstThenLeavesTheGame) {
  Open(LevelFile());
  h.Tap("Info/Pause");
  h.Tap("PauseScreen/Card/Restart");
  h.Key("escape");
  h.Step();
  EXPECT_FALSE(h.Visible("ResetPopup"));
  EXPECT_FALSE(Paused());
  EXPECT_EQ(engine::Scenes::ActiveName(), "GameScene");
  h.Key("escape");
  h.Step();
  EXPECT_EQ(engine::Scenes::ActiveName(), "MainMenu");
}

// The settings screen handles the back key itself; closing it in play applies the switches at once.
TEST_F(GameTest, SettingsScreenInPlayKeepsTheBackKeyAndAppliesTheSwitchesOnClose) {
  Open(LevelFile());
  h.Tap("Top/Settings");
  ASSERT_TRUE(h.Visible("Settings"));
  h.Tap("Settings/Gameplay/Timer");
  h.Tap("Settings/Gameplay/Count");
  const int clicks = Plays("Audio/click.wav");
  h.Key("escape");
  EXPECT_EQ(Plays("Audio/click.wav"), clicks + 1) << "closing and play going on make one click";
  EXPECT_EQ(engine::Scenes::ActiveName(), "GameScene");
  EXPECT_FALSE(h.Visible("Info/Clock"));
  EXPECT_FALSE(h.Component<engine::Label>("Numbers/Number1/Count").Enabled());
  EXPECT_FALSE(Paused());
  h.Wait(0.3);
  EXPECT_FALSE(h.Visible("Settings"));
  EXPECT_EQ(engine::Scenes::ActiveName(), "GameScene");
}

struct RepaintCase {
  const char* name;
  bool highlightBefore;  // the switch when the cell is selected
  bool secondChance;     // lose and continue after an advert, else open and close the settings
  bool toggleHighlight;  // in the settings
  friend void PrintTo(const RepaintCase& c, std::ostream* os) { *os << c.name; }
};

// The advert service comes first: the game boots on it.
struct RecordedAdverts {
  engine::RecordingAdverts service;
  testing_support::HarnessOptions Options() {
    testing_support::HarnessOptions o;
    o.adverts = &service;
    return o;
  }
};

class RepaintAfterScreen : public RecordedAdverts,
                           public GameTest,
                           public ::testing::WithParamInterface<RepaintCase> {
 protected:
  RepaintAfterScreen() : GameTest(Options()) {}
};

// The selection's row, column and block show again once a screen over the board has closed, as the highlight
// switch now says.
TEST_P(RepaintAfterScreen, SelectionShowsItsLinesAgain) {
  const RepaintCase& c = GetParam();
  Profile().IsHighLightArea = c.highlightBefore ? 1 : 0;
  Open(LevelFile());
  h.Tap(CellPath(40));
  if (c.secondChance) {
    ASSERT_TRUE(service.AnswerRewarded());
    for (int d : {1, 2, 3}) h.Tap(NumberPath(d));
    ASSERT_TRUE(h.Visible("GameOverPopup"));
    h.Tap("GameOverPopup/Card/Continue");
    ASSERT_NE(service.rewarded(), nullptr);
    service.rewarded()->Earn(1, "reward");
    service.rewarded()->Close();
    h.Wait(0.1);
    ASSERT_FALSE(h.Visible("GameOverPopup"));
  } else {
    h.Tap("Top/Settings");
    if (c.toggleHighlight) h.Tap("Settings/Gameplay/Highlight");
    h.Key("escape");
    h.Wait(0.3);
  }
  ASSERT_TRUE(Cell(40).IsSelected());
  const bool lines = Profile().IsHighLightArea == 1;
  for (int i = 0; i < 81; ++i) {
    if (i == 40) continue;
    const bool around = i / 9 == 4 || i % 9 == 4 || (i / 27 == 1 && i % 9 / 3 == 1);
    EXPECT_EQ(Cell(i).colors.normalColor, around && lines ? SudokuGrid::kHighlightColor : engine::kWhite) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, RepaintAfterScreen,
                         ::testing::Values(RepaintCase{"SecondChance", true, true, false},
                                           RepaintCase{"SettingsUnchanged", true, false, false},
                                           RepaintCase{"SettingsHighlightTurnedOn", false, false, true},
                                           RepaintCase{"SettingsHighlightTurnedOff", true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every control of the game scene, hidden screens included, does one thing when tapped: none is left
// unwired and none has a handler replaced or doubled by a later wiring step.
TEST_F(GameTest, EveryControlOfTheGameSceneHasExactlyOneHandler) {
  Open(LevelFile());
  std::vector<engine::Button*> buttons;
  h.runtime().SceneRoot()->CollectInTree(buttons);
  ASSERT_FALSE(buttons.empty());
  for (const engine::Button* button : buttons)
    EXPECT_EQ(button->onClick.Count(), 1u) << button->node().PathFromRoot();
}

// A builder that looks up a control it did not make fails loudly, naming the path, instead of wiring nothing.
TEST(Wiring, MissingControlThrowsNamingItsPath) {
  engine::Node root("Root");
  engine::Button& play = theme::PrimaryButton(root, "Play", "Play", {0, 0});
  EXPECT_EQ(&theme::ButtonText(play), root.FindPath("Play/Text")->Get<engine::Label>());
  try {
    theme::Required<engine::Label>(root, "Play/Caption");
    ADD_FAILURE() << "no error for a missing control";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("Play/Caption"), std::string::npos) << e.what();
  }
}

// The heading names the level that is on the board, also when it sits before the board in the scene and so
// starts before the board has loaded anything, and again after the next level.
class Heading : public GameTest, public ::testing::WithParamInterface<bool> {};

TEST_P(Heading, NamesTheLevelOnTheBoardWhereverItSits) {
  if (GetParam()) {
    h.runtime().RegisterScene("GameScene", [](engine::Node& root) {
      scenes::BuildGameScene(root);
      root.Find("Top")->SetSiblingIndex(0);
    });
  }
  Open(LevelFile().Level(EGameMode::MEDIUM, 12).Paused("100").Unsolved(Without({40})));
  EXPECT_EQ(h.Text("Top/Difficulty"), "Medium");
  EXPECT_EQ(h.Text("Top/Level"), "Level 12");
  Enter(40, 6);
  h.Wait(6);
  h.Tap("WinPopup/Card/Next");
  EXPECT_EQ(h.Text("Top/Level"), "Level 13");
}

INSTANTIATE_TEST_SUITE_P(Placement, Heading, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "BeforeTheBoard" : "AsBuilt"; });

}  // namespace
}  // namespace game_test

// The board of the game scene: holds the board's state and the history of the player's moves, builds and places
// the 81 cells that draw it, loads the level into it, recounts the digits, repaints the selection highlighting,
// checks for completion and plays the win animation.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "board/BoardState.h"
#include "common/Singleton.h"
#include "common/StoreCalls.h"
#include "common/Types.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/Ui.h"
#include "levels/LevelText.h"

class ExplainPanel;
class GridSquare;
class NumberButton;
class PowerController;
class PowerNotice;

class SudokuGrid : public engine::Copyable<SudokuGrid, Singleton<SudokuGrid>>, public DoubledWinCoins {
 public:
  EGameMode gameMode = EGameMode::NOT_SET;
  int levelNum = 0;
  int levelLock = 0;
  int levelPause = 0;
  int levelComplete = 0;
  SudokuBoardData data;
  // What the board holds; the cells draw it and every rule reads it.
  board::BoardState state;
  int columns = 9;
  int rows = 9;
  float square_offset = 0;
  // A detached node that every cell is copied from; copies of the board share it.
  std::shared_ptr<const engine::Node> grid_square;
  engine::Vec2 start_position{0, 0};
  float square_scale = 1;
  float square_gap = 1;
  // The row, column and block of the selected cell while highlighting is on.
  static constexpr engine::Color kHighlightColor = engine::Color::Rgba8(84, 150, 208);
  engine::Color line_highlight_color{1, 0, 0, 1};
  // The cells in index order; each is a child node of the board.
  std::vector<engine::Ref<GridSquare>> grid_squares_;
  int selected_grid_data = -1;
  engine::Color number_highlight_color{1, 1, 1, 1};
  engine::Color number_enable_color{0, 0, 0, 100 / 255.0f};
  engine::Color number_disable_color = engine::Color::Rgba8(65, 47, 57);
  engine::Color cell_mistake_color{1, 1, 1, 1};
  engine::Ref<PowerController> hintPowerData;
  engine::Ref<PowerController> wandPowerData;
  engine::Ref<PowerController> featherPowerData;
  // Tells why a hint's digit goes where it does, and the next step when asked.
  engine::Ref<ExplainPanel> explainPanel;
  // The cell tapped last; written by the hub when a cell is selected.
  static inline engine::Ref<GridSquare> selectedGridSquare;
  engine::Ref<engine::Button> magicEyeBtn;
  engine::Ref<engine::Label> coinText;
  bool isMagicEyeActive_ = false;
  bool isCheckMistakes_ = false;
  std::array<int, 9> btn_number{1, 2, 3, 4, 5, 6, 7, 8, 9};
  std::array<engine::Ref<NumberButton>, 9> Remain_NumberText{};
  static inline int Remain_num = 0;
  engine::Ref<engine::Node> noZindlesPanel;
  // Says which unit a purchase bought ("+1 Hint").
  engine::Ref<PowerNotice> boughtNotice;
  engine::Ref<engine::Node> x2CollectScreen;
  engine::Ref<engine::Label> x2CoinText;
  // Heard each time a level has been loaded into the cells: at the board's start and after each next level
  // or reset. What shows the level on screen listens here rather than relying on starting after the board.
  engine::ClickEvent onBoardLoaded;

  // A level is loaded and every cell has started: the board takes taps.
  bool Ready() const;

  // --- start-up and loading
  void StartGame();
  void StartNextLevel();
  void CreateGrid();
  void SpawnGridSquares();
  void SetSquaresPosition();
  void SetGridFromFile(const std::string& path);
  // Loads the board of the level path without notes; the difficulty text is not used.
  void SetGridNumber(const std::string& level);
  void SetGridSquareData(const SudokuBoardData& data);
  void SetGridNotes(const std::map<int, std::vector<int>>& notes);
  // The win: rows pop 0.5 s apart, then the win sound, and GameWin 1 s later.
  engine::Routine GridAnimation();
  // The win animation is playing: the win is recorded, its popup not yet shown.
  bool WinAnimating() const { return winAnimating_; }
  // Ends the win animation at once and shows the win popup (a click or a key that does not want to wait).
  void SkipWinAnimation();

  // --- moves and their history
  // Applies the move, with what the automatic notes add to a right digit, and draws the cells it changed. A
  // player's move (`undoable`) that changed something becomes one step of the history and drops the redo steps;
  // any other move (a power-up's fill, game over) drops the redo steps too and is never undone.
  board::Outcome Play(const board::Move& move, bool undoable);
  // Takes back the player's last step, or puts the last step taken back again; false when there is none or the
  // board is solved. A cell that a power-up or game over changed since keeps what they left there. The mistakes
  // stay counted either way.
  bool Undo();
  bool Redo();
  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  void ClearHistory();
  // Every cell draws the state again.
  void DrawCells();

  // --- number entry and completion
  void CheckBoardCompleted();
  // Solved: the board takes no more entries or power-ups until it is rebuilt.
  bool IsSolved() const;
  void RemainingNumber();

  // --- selection highlighting
  void OnSquareSelected(int square_index);
  // Paints again what the selection shows (its row, column and block, the magic eye's digits), as a tap on the
  // selected cell would: after a screen over the board has closed. Nothing while no cell is selected.
  void RepaintSelection();
  // Paints the listed cells, except the selected cell and a cell whose mistake flash is running; a cell
  // holding a wrong digit is painted like any other, so no highlight of an earlier selection stays on it.
  void SetSquaresColor(std::span<const int> data, engine::Color col);
  void SetHighLightAreaColor();
  // The magic-eye colouring; does nothing while the eye is off.
  void CheckNumber();
  bool IsMonocolePowerActive() const { return isMagicEyeActive_; }
  bool IsCheckMistakesPowerActive() const { return isCheckMistakes_; }

  // --- the player's assists (SudokuGridAssists.cpp)
  // A right digit placed in `square_index`: with the automatic notes on, no cell of its row, column or block
  // keeps `number` as a note. Returns the cells it changed.
  std::vector<board::CellChange> RemoveNotesAround(int square_index, int number);

  // --- power-ups (SudokuGridPowers.cpp)
  // Fills the selected cell (a unit, or one bought), then explains its digit.
  void HintForCell();
  // Free: explains the next logical step anywhere and fills nothing; the digit is left to the player.
  void Why();
  // Every empty cell's notes become its candidates from the digits on the board: one step of the history.
  void FillNotes();
  void MagicWand();
  void MagicFeather();
  void MagicEye();
  void CheckMistakes();
  // Shows noZindlesPanel for 1.3 s; every call runs its own show-and-hide.
  void NoEnoughZindles();
  // The one-second flash of a wrong cell; it runs on the cell, so it ends with the cell.
  void Changecolorofcell(GridSquare& comp);
  void SolveSudoku();

  // --- progress in play (SudokuGridProgress.cpp)
  void OnBoardCompleted();
  // A won game's save pays the win's 50 coins with its completion.
  void SaveLevelFile(std::string path);
  // At start: settles a win that the profile noted but that a stop kept from being paid. Its level complete, the
  // 50 coins are paid; otherwise the note is dropped. One warning either way.
  static void PayNotedWin();
  // Replaces the file at `path` with the shipped level `level` of the current difficulty, unlocked.
  static void ResetLevelFile(const std::string& path, int level);
  void UnlockNextPuzzle();
  void NextPuzzle();
  // Does nothing on a solved board.
  void ResetLevel();
  void Menu(bool isMenu);
  void GameOverMenu();
  // The advert's reward: the other 50 of the doubled 100, paid at once, and the screen that shows them.
  void OpenCollectX2CoinWon() override;
  RewardGrant DoubledWinGrant() override;
  // Only leaves: the coins are paid already.
  void CollectX2CoinWon();
  // The saves of leaving, without leaving: the app goes to the background.
  void ExitApplication();

 protected:
  void OnEnabled() override;
  void OnStarted() override;
  void OnDisabled() override;
  void OnBackground() override { ExitApplication(); }

 private:
  bool winAnimating_ = false;
  bool winSoundPlayed_ = false;
  // Buying one unit instead of using one: false when the coins were short.
  bool BuyPower(PowerController* power);
  // Spends one of `units` units of a power-up that has just filled cells: saves the game, then the count.
  void SpendUnit(PowerController* power, Epower which, int units);
  // Set while the game is saved for a power-up's spend: its saves carry the spend (levels/LevelText.h).
  std::optional<levels::UnitSpent> unitSpent_;
  // Takes the board's cells off the hub at once and removes them, before the board starts again in place.
  void RemoveCells();
  engine::Routine NoEnoughZindlesRoutine();
  // After an undo or a redo: the cells, the counts, the highlighting and the completion check.
  void Redraw(const std::vector<board::CellChange>& changes);

  using Step = std::vector<board::CellChange>;
  // The history of the open game: its steps are never saved.
  std::vector<Step> undo_;
  std::vector<Step> redo_;
  bool won_ = false;
};

// The board of the game scene: builds and places the 81 cells, loads the level into them, recounts the digits,
// repaints the selection highlighting, checks for completion and plays the win animation.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "common/Singleton.h"
#include "common/Types.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/Ui.h"

class GridSquare;
class NumberButton;
class PowerController;

class SudokuGrid : public engine::Copyable<SudokuGrid, Singleton<SudokuGrid>> {
 public:
  EGameMode gameMode = EGameMode::NOT_SET;
  int levelNum = 0;
  int levelLock = 0;
  int levelPause = 0;
  int levelComplete = 0;
  SudokuBoardData data;
  int columns = 9;
  int rows = 9;
  float square_offset = 0;
  // A detached node that every cell is copied from; copies of the board share it.
  std::shared_ptr<const engine::Node> grid_square;
  engine::Vec2 start_position{0, 0};
  float square_scale = 1;
  float square_gap = 1;
  engine::Color line_highlight_color{1, 0, 0, 1};
  // The cells in index order; each is a child node of the board.
  std::vector<GridSquare*> grid_squares_;
  int selected_grid_data = -1;
  engine::Color number_highlight_color{1, 1, 1, 1};
  engine::Color number_enable_color{0, 0, 0, 100 / 255.0f};
  engine::Color number_disable_color = engine::Color::Rgba8(65, 47, 57);
  engine::Color cell_mistake_color{1, 1, 1, 1};
  PowerController* hintPowerData = nullptr;
  PowerController* wandPowerData = nullptr;
  PowerController* featherPowerData = nullptr;
  // The cell tapped last; written by the hub when a cell is selected.
  static inline GridSquare* selectedGridSquare = nullptr;
  engine::Button* magicEyeBtn = nullptr;
  engine::Label* coinText = nullptr;
  bool isMagicEyeActive_ = false;
  bool isCheckMistakes_ = false;
  std::array<int, 9> btn_number{1, 2, 3, 4, 5, 6, 7, 8, 9};
  std::array<NumberButton*, 9> Remain_NumberText{};
  static inline int Remain_num = 0;
  engine::Node* noZindlesPanel = nullptr;
  engine::Node* x2CollectScreen = nullptr;
  engine::Label* x2CoinText = nullptr;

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

  // --- number entry and completion
  void CheckBoardCompleted();
  void RemainingNumber();

  // --- selection highlighting
  void OnSquareSelected(int square_index);
  // Paints the listed cells, except cells holding a wrong digit and the selected cell.
  void SetSquaresColor(std::span<const int> data, engine::Color col);
  void SetHighLightAreaColor();
  // The magic-eye colouring; does nothing while the eye is off.
  void CheckNumber();
  bool IsMonocolePowerActive() const { return isMagicEyeActive_; }
  bool IsCheckMistakesPowerActive() const { return isCheckMistakes_; }

  // --- progress in play
  void OnBoardCompleted();
  void SaveLevelFile(std::string path);

 protected:
  void OnEnabled() override;
  void OnStarted() override;
  void OnDisabled() override;
};

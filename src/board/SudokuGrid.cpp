// The board of the game scene.
#include "board/SudokuGrid.h"

#include <algorithm>

#include "board/GameEvents.h"
#include "board/GridSquare.h"
#include "board/LineIndicator.h"
#include "board/NumberButton.h"
#include "common/Adverts.h"
#include "common/MenuActions.h"
#include "common/PlayState.h"
#include "common/SoundEffects.h"
#include "engine/Log.h"
#include "levels/Config.h"
#include "profile/Preference.h"

namespace {

// Runs one game on the board, from building the cells to the win. StartGame clears the state and
// history, spawns and places the cells, loads a board into them and then tells the listeners.
// After that a move goes through Play, which changes the shared `state` first and then has the
// changed cells draw it, while Undo and Redo move steps between two stacks. Selection, digit
// counts, saving and the completion check arrive through the GameEvents hub. A complete board sets
// `won_`, locks the cells and starts the win animation, which ends by raising the game win.
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr double kRowPause = 0.5;
constexpr double kWinPopupDelay = 1.0;

}  // namespace

// ---------------------------------------------------------------- start-up and loading

void SudokuGrid::OnEnabled() {
  GameEvents::OnSquareSelected.Add(this, &SudokuGrid::OnSquareSelected);
  GameEvents::OnCheckBoardCompleted.Add(this, &SudokuGrid::CheckBoardCompleted);
  GameEvents::OnBoardCompleted.Add(this, &SudokuGrid::OnBoardCompleted);
  GameEvents::OnSaveFile.Add(this, &SudokuGrid::SaveLevelFile);
  GameEvents::remainingNumber.Add(this, &SudokuGrid::RemainingNumber);
  GameEvents::startNextLevel.Add(this, &SudokuGrid::StartNextLevel);
}

void SudokuGrid::OnDisabled() {
  // Leaving the scene for any reason: the game in progress goes to the continue file and its level file.
  if (!Config::LevelComplete(Config::path)) GameEvents::OnSaveFileMethod(Config::continuepath);
  GameEvents::OnSaveFileMethod(Config::path);
  // The saves above must come before these removals: SaveLevelFile is itself a listener of the
  // hub, so once it is removed a save would no longer reach this board.
  GameEvents::OnSquareSelected.Remove(this, &SudokuGrid::OnSquareSelected);
  GameEvents::OnCheckBoardCompleted.Remove(this, &SudokuGrid::CheckBoardCompleted);
  GameEvents::OnBoardCompleted.Remove(this, &SudokuGrid::OnBoardCompleted);
  GameEvents::OnSaveFile.Remove(this, &SudokuGrid::SaveLevelFile);
  GameEvents::remainingNumber.Remove(this, &SudokuGrid::RemainingNumber);
  GameEvents::startNextLevel.Remove(this, &SudokuGrid::StartNextLevel);
  CrossScene().SetExitAterWon(false);
  CrossScene().SetExitAterGameOver(false);
}

void SudokuGrid::OnStarted() {
  if (!grid_square || !grid_square->Get<GridSquare>())
    engine::Log::Error("This Game Object need to have GridSqure script attached ! ");
  StartGame();
}

// Expects `grid_squares_` to be empty, because SpawnGridSquares only appends to it. The cells must
// exist before a board is loaded, since loading draws into them.
void SudokuGrid::StartGame() {
  // A new board, a restart or a continued game: the history of the game before is not this game's.
  state = {};
  ClearHistory();
  won_ = false;
  Ads().ShowBannerAd();
  Menus().UpdateCoinText();
  SpawnGridSquares();
  SetSquaresPosition();

  const std::string difficulty = DifficultyText();
  gameMode = ParseGameMode(difficulty).value_or(EGameMode::NOT_SET);
  if (ContinuingPreviousGame()) {
    SetGridFromFile(Config::continuepath);
    // The level's own file becomes the current path again, so later saves of this level go there
    // as well as to the continue file.
    Config::path = Config::LevelPath(gameMode, Config::LevelNumber(Config::continuepath));
  } else if (Config::LevelPause(Config::path)) {
    SetGridFromFile(Config::path);
  } else {
    SetGridNumber(difficulty);
  }
  // Raised last, so that listeners find the mode, the level number, the state and the cells
  // already filled in.
  onBoardLoaded.Raise();
}

bool SudokuGrid::Ready() const {
  // The empty test is needed because all_of is true for an empty list, which would report a board
  // without cells as ready.
  return !grid_squares_.empty() && std::all_of(grid_squares_.begin(), grid_squares_.end(),
                                               [](const GridSquare* cell) { return cell->Started(); });
}

void SudokuGrid::StartNextLevel() { StartGame(); }

void SudokuGrid::CreateGrid() {
  SpawnGridSquares();
  SetSquaresPosition();
}

void SudokuGrid::SpawnGridSquares() {
  // A template without its cell component would give cells that can hold nothing: the board stays empty.
  if (!grid_square || !grid_square->Get<GridSquare>()) return;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      std::unique_ptr<engine::Node> copy = grid_square->Clone();
      // Row by row: with nine columns, row 2 and column 4 give 22. The same number indexes
      // `state.digits`, `state.notes` and `grid_squares_`.
      const int index = r * columns + c;
      copy->SetName("Cell" + std::to_string(index));
      // The component pointer is taken while `copy` still holds the node; after the move below,
      // `copy` is empty and the board's node owns the cell.
      GridSquare* cell = copy->Get<GridSquare>();
      grid_squares_.push_back(cell);
      cell->SetSquareIndex(index);
      engine::Node& placed = node().AddChild(std::move(copy), true);
      placed.layout.scale = {square_scale, square_scale};
    }
  }
}

void SudokuGrid::SetSquaresPosition() {
  if (grid_squares_.empty()) return;
  const engine::Node& first = grid_squares_.front()->node();
  const engine::Vec2 size = first.Size();
  const engine::Vec2 scale = first.layout.scale;
  // The step is measured on the first cell after its scale has been set, and used for the whole
  // board, so the cells are expected to share one size.
  const float columnStep = size.x * scale.x + square_offset;
  const float rowStep = size.y * scale.y + square_offset;
  int c = 0;
  int r = 0;
  for (GridSquare* cell : grid_squares_) {
    if (c + 1 > columns) {
      ++r;
      c = 0;
    }
    auto& at = cell->node().layout.position;
    // Integer division adds one gap after every third column. With a step of 100 and a gap of 5,
    // column 2 lies at 200, column 3 at 305 and column 8 at 810 from the start. Rows do the same
    // downwards, as y falls.
    at.x = start_position.x + c * columnStep + (c / 3) * square_gap;
    at.y = start_position.y - (r * rowStep + (r / 3) * square_gap);
    ++c;
  }
}

void SudokuGrid::SetGridFromFile(const std::string& path) {
  levelNum = Config::LevelNumber(path);
  data = Config::ReadGridData(path);
  // This replaces the whole state, so the notes and the mistakes have to be put in after it or
  // they would be wiped.
  SetGridSquareData(data);
  SetGridNotes(Config::GetGridNotes(path));
  // The game goes on with the mistakes it had (the mistakes counter reads the same file).
  state.mistakes = Config::ErrorNumber(path);
}

void SudokuGrid::SetGridNumber(const std::string&) {
  levelNum = Config::LevelNumber(Config::path);
  data = Config::ReadGridData(Config::path);
  SetGridSquareData(data);
}

void SudokuGrid::SetGridSquareData(const SudokuBoardData& board) {
  // A stored board holds the player's entries too: the right ones become fixed, wrong ones stay editable.
  state = board::FromLevel(board.unsolved_data, board.solved_data);
  DrawCells();
  if (!grid_squares_.empty()) GameEvents::RemainingNumberMethod();
}

void SudokuGrid::SetGridNotes(const std::map<int, std::vector<int>>& notes) {
  for (const auto& [index, digits] : notes) {
    // An index with no cell has nowhere to go.
    if (index < 0 || index >= static_cast<int>(grid_squares_.size()) || index >= board::kCells) continue;
    // Digits outside 1 to 9 are dropped, and a repeated digit sets the same bit again: 2, 5, 5, 12
    // leaves the notes 2 and 5.
    for (int digit : digits)
      if (digit >= 1 && digit <= 9) state.notes[index] |= board::NoteBit(digit);
    grid_squares_[index]->Draw(state);
  }
}

void SudokuGrid::DrawCells() {
  for (GridSquare* cell : grid_squares_) cell->Draw(state);
}

// ---------------------------------------------------------------- moves and their history

board::Outcome SudokuGrid::Play(const board::Move& move, bool undoable) {
  board::Outcome out = board::Apply(state, move);
  if (!out.applied) return out;
  const bool rightDigit = (move.kind == board::MoveKind::Place && !out.mistake) || move.kind == board::MoveKind::Reveal;
  if (rightDigit) {
    const std::vector<board::CellChange> cleared = RemoveNotesAround(move.cell, state.digits[move.cell]);
    // The cleared notes join the move's own changes, so one undo takes back the digit and restores
    // those notes together.
    out.changes.insert(out.changes.end(), cleared.begin(), cleared.end());
  }
  for (const board::CellChange& change : out.changes)
    if (change.cell < static_cast<int>(grid_squares_.size())) grid_squares_[change.cell]->Draw(state);
  if (out.changes.empty()) return out;
  // Reached only when something changed: a refused move or one without effect leaves the redo
  // steps in place.
  redo_.clear();
  if (undoable) undo_.push_back(out.changes);
  return out;
}

bool SudokuGrid::Undo() {
  if (undo_.empty() || IsSolved()) return false;
  Step step = std::move(undo_.back());
  undo_.pop_back();
  // Backwards, and only the cells still as the step left them.
  Step done;
  // Say a 5 placed in one cell also cleared a note in its neighbour, and a power-up then filled
  // that neighbour. Its digit no longer equals `digitAfter`, so only the first cell is taken back.
  for (auto it = step.rbegin(); it != step.rend(); ++it)
    if (state.digits[it->cell] == it->digitAfter && state.notes[it->cell] == it->notesAfter) done.push_back(*it);
  board::Revert(state, done);
  // Back to the order of play, which Redo walks forwards. The step now holds just the cells really
  // reverted, so a redo touches no others.
  std::reverse(done.begin(), done.end());
  redo_.push_back(done);
  Redraw(done);
  return true;
}

bool SudokuGrid::Redo() {
  if (redo_.empty() || IsSolved()) return false;
  Step step = std::move(redo_.back());
  redo_.pop_back();
  Step done;
  for (const board::CellChange& change : step)
    if (state.digits[change.cell] == change.digitBefore && state.notes[change.cell] == change.notesBefore)
      done.push_back(change);
  board::Replay(state, done);
  // Pushed directly rather than through Play, which would clear the redo steps still waiting.
  undo_.push_back(done);
  Redraw(done);
  return true;
}

void SudokuGrid::ClearHistory() {
  undo_.clear();
  redo_.clear();
}

void SudokuGrid::Redraw(const std::vector<board::CellChange>& changes) {
  for (const board::CellChange& change : changes) {
    if (change.cell >= static_cast<int>(grid_squares_.size())) continue;
    GridSquare* cell = grid_squares_[change.cell];
    cell->Draw(state);
    // White wipes any old highlight, and RepaintSelection below then paints the current one; a
    // flashing cell keeps its flash colour.
    if (!cell->Flashing()) cell->SetSquareColor(kWhite);
  }
  GameEvents::RemainingNumberMethod();
  RepaintSelection();
  // Taking back an erase can put the last right digit back (a power-up filled the rest since).
  GameEvents::CheckBoardCompletedMethod();
}

engine::Routine SudokuGrid::GridAnimation() {
  int counter = 1;
  // Saved ahead of the first pause, so stopping the routine while it waits does not lose the save.
  GameEvents::OnSaveFileMethod(Config::path);
  // By index: the cells may be rebuilt while the animation waits.
  for (std::size_t i = 0; i < grid_squares_.size(); ++i) {
    grid_squares_[i]->CellPosAnim();
    // A pause follows every ninth cell, the last included: 81 cells take nine pauses, 4.5 s, and
    // the popup comes 1 s after the sound, 5.5 s in all.
    if (counter == 9) {
      counter = 0;
      co_await engine::Wait(kRowPause);
    }
    ++counter;
  }
  Sounds().GameWinSound();
  winSoundPlayed_ = true;
  co_await engine::Wait(kWinPopupDelay);
  // Cleared before the win is raised, so a skip from then on returns at once and cannot raise it
  // twice.
  winAnimating_ = false;
  GameEvents::OnGameWinMethod();
}

void SudokuGrid::SkipWinAnimation() {
  if (!winAnimating_) return;
  // The board's only other routine is the short coins notice, which goes with it.
  StopRoutines();
  // The stopped notice routine can no longer hide its panel, so it is hidden here.
  if (noZindlesPanel) noZindlesPanel->SetActive(false);
  winAnimating_ = false;
  if (!winSoundPlayed_) Sounds().GameWinSound();
  GameEvents::OnGameWinMethod();
}

// ---------------------------------------------------------------- number entry and completion

void SudokuGrid::CheckBoardCompleted() {
  // The check is called after every undo and redo as well as on request; `won_` keeps one game
  // from being won twice.
  if (won_ || grid_squares_.empty() || !board::Complete(state)) return;
  // Won from here on, before anything is saved: the win's first save must already be the completion, so that a
  // kill at any later write leaves a level that is won.
  won_ = true;
  state.solved = true;
  CrossScene().SetExitAterWon(true);
  for (GridSquare* cell : grid_squares_) cell->Lock();
  // Both flags are set before the routine starts, because the routine itself changes them as it
  // runs.
  winAnimating_ = true;
  winSoundPlayed_ = false;
  StartRoutine(GridAnimation());
  GameEvents::OnBoardCompletedMethod();
}

bool SudokuGrid::IsSolved() const { return !grid_squares_.empty() && state.solved; }

void SudokuGrid::RemainingNumber() {
  const std::array<int, 9> left = board::Remaining(state);
  for (std::size_t i = 0; i < btn_number.size(); ++i) {
    const int digit = btn_number[i];
    NumberButton* button = Remain_NumberText[i];
    // The button for 5 reads `left[4]`. A button whose digit is outside 1 to 9 counts as having 9
    // left and so stays enabled.
    Remain_num = digit >= 1 && digit <= 9 ? left[digit - 1] : 9;
    if (!button) continue;
    if (Remain_num > 0) {
      button->SetInteractable(true);
      button->RemainNumText(Remain_num);
      button->NumEnableColor();
    } else {
      button->SetInteractable(false);
      button->RemainNumText(Remain_num);
      button->NumDisableColor();
    }
  }
}

// ---------------------------------------------------------------- selection highlighting

void SudokuGrid::OnSquareSelected(int square_index) {
  const LineIndicator::Line row = LineIndicator::GetHorizontalLine(square_index);
  const LineIndicator::Line column = LineIndicator::GetVerticalLine(square_index);
  const LineIndicator::Line block = LineIndicator::GetSquare(square_index);
  // The order matters: white clears the earlier selection, the highlight colour is refreshed
  // before the lines use it, and the magic eye paints last so that its colour shows over the
  // lines.
  SetSquaresColor(LineIndicator::GetAllSquaresIndexs(), kWhite);
  SetHighLightAreaColor();
  SetSquaresColor(row, line_highlight_color);
  SetSquaresColor(column, line_highlight_color);
  SetSquaresColor(block, line_highlight_color);
  CheckNumber();
}

void SudokuGrid::RepaintSelection() {
  const GridSquare* selected = selectedGridSquare;
  if (!selected || !selected->IsSelected()) return;
  // `selectedGridSquare` is static and can outlast a board's cells, so the cell must be found in
  // this board's list before its index is used.
  const auto at = std::find(grid_squares_.begin(), grid_squares_.end(), selected);
  if (at == grid_squares_.end()) return;
  OnSquareSelected(selected->square_index_);
}

void SudokuGrid::SetSquaresColor(std::span<const int> indexes, engine::Color col) {
  for (int index : indexes) {
    // at() throws for an index without a cell, so the whole board must be built before a selection
    // is painted.
    GridSquare* cell = grid_squares_.at(index);
    if (!cell->IsSelected() && !cell->Flashing()) cell->SetSquareColor(col);
  }
}

void SudokuGrid::SetHighLightAreaColor() {
  const int on = Preference::Instance().DataGame.IsHighLightArea;
  // With highlighting off the lines are painted white, which looks like no highlight. A setting
  // other than 0 or 1 keeps the colour as it was.
  if (on == 1) line_highlight_color = kHighlightColor;
  if (on == 0) line_highlight_color = kWhite;
}

void SudokuGrid::CheckNumber() {
  if (!selectedGridSquare || !isMagicEyeActive_) return;
  const int selected = selectedGridSquare->square_index_;
  if (selected < 0 || selected >= board::kCells) return;
  const int number = state.digits[selected];
  // Without this, an empty selected cell would match every other empty cell and colour them all.
  if (number == 0) return;
  for (std::size_t i = 0; i < grid_squares_.size() && i < state.digits.size(); ++i)
    if (state.digits[i] == number) grid_squares_[i]->SetSquareColor(number_highlight_color);
}

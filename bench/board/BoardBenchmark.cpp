// The board in the real game scene: a number entry from the tap to the last recount, and the board's start.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "../support/HeadlessGame.h"
#include "board/BoardState.h"
#include "board/GameEvents.h"
#include "board/GridSquare.h"
#include "board/SudokuGrid.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "levels/Config.h"
#include "profile/Assists.h"
#include "scenes/Scenes.h"

namespace {

// A headless game with level 1 of EASY open and its cells started.
class OpenGame : public HeadlessGame {
 public:
  OpenGame() {
    Config::LoadGame(EGameMode::EASY, 1);
    for (int frame = 0; frame < 3; ++frame) runtime().Step();
  }
};

// Cell 40 of EASY 1 is empty and its solution is 6: the same correct entry again and again, so every
// iteration does the same work (notes cleared, digit shown, nine recounts of 81 cells, completion check).
void BM_NumberEntry(benchmark::State& state) {
  OpenGame game;
  game.runtime().TapNode(game.Node("Board/Cell40"));
  game.runtime().Step();
  engine::Node& six = game.Node("Numbers/Number6");
  for (auto _ : state) {
    engine::TapResult r = game.runtime().TapNode(six);
    benchmark::DoNotOptimize(r.delivered);
    // A tap reaches the game at the start of the next frame.
    game.runtime().Step();
  }
  if (game.Node("Board/Cell40").Get<GridSquare>()->GetSquareNumber() != 6) state.SkipWithError("entry did not land");
}
BENCHMARK(BM_NumberEntry);

// Selecting a cell again and again: a tap whose target lies under most of the scene's later nodes.
void BM_CellTap(benchmark::State& state) {
  OpenGame game;
  engine::Node& cell = game.Node("Board/Cell40");
  for (auto _ : state) {
    engine::TapResult r = game.runtime().TapNode(cell);
    benchmark::DoNotOptimize(r.delivered);
  }
  if (!game.runtime().TapNode(cell).delivered) state.SkipWithError("the cell took no tap");
}
BENCHMARK(BM_CellTap);

// The same entry without the tap's hit testing: what the number button raises, as all 81 cells receive it.
void BM_NumberEntryRaiseOnly(benchmark::State& state) {
  OpenGame game;
  game.runtime().TapNode(game.Node("Board/Cell40"));
  game.runtime().Step();
  for (auto _ : state) GameEvents::UpdateSquareNumberMethod(6);
  if (game.Node("Board/Cell40").Get<GridSquare>()->GetSquareNumber() != 6) state.SkipWithError("entry did not land");
}
BENCHMARK(BM_NumberEntryRaiseOnly);

// The undo and the redo of a right 6 in cell 40 that took the note 6 from every empty cell of its row, column
// and block: what Ctrl+Z and Ctrl+Y run, from the history to the last recount and the completion check.
void BM_UndoRedo(benchmark::State& state) {
  OpenGame game;
  SudokuGrid& board = *SudokuGrid::Instance;
  if (!Assists::Set(Assist::AutoNotes, true)) state.SkipWithError("the automatic notes did not turn on");
  for (int cell : board::Peers(40))
    if (board.state.digits[cell] == 0) board.Play(board::Move::ToggleNote(cell, 6), true);
  game.runtime().TapNode(game.Node("Board/Cell40"));
  game.runtime().Step();
  game.runtime().TapNode(game.Node("Numbers/Number6"));
  game.runtime().Step();
  if (board.state.digits[40] != 6) state.SkipWithError("entry did not land");
  for (auto _ : state) {
    benchmark::DoNotOptimize(board.Undo());
    benchmark::DoNotOptimize(board.Redo());
  }
  int notes = 0;
  if (board.state.digits[40] == 6 && board.Undo())
    for (int cell : board::Peers(40)) notes += board.state.HasNote(cell, 6);
  if (board.state.digits[40] != 0 || notes < 2) state.SkipWithError("the undo did not bring the notes back");
}
BENCHMARK(BM_UndoRedo);

// StartGame on the live board: 81 copies of the cell template placed, one level read, 81 loads each with a
// recount. With `withCellStart`, also the next frame, in which the 81 cells run their start step.
void BoardStart(benchmark::State& state, bool withCellStart) {
  OpenGame game;
  SudokuGrid& board = *SudokuGrid::Instance;
  for (auto _ : state) {
    state.PauseTiming();
    for (GridSquare* cell : board.grid_squares_) cell->node().Destroy();
    board.grid_squares_.clear();
    game.runtime().Step();
    state.ResumeTiming();
    board.StartGame();
    if (withCellStart) game.runtime().Step();
  }
  if (board.grid_squares_.size() != 81) state.SkipWithError("the board did not build 81 cells");
}
BENCHMARK_CAPTURE(BoardStart, BoardOnly, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BoardStart, WithCellStartStep, true)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

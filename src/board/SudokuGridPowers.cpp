// The board's power-ups: hint, magic wand, magic feather (counted, bought with coins), magic eye and check mistakes.
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "board/ExplainPanel.h"
#include "board/GridSquare.h"
#include "board/LineIndicator.h"
#include "board/PowerController.h"
#include "board/PowerNotice.h"
#include "board/SudokuGrid.h"
#include "common/MenuActions.h"
#include "common/SoundEffects.h"
#include "engine/Platform.h"
#include "profile/Preference.h"
#include "solver/Explainer.h"

namespace {

constexpr double kNoticeSeconds = 1.3;
constexpr double kFlashSeconds = 1.0;
constexpr engine::Color kFlashEnd{1, 1, 1, 1};

int Units(Epower power) { return Preference::Instance().DataGame.Power(power).powerCount; }

engine::Routine Flash(GridSquare* cell, engine::Color colour) {
  cell->BeginFlash();
  cell->SetSquareColor(colour);
  co_await engine::Wait(kFlashSeconds);
  cell->EndFlash();
  if (!cell->Flashing()) cell->SetSquareColor(kFlashEnd);
}

// A power-up that picks its cells itself: the player must see which ones it filled.
void RevealAndFlash(GridSquare& cell, int solution) {
  cell.RevealNumber(solution);
  if (cell.reveal_flash) cell.reveal_flash->Play();
}

template <void (SoundEffects::*Effect)()>
void PlaySound() {
  (Sounds().*Effect)();
}

}  // namespace

void SudokuGrid::SpendUnit(PowerController* power, Epower which, int units) {
  // The cells and the unit are saved together: the game first (the continue file and the level file, as on
  // leaving, each marked with the spend's number), then the count with that number in one store transaction.
  // A kill between the two leaves the one state that is not a whole before or after: cells in the game and the
  // unit still owned. The start-up check finds the game's spend newer than the store's and spends the unit then.
  // The other order would leave the unit spent and the cells lost, which nothing could put right.
  const int serial = Preference::NextSpend();
  unitSpent_ = levels::UnitSpent{serial, static_cast<int>(which)};
  ExitApplication();
  unitSpent_.reset();
  Preference& profile = Preference::Instance();
  profile.DataGame.Power(which).powerCount = units - 1;
  profile.SaveSpend(serial);
  if (power) power->SetPowerData();
}

bool SudokuGrid::BuyPower(PowerController* power) {
  // Without its button the power-up has no price to pay.
  if (!power) return false;
  Preference& profile = Preference::Instance();
  if (profile.DataGame.Coin < power->powerPrice) {
    NoEnoughZindles();
    return false;
  }
  const int units = Units(power->epower);
  // One save carries the debit and the unit together: two saves could lose the unit to a kill between them.
  profile.DataGame.Coin -= power->powerPrice;
  power->SavePowerCount(units < std::numeric_limits<int>::max() ? units + 1 : units);
  Menus().ShowCoins(profile.DataGame.Coin);
  if (boughtNotice) boughtNotice->Show(power->epower);
  return true;
}

void SudokuGrid::HintForCell() {
  if (IsSolved()) return;
  PlaySound<&SoundEffects::HintSound>();
  const int units = Units(Epower::HintCount);
  for (std::size_t i = 0; i < grid_squares_.size() && i < board::kCells; ++i) {
    GridSquare* cell = grid_squares_[i];
    if (!cell->IsSelected() || !state.Unsolved(static_cast<int>(i))) continue;
    if (units >= 1) {
      // Told from the board before the digit goes in: as the player had it when asking.
      const solver::Explanation why = solver::ExplainCell(state.digits, state.solution, static_cast<int>(i));
      // The hint's digit counts as the player's entry, but it is the unit's: no undo takes it back.
      if (selectedGridSquare ? selectedGridSquare == cell : i == 0) Sounds().ClickNumberSound();
      cell->EnterNumber(state.solution[i], false);
      SpendUnit(hintPowerData, Epower::HintCount, units);
      if (explainPanel && !IsSolved()) explainPanel->Show(why, static_cast<int>(i));
    } else {
      BuyPower(hintPowerData);
    }
  }
}

void SudokuGrid::Why() {
  if (IsSolved() || !explainPanel) return;
  explainPanel->Show(solver::ExplainNext(state.digits, state.solution), -1);
}

void SudokuGrid::FillNotes() {
  if (IsSolved()) return;
  Play(board::Move::FillNotes(), true);
}

void SudokuGrid::MagicWand() {
  if (IsSolved()) return;
  PlaySound<&SoundEffects::MagicWandSound>();
  const int units = Units(Epower::MagicWandCount);
  if (units < 1) {
    BuyPower(wandPowerData);
    return;
  }
  const int cells = std::min(static_cast<int>(grid_squares_.size()), board::kCells);
  bool any = false;
  for (int i = 0; i < cells; ++i) any = any || state.Unsolved(i);
  // A solved board has nothing to reveal: the wand keeps its unit.
  if (!any) return;
  // Drawing from the whole board until an unsolved cell comes up lands on each unsolved cell alike.
  int drawn = 0;
  do {
    drawn = engine::App::RandomRange(0, static_cast<int>(grid_squares_.size()));
  } while (drawn >= cells || !state.Unsolved(drawn));
  RevealAndFlash(*grid_squares_[drawn], state.solution[drawn]);
  SpendUnit(wandPowerData, Epower::MagicWandCount, units);
}

void SudokuGrid::MagicFeather() {
  if (IsSolved()) return;
  PlaySound<&SoundEffects::MagicFeatherSound>();
  const int units = Units(Epower::MagicFeatherCount);
  if (units <= 0) {
    BuyPower(featherPowerData);
    return;
  }
  for (int b = 0; b < 9; ++b) {
    const LineIndicator::Line block = LineIndicator::GetSquare(LineIndicator::GetBlockData(b));
    std::vector<int> unsolved;
    for (int index : block)  // in index order
      if (index < static_cast<int>(grid_squares_.size()) && state.Unsolved(index)) unsolved.push_back(index);
    if (unsolved.empty()) continue;
    const int chosen = unsolved[engine::App::RandomRange(0, static_cast<int>(unsolved.size()))];
    RevealAndFlash(*grid_squares_[chosen], state.solution[chosen]);
  }
  SpendUnit(featherPowerData, Epower::MagicFeatherCount, units);
}

void SudokuGrid::MagicEye() {
  if (IsSolved()) return;
  PlaySound<&SoundEffects::CheckMistakeSound>();
  isMagicEyeActive_ = true;
  if (magicEyeBtn) magicEyeBtn->SetInteractable(false);
  CheckNumber();
}

void SudokuGrid::CheckMistakes() {
  if (IsSolved()) return;
  PlaySound<&SoundEffects::CheckMistakeSound>();
  isCheckMistakes_ = true;
  for (std::size_t i = 0; i < grid_squares_.size() && i < board::kCells; ++i)
    if (state.Wrong(static_cast<int>(i))) Changecolorofcell(*grid_squares_[i]);
  isCheckMistakes_ = false;
}

void SudokuGrid::Changecolorofcell(GridSquare& comp) { comp.StartRoutine(Flash(&comp, cell_mistake_color)); }

void SudokuGrid::NoEnoughZindles() { StartRoutine(NoEnoughZindlesRoutine()); }

engine::Routine SudokuGrid::NoEnoughZindlesRoutine() {
  if (noZindlesPanel) noZindlesPanel->SetActive(true);
  co_await engine::Wait(kNoticeSeconds);
  if (noZindlesPanel) noZindlesPanel->SetActive(false);
}

void SudokuGrid::SolveSudoku() {
  for (GridSquare* cell : grid_squares_) cell->SetCorrectNumber();
  CheckBoardCompleted();
}

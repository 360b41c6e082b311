// The board's power-ups: hint, magic wand, magic feather (counted, bought with coins), magic eye and check mistakes.
#include <limits>
#include <string>
#include <vector>

#include "board/GridSquare.h"
#include "board/LineIndicator.h"
#include "board/PowerController.h"
#include "board/PowerNotice.h"
#include "board/SudokuGrid.h"
#include "common/MenuActions.h"
#include "common/SoundEffects.h"
#include "engine/Platform.h"
#include "profile/Preference.h"

namespace {

constexpr double kNoticeSeconds = 1.3;
constexpr double kFlashSeconds = 1.0;
constexpr engine::Color kFlashEnd{1, 1, 1, 1};

// Empty, or holding a wrong digit. A given is never unsolved.
bool IsUnsolved(const GridSquare& cell) {
  return !(cell.GetSquareNumber() != 0 && cell.GetSquareNumber() == cell.correct_number_);
}

int Units(Epower power) { return Preference::Instance().DataGame.Power(power).powerCount; }

engine::Routine Flash(GridSquare* cell, engine::Color colour) {
  cell->BeginFlash();
  cell->SetSquareColor(colour);
  co_await engine::Wait(kFlashSeconds);
  cell->EndFlash();
  if (!cell->Flashing()) cell->SetSquareColor(kFlashEnd);
}

// A power-up that picks its cells itself: the player must see which ones it filled.
void RevealAndFlash(GridSquare& cell) {
  cell.RevealNumber(cell.correct_number_);
  if (cell.reveal_flash) cell.reveal_flash->Play();
}

template <void (SoundEffects::*Effect)()>
void Play() {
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
  Play<&SoundEffects::HintSound>();
  const int units = Units(Epower::HintCount);
  for (GridSquare* cell : grid_squares_) {
    if (!cell->IsSelected() || !IsUnsolved(*cell)) continue;
    if (units >= 1) {
      cell->OnSetNumber(cell->correct_number_);
      SpendUnit(hintPowerData, Epower::HintCount, units);
    } else {
      BuyPower(hintPowerData);
    }
  }
}

void SudokuGrid::MagicWand() {
  if (IsSolved()) return;
  Play<&SoundEffects::MagicWandSound>();
  const int units = Units(Epower::MagicWandCount);
  if (units < 1) {
    BuyPower(wandPowerData);
    return;
  }
  std::vector<GridSquare*> unsolved;
  for (GridSquare* cell : grid_squares_)
    if (IsUnsolved(*cell)) unsolved.push_back(cell);
  // A solved board has nothing to reveal: the wand keeps its unit.
  if (unsolved.empty()) return;
  // Drawing from the whole board until an unsolved cell comes up lands on each unsolved cell alike.
  GridSquare* drawn = nullptr;
  do {
    drawn = grid_squares_[engine::App::RandomRange(0, static_cast<int>(grid_squares_.size()))];
  } while (!IsUnsolved(*drawn));
  RevealAndFlash(*drawn);
  SpendUnit(wandPowerData, Epower::MagicWandCount, units);
}

void SudokuGrid::MagicFeather() {
  if (IsSolved()) return;
  Play<&SoundEffects::MagicFeatherSound>();
  const int units = Units(Epower::MagicFeatherCount);
  if (units <= 0) {
    BuyPower(featherPowerData);
    return;
  }
  for (int b = 0; b < 9; ++b) {
    const LineIndicator::Line block = LineIndicator::GetSquare(LineIndicator::GetBlockData(b));
    std::vector<GridSquare*> unsolved;
    for (int index : block)  // in index order
      if (index < static_cast<int>(grid_squares_.size()) && IsUnsolved(*grid_squares_[index]))
        unsolved.push_back(grid_squares_[index]);
    if (unsolved.empty()) continue;
    GridSquare* chosen = unsolved[engine::App::RandomRange(0, static_cast<int>(unsolved.size()))];
    RevealAndFlash(*chosen);
  }
  SpendUnit(featherPowerData, Epower::MagicFeatherCount, units);
}

void SudokuGrid::MagicEye() {
  if (IsSolved()) return;
  Play<&SoundEffects::CheckMistakeSound>();
  isMagicEyeActive_ = true;
  if (magicEyeBtn) magicEyeBtn->SetInteractable(false);
  CheckNumber();
}

void SudokuGrid::CheckMistakes() {
  if (IsSolved()) return;
  Play<&SoundEffects::CheckMistakeSound>();
  isCheckMistakes_ = true;
  for (GridSquare* cell : grid_squares_)
    if (cell->GetSquareNumber() != 0 && cell->GetSquareNumber() != cell->correct_number_) Changecolorofcell(*cell);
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

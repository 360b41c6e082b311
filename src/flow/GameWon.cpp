// The win popup.
#include "flow/GameWon.h"

#include <string>

#include "board/GameEvents.h"
#include "board/SudokuGrid.h"
#include "engine/Localization.h"
#include "flow/Clock.h"
#include "levels/Config.h"

namespace {

// Drives the win popup from two hub events: a win shows it with freshly read texts, the start of
// the next level hides it. The component hears them only while enabled, so hiding winPopup must
// not disable the component itself.
std::string ClockLabelText() {
  const engine::Label* label = Clock::instance ? Clock::instance->GetCurrentTimeText() : nullptr;
  return label ? label->text : std::string();
}

}  // namespace

void GameWon::OnEnabled() {
  GameEvents::OnGameWin.Add(this, &GameWon::OnBoardCompleted);
  GameEvents::startNextLevel.Add(this, &GameWon::DiactivateGameWon);
}

void GameWon::OnDisabled() {
  GameEvents::OnGameWin.Remove(this, &GameWon::OnBoardCompleted);
  GameEvents::startNextLevel.Remove(this, &GameWon::DiactivateGameWon);
}

void GameWon::OnStarted() {
  if (winPopup) winPopup->SetActive(false);
  if (clockText) clockText->text = ClockLabelText();
}

void GameWon::OnBoardCompleted() {
  if (winPopup) winPopup->SetActive(true);
  if (levelText)
    engine::LocalizedText::Show(*levelText, "Text_level_number", {std::to_string(Config::LevelNumber(Config::path))});
  // Read again because the text set in OnStarted dates from the scene's start.
  if (clockText) clockText->text = ClockLabelText();
  // Without a board the best time is looked up for NOT_SET; BestTime gives 0 when no level is
  // complete.
  const EGameMode mode = SudokuGrid::Instance ? SudokuGrid::Instance->gameMode : EGameMode::NOT_SET;
  if (bestTimeText) bestTimeText->text = Config::ShowClockText(Config::BestTime(mode));
}

void GameWon::DiactivateGameWon() {
  if (winPopup) winPopup->SetActive(false);
}

// The mistakes counter.
#include "flow/Lives.h"

#include "board/GameEvents.h"
#include "board/SudokuGrid.h"
#include "common/PlayState.h"
#include "common/SoundEffects.h"
#include "engine/Localization.h"
#include "flow/GameSettings.h"
#include "levels/Config.h"

namespace {

// The lower subsystems reach the live one through common/.
const Outlet<MistakeCounter>::Provider kMistakeCounterOutlet([]() -> MistakeCounter* { return Lives::instance; });

constexpr int kAllowedMistakes = 3;

}  // namespace

void Lives::OnCreated() {
  // The newest counter is the live one; an older one stops hearing the hub.
  if (instance && instance != this) instance->SetEnabled(false);
  instance = this;
}

void Lives::OnEnabled() {
  GameEvents::OnWrongNumber.Add(this, &Lives::WrongNumber);
  GameEvents::startNextLevel.Add(this, &Lives::StartGame);
}

void Lives::OnDisabled() {
  GameEvents::OnWrongNumber.Remove(this, &Lives::WrongNumber);
  GameEvents::startNextLevel.Remove(this, &Lives::StartGame);
}

void Lives::StartGame() {
  lives_ = kAllowedMistakes;
  error_number_ = 0;
  int n = 0;
  if (ContinuingPreviousGame()) {
    n = Config::ErrorNumber(Config::continuepath);
  } else if (Config::LevelPause(Config::path) || Config::LevelComplete(Config::path)) {
    n = Config::ErrorNumber(Config::path);
  } else {
    ResetLives();
    return;
  }
  // A file with a third mistake holds a lost game: it opens lost, popup and all, once the board is in place,
  // so that leaving and coming back gives no free second chance.
  if (n >= kAllowedMistakes) {
    lives_ = 0;
    error_number_ = kAllowedMistakes;
    ShowCount();
    CallAfter(0, [this] { checkForGameOver(); });
    return;
  }
  lives_ = kAllowedMistakes - n;
  error_number_ = n;
  ShowCount();
}

void Lives::WrongNumber() {
  --lives_;
  ++error_number_;
  ShowCount();
  checkForGameOver();
}

void Lives::checkForGameOver() {
  if (lives_ > 0) return;
  Sounds().GameOverSound();
  GameEvents::OnGameOverMethod();
  if (game_over_popup) game_over_popup->SetActive(true);
}

void Lives::ResetLives() {
  lives_ = kAllowedMistakes;
  error_number_ = 0;
  ShowCount();
}

void Lives::AddLives() {
  lives_ = kAllowedMistakes + 1 - error_number_;
  --error_number_;
  ShowCount();
  if (game_over_popup) game_over_popup->SetActive(false);
  // The game over cleared the wrong digits: their buttons count again.
  GameEvents::RemainingNumberMethod();
  // The second chance starts the board's history afresh (its steps led to the game over), with the mistake
  // taken back; game over whitened every cell, so the selection shows its lines again.
  if (SudokuGrid* board = SudokuGrid::Instance) {
    board->ClearHistory();
    board->state.mistakes = error_number_;
    board->RepaintSelection();
  }
}

void Lives::ShowCount() {
  if (livesText) engine::LocalizedText::Show(*livesText, "Text_mistakes_count", {std::to_string(error_number_)});
}

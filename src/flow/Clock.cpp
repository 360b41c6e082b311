// The clock's start for each kind of level, its frame step, and the saved time text.
#include "flow/Clock.h"

#include <cmath>
#include <locale>

#include "board/GameEvents.h"
#include "common/PlayState.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "flow/GameSettings.h"
#include "levels/Config.h"
#include "levels/LevelText.h"
#include "profile/Preference.h"

namespace {

// The lower subsystems reach the live one through common/.
const Outlet<PlayClock>::Provider kPlayClockOutlet([]() -> PlayClock* { return Clock::instance; });

}  // namespace

void Clock::OnCreated() {
  if (instance && instance != this) instance->SetEnabled(false);
  instance = this;
  StartGame();
}

void Clock::OnEnabled() {
  GameEvents::OnGameOver.Add(this, &Clock::OnGameOver);
  GameEvents::OnBoardCompleted.Add(this, &Clock::OnGameOver);
  GameEvents::startNextLevel.Add(this, &Clock::StartGame);
}

void Clock::OnDisabled() {
  GameEvents::OnGameOver.Remove(this, &Clock::OnGameOver);
  GameEvents::OnBoardCompleted.Remove(this, &Clock::OnGameOver);
  GameEvents::startNextLevel.Remove(this, &Clock::StartGame);
}

void Clock::StartGame() {
  const bool continuing = ContinuingPreviousGame();
  if (continuing) {
    delta_Time = Config::ReadGameTime(Config::continuepath);
  } else if (Config::LevelPause(Config::path)) {
    delta_Time = Config::ReadGameTime(Config::path);
  } else {
    delta_Time = 0;
  }
  if (continuing || !Config::LevelComplete(Config::path)) {
    stop_clock_ = false;
    if (clock) clock->SetEnabled(true);
    return;
  }
  stop_clock_ = true;
  delta_Time = Config::ReadGameTime(Config::path);
  if (textClock) textClock->text = Config::ShowClockText(delta_Time);
  if (clock) clock->SetEnabled(false);
}

void Clock::SetTimer() {
  // Despite the name, 1 shows the clock.
  const int shown = Preference::Instance().DataGame.IsHideTimer;
  if (shown != 0 && shown != 1) return;
  if (timerClock) timerClock->SetActive(shown == 1);
  if (textClock) textClock->SetEnabled(shown == 1);
}

void Clock::OnFrame(float dt) {
  // A full-screen advert holds the game as the phone would.
  if ((GameSettings::Instance && GameSettings::Instance->GetPaused()) || stop_clock_ ||
      engine::Runtime::Current().Covered())
    return;
  delta_Time += dt;
  if (textClock) textClock->text = Config::ShowClockText(delta_Time);
  // The label next changes when the shown second does (milliseconds round half up), so an idle window may sleep
  // until then.
  const double shown = static_cast<double>(delta_Time) + 0.0005;
  engine::Runtime::Current().RequestFrameWithin(std::floor(shown) + 1.0 - shown);
}

std::string Clock::GetCurrentTime() {
  if (!instance) return "0";
  const char point = std::use_facet<std::numpunct<char>>(std::locale()).decimal_point();
  return levels::FormatTime(instance->delta_Time, point);
}

std::string Clock::LeadingZero(int n) { return Config::LeadingZero(n); }

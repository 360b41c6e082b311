// The statistics derived from the level files, and the screen component that shows them.
#include "levels/GameStats.h"

#include <limits>
#include <string>
#include <vector>

#include "levels/Config.h"

namespace {

// Every figure is a fresh walk over the level files: there is no statistics store to drift out of step.
// The player's own puzzles count among themselves only (the win popup's best time); the screen shows the four
// difficulties.
template <class Visit>
void ForEachLevel(EGameMode gameMode, Visit visit) {
  if (gameMode == EGameMode::MINE) {
    for (int n : Config::LevelNumbers(gameMode)) visit(Config::LevelPath(gameMode, n));
    return;
  }
  for (int n = 1; n <= Config::totalLevels; ++n) visit(Config::LevelPath(gameMode, n));
}

// Holds one time for each complete level, in level order. A level that is only paused adds
// nothing, so an empty result means no win at this difficulty.
std::vector<float> CompleteTimes(EGameMode gameMode) {
  std::vector<float> times;
  ForEachLevel(gameMode, [&](const std::string& path) {
    if (Config::LevelComplete(path)) times.push_back(Config::ReadGameTime(path));
  });
  return times;
}

void SetCount(engine::Label* label, int count) {
  if (label) label->text = count == 0 ? "" : std::to_string(count);
}

// BestTime and AverageTime return exactly 0 when nothing is won, so comparing a float with 0 is
// enough here, and the label stays blank instead of showing a clock of zeros.
void SetTime(engine::Label* label, float seconds) {
  if (label) label->text = seconds == 0 ? "" : Config::ShowClockText(seconds);
}

}  // namespace

int Config::GameStarted(EGameMode gameMode) {
  int count = 0;
  ForEachLevel(gameMode, [&](const std::string& path) {
    // One test with "or", so a level that is both paused and complete counts once.
    if (LevelPause(path) || LevelComplete(path)) ++count;
  });
  return count;
}

int Config::GameWon(EGameMode gameMode) {
  int count = 0;
  ForEachLevel(gameMode, [&](const std::string& path) {
    if (LevelComplete(path)) ++count;
  });
  return count;
}

int Config::GameWithNoMistake(EGameMode gameMode) {
  int count = 0;
  ForEachLevel(gameMode, [&](const std::string& path) {
    if (LevelComplete(path) && ErrorNumber(path) == 0) ++count;
  });
  return count;
}

float Config::BestTime(EGameMode gameMode) {
  const std::vector<float> times = CompleteTimes(gameMode);
  // Without this return, a difficulty with no win would give the infinity that the search starts
  // from.
  if (times.empty()) return 0;
  float best = std::numeric_limits<float>::infinity();
  for (float t : times)
    if (t <= best) best = t;
  return best;
}

float Config::AverageTime(EGameMode gameMode) {
  float sum = 0;
  for (float t : CompleteTimes(gameMode)) sum += t;
  // GameWon walks the files again, but picks levels by the same LevelComplete test as
  // CompleteTimes, so sum and divisor cover the same levels: times of 100 and 200 give 300 / 2 =
  // 150.
  const int won = GameWon(gameMode);
  return won <= 0 ? 0 : sum / static_cast<float>(won);
}

void GameStats::OnStarted() {
  SetCount(_started, Config::GameStarted(gameMode));
  SetCount(_won, Config::GameWon(gameMode));
  SetCount(_NoMistake, Config::GameWithNoMistake(gameMode));
  SetTime(_bestTime, Config::BestTime(gameMode));
  SetTime(_averageTime, Config::AverageTime(gameMode));
}

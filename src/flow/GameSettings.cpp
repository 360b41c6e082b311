// Registration of the surviving settings instance and its reaction to scene loads.
#include "flow/GameSettings.h"

#include "engine/Node.h"
#include "engine/Runtime.h"

namespace {

// The lower subsystems reach the live one through common/.
const Outlet<CrossSceneSettings>::Provider kCrossSceneSettingsOutlet([]() -> CrossSceneSettings* {
  return GameSettings::Instance;
});

}  // namespace

void GameSettings::SetGameMode(const std::string& mode) {
  auto parsed = ParseGameMode(mode);
  _GameMode = parsed ? *parsed : EGameMode::NOT_SET;
}

std::string GameSettings::GetGameMode() const { return GameModeText(_GameMode); }

void GameSettings::SetExitAterWon(bool set) {
  _exitAfterWon = set;
  // Both exit setters drop the continue flag, even when called with false, so a caller that wants
  // to continue a game must call SetContinuePreviousGame(true) after them.
  _continuePreviousGame = false;
}

void GameSettings::SetExitAterGameOver(bool set) {
  _exitAfterGameOver = set;
  _continuePreviousGame = false;
}

void GameSettings::SetPaused(bool paused) {
  // Setting the same value again raises nothing. On a change the flag is stored first, so a
  // listener that calls GetPaused already gets the new value.
  if (_Paused == paused) return;
  _Paused = paused;
  OnPausedChanged->Raise(paused);
}

void GameSettings::OnCreated() {
  _Paused = false;
  if (Instance && Instance != this) {
    // Marked before the node is switched off, so that OnEnabled never subscribes a duplicate; a
    // second listener would open the level list twice.
    duplicate_ = true;
    node().SetActive(false);
    node().Destroy();
    return;
  }
  Instance = this;
  engine::Scenes::KeepAcrossLoads(node());
}

void GameSettings::OnStarted() {
  _GameMode = EGameMode::NOT_SET;
  _continuePreviousGame = false;
}

void GameSettings::OnEnabled() {
  if (duplicate_) return;
  engine::Scenes::Loaded().Add(this, &GameSettings::OnSceneLoaded);
}

void GameSettings::OnDisabled() {
  if (engine::Runtime::HasCurrent()) engine::Scenes::Loaded().Remove(this, &GameSettings::OnSceneLoaded);
}

void GameSettings::OnSceneLoaded(const std::string&) {
  // isMenu stays set here; Config::LoadGame clears it before loading the game scene, so that load
  // opens nothing.
  if (std::function<void()>& open = openLevelListHook; isMenu && open) open();
}

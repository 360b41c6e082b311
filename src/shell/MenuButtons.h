// Plain handlers that the controls of both scenes call: scene loads, pausing, leaving a game, the coin label.
#pragma once

#include <string>

#include "common/MenuActions.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ui.h"

// Lives in the game scene, where the board, the in-game screens, the settings screen and the store reach it
// through `instance`; a scene may carry none, so callers check it.
class MenuButtons : public engine::Copyable<MenuButtons>, public MenuActions {
 public:
  // The most recently created MenuButtons; no duplicate check.
  static inline engine::Ref<MenuButtons> instance;

  engine::Ref<engine::Label> coinText;

  void LoadScene(const std::string& name);
  // Set the cross-scene difficulty, then load the scene `name`.
  void LoadEasyGame(const std::string& name);
  void LoadMediumGame(const std::string& name);
  void LoadHardGame(const std::string& name);
  void LoadExpertGame(const std::string& name);
  // With the click sound.
  void ActivateObject(engine::Node& obj);
  // Without a sound.
  void DeActivateObject(engine::Node& obj);
  // Click sound, then the cross-scene paused flag.
  void SetPause(bool paused) override;
  void ContinuePreviousGame(bool continue_game);
  // Game scene to menu: screen sleep back to the system's, click, interstitial, unpause (a second click),
  // "MainMenu". GameSettings::isMenu is left as it is.
  void BackFromGame() override;

  // Refreshes the store's coin label and marks the game as won for the save on leaving; runs on the hub's
  // OnBoardCompleted while enabled.
  void ExitAfterWon() override;
  // Marks the game as lost for the save on leaving.
  void ExitAfterGameOver();
  // Rewarded adverts: "AddLives" takes a mistake back, "LevelCoin" opens the board's double-coins screen.
  void ContinueAfterGameOver();
  void WatchAdForLevelCoin();

  // Writes the coin balance into coinText, then saves the profile.
  void UpdateCoinText() override;
  void ShowCoins(int coins) override {
    if (coinText) coinText->text = std::to_string(coins);
  }

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
};

// The main menu's controller: home, level and statistics screens, the quit popup, the first-run tutorial,
// the coin label and the menu scene's back key.
#pragma once

#include <array>
#include <string>

#include "common/Singleton.h"
#include "engine/Node.h"
#include "engine/Ui.h"

class TabButton;

// Navigation inside the menu only shows and hides screens; nothing is built or destroyed. The first one
// created points GameSettings::openLevelListHook at whichever controller is live, so a menu loaded with
// GameSettings::isMenu set comes up on the level list of the played difficulty.
class MenuController : public engine::Copyable<MenuController, Singleton<MenuController>> {
 public:
  engine::Node* tutorialScreen = nullptr;
  engine::Node* nextBtn = nullptr;
  engine::Node* playBtn = nullptr;
  engine::Node* homeScreen = nullptr;
  engine::Node* quitPopup = nullptr;
  engine::Label* coinText = nullptr;
  engine::Node* levelScreen = nullptr;
  // EASY, MEDIUM, HARD, EXPERT.
  std::array<TabButton*, 4> tabButtons{};
  engine::Node* statisticsScreen = nullptr;

  // First start: shows the tutorial and stores FirstInstall at once, so it never shows again.
  void CheckForTutorial();
  void BackFromLevel();
  // Opens the level screen on the tab of the current difficulty; with none set, no tab is selected.
  void Menu();
  void OnClick_Statistics();
  void OnClick_CloseStatisticsScreen();
  void OnClick_Settings();
  // The language screen joins the menu later; until then these do nothing.
  void OpenLanguage();
  void CloseLanguage();
  void RefreshLanguage(const std::string& screenName);
  // The store's panel, when the scene has a store.
  void OpenStorePanel();
  void Resume();
  void Quit();
  void LoadScene(const std::string& name);
  void ContinuePreviousGame(bool continue_game);
  // Without a sound.
  void ActivateObject(engine::Node& obj);
  void DeActivateObject(engine::Node& obj);
  void UpdateCoinText();
  // The first-run tutorial's controls: Skip and Play both leave it for the home screen.
  void Skip();
  void Play();
  void Next();

  void FixRefs(const engine::CloneMap& map) override;

 protected:
  void OnInstanceCreated() override;
  void OnStarted() override;
  void OnFrame(float dt) override;
};

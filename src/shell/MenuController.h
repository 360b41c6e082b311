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

  // Filled by RefreshLanguage, screen by screen ("Main", "Level Screen", "Settings", "Statistics").
  engine::Label* _LabelPlay = nullptr;
  engine::Label* _LabelContinue = nullptr;
  engine::Label* _LabelLevel = nullptr;
  engine::Label* _LabelTime = nullptr;
  engine::Label* _LabelEasy = nullptr;
  engine::Label* _LabelMedium = nullptr;
  engine::Label* _LabelHard = nullptr;
  engine::Label* _labelExpert = nullptr;
  engine::Label* _LabelSettings = nullptr;
  engine::Label* _LabelMusicTitle = nullptr;
  engine::Label* _LabelMusic = nullptr;
  engine::Label* _LabelSoundEffects = nullptr;
  engine::Label* _LabelGamePlay = nullptr;
  engine::Label* _LabelHighlightArea = nullptr;
  engine::Label* _LabelHideTimer = nullptr;
  engine::Label* _LabelCounthidenum = nullptr;
  engine::Label* _LabelSocial = nullptr;
  engine::Label* _LabelFacebook = nullptr;
  engine::Label* _LabelTwitter = nullptr;
  engine::Label* _LabelShare = nullptr;
  engine::Label* _LabelOther = nullptr;
  engine::Label* _LabelRateUs = nullptr;
  engine::Label* _LabelPrivacyPolicy = nullptr;
  engine::Label* _Labelcredits = nullptr;
  engine::Label* _LabelStatistics = nullptr;
  engine::Label* _LabelEasyTitle = nullptr;
  engine::Label* _LabelEasyStarted = nullptr;
  engine::Label* _LabelEasyWon = nullptr;
  engine::Label* _LabelEasyNomistakes = nullptr;
  engine::Label* _LabelEasyBest = nullptr;
  engine::Label* _LabelEasyAverage = nullptr;
  engine::Label* _LabelMediumTitle = nullptr;
  engine::Label* _LabelMediumStarted = nullptr;
  engine::Label* _LabelMediumWon = nullptr;
  engine::Label* _LabelMediumNomistakes = nullptr;
  engine::Label* _LabelMediumBest = nullptr;
  engine::Label* _LabelMediumAverage = nullptr;
  engine::Label* _LabelHardTitle = nullptr;
  engine::Label* _LabelHardStarted = nullptr;
  engine::Label* _LabelHardWon = nullptr;
  engine::Label* _LabelHardNomistakes = nullptr;
  engine::Label* _LabelHardBest = nullptr;
  engine::Label* _LabelHardAverage = nullptr;
  engine::Label* _LabelExpertTitle = nullptr;
  engine::Label* _LabelExpertStarted = nullptr;
  engine::Label* _LabelExpertWon = nullptr;
  engine::Label* _LabelExpertNomistakes = nullptr;
  engine::Label* _LabelExpertBest = nullptr;
  engine::Label* _LabelExpertAverage = nullptr;

  // First start: shows the tutorial and stores FirstInstall at once, so it never shows again.
  void CheckForTutorial();
  void BackFromLevel();
  // Opens the level screen on the tab of the current difficulty; with none set, no tab is selected.
  void Menu();
  void OnClick_Statistics();
  void OnClick_CloseStatisticsScreen();
  void OnClick_Settings();
  // The language screen over the home screen; closing shows the home labels in the new language at once.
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

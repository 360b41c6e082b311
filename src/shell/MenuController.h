// The main menu's controller: home, level and statistics screens, the quit popup, the first-run tutorial,
// the coin label and the menu scene's back key.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/Singleton.h"
#include "engine/Node.h"
#include "engine/PageView.h"
#include "engine/Ui.h"

class TabButton;
class TabButtonTutorial;

// Navigation inside the menu only shows and hides screens; nothing is built or destroyed. The first one
// created points GameSettings::openLevelListHook at whichever controller is live, so a menu loaded with
// GameSettings::isMenu set comes up on the level list of the played difficulty.
class MenuController : public engine::Copyable<MenuController, Singleton<MenuController>> {
 public:
  engine::Ref<engine::Node> tutorialScreen;
  engine::Ref<engine::Node> nextBtn;
  engine::Ref<engine::Node> playBtn;
  std::vector<engine::Ref<TabButtonTutorial>> tabButtonTuts;
  // The pages of the tutorial's first tab.
  engine::Ref<engine::PageView> ssr;
  engine::Ref<engine::Node> homeScreen;
  engine::Ref<engine::Node> quitPopup;
  engine::Ref<engine::Label> coinText;
  engine::Ref<engine::Node> levelScreen;
  // EASY, MEDIUM, HARD, EXPERT.
  std::array<engine::Ref<TabButton>, 4> tabButtons{};
  engine::Ref<engine::Node> statisticsScreen;
  // The player's own puzzles, opened from the level list.
  engine::Ref<engine::Node> myPuzzleScreen;

  // Filled by RefreshLanguage, screen by screen ("Main", "Level Screen", "Settings", "Statistics").
  engine::Ref<engine::Label> _LabelPlay;
  engine::Ref<engine::Label> _LabelContinue;
  engine::Ref<engine::Label> _LabelLevel;
  engine::Ref<engine::Label> _LabelTime;
  engine::Ref<engine::Label> _LabelEasy;
  engine::Ref<engine::Label> _LabelMedium;
  engine::Ref<engine::Label> _LabelHard;
  engine::Ref<engine::Label> _labelExpert;
  engine::Ref<engine::Label> _LabelSettings;
  engine::Ref<engine::Label> _LabelMusicTitle;
  engine::Ref<engine::Label> _LabelMusic;
  engine::Ref<engine::Label> _LabelSoundEffects;
  engine::Ref<engine::Label> _LabelGamePlay;
  engine::Ref<engine::Label> _LabelHighlightArea;
  engine::Ref<engine::Label> _LabelHideTimer;
  engine::Ref<engine::Label> _LabelCounthidenum;
  engine::Ref<engine::Label> _LabelSocial;
  engine::Ref<engine::Label> _LabelFacebook;
  engine::Ref<engine::Label> _LabelTwitter;
  engine::Ref<engine::Label> _LabelShare;
  engine::Ref<engine::Label> _LabelOther;
  engine::Ref<engine::Label> _LabelRateUs;
  engine::Ref<engine::Label> _LabelPrivacyPolicy;
  engine::Ref<engine::Label> _Labelcredits;
  engine::Ref<engine::Label> _LabelStatistics;
  engine::Ref<engine::Label> _LabelEasyTitle;
  engine::Ref<engine::Label> _LabelEasyStarted;
  engine::Ref<engine::Label> _LabelEasyWon;
  engine::Ref<engine::Label> _LabelEasyNomistakes;
  engine::Ref<engine::Label> _LabelEasyBest;
  engine::Ref<engine::Label> _LabelEasyAverage;
  engine::Ref<engine::Label> _LabelMediumTitle;
  engine::Ref<engine::Label> _LabelMediumStarted;
  engine::Ref<engine::Label> _LabelMediumWon;
  engine::Ref<engine::Label> _LabelMediumNomistakes;
  engine::Ref<engine::Label> _LabelMediumBest;
  engine::Ref<engine::Label> _LabelMediumAverage;
  engine::Ref<engine::Label> _LabelHardTitle;
  engine::Ref<engine::Label> _LabelHardStarted;
  engine::Ref<engine::Label> _LabelHardWon;
  engine::Ref<engine::Label> _LabelHardNomistakes;
  engine::Ref<engine::Label> _LabelHardBest;
  engine::Ref<engine::Label> _LabelHardAverage;
  engine::Ref<engine::Label> _LabelExpertTitle;
  engine::Ref<engine::Label> _LabelExpertStarted;
  engine::Ref<engine::Label> _LabelExpertWon;
  engine::Ref<engine::Label> _LabelExpertNomistakes;
  engine::Ref<engine::Label> _LabelExpertBest;
  engine::Ref<engine::Label> _LabelExpertAverage;

  // First start: shows the tutorial and stores FirstInstall at once, so it never shows again.
  void CheckForTutorial();
  void BackFromLevel();
  void OpenMyPuzzles();
  void BackFromMyPuzzles();
  // Opens the level screen on the tab of the current difficulty; with none set, no tab is selected. After one of
  // the player's own puzzles it opens their screen.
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

 protected:
  void OnInstanceCreated() override;
  void OnStarted() override;
  void OnFrame(float dt) override;
};

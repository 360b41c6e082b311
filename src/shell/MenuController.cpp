// Navigation of the main menu scene.
#include "shell/MenuController.h"

#include "common/Adverts.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "flow/GameSettings.h"
#include "levels/TabButton.h"
#include "levels/TabGroup.h"
#include "profile/DailyReward.h"
#include "profile/Preference.h"
#include "profile/StoreManager.h"
#include "shell/ApplicationLanguage.h"
#include "shell/Screens.h"
#include "shell/SettingManager.h"
#include "shell/SoundManager.h"
#include "shell/TabGropTutorial.h"
#include "shell/UILanguageManager.h"

namespace {

using shell::Click;
using shell::Show;
using shell::Shown;
// Runs the menu scene by showing and hiding its screens, from button handlers and from the back
// key. OnStarted fills the labels of all four screen groups, writes the coins and decides whether
// the tutorial appears. RefreshLanguage copies ApplicationLanguage's static texts into the labels
// through constant tables, one per screen group; handlers that open a translated screen call it
// first, because a language change does not reach the labels by itself. Menu is also the entry
// point for the level list hook in GameSettings.
void HideBanner() { Ads().HideBannerAd(); }

void LowPriorityInterstitial() { Ads().ShowInterstitialAdWithLowPriority(); }

using LabelField = engine::Ref<engine::Label> MenuController::*;
using A = ApplicationLanguage;

// Pairs a label member with the static text it shows. The pointer to member names the field
// without a controller, so the tables can be constants and Fill supplies the object.
struct LabelText {
  LabelField label;
  engine::PerRuntime<std::string>* text;
};

// Home screen labels, filled under the name "Main".
const LabelText kMain[] = {{&MenuController::_LabelPlay, &A::Text_label_play},
                           {&MenuController::_LabelContinue, &A::Text_label_continue},
                           {&MenuController::_LabelLevel, &A::Text_label_level},
                           {&MenuController::_LabelTime, &A::Text_label_time}};
const LabelText kLevelScreen[] = {{&MenuController::_LabelEasy, &A::Text_label_easy},
                                  {&MenuController::_LabelMedium, &A::Text_label_medium},
                                  {&MenuController::_LabelHard, &A::Text_label_hard},
                                  {&MenuController::_labelExpert, &A::Text_label_expert}};
// Text_label_music feeds two labels here, the section title and the switch's own label.
const LabelText kSettings[] = {{&MenuController::_LabelSettings, &A::Text_label_settings},
                               {&MenuController::_LabelMusicTitle, &A::Text_label_music},
                               {&MenuController::_LabelMusic, &A::Text_label_music},
                               {&MenuController::_LabelSoundEffects, &A::Text_label_soundeffects},
                               {&MenuController::_LabelGamePlay, &A::Text_label_gameplay},
                               {&MenuController::_LabelHighlightArea, &A::Text_label_highlightarea},
                               {&MenuController::_LabelHideTimer, &A::Text_label_hidetimer},
                               {&MenuController::_LabelCounthidenum, &A::Text_label_counthidenum},
                               {&MenuController::_LabelSocial, &A::Text_label_social},
                               {&MenuController::_LabelFacebook, &A::Text_label_facebook},
                               {&MenuController::_LabelTwitter, &A::Text_label_twitter},
                               {&MenuController::_LabelShare, &A::Text_label_share},
                               {&MenuController::_LabelOther, &A::Text_label_other},
                               {&MenuController::_LabelRateUs, &A::Text_label_rateus},
                               {&MenuController::_LabelPrivacyPolicy, &A::Text_label_privacypolicy},
                               {&MenuController::_Labelcredits, &A::Text_label_credits}};
// One heading, then the same six rows for each of the four difficulties, 25 in all. The titles
// reuse the level screen's texts, and the row captions share one text across difficulties.
const LabelText kStatistics[] = {{&MenuController::_LabelStatistics, &A::Text_Label_Statistics},
                                 {&MenuController::_LabelEasyTitle, &A::Text_label_easy},
                                 {&MenuController::_LabelEasyStarted, &A::Text_Label_Started},
                                 {&MenuController::_LabelEasyWon, &A::Text_Label_Won},
                                 {&MenuController::_LabelEasyNomistakes, &A::Text_Label_Nomistakes},
                                 {&MenuController::_LabelEasyBest, &A::Text_Label_Best},
                                 {&MenuController::_LabelEasyAverage, &A::Text_Label_Average},
                                 {&MenuController::_LabelMediumTitle, &A::Text_label_medium},
                                 {&MenuController::_LabelMediumStarted, &A::Text_Label_Started},
                                 {&MenuController::_LabelMediumWon, &A::Text_Label_Won},
                                 {&MenuController::_LabelMediumNomistakes, &A::Text_Label_Nomistakes},
                                 {&MenuController::_LabelMediumBest, &A::Text_Label_Best},
                                 {&MenuController::_LabelMediumAverage, &A::Text_Label_Average},
                                 {&MenuController::_LabelHardTitle, &A::Text_label_hard},
                                 {&MenuController::_LabelHardStarted, &A::Text_Label_Started},
                                 {&MenuController::_LabelHardWon, &A::Text_Label_Won},
                                 {&MenuController::_LabelHardNomistakes, &A::Text_Label_Nomistakes},
                                 {&MenuController::_LabelHardBest, &A::Text_Label_Best},
                                 {&MenuController::_LabelHardAverage, &A::Text_Label_Average},
                                 {&MenuController::_LabelExpertTitle, &A::Text_label_expert},
                                 {&MenuController::_LabelExpertStarted, &A::Text_Label_Started},
                                 {&MenuController::_LabelExpertWon, &A::Text_Label_Won},
                                 {&MenuController::_LabelExpertNomistakes, &A::Text_Label_Nomistakes},
                                 {&MenuController::_LabelExpertBest, &A::Text_Label_Best},
                                 {&MenuController::_LabelExpertAverage, &A::Text_Label_Average}};

// N is deduced from the table, so a new row needs no count to be updated. In `menu.*entry.label`
// the plain dot binds first, which picks the member pointer from the row before it is applied to
// the menu. Labels not set in the scene are skipped.
template <std::size_t N>
void Fill(MenuController& menu, const LabelText (&group)[N]) {
  for (const LabelText& entry : group)
    if (engine::Label* label = menu.*entry.label) label->text = *entry.text;
}

}  // namespace

void MenuController::OnInstanceCreated() {
  // The hook holds no state of its own and finds the live controller when it runs, so it is set once and
  // left in place; a hook already there (a test's) is kept.
  if (!GameSettings::openLevelListHook.Value()) {
    // With no live controller the call does nothing.
    GameSettings::openLevelListHook = [] {
      if (MenuController* menu = MenuController::InstanceAwake()) menu->Menu();
    };
  }
}

void MenuController::OnStarted() {
  // Every screen comes up in the player's language; later changes reach each screen when it opens.
  for (const char* screen : {"Main", "Level Screen", "Settings", "Statistics"}) RefreshLanguage(screen);
  UpdateCoinText();
  CheckForTutorial();
}

// FirstInstall is 0 until the tutorial has been shown. A profile with 0 shows it and stores 1; at
// the next start the 1 takes the early return, which also hides a tutorial screen left active in
// the scene.
void MenuController::CheckForTutorial() {
  Preference& profile = Preference::Instance();
  if (profile.DataGame.FirstInstall != 0) {
    Show(tutorialScreen, false);
    return;
  }
  HideBanner();
  Show(tutorialScreen, true);
  profile.DataGame.FirstInstall = 1;
  // Saved here and not on leaving, so quitting in the middle of the tutorial still counts as
  // having seen it.
  profile.SaveData();
}

// One press closes at most one screen. The else-if chain matters: BackFromLevel shows the home
// screen, and a separate test after it would open the quit popup on the same press.
void MenuController::OnFrame(float) {
  if (!engine::Input::BackKeyDown()) return;
  // An unclaimed daily gift covers the screen under it (the home screen or the level list) and stays until it
  // is claimed: the back key leaves both as they are.
  if (DailyReward::Instance && DailyReward::Instance->PanelShown()) return;
  // The language screen has no row of its own: over the home screen the back key asks to quit, and the quit
  // popup lies above it.
  if (Shown(statisticsScreen)) {
    OnClick_CloseStatisticsScreen();
  } else if (Shown(myPuzzleScreen)) {
    // Leads to the level list, so it takes a second press to reach the home screen.
    BackFromMyPuzzles();
  } else if (Shown(levelScreen)) {
    BackFromLevel();
  } else if (Shown(homeScreen)) {
    // The settings manager handles the back key on the screens floating over the home screen.
    const SettingManager* settings = SettingManager::Instance;
    // A missing settings manager counts as no floating screen, so the quit popup still opens.
    if (!settings || !settings->FloatingScreenShown()) Show(quitPopup, true);
  }
}

void MenuController::BackFromLevel() {
  Click();
  LowPriorityInterstitial();
  HideBanner();
  // The label does not follow the balance by itself, so it is written again before the home screen
  // appears.
  UpdateCoinText();
  Show(homeScreen, true);
  Show(levelScreen, false);
}

// The home screen is not touched, as the level list it opens from has already replaced it.
void MenuController::OpenMyPuzzles() {
  Click();
  Show(levelScreen, false);
  Show(myPuzzleScreen, true);
}

// Undoes OpenMyPuzzles. Unlike BackFromLevel it asks for no advert and leaves the coin label
// alone.
void MenuController::BackFromMyPuzzles() {
  Click();
  Show(myPuzzleScreen, false);
  Show(levelScreen, true);
}

// Refreshes the labels first because CloseLanguage refills the home labels only; the level list
// would otherwise keep its old language.
void MenuController::Menu() {
  RefreshLanguage("Level Screen");
  Show(homeScreen, false);
  // Without a myPuzzleScreen, MINE falls through to the level list, where it matches no case and
  // so selects no tab. With one, the level screen is not shown until BackFromMyPuzzles brings it
  // up.
  if (DifficultyText() == GameModeText(EGameMode::MINE) && myPuzzleScreen) {
    Show(myPuzzleScreen, true);
    return;
  }
  Show(levelScreen, true);
  TabButton* tab = nullptr;
  // Text that does not parse becomes NOT_SET and ends in the default case with no tab. The indexes
  // rely on the order of tabButtons: MEDIUM, for example, takes tabButtons[1].
  switch (ParseGameMode(DifficultyText()).value_or(EGameMode::NOT_SET)) {
    case EGameMode::EASY: tab = tabButtons[0]; break;
    case EGameMode::MEDIUM: tab = tabButtons[1]; break;
    case EGameMode::HARD: tab = tabButtons[2]; break;
    case EGameMode::EXPERT: tab = tabButtons[3]; break;
    default: break;
  }
  // Selection goes through the tab's group, so a tab without a group is left as it is, as is an
  // entry of tabButtons that was never set.
  if (tab && tab->tabGroup) tab->tabGroup->OnTabSelected(*tab);
}

// The labels are filled before the screen is shown, so it opens in the current language.
void MenuController::OnClick_Statistics() {
  Click();
  RefreshLanguage("Statistics");
  Show(statisticsScreen, true);
}

void MenuController::OnClick_CloseStatisticsScreen() {
  Click();
  Show(statisticsScreen, false);
  // Asked for after the screen is hidden, so the advert does not come between the tap and the
  // closing.
  LowPriorityInterstitial();
}

// Does nothing without a settings manager. Labels and game play sprites are brought up to date
// before the manager is told to handle the click.
void MenuController::OnClick_Settings() {
  SettingManager* settings = SettingManager::Instance;
  if (!settings) return;
  RefreshLanguage("Settings");
  settings->UpdateGamePlaySprite();
  settings->OnClick_Settings();
}

// Leaves the home screen active underneath, which is why OnFrame still reaches its home screen
// branch while the languages are open.
void MenuController::OpenLanguage() {
  Click();
  if (UILanguageManager* language = UILanguageManager::InstanceAwake()) language->EnableHud();
}

void MenuController::CloseLanguage() {
  Click();
  if (UILanguageManager* language = UILanguageManager::InstanceAwake()) language->DisableHud();
  // The home screen is already showing beneath, so no opening handler would refill it; the other
  // groups wait until their screens open.
  RefreshLanguage("Main");
}

void MenuController::OpenStorePanel() {
  if (StoreManager* store = StoreManager::InstanceAwake()) store->OpenStore();
}

// Names are compared exactly, and an unknown one changes nothing. The texts are copied as they are
// at this moment, so a call before the first language load would write empty labels.
void MenuController::RefreshLanguage(const std::string& screenName) {
  if (screenName == "Main") Fill(*this, kMain);
  if (screenName == "Level Screen") Fill(*this, kLevelScreen);
  if (screenName == "Settings") Fill(*this, kSettings);
  if (screenName == "Statistics") Fill(*this, kStatistics);
}

// Closes the quit popup and changes nothing else, as the menu beneath it was never hidden.
void MenuController::Resume() { Show(quitPopup, false); }

void MenuController::Quit() { engine::App::Quit(); }

void MenuController::LoadScene(const std::string& name) { engine::Scenes::Load(name); }

// Sets the cross-scene flag only; loading the game scene is a separate call.
void MenuController::ContinuePreviousGame(bool continue_game) { CrossScene().SetContinuePreviousGame(continue_game); }

void MenuController::ActivateObject(engine::Node& obj) { obj.SetActive(true); }

void MenuController::DeActivateObject(engine::Node& obj) { obj.SetActive(false); }

// Shows the balance held in the profile and, unlike the handler of the same name in MenuButtons,
// does not save it.
void MenuController::UpdateCoinText() {
  if (coinText) coinText->text = std::to_string(Preference::Instance().DataGame.Coin);
}

// Needs no save, as CheckForTutorial stored the flag when the tutorial appeared.
void MenuController::Skip() {
  Show(tutorialScreen, false);
  Show(homeScreen, true);
}

void MenuController::Play() { Skip(); }

// Hands the step to the shared tutorial helper, with the tab buttons and the pages of the first
// tab.
void MenuController::Next() { TutorialNextStep(tabButtonTuts, ssr); }

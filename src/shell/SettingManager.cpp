// The settings screen: switches stored in the profile, credits, links, sharing, and the floating screens' back key.
#include "shell/SettingManager.h"

#include "board/GameEvents.h"
#include "board/SudokuGrid.h"
#include "common/Adverts.h"
#include "common/MenuActions.h"
#include "common/PlayState.h"
#include "common/SceneNames.h"
#include "engine/Localization.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "flow/Clock.h"
#include "profile/Preference.h"
#include "profile/StoreManager.h"
#include "shell/Screens.h"
#include "shell/SoundManager.h"
#include "shell/TabGropTutorial.h"

namespace {
// Set by the settings scene of each runtime.
}  // namespace

namespace {

// The lower subsystems reach the live one through common/.
const Outlet<SettingsPanel>::Provider kSettingsPanelOutlet([]() -> SettingsPanel* { return SettingManager::Instance; });

using scenes::kGameScene;
// Runs the settings screen and the credits and tutorial opened from it. The switches go through
// Toggle, which has the profile changed and then repaints the picture; links go through OpenLink.
// OnFrame handles the back key for these screens and the store's, one screen for each press.
// Closing the settings in the game scene also passes the changed switches on to the clock, the
// counts and the board, and then resumes play.
constexpr double kCloseDelaySeconds = 0.2;

using shell::Click;
using shell::Show;
using shell::Shown;
void SwitchSound() { Sounds().SwitchSound(); }

void ShowForAMoment(engine::Node* notice, float seconds, engine::Component& owner) {
  if (!notice) return;
  notice->SetActive(true);
  owner.CallAfter(seconds, [notice] { notice->SetActive(false); });
}

}  // namespace

void SettingManager::OnStarted() {
  LendSoundSwitches();
  FireNotification();
  StartRoutine(CheckMessaging());
  // In the game scene the screen stays awake while the level runs; leaving the game restores the system's.
  if (engine::Scenes::ActiveName() != kGameScene) engine::App::SetScreenSleep(engine::ScreenSleep::System);
}

void SettingManager::OnInstanceDestroyed() {
  SoundManager* sound = SoundManager::Instance;
  if (!sound) return;
  // Takes back only its own pictures: another scene's component may already have lent the manager
  // its own, and those must stay.
  if (sound->soundBtn == soundBtn) sound->soundBtn = nullptr;
  if (sound->musicBtn == musicBtn) sound->musicBtn = nullptr;
}

void SettingManager::LendSoundSwitches() {
  SoundManager* sound = SoundManager::Instance;
  if (!sound) return;
  sound->soundBtn = soundBtn;
  sound->musicBtn = musicBtn;
  sound->toggleOn = toggleOn;
  sound->toggleOff = toggleOff;
  // Comes last, so that it runs with this scene's pictures in place.
  sound->SetSoundMusic();
}

void SettingManager::OnFrame(float) {
  // The desktop's opener answers a while after the tap.
  if (!engine::App::TakeUnopenedUrls().empty()) ShowForAMoment(linkNotice, linkNoticeSeconds, *this);
  if (!engine::Input::BackKeyDown()) return;
  StoreManager* store = StoreManager::Instance;
  // The order matters. The credits open while the settings screen stays shown beneath them, so
  // testing the settings first would close the lower screen.
  if (Shown(creditScreen)) {
    OnClick_CloseCredit();
  } else if (Shown(tutorialScreen)) {
    Close_Tutorial();
  } else if (Shown(settingScreen)) {
    OnClick_CloseSettingScreen();
  } else if (store && Shown(store->freeCoinScreen)) {
    store->CloseFreeCoinScreen();
  } else if (store && Shown(store->storePanel)) {
    store->OpenFreeCoinScreen();
  }
}

// Tests the same five screens as the back key chain in OnFrame; a screen added to one belongs in
// the other.
bool SettingManager::FloatingScreenShown() const {
  const StoreManager* store = StoreManager::Instance;
  return Shown(creditScreen) || Shown(tutorialScreen) || Shown(settingScreen) ||
         (store && (Shown(store->freeCoinScreen) || Shown(store->storePanel)));
}

// Also the way back from the credits and the tutorial. That is why it hides the banner, which
// OnClick_Credit shows, and repaints the switches before the screen appears.
void SettingManager::OnClick_Settings() {
  UpdateGamePlaySprite();
  Ads().HideBannerAd();
  Click();
  Show(settingScreen, true);
  GameEvents::SettingMethod();
}

void SettingManager::ShowSwitch(engine::Image* picture, int value) {
  // A stored value other than 0 and 1 leaves the picture as it was.
  if (!picture || (value != 0 && value != 1)) return;
  picture->picture = value == 1 ? toggleOn : toggleOff;
}

void SettingManager::UpdateGamePlaySprite() {
  const DataGame& data = Preference::Instance().DataGame;
  ShowSwitch(hideTimerBtn, data.IsHideTimer);
  ShowSwitch(countHideNumBtn, data.IsCountHideNum);
  ShowSwitch(highlightBtn, data.IsHighLightArea);
  ShowSwitch(notifyBtn, data.IsNotifyOn);
}

void SettingManager::OnClick_CloseSettingScreen() {
  Click();
  // The routine only hides the screen and asks for the advert after the delay; the lines below run
  // at once, while the screen is still visible.
  StartRoutine(CloseSettingScreen());
  // In the other scenes there is no level to update or resume.
  if (engine::Scenes::ActiveName() != kGameScene) return;
  if (Clock::instance) Clock::instance->SetTimer();
  GameEvents::OnCountHideNumMethod();
  // The highlight switch may have changed: the selection shows its lines as the switch now says.
  if (SudokuGrid* board = SudokuGrid::Instance) board->RepaintSelection();
  // Play goes on without a second click: closing has clicked already.
  CrossScene().SetPaused(false);
}

engine::Routine SettingManager::CloseSettingScreen() {
  co_await engine::Wait(kCloseDelaySeconds);
  Show(settingScreen, false);
  // Asked for after the screen is hidden, not when the button is pressed.
  Ads().ShowInterstitialAdWithLowPriority();
}

// `field` refers to the profile's own value, so after a successful toggle it already holds the new
// state: 0 turned to 1 shows `toggleOn`. The sound plays even when the toggle is refused.
void SettingManager::Toggle(int& field, engine::Image* picture) {
  SwitchSound();
  // Toggle saves the profile, and refuses a stored value other than 0 and 1.
  if (!Preference::Instance().Toggle(field)) return;
  ShowSwitch(picture, field);
}

void SettingManager::TurnTimerOnOff() { Toggle(Preference::Instance().DataGame.IsHideTimer, hideTimerBtn); }
void SettingManager::TurnCountHideNumberOnOff() {
  Toggle(Preference::Instance().DataGame.IsCountHideNum, countHideNumBtn);
}
void SettingManager::TurnHighLightOnOff() { Toggle(Preference::Instance().DataGame.IsHighLightArea, highlightBtn); }
void SettingManager::TurnNotifyOnOff() { Toggle(Preference::Instance().DataGame.IsNotifyOn, notifyBtn); }

void SettingManager::OnClick_Credit() {
  SwitchSound();
  Ads().ShowBannerAd();
  // The settings screen is left shown underneath, unlike in Open_Tutorial.
  Show(creditScreen, true);
}

// Back on the settings screen, whose opening clicks: one click for the one step back.
void SettingManager::OnClick_CloseCredit() {
  Show(creditScreen, false);
  OnClick_Settings();
}

void SettingManager::OpenLink(const std::string& url) {
  SwitchSound();
  // False means refused at once; a failure reported later is picked up in OnFrame.
  if (!engine::App::OpenUrl(url)) ShowForAMoment(linkNotice, linkNoticeSeconds, *this);
}

void SettingManager::RateUs() { OpenLink(storeLink + engine::App::Identifier()); }

std::string SettingManager::ShareText() const {
  // The order fills the placeholders: {0} is the store address with the application identifier,
  // {1} the App Store link with the listing number.
  return engine::Localize("Text_share_text", {storeLink + engine::App::Identifier(), appStoreLink + appId.Value()});
}

void SettingManager::Share() {
  SwitchSound();
  engine::App::SetClipboardText(ShareText());
  ShowForAMoment(shareNotice, shareNoticeSeconds, *this);
}

void SettingManager::OnClick_Facebook() { OpenLink(FBLink); }
void SettingManager::OnClick_Twitter() { OpenLink(TwitterLink); }
void SettingManager::OnClick_Insta() { OpenLink(InstaLink); }
void SettingManager::OnClick_PrivacyPolicy() { OpenLink(PrivacyLink); }

void SettingManager::Open_Tutorial() {
  SwitchSound();
  Show(settingScreen, false);
  Show(tutorialScreen, true);
  // Selects the first tab through its group, so the tutorial opens there whichever tab was left
  // selected.
  if (!tabButtonTuts.empty() && tabButtonTuts[0] && tabButtonTuts[0]->tabGroup)
    tabButtonTuts[0]->tabGroup->OnTabSelected(*tabButtonTuts[0]);
  if (ssr) ssr->Init();
}

// Open_Tutorial hid the settings screen, so this brings it back; OnClick_Settings supplies the
// click.
void SettingManager::Close_Tutorial() {
  OnClick_Settings();
  Show(tutorialScreen, false);
}

void SettingManager::Next() {
  Click();
  TutorialNextStep(tabButtonTuts, ssr);
}

// Leaves without going through OnClick_Settings, so the settings screen that Open_Tutorial hid
// stays hidden.
void SettingManager::Play() { Show(tutorialScreen, false); }

// The settings screen's component: the gameplay switches, credits, links and sharing, and the back key of the
// screens that float over either scene.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/MenuActions.h"
#include "common/Singleton.h"
#include "engine/Messaging.h"
#include "engine/Node.h"
#include "engine/PageView.h"
#include "engine/PerRuntime.h"
#include "engine/Ui.h"

class TabButtonTutorial;

// One per scene, on a node that stays active while its screens come and go (the closing routine and the
// share notice run on it). The sound switches' pictures are lent to the SoundManager for as long as this
// component lives, so a manager kept across scenes never points into a scene that is gone.
class SettingManager : public engine::Copyable<SettingManager, Singleton<SettingManager>>, public SettingsPanel {
 public:
  engine::Ref<engine::Node> tutorialScreen;
  engine::Ref<engine::Node> nextBtn;
  engine::Ref<engine::Node> playBtn;
  std::vector<engine::Ref<TabButtonTutorial>> tabButtonTuts;
  // The pages of the tutorial's first tab.
  engine::Ref<engine::PageView> ssr;
  engine::Ref<engine::Node> settingScreen;
  engine::Ref<engine::Node> creditScreen;
  engine::Ref<engine::Image> highlightBtn;
  engine::Ref<engine::Image> hideTimerBtn;
  engine::Ref<engine::Image> countHideNumBtn;
  engine::Ref<engine::Image> notifyBtn;
  std::string toggleOn;
  std::string toggleOff;
  // Pictures of the sound and music switches, handed to the SoundManager.
  engine::Ref<engine::Image> soundBtn;
  engine::Ref<engine::Image> musicBtn;

  // The start-up notification's title and message: string-table keys, sent in the player's language.
  std::string title = "Text_notification_title";
  std::string content = "Text_notification_thanks";
  // The App Store listing number in the share text.
  static inline engine::PerRuntime<std::string> appId;
  // The store's app-page address, ending in its query key for the application identifier.
  std::string storeLink;
  // The App Store app-link prefix, followed by appId in the share text.
  std::string appStoreLink;
  std::string FBLink;
  std::string TwitterLink;
  std::string InstaLink;
  std::string PrivacyLink;

  // Without a share sheet the share text goes to the clipboard, and this notice says so for a moment.
  engine::Ref<engine::Node> shareNotice;
  float shareNoticeSeconds = 2.5f;
  // A link that can't be opened (no browser, nothing on the desktop that opens it) says so here for a moment.
  engine::Ref<engine::Node> linkNotice;
  float linkNoticeSeconds = 3.f;

  void OnClick_Settings() override;
  void UpdateGamePlaySprite();
  // Hides the screen 0.2 s later; in the game scene the clock and the number counts follow the switches at once.
  void OnClick_CloseSettingScreen();
  void TurnTimerOnOff();
  void TurnCountHideNumberOnOff();
  void TurnHighLightOnOff();
  void TurnNotifyOnOff();
  void OnClick_Credit();
  void OnClick_CloseCredit();
  void RateUs();
  void Share();
  void OnClick_Facebook();
  void OnClick_Twitter();
  void OnClick_Insta();
  void OnClick_PrivacyPolicy();
  // Switches the sound, then opens `url`; the link notice shows when it can't be opened.
  void OpenLink(const std::string& url);
  void Open_Tutorial();
  void Close_Tutorial();
  void Next();
  void Play();

  // "Sudoku" is the share subject; this is its text.
  std::string ShareText() const;
  // Whether one of the screens whose back key this component handles is shown.
  bool FloatingScreenShown() const override;

  // Reminders (SettingManagerReminders.cpp): the thank-you notification at start, and while in the background
  // the daily gift's and the come-back one.
  void FireNotification();
  void ScheduleDBNotification();
  void ScheduleReminderNotification();
  // The title and message of the background notification a tag names ("daily", "reminder"): what a desktop's
  // scheduler shows once the game has gone. KeysOfReminder gives their string-table keys, TextOfReminder the
  // texts in the scene's language.
  struct ReminderText {
    std::string title, message;
  };
  static std::optional<ReminderText> KeysOfReminder(std::string_view tag);
  static std::optional<ReminderText> TextOfReminder(std::string_view tag);
  static void OnTokenReceived(const std::string& token);
  static void OnMessageReceived(const engine::PushMessage& message);

 protected:
  void OnStarted() override;
  void OnFrame(float dt) override;
  void OnInstanceDestroyed() override;
  void OnBackground() override;
  void OnForeground() override;

 private:
  void Toggle(int& field, engine::Image* picture);
  void ShowSwitch(engine::Image* picture, int value);
  void LendSoundSwitches();
  engine::Routine CloseSettingScreen();
  void OnPause(bool pause);
  engine::Routine CheckMessaging();
};

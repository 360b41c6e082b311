// Reminders and the push-messaging start-up: the thank-you notification when the component starts, the daily
// gift's and the come-back notification while the app is in the background, and the messaging check.
#include <chrono>
#include <climits>
#include <optional>
#include <string_view>

#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Notifications.h"
#include "engine/Platform.h"
#include "profile/Preference.h"
#include "profile/Ticks.h"
#include "shell/SettingManager.h"

namespace {

// Plans the local notifications around the app's comings and goings. The start, each move to the
// background and each return first cancel what is pending; the start then plans the thank-you, and
// the background the daily and come-back reminders, provided the notify switch is on. Those two go
// through Schedule, which finds their texts by tag. CheckMessaging runs apart from this: it waits
// for the dependency check and then subscribes two handlers that only log.
constexpr engine::Color kSmallIconColor{0.705f, 0.4509f, 0.3137f, 1.0f};
constexpr const char* kNotificationTitle = "Text_notification_title";
constexpr const char* kDailyMessage = "Text_notification_daily";
constexpr const char* kReminderMessage = "Text_notification_reminder";
constexpr const char* kDailyTag = "daily";
constexpr const char* kReminderTag = "reminder";
constexpr double kThankYouSeconds = 10;
constexpr auto kDailyAfter = std::chrono::hours(24);
constexpr auto kReminderAfter = std::chrono::hours(6);

// Anything but 1 is off, as for every switch.
bool RemindersOn() { return Preference::Instance().DataGame.IsNotifyOn == 1; }

// A target already past gives zero or less, and the service gets it as it is.
double SecondsUntil(TickTimestamp::Moment target) {
  // Fractional seconds: a target 90 minutes ahead gives 5400.
  return std::chrono::duration<double>(target - TickTimestamp::Now()).count();
}

void Schedule(TickTimestamp::Moment target, const char* tag) {
  // Used below without a test, so `tag` must be one that KeysOfReminder knows; a new reminder
  // needs its keys there first.
  const auto text = SettingManager::TextOfReminder(tag);
  engine::NotificationParams p;
  // The number needn't be remembered, as pending notifications are dropped together by CancelAll.
  p.identifier = engine::App::RandomRange(0, INT_MAX);
  p.delaySeconds = SecondsUntil(target);
  p.title = text->title;
  p.message = text->message;
  p.tickerText = "Ticker";
  p.sound = true;
  p.vibrate = false;
  p.lights = true;
  p.smallIcon = engine::SmallIcon::AppIcon;
  p.smallIconColor = kSmallIconColor;
  p.largeIcon = "app_icon";
  p.tag = tag;
  engine::Notifications::Service().Schedule(p);
}

}  // namespace

std::optional<SettingManager::ReminderText> SettingManager::KeysOfReminder(std::string_view tag) {
  if (tag == kDailyTag) return ReminderText{kNotificationTitle, kDailyMessage};
  if (tag == kReminderTag) return ReminderText{kNotificationTitle, kReminderMessage};
  return std::nullopt;
}

// Translated at the moment of the call, so a scheduled reminder carries the language that was set
// when the app went to the background.
std::optional<SettingManager::ReminderText> SettingManager::TextOfReminder(std::string_view tag) {
  std::optional<ReminderText> keys = KeysOfReminder(tag);
  if (!keys) return std::nullopt;
  return ReminderText{engine::Localize(keys->title), engine::Localize(keys->message)};
}

void SettingManager::FireNotification() {
  engine::NotificationService& notifications = engine::Notifications::Service();
  // Before the switch is tested, so reminders still pending from an earlier run go even when
  // notifications are now off.
  notifications.CancelAll();
  if (!RemindersOn()) return;
  notifications.Schedule(kThankYouSeconds, engine::Localize(title), engine::Localize(content), kSmallIconColor,
                         engine::SmallIcon::AppIcon);
}

void SettingManager::ScheduleDBNotification() {
  Schedule(TickTimestamp::Parse(Preference::Instance().DataGame.LastDate) + kDailyAfter, kDailyTag);
}

void SettingManager::ScheduleReminderNotification() {
  // Counted from the stored LastOpen, not from the move to the background: a LastOpen of 12:00
  // aims at 18:00, even if the app is left at 14:00.
  Schedule(TickTimestamp::Parse(Preference::Instance().DataGame.LastOpen) + kReminderAfter, kReminderTag);
}

void SettingManager::OnBackground() { OnPause(true); }

void SettingManager::OnForeground() { OnPause(false); }

void SettingManager::OnPause(bool pause) {
  // On return this drops reminders no longer needed; on leaving it keeps repeated pauses from
  // piling up copies. It also drops the thank-you when the app is left within its first 10
  // seconds.
  engine::Notifications::Service().CancelAll();
  if (!pause || !RemindersOn()) return;
  ScheduleDBNotification();
  ScheduleReminderNotification();
}

// The answer comes on a later frame; its handlers only log, so they outlive this component harmlessly.
engine::Routine SettingManager::CheckMessaging() {
  // Held in the routine and polled: each zero wait hands control back until the result is there,
  // which makes reading it below valid.
  auto check = engine::Messaging::Service().CheckAndFixDependencies();
  while (!check->Result()) co_await engine::Wait(0);
  engine::MessagingService& messaging = engine::Messaging::Service();
  const engine::DependencyStatus status = *check->Result();
  if (status != engine::DependencyStatus::Available) {
    engine::Log::Error("Could not resolve all push messaging dependencies: " + engine::ToString(status));
    // Without the dependencies nothing is subscribed, and the rest of the component works on as
    // before.
    co_return;
  }
  messaging.SetAnalyticsCollectionEnabled(true);
  engine::Log::Info("Push messaging is available");
  messaging.SubscribeTokenReceived(&SettingManager::OnTokenReceived);
  messaging.SubscribeMessageReceived(&SettingManager::OnMessageReceived);
}

// Logs only that a token came, not the token itself.
void SettingManager::OnTokenReceived(const std::string&) { engine::Log::Info("Received a registration token"); }

void SettingManager::OnMessageReceived(const engine::PushMessage& message) {
  engine::Log::Info("Received a new message from: " + message.from);
}

// Which notification service the running game has, kept per runtime, and the recording one.
#include "engine/Notifications.h"

#include "engine/InstalledService.h"

namespace engine {
namespace {

// Game code schedules and cancels through whichever service is installed; with none, the recording
// one stands in and appends each request to a list that its CancelAll empties.
InstalledService<NotificationService, RecordingNotifications> gInstalled;

}  // namespace

void RecordingNotifications::CancelAll() {
  ++cancels;
  pending.clear();
}

void RecordingNotifications::Schedule(double delaySeconds, const std::string& title, const std::string& message,
                                      Color smallIconColor, SmallIcon smallIcon) {
  // Numbers start at 1 and CancelAll doesn't reset them: after three short schedules and a cancel,
  // the next one gets 4.
  pending.push_back(
      NotificationParams::Short(nextIdentifier_++, delaySeconds, title, message, smallIconColor, smallIcon));
}

void RecordingNotifications::Schedule(const NotificationParams& params) { pending.push_back(params); }

NotificationService& Notifications::Service() { return gInstalled.Get(); }

void Notifications::Use(NotificationService* service) { gInstalled.Use(service); }

}  // namespace engine

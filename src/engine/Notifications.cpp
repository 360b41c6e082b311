// Which notification service the running game has, kept per runtime, and the recording one.
#include "engine/Notifications.h"

#include <memory>

#include "engine/Runtime.h"

namespace engine {
namespace {

// The runtime's id is kept beside its service and recorder so that ForCurrent can tell when both
// belong to an earlier runtime. The service is borrowed, the recorder is owned.
struct Installed {
  std::uint64_t runtime = 0;
  NotificationService* service = nullptr;
  std::unique_ptr<RecordingNotifications> recording;
};
Installed gInstalled;

std::uint64_t CurrentId() { return Runtime::HasCurrent() ? Runtime::Current().Id() : 0; }

// A new runtime starts with nothing installed and nothing recorded.
Installed& ForCurrent() {
  // Without a runtime the id is 0, which equals the initial value, so the missing recorder is what
  // triggers the first setup.
  if (gInstalled.runtime != CurrentId() || !gInstalled.recording) {
    gInstalled.runtime = CurrentId();
    gInstalled.service = nullptr;
    // Replacing the recorder ends the life of the old one, so a reference obtained from Service
    // must not be kept across runtimes.
    gInstalled.recording = std::make_unique<RecordingNotifications>();
  }
  return gInstalled;
}

}  // namespace

void RecordingNotifications::CancelAll() {
  // Counts calls, even with nothing pending. The identifier counter runs on, so later short-form
  // entries get fresh numbers.
  ++cancels;
  pending.clear();
}

void RecordingNotifications::Schedule(double delaySeconds, const std::string& title, const std::string& message,
                                      Color smallIconColor, SmallIcon smallIcon) {
  pending.push_back(
      NotificationParams::Short(nextIdentifier_++, delaySeconds, title, message, smallIconColor, smallIcon));
}

// Keeps the caller's identifier as given; an entry with an equal one is not replaced.
void RecordingNotifications::Schedule(const NotificationParams& params) { pending.push_back(params); }

NotificationService& Notifications::Service() {
  Installed& installed = ForCurrent();
  if (installed.service) return *installed.service;
  return *installed.recording;
}

void Notifications::Use(NotificationService* service) { ForCurrent().service = service; }

}  // namespace engine

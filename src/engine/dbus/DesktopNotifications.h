// Local notifications on a desktop: shown through the freedesktop notification service on the session bus
// when their delay has passed, while the game runs (minimised or not). A delay of zero or less shows at once.
// Cancel all drops the pending ones and closes those shown. Pending ones die with the game: the next start
// schedules afresh. Without a bus or a notification service one warning is logged and nothing is shown.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Notifications.h"

namespace engine::dbus {

class DesktopNotifications final : public NotificationService {
 public:
  // `busAddress` empty: the user's session bus.
  explicit DesktopNotifications(std::string busAddress = "");
  ~DesktopNotifications() override;
  DesktopNotifications(const DesktopNotifications&) = delete;
  DesktopNotifications& operator=(const DesktopNotifications&) = delete;

  void CancelAll() override;
  void Schedule(double delaySeconds, const std::string& title, const std::string& message, Color smallIconColor,
                SmallIcon smallIcon) override;
  void Schedule(const NotificationParams& params) override;
  std::vector<NotificationParams> Pending() const override;

 private:
  using SteadyClock = std::chrono::steady_clock;
  struct Entry {
    NotificationParams params;
    SteadyClock::time_point due;
  };
  class Bus;

  // The bus is only used on this thread, which sleeps until the next notification is due.
  void Work();

  const std::string address_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<Entry> pending_;
  std::vector<std::uint32_t> shown_;    // the service's ids of what is on screen
  std::vector<std::uint32_t> toClose_;  // shown ones a cancel withdrew
  std::uint64_t cancels_ = 0;           // a notification sent before a cancel and answered after it is closed
  int nextIdentifier_ = 1;
  bool changed_ = false;  // a schedule or cancel since the worker last looked
  bool stop_ = false;
  std::thread worker_;
};

}  // namespace engine::dbus

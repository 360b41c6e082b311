// Local notifications on a desktop, through the freedesktop notification service on the session bus. While the
// game runs (minimised or not) it shows them itself when their moment on the wall clock has come (a moment
// passed during a suspend shows at the wake), each with the game's icon and a default action that brings the
// window to the front. Those scheduled while the app is in the background (the reminders, which say what they
// are in their tag) are handed to the desktop's scheduler instead (LaterReminders), so they come whether or not
// the game still runs; where the desktop's scheduler does not take them the game shows them too while it runs.
// Cancel all drops the pending ones, withdraws the handed ones and closes those shown. A failed or unanswered
// call is logged and the next notification tries again.
//
// The game's bus name is taken too: another start of the game, or a reminder's default action, asks this one
// to come to the front through it.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Notifications.h"
#include "engine/dbus/Bus.h"
#include "engine/dbus/LaterReminders.h"

namespace engine::dbus {

struct DesktopOptions {
  std::string busAddress;  // empty: the user's session bus
  DesktopIdentity who;
  // Where reminders go while the game is away; none: the game shows them only while it runs.
  std::optional<LaterPlaces> later;
  // The player clicked one of the game's notifications, or another process asked for the window. Called on the
  // service's own thread.
  std::function<void()> onActivate;
  // The wall clock; tests move it as a suspend does.
  std::function<WallTime()> wallClock;
};

class DesktopNotifications final : public NotificationService {
 public:
  explicit DesktopNotifications(DesktopOptions options);
  // Waits for what was asked before (a hand-over at quit reaches the scheduler), a few seconds at most.
  ~DesktopNotifications() override;
  DesktopNotifications(const DesktopNotifications&) = delete;
  DesktopNotifications& operator=(const DesktopNotifications&) = delete;

  void CancelAll() override;
  void Schedule(double delaySeconds, const std::string& title, const std::string& message, Color smallIconColor,
                SmallIcon smallIcon) override;
  void Schedule(const NotificationParams& params) override;
  std::vector<NotificationParams> Pending() const override;

 private:
  struct Entry {
    NotificationParams params;
    WallTime due;
    std::uint64_t serial = 0;
    bool later = false;   // scheduled in the background: in the due list, for the desktop's scheduler
    bool handed = false;  // the scheduler's timer has it, and shows it
  };

  WallTime Now() const;
  void Wake();
  // The bus is only used on this thread, which sleeps until the next notification is due or it is woken.
  void Work();
  // Reconnects when there is no bus; the bus, or null with the reason logged once per try.
  Connection* Bus(std::string& why);

  DesktopOptions options_;
  std::unique_ptr<LaterReminders> later_;
  std::unique_ptr<Connection> bus_;  // the worker's
  int wakeFd_ = -1;

  mutable std::mutex mutex_;
  std::vector<Entry> pending_;  // in the order scheduled
  std::uint64_t serial_ = 0;
  bool laterChanged_ = false;           // the due list is to be written again, and new ones handed over
  bool withdraw_ = false;               // everything handed before is to be withdrawn first
  std::vector<std::uint32_t> shown_;    // the service's ids of what is on screen
  std::vector<std::uint32_t> toClose_;  // shown ones a cancel withdrew
  std::uint64_t cancels_ = 0;           // a notification sent before a cancel and answered after it is closed
  int nextIdentifier_ = 1;
  bool stop_ = false;
  std::thread worker_;
};

}  // namespace engine::dbus

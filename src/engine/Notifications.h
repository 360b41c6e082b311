// Local notifications: the ones the game schedules for the player to see later, and which service the running
// game has. Without an installed service a recording one keeps what was scheduled (headless runs and tests).
#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

// What the small icon shows.
enum class SmallIcon { AppIcon };

struct NotificationParams {
  int identifier = 0;
  double delaySeconds = 0;  // from the moment it is scheduled; zero or less: due at once
  std::string title;
  std::string message;
  std::string tickerText;
  bool sound = false;
  bool vibrate = false;
  bool lights = false;
  SmallIcon smallIcon = SmallIcon::AppIcon;
  Color smallIconColor{};
  std::string largeIcon;
  // What the notification is ("daily", "reminder"), for a service that shows it after the game has gone;
  // empty: it is only the running game's.
  std::string tag;

  // The record of the short form of Schedule, under the identifier the service picked.
  static NotificationParams Short(int identifier, double delaySeconds, const std::string& title,
                                  const std::string& message, Color smallIconColor, SmallIcon smallIcon) {
    NotificationParams p;
    p.identifier = identifier;
    p.delaySeconds = delaySeconds;
    p.title = title;
    p.message = message;
    p.smallIcon = smallIcon;
    p.smallIconColor = smallIconColor;
    return p;
  }
};

class NotificationService {
 public:
  virtual ~NotificationService() = default;
  // Withdraws every notification of the app: pending ones never show, shown ones close.
  virtual void CancelAll() = 0;
  // With the app's icon; the service picks the identifier.
  virtual void Schedule(double delaySeconds, const std::string& title, const std::string& message, Color smallIconColor,
                        SmallIcon smallIcon) = 0;
  virtual void Schedule(const NotificationParams& params) = 0;
  // Scheduled and not yet shown nor cancelled, in the order they were scheduled.
  virtual std::vector<NotificationParams> Pending() const = 0;
};

// Keeps the pending notifications in the order they were scheduled.
class RecordingNotifications final : public NotificationService {
 public:
  std::vector<NotificationParams> pending;
  int cancels = 0;

  void CancelAll() override;
  void Schedule(double delaySeconds, const std::string& title, const std::string& message, Color smallIconColor,
                SmallIcon smallIcon) override;
  void Schedule(const NotificationParams& params) override;
  std::vector<NotificationParams> Pending() const override { return pending; }

 private:
  int nextIdentifier_ = 1;
};

class Notifications {
 public:
  // The service installed for the current runtime, else a recording one made for it.
  static NotificationService& Service();
  // Installs `service` for the current runtime (null goes back to recording). Whoever installs it removes it
  // before the service goes away.
  static void Use(NotificationService* service);
};

}  // namespace engine

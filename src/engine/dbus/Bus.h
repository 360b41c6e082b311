// A private connection to the session bus over libdbus, and the calls the game makes on it: the desktop's
// notification service, the window's own bus name (org.freedesktop.Application) and the running game's Activate.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct DBusConnection;
struct DBusMessage;

namespace engine::dbus {

// The session bus the desktop announces, else the user's bus of the systemd session; empty when neither. Never
// libdbus's autolaunch: a bus started for the game would outlive it.
std::string SessionBusAddress();

// Where there is no session bus, libdbus starts one (dbus-launch, through the X server) for the first library
// that asks for the session bus, SDL's video start among them, and that bus outlives the game. This puts an
// address no library can use in the environment then, so that every such ask fails at once instead. Programs
// the game starts (a browser for a link) inherit it.
void NeverLaunchASessionBus();

// How the game shows itself in a notification: its icon (a name in the icon theme) and its desktop entry, whose
// application the default action brings to the front.
struct DesktopIdentity {
  std::string appId;    // the desktop entry's id, the icon's name and the running game's bus name
  std::string appName;  // the notification's application name
};

// What the notification service reports about a notification it showed.
struct NotificationSignal {
  enum class Kind { Invoked, Closed };
  Kind kind = Kind::Closed;
  std::uint32_t id = 0;
  std::string action;  // Invoked: the action's key ("default" is a click on the notification itself)
};

// Owns one private connection; used from one thread at a time.
class Connection {
 public:
  // Null with `why` set when there is no bus to reach. `address` empty: the session bus.
  static std::unique_ptr<Connection> Open(std::string address, std::string& why);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  DBusConnection* get() const { return c_; }
  bool Connected() const;
  // Sends `call` (consumed) and waits for its reply; null with `why` set on an error or no answer.
  DBusMessage* Call(DBusMessage* call, std::string& why, int timeoutMs = kCallTimeoutMs);
  // Whether some connection owns `name` now.
  bool HasOwner(const std::string& name);

  // Shows a notification with the game's icon and a default action; the service's id, or nullopt with `why`.
  std::optional<std::uint32_t> Notify(const DesktopIdentity& who, const std::string& title, const std::string& body,
                                      std::string& why);
  // The service's answer does not matter: a notification the player closed already is gone either way.
  void CloseNotification(std::uint32_t id);
  // From now on the notification service's ActionInvoked and NotificationClosed reach this connection.
  void WatchNotifications();
  // Asks the running game (the owner of who.appId) to come to the front; false when nobody answered.
  bool ActivateRunningGame(const DesktopIdentity& who);
  // Takes the game's bus name, so that another process can bring this one to the front; false when another
  // game has it.
  bool OwnName(const std::string& name);

  // Reads what arrived, waiting up to `wait` when nothing is queued: the notification service's signals, and
  // whether another process asked for the window (org.freedesktop.Application, answered here).
  struct Incoming {
    std::vector<NotificationSignal> signals;
    bool activated = false;
  };
  Incoming Read(std::chrono::milliseconds wait);
  // The connection's socket, for a caller that waits on several things at once.
  int Fd() const;
  // Whether messages wait in the connection's queue already (read by a blocking call meanwhile).
  bool Queued() const;

  static constexpr int kCallTimeoutMs = 2000;

 private:
  explicit Connection(DBusConnection* c) : c_(c) {}
  DBusConnection* c_;
};

// The object path of a well-known bus name ("com.zindles.sudoku" is "/com/zindles/sudoku").
std::string ObjectPathOf(const std::string& name);

}  // namespace engine::dbus

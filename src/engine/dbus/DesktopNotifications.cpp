// The freedesktop notification service (org.freedesktop.Notifications) over libdbus, from one worker thread.
#include "engine/dbus/DesktopNotifications.h"

#include <dbus/dbus.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/Log.h"

namespace engine::dbus {
namespace {

// Callers fill lists under a mutex, and one worker thread talks to the bus. Schedule stores an
// entry with its due time; Work takes it out once due, sends it through Bus::Notify and keeps the
// returned id as shown. CancelAll empties the pending list and hands the shown ids over for
// closing, while a counter catches notifications sent but not yet answered. The lock is released
// during bus calls, so a slow service doesn't hold up the game. After a failed connect or send the
// bus stays off, and later entries are dropped when due.
constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";
constexpr const char* kAppName = "Sudoku Zindles";
constexpr int kCallTimeoutMs = 2000;

// Frees what libdbus allocated for the error on each return path. Copying is off because two
// copies would free the same strings.
struct Error {
  DBusError e;
  Error() { dbus_error_init(&e); }
  ~Error() { dbus_error_free(&e); }
  Error(const Error&) = delete;
  Error& operator=(const Error&) = delete;
  bool Set() const { return dbus_error_is_set(&e); }
  std::string Text() const { return Set() ? std::string(e.message ? e.message : e.name) : "no answer"; }
};

// The session bus the desktop announces, else the user's bus of the systemd session; empty when neither.
std::string SessionBusAddress() {
  if (const char* a = std::getenv("DBUS_SESSION_BUS_ADDRESS"); a && *a) return a;
  if (const char* dir = std::getenv("XDG_RUNTIME_DIR"); dir && *dir) {
    const std::string socket = std::string(dir) + "/bus";
    if (std::filesystem::exists(socket)) return "unix:path=" + socket;
  }
  return "";
}

}  // namespace

// One private connection, used by the worker thread only.
class DesktopNotifications::Bus {
 public:
  // Null with `why` set when there is no bus to reach.
  static std::unique_ptr<Bus> Connect(std::string address, std::string& why) {
    // Never libdbus's autolaunch: a bus started for us would outlive the game.
    if (address.empty()) address = SessionBusAddress();
    if (address.empty()) {
      why = "no session bus";
      return nullptr;
    }
    Error error;
    DBusConnection* c = dbus_connection_open_private(address.c_str(), &error.e);
    // The bus accepts no method calls from a connection that hasn't registered. On failure the
    // private connection must be closed before its last reference goes, the same order as in the
    // destructor.
    if (c && !dbus_bus_register(c, &error.e)) {
      dbus_connection_close(c);
      dbus_connection_unref(c);
      c = nullptr;
    }
    if (!c) {
      why = error.Text();
      return nullptr;
    }
    // With this on, libdbus ends the whole process when the bus goes away.
    dbus_connection_set_exit_on_disconnect(c, false);
    return std::unique_ptr<Bus>(new Bus(c));
  }
  ~Bus() {
    dbus_connection_close(c_);
    dbus_connection_unref(c_);
  }
  Bus(const Bus&) = delete;
  Bus& operator=(const Bus&) = delete;

  // The service's id of the notification, or nullopt with `why` set.
  std::optional<std::uint32_t> Notify(const NotificationParams& p, std::string& why) {
    DBusMessage* m = dbus_message_new_method_call(kService, kPath, kInterface, "Notify");
    if (!m) {
      why = "out of memory";
      return std::nullopt;
    }
    // The arguments must follow in the order and with the types the service expects, so the two
    // empty arrays can't be left out. libdbus takes the address of each value, hence the locals.
    // Zero in `replaces` asks for a new notification, and -1 in `expire` leaves the display time
    // to the service.
    const char* app = kAppName;
    dbus_uint32_t replaces = 0;
    const char* icon = "";
    const char* summary = p.title.c_str();
    const char* body = p.message.c_str();
    dbus_int32_t expire = -1;
    DBusMessageIter args, actions, hints;
    dbus_message_iter_init_append(m, &args);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &app);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &icon);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &summary);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &body);
    dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &actions);
    dbus_message_iter_close_container(&args, &actions);
    dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints);
    dbus_message_iter_close_container(&args, &hints);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &expire);
    Error error;
    DBusMessage* reply = dbus_connection_send_with_reply_and_block(c_, m, kCallTimeoutMs, &error.e);
    dbus_message_unref(m);
    if (!reply) {
      why = error.Text();
      return std::nullopt;
    }
    dbus_uint32_t id = 0;
    // A reply without a leading uint32 sets `error`, which is still clear here. The id is copied
    // out, so the reply can be released before `read` is checked.
    const bool read = dbus_message_get_args(reply, &error.e, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
    dbus_message_unref(reply);
    if (!read) {
      why = error.Text();
      return std::nullopt;
    }
    return id;
  }

  // The service's answer does not matter: a notification the player closed already is gone either way.
  void Close(std::uint32_t id) {
    DBusMessage* m = dbus_message_new_method_call(kService, kPath, kInterface, "CloseNotification");
    if (!m) return;
    dbus_uint32_t value = id;
    dbus_message_append_args(m, DBUS_TYPE_UINT32, &value, DBUS_TYPE_INVALID);
    Error error;
    if (DBusMessage* reply = dbus_connection_send_with_reply_and_block(c_, m, kCallTimeoutMs, &error.e))
      dbus_message_unref(reply);
    dbus_message_unref(m);
  }

  // Drops the signals the bus sends us meanwhile, so they don't pile up.
  void Drain() {
    // A timeout of 0 returns at once, so the worker isn't held up when nothing has arrived.
    dbus_connection_read_write(c_, 0);
    while (DBusMessage* m = dbus_connection_pop_message(c_)) dbus_message_unref(m);
  }

 private:
  explicit Bus(DBusConnection* c) : c_(c) {}
  DBusConnection* c_;
};

// worker_ is declared last in the class, so the thread starts once the mutex, lists and flags it
// uses exist.
DesktopNotifications::DesktopNotifications(std::string busAddress)
    : address_(std::move(busAddress)), worker_([this] { Work(); }) {}

// Pending entries are dropped and notifications on screen stay there. The join waits for bus calls
// under way, each of which can take up to kCallTimeoutMs.
DesktopNotifications::~DesktopNotifications() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

void DesktopNotifications::CancelAll() {
  {
    std::lock_guard lock(mutex_);
    pending_.clear();
    // Appended rather than assigned, since the worker may not have picked up the ids of an earlier
    // cancel yet.
    toClose_.insert(toClose_.end(), shown_.begin(), shown_.end());
    shown_.clear();
    ++cancels_;
    changed_ = true;
  }
  wake_.notify_all();
}

void DesktopNotifications::Schedule(double delaySeconds, const std::string& title, const std::string& message,
                                    Color smallIconColor, SmallIcon smallIcon) {
  int identifier = 0;
  {
    std::lock_guard lock(mutex_);
    identifier = nextIdentifier_++;
  }
  // The lock must be released by now: the other overload takes the same mutex, which isn't
  // recursive.
  Schedule(NotificationParams::Short(identifier, delaySeconds, title, message, smallIconColor, smallIcon));
}

void DesktopNotifications::Schedule(const NotificationParams& params) {
  const auto delay = std::chrono::duration<double>(std::max(params.delaySeconds, 0.0));
  {
    std::lock_guard lock(mutex_);
    pending_.push_back({params, SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(delay)});
    changed_ = true;
  }
  wake_.notify_all();
}

// An entry leaves this list when the worker takes it, before the service has answered.
std::vector<NotificationParams> DesktopNotifications::Pending() const {
  std::lock_guard lock(mutex_);
  std::vector<NotificationParams> list;
  for (const Entry& e : pending_) list.push_back(e.params);
  return list;
}

void DesktopNotifications::Work() {
  std::string why;
  std::unique_ptr<Bus> bus = Bus::Connect(address_, why);
  bool reported = false;
  // Drops the bus for good; there is no reconnect. The loop keeps running so that entries still
  // leave the pending list when due.
  auto giveUp = [&](const std::string& reason) {
    if (!reported) Log::Warning("Desktop notifications are off (" + reason + "); the game goes on without them");
    reported = true;
    bus.reset();
  };
  if (!bus) giveUp(why);

  std::unique_lock lock(mutex_);
  while (!stop_) {
    // Sleeps until the next one is due, a schedule or cancel wakes it, or now and then to read the bus.
    auto until = SteadyClock::now() + std::chrono::seconds(1);
    for (const Entry& e : pending_) until = std::min(until, e.due);
    // The condition also catches a schedule or cancel made while the worker was sending, when
    // nobody was waiting for the wake-up.
    wake_.wait_until(lock, until, [this] { return stop_ || changed_ || !toClose_.empty(); });
    if (stop_) break;
    changed_ = false;
    std::vector<Entry> due;
    const auto now = SteadyClock::now();
    // Splits without reordering: with due times 5, 1, 3 and now at 3, 5 stays and 1, 3 are sent in
    // the order they were scheduled.
    auto firstDue =
        std::stable_partition(pending_.begin(), pending_.end(), [&](const Entry& e) { return e.due > now; });
    due.assign(firstDue, pending_.end());
    pending_.erase(firstDue, pending_.end());
    std::vector<std::uint32_t> close;
    close.swap(toClose_);
    const std::uint64_t cancels = cancels_;
    if (!bus) continue;

    lock.unlock();
    for (std::uint32_t id : close) bus->Close(id);
    std::vector<std::uint32_t> sent;
    for (const Entry& e : due) {
      std::optional<std::uint32_t> id = bus->Notify(e.params, why);
      if (!id) {
        giveUp(why);
        break;
      }
      sent.push_back(*id);
    }
    if (bus) bus->Drain();
    lock.lock();
    // A cancel that came while they were on their way withdraws them too.
    auto& into = cancels == cancels_ ? shown_ : toClose_;
    // Say `cancels` was 4 and CancelAll made it 5 during Notify: the ids go to toClose_, which
    // ends the next wait at once, and they are closed in that round.
    into.insert(into.end(), sent.begin(), sent.end());
  }
}

}  // namespace engine::dbus

// The session bus connection and the notification, activation and name calls over libdbus.
#include "engine/dbus/Bus.h"

#include <dbus/dbus.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace engine::dbus {
namespace {

constexpr const char* kNotifications = "org.freedesktop.Notifications";
constexpr const char* kNotificationsPath = "/org/freedesktop/Notifications";
constexpr const char* kApplication = "org.freedesktop.Application";
// Of no transport libdbus knows, so a connection to it fails; only an unset address makes libdbus autolaunch.
constexpr const char* kNoBus = "disabled:";

// Pairs the init libdbus needs before an error is passed to it with the free of what it may have
// stored. Copying is off because two copies would free the same message.
struct Error {
  DBusError e;
  Error() { dbus_error_init(&e); }
  ~Error() { dbus_error_free(&e); }
  Error(const Error&) = delete;
  Error& operator=(const Error&) = delete;
  bool Set() const { return dbus_error_is_set(&e); }
  // The text for `why`; a call can fail without setting the error, and then it reads "no answer".
  std::string Text() const { return Set() ? std::string(e.message ? e.message : e.name) : "no answer"; }
};

void AppendString(DBusMessageIter& it, const std::string& s) {
  // libdbus takes the address of the value, which for a string is the address of a char pointer;
  // it copies the text into the message.
  const char* p = s.c_str();
  dbus_message_iter_append_basic(&it, DBUS_TYPE_STRING, &p);
}

// One a{sv} entry with a string value.
void AppendStringHint(DBusMessageIter& dict, const char* key, const std::string& value) {
  DBusMessageIter entry, variant;
  dbus_message_iter_open_container(&dict, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
  dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
  // A variant states the type of its content, here "s", when it is opened. Containers are closed
  // from the inside out, and a parent takes no more values until its child is closed.
  dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "s", &variant);
  AppendString(variant, value);
  dbus_message_iter_close_container(&entry, &variant);
  dbus_message_iter_close_container(&dict, &entry);
}

void AppendEmptyDict(DBusMessageIter& args) {
  DBusMessageIter dict;
  // The element type has to be given even though no entry follows, since it is part of the
  // message's signature.
  dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &dict);
  dbus_message_iter_close_container(&args, &dict);
}

}  // namespace

std::string SessionBusAddress() {
  // The address that NeverLaunchASessionBus puts in the environment reads as no bus here, so Open
  // reports "no session bus" instead of trying to connect to it.
  if (const char* a = std::getenv("DBUS_SESSION_BUS_ADDRESS"); a && *a) return std::strcmp(a, kNoBus) == 0 ? "" : a;
  if (const char* dir = std::getenv("XDG_RUNTIME_DIR"); dir && *dir) {
    const std::string socket = std::string(dir) + "/bus";
    std::error_code ec;
    // The error code overload reports a failed check as false instead of throwing.
    if (std::filesystem::exists(socket, ec)) return "unix:path=" + socket;
  }
  return "";
}

void NeverLaunchASessionBus() {
  if (SessionBusAddress().empty()) setenv("DBUS_SESSION_BUS_ADDRESS", kNoBus, 1);
}

std::string ObjectPathOf(const std::string& name) {
  std::string path = "/";
  // Object paths allow only letters, digits and underscores between slashes, so a dash becomes an
  // underscore: "org.example.my-game" gives "/org/example/my_game".
  for (char c : name) path += c == '.' ? '/' : c == '-' ? '_' : c;
  return path;
}

std::unique_ptr<Connection> Connection::Open(std::string address, std::string& why) {
  if (address.empty()) address = SessionBusAddress();
  if (address.empty()) {
    why = "no session bus";
    return nullptr;
  }
  Error error;
  // A private connection is not shared with other users of libdbus in the process, which is why
  // this class may close it. It has to be registered with the bus before it can make other calls
  // there.
  DBusConnection* c = dbus_connection_open_private(address.c_str(), &error.e);
  if (c && !dbus_bus_register(c, &error.e)) {
    // libdbus wants a private connection closed before its last reference goes; the destructor
    // keeps the same order.
    dbus_connection_close(c);
    dbus_connection_unref(c);
    c = nullptr;
  }
  if (!c) {
    why = error.Text();
    return nullptr;
  }
  // Registering with the bus turns on libdbus's habit of ending the process when the bus goes
  // away; this turns it off, so that the game outlives its bus.
  dbus_connection_set_exit_on_disconnect(c, false);
  return std::unique_ptr<Connection>(new Connection(c));
}

Connection::~Connection() {
  dbus_connection_close(c_);
  dbus_connection_unref(c_);
}

bool Connection::Connected() const { return dbus_connection_get_is_connected(c_); }

DBusMessage* Connection::Call(DBusMessage* call, std::string& why, int timeoutMs) {
  if (!call) {
    why = "out of memory";
    return nullptr;
  }
  // Nothing of ours is started by the bus for the asking: a service that isn't running isn't there.
  dbus_message_set_auto_start(call, false);
  Error error;
  // Blocks the calling thread until the reply or the timeout. An error reply also comes back as
  // null, with its text in `error`. Other messages that arrive meanwhile stay queued for Read,
  // which is what Queued tells.
  DBusMessage* reply = dbus_connection_send_with_reply_and_block(c_, call, timeoutMs, &error.e);
  dbus_message_unref(call);
  if (!reply) why = error.Text();
  return reply;
}

bool Connection::HasOwner(const std::string& name) {
  Error error;
  // A failed question counts as no owner.
  return dbus_bus_name_has_owner(c_, name.c_str(), &error.e);
}

std::optional<std::uint32_t> Connection::Notify(const DesktopIdentity& who, const std::string& title,
                                                const std::string& body, std::string& why) {
  DBusMessage* m = dbus_message_new_method_call(kNotifications, kNotificationsPath, kNotifications, "Notify");
  if (!m) {
    why = "out of memory";
    return std::nullopt;
  }
  // 0 asks for a new notification rather than the replacement of an earlier one, and an expiry of
  // -1 leaves the time on screen to the service.
  dbus_uint32_t replaces = 0;
  dbus_int32_t expire = -1;
  DBusMessageIter args, actions, hints;
  dbus_message_iter_init_append(m, &args);
  // The service reads the arguments by position, so the order of the appends is fixed: name,
  // replaced id, icon, title, body, actions, hints, expiry.
  AppendString(args, who.appName);
  dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces);
  AppendString(args, who.appId);  // the installed icon's name
  AppendString(args, title);
  AppendString(args, body);
  // A click on the notification itself; the label is the game's name, for the services that show one.
  dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &actions);
  // Actions go in pairs of key and label; Read hands this key back as the signal's action.
  AppendString(actions, "default");
  AppendString(actions, who.appName);
  dbus_message_iter_close_container(&args, &actions);
  dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints);
  AppendStringHint(hints, "desktop-entry", who.appId);
  dbus_message_iter_close_container(&args, &hints);
  dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &expire);
  DBusMessage* reply = Call(m, why);
  if (!reply) return std::nullopt;
  Error error;
  dbus_uint32_t id = 0;
  // Fails when the reply doesn't hold an unsigned 32-bit id. The id is copied out, so the reply
  // can be released before the result is looked at.
  const bool read = dbus_message_get_args(reply, &error.e, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
  dbus_message_unref(reply);
  if (!read) {
    why = error.Text();
    return std::nullopt;
  }
  return id;
}

void Connection::CloseNotification(std::uint32_t id) {
  DBusMessage* m =
      dbus_message_new_method_call(kNotifications, kNotificationsPath, kNotifications, "CloseNotification");
  if (!m) return;
  dbus_uint32_t value = id;
  dbus_message_append_args(m, DBUS_TYPE_UINT32, &value, DBUS_TYPE_INVALID);
  std::string why;
  if (DBusMessage* reply = Call(m, why)) dbus_message_unref(reply);
}

void Connection::WatchNotifications() {
  Error error;
  // Passing an error makes the call wait for the bus's answer, so the rule is in place when this
  // returns.
  dbus_bus_add_match(c_, "type='signal',interface='org.freedesktop.Notifications'", &error.e);
}

bool Connection::ActivateRunningGame(const DesktopIdentity& who) {
  // Asked first, so that with no game running this returns without sending a call.
  if (!HasOwner(who.appId)) return false;
  DBusMessage* m =
      dbus_message_new_method_call(who.appId.c_str(), ObjectPathOf(who.appId).c_str(), kApplication, "Activate");
  if (!m) return false;
  DBusMessageIter args;
  dbus_message_iter_init_append(m, &args);
  AppendEmptyDict(args);
  std::string why;
  DBusMessage* reply = Call(m, why);
  if (!reply) return false;
  const bool answered = dbus_message_get_type(reply) == DBUS_MESSAGE_TYPE_METHOD_RETURN;
  dbus_message_unref(reply);
  return answered;
}

bool Connection::OwnName(const std::string& name) {
  Error error;
  // Without queueing, a name held by another connection is refused at once instead of being handed
  // over when that one leaves.
  return dbus_bus_request_name(c_, name.c_str(), DBUS_NAME_FLAG_DO_NOT_QUEUE, &error.e) ==
         DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER;
}

int Connection::Fd() const {
  // Stays -1 when the connection has no descriptor to give.
  int fd = -1;
  dbus_connection_get_unix_fd(c_, &fd);
  return fd;
}

bool Connection::Queued() const { return dbus_connection_get_dispatch_status(c_) == DBUS_DISPATCH_DATA_REMAINS; }

Connection::Incoming Connection::Read(std::chrono::milliseconds wait) {
  Incoming in;
  // The wait is for the socket, and messages already in the queue would not end it; with some
  // queued it is 0, so they are handled at once.
  dbus_connection_read_write(c_, Queued() ? 0 : static_cast<int>(wait.count()));
  // Empties the queue, so one call can return several signals. Each popped message belongs to this
  // loop and is released at its end; the action's key points into it and is copied to a string
  // before that.
  while (DBusMessage* m = dbus_connection_pop_message(c_)) {
    if (dbus_message_is_signal(m, kNotifications, "ActionInvoked")) {
      dbus_uint32_t id = 0;
      const char* key = "";
      if (dbus_message_get_args(m, nullptr, DBUS_TYPE_UINT32, &id, DBUS_TYPE_STRING, &key, DBUS_TYPE_INVALID))
        in.signals.push_back({NotificationSignal::Kind::Invoked, id, key});
    } else if (dbus_message_is_signal(m, kNotifications, "NotificationClosed")) {
      dbus_uint32_t id = 0, reason = 0;
      if (dbus_message_get_args(m, nullptr, DBUS_TYPE_UINT32, &id, DBUS_TYPE_UINT32, &reason, DBUS_TYPE_INVALID))
        in.signals.push_back({NotificationSignal::Kind::Closed, id, ""});
    } else if (dbus_message_get_type(m) == DBUS_MESSAGE_TYPE_METHOD_CALL && !dbus_message_get_no_reply(m)) {
      // Activate, Open and ActivateAction all mean "show the game"; anything else is not ours.
      DBusMessage* reply = nullptr;
      if (dbus_message_has_interface(m, kApplication)) {
        in.activated = in.activated || dbus_message_has_member(m, "Activate") || dbus_message_has_member(m, "Open") ||
                       dbus_message_has_member(m, "ActivateAction");
        reply = dbus_message_new_method_return(m);
      } else {
        // An answer of some kind spares the caller waiting for its timeout.
        reply = dbus_message_new_error(m, DBUS_ERROR_UNKNOWN_METHOD, "not here");
      }
      if (reply) {
        dbus_connection_send(c_, reply, nullptr);
        dbus_message_unref(reply);
      }
    } else if (dbus_message_get_type(m) == DBUS_MESSAGE_TYPE_METHOD_CALL &&
               dbus_message_has_interface(m, kApplication)) {
      in.activated = in.activated || dbus_message_has_member(m, "Activate");
    }
    dbus_message_unref(m);
  }
  // Sending only queues the replies; this writes them out before returning, as the next Read may
  // be a while off.
  dbus_connection_flush(c_);
  return in;
}

}  // namespace engine::dbus

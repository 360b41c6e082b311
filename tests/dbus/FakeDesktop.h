// A desktop of the tests' own on a private session bus (dbus-daemon): a notification service, a systemd user
// manager that keeps the transient units it is given (and runs none), and a running game's bus name. Each
// records what it was asked.
#pragma once

#include <dbus/dbus.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Harness.h"

namespace fake_desktop {

using namespace std::chrono_literals;

// Polls `condition` every 10 ms until it holds or `within` has passed. The condition is tested
// before the clock, so it runs at least once even with a zero limit, and once more after the last
// sleep. It is not called again after it returned true, so a condition with a side effect, such as
// a waitpid that reaps a child, is fine here.
template <class F>
bool Eventually(F condition, std::chrono::milliseconds within = 5000ms) {
  const auto end = std::chrono::steady_clock::now() + within;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

// A session bus of the test's own, gone with the object. Its configuration starts no services, so a
// notification daemon or a systemd installed on the machine never answers in place of the test's own.
class PrivateBus {
 public:
  PrivateBus() {
    const std::string socket = dir_.path() + "/bus";
    address_ = "unix:path=" + socket;
    const std::string config = dir_.path() + "/bus.conf";
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // configuration is complete on disk before the daemon is started.
    std::ofstream(config) << "<busconfig><type>session</type><listen>" << address_
                          << "</listen><policy context=\"default\"><allow send_destination=\"*\"/>"
                             "<allow own=\"*\"/><allow receive_sender=\"*\"/><allow eavesdrop=\"true\"/>"
                             "</policy></busconfig>\n";
    pid_ = fork();
    if (pid_ == 0) {
      const std::string configArg = "--config-file=" + config;
      // With --nofork the daemon stays the direct child, so `pid_` is the process that the
      // destructor signals and waits for.
      execlp("dbus-daemon", "dbus-daemon", configArg.c_str(), "--nofork", "--nopidfile", static_cast<char*>(nullptr));
      // Reached only when exec failed. _exit leaves without running the exit handlers or flushing
      // the stdio buffers that the child copied from the test process.
      _exit(127);
    }
    // The daemon is ready once its socket exists. 100 rounds of 50 ms give it about 5 seconds.
    for (int i = 0; i < 100 && pid_ > 0 && !std::filesystem::exists(socket); ++i) {
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
        // The child has ended, for example because dbus-daemon is not installed, and is already
        // reaped. Forgetting its pid keeps the destructor from signalling a number that the system
        // may have given to another process.
        pid_ = -1;
        break;
      }
      std::this_thread::sleep_for(50ms);
    }
    up_ = pid_ > 0 && std::filesystem::exists(socket);
  }
  ~PrivateBus() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    // Reaps the daemon before the members go, so it no longer runs when `dir_`, which holds its
    // socket and configuration, is destroyed.
    waitpid(pid_, nullptr, 0);
  }
  bool up() const { return up_; }
  const std::string& address() const { return address_; }

 private:
  testing_support::TempDir dir_;
  std::string address_;
  pid_t pid_ = -1;
  bool up_ = false;
};

// Owns `name` on the bus and answers its method calls with `answer` (null: no reply) on a thread of its own.
class Server {
 public:
  using Answer = std::function<DBusMessage*(DBusMessage* call)>;
  // Claims the name at once, before any thread exists. A connection opened privately is not yet
  // known to the bus, so it has to be registered before it can request a name. DO_NOT_QUEUE makes
  // a name that is already taken fail here instead of being granted later; `owned_` then stays
  // false and Serve starts nothing.
  Server(const std::string& address, const std::string& name) {
    DBusError e;
    dbus_error_init(&e);
    c_ = dbus_connection_open_private(address.c_str(), &e);
    if (c_ && dbus_bus_register(c_, &e))
      owned_ = dbus_bus_request_name(c_, name.c_str(), DBUS_NAME_FLAG_DO_NOT_QUEUE, &e) ==
               DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER;
    dbus_error_free(&e);
  }
  virtual ~Server() { Stop(); }
  // True between a successful Serve and Stop, so it also tells a test whether the connection and
  // the name were obtained.
  bool serving() const { return thread_.joinable(); }

  // Sends a signal from this connection.
  void Emit(DBusMessage* signal) {
    ++waiting_;
    std::lock_guard lock(send_);
    --waiting_;
    dbus_connection_send(c_, signal, nullptr);
    dbus_connection_flush(c_);
    dbus_message_unref(signal);
  }

 protected:
  // Called from the body of a subclass's constructor, when the members that `answer` uses exist
  // already. `answer` then runs on the serving thread, so what it shares with the test's thread
  // needs a lock or an atomic.
  void Serve(Answer answer) {
    if (!owned_) return;
    answer_ = std::move(answer);
    thread_ = std::thread([this] {
      while (!stop_) {
        // The connection's reads and a signal sent from the test's thread take turns: a flush from another
        // thread waits for the read in progress, and a loop that reads again at once could keep it waiting.
        while (waiting_ > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        {
          std::lock_guard lock(send_);
          // The 20 ms limit bounds how long Emit waits for the lock and how late the loop notices
          // `stop_`.
          dbus_connection_read_write(c_, 20);
        }
        while (DBusMessage* m = dbus_connection_pop_message(c_)) {
          if (dbus_message_get_type(m) == DBUS_MESSAGE_TYPE_METHOD_CALL) {
            // The answer is made without holding `send_`; the lock is taken only to send the
            // reply. The reply's reference belongs to this loop once it is returned.
            if (DBusMessage* reply = answer_(m)) {
              std::lock_guard lock(send_);
              dbus_connection_send(c_, reply, nullptr);
              dbus_connection_flush(c_);
              dbus_message_unref(reply);
            }
          }
          dbus_message_unref(m);
        }
      }
    });
  }
  // Subclasses stop the thread before their members go.
  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (c_) {
      // A private connection must be closed by its owner before the last reference is dropped; a
      // shared one must not be.
      dbus_connection_close(c_);
      dbus_connection_unref(c_);
      c_ = nullptr;
    }
  }

 private:
  DBusConnection* c_ = nullptr;
  bool owned_ = false;
  Answer answer_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  // Number of Emit calls that wait for `send_`.
  std::atomic<int> waiting_{0};
  // Held for each read, send and flush on `c_` after the thread has started.
  std::mutex send_;
};

// The strings of a string array at the iterator.
inline std::vector<std::string> Strings(DBusMessageIter& it) {
  std::vector<std::string> out;
  DBusMessageIter a;
  dbus_message_iter_recurse(&it, &a);
  while (dbus_message_iter_get_arg_type(&a) == DBUS_TYPE_STRING) {
    const char* s = nullptr;
    dbus_message_iter_get_basic(&a, &s);
    // `s` points into the message, so the text is copied before the message is released.
    out.push_back(s);
    dbus_message_iter_next(&a);
  }
  return out;
}

// The string at the iterator, or an empty one when another type or the end of the arguments is
// there. The iterator does not move; callers step it themselves.
inline std::string String(DBusMessageIter& it) {
  const char* s = "";
  if (dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_STRING) dbus_message_iter_get_basic(&it, &s);
  return s;
}

// One accepted Notify call, as its arguments were read; refused calls leave no entry.
struct Shown {
  std::uint32_t id;
  std::string app, icon, summary, body;
  std::vector<std::string> actions;
  std::string desktopEntry;  // the hint
};

// org.freedesktop.Notifications: Notify and CloseNotification. `refuse` of the first calls fail with an error.
class NotificationServer : public Server {
 public:
  explicit NotificationServer(const std::string& address, int refuse = 0)
      : Server(address, "org.freedesktop.Notifications"), refuse_(refuse) {
    Serve([this](DBusMessage* m) { return Answer(m); });
  }
  ~NotificationServer() override { Stop(); }

  // Returns a copy taken under the lock, so a test can go on reading it while the serving thread
  // adds more.
  std::vector<Shown> shown() const {
    std::lock_guard lock(mutex_);
    return shown_;
  }
  std::vector<std::uint32_t> closed() const {
    std::lock_guard lock(mutex_);
    return closed_;
  }
  // Counts the refused Notify calls too: with `refuse` 1 and two calls this is 2, while shown()
  // has one entry.
  int calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
  }
  // The player clicks notification `id`.
  void Click(std::uint32_t id, const char* action = "default") {
    DBusMessage* s =
        dbus_message_new_signal("/org/freedesktop/Notifications", "org.freedesktop.Notifications", "ActionInvoked");
    dbus_uint32_t value = id;
    dbus_message_append_args(s, DBUS_TYPE_UINT32, &value, DBUS_TYPE_STRING, &action, DBUS_TYPE_INVALID);
    Emit(s);
  }

 private:
  DBusMessage* Answer(DBusMessage* m) {
    const char* iface = "org.freedesktop.Notifications";
    if (dbus_message_is_method_call(m, iface, "Notify")) {
      std::lock_guard lock(mutex_);
      // The old count is compared: with `refuse_` 1 the first call sees 0 < 1 and fails, the
      // second sees 1 < 1 and is shown.
      if (calls_++ < refuse_) return dbus_message_new_error(m, DBUS_ERROR_FAILED, "refused");
      Shown s;
      DBusMessageIter it;
      dbus_message_iter_init(m, &it);
      s.app = String(it);
      // Notify's arguments are read strictly in order. The replaced id is skipped, so a
      // replacement would appear as a further entry.
      dbus_message_iter_next(&it);  // replaces_id
      dbus_message_iter_next(&it);
      s.icon = String(it);
      dbus_message_iter_next(&it);
      s.summary = String(it);
      dbus_message_iter_next(&it);
      s.body = String(it);
      dbus_message_iter_next(&it);
      s.actions = Strings(it);
      dbus_message_iter_next(&it);
      DBusMessageIter hints;
      dbus_message_iter_recurse(&it, &hints);
      // Hints are a dictionary of string to variant: the key comes first in each entry, and the
      // value needs one more recurse to get inside the variant.
      while (dbus_message_iter_get_arg_type(&hints) == DBUS_TYPE_DICT_ENTRY) {
        DBusMessageIter entry, value;
        dbus_message_iter_recurse(&hints, &entry);
        const std::string key = String(entry);
        dbus_message_iter_next(&entry);
        dbus_message_iter_recurse(&entry, &value);
        if (key == "desktop-entry") s.desktopEntry = String(value);
        dbus_message_iter_next(&hints);
      }
      // The size is taken before the push, so ids run 100, 101 and so on.
      s.id = static_cast<std::uint32_t>(shown_.size() + 100);
      shown_.push_back(s);
      DBusMessage* reply = dbus_message_new_method_return(m);
      dbus_uint32_t id = s.id;
      dbus_message_append_args(reply, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
      return reply;
    }
    if (dbus_message_is_method_call(m, iface, "CloseNotification")) {
      dbus_uint32_t id = 0;
      dbus_message_get_args(m, nullptr, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
      std::lock_guard lock(mutex_);
      // Ids are kept in the order of the calls, including ones that were not shown, and the call
      // succeeds either way.
      closed_.push_back(id);
      return dbus_message_new_method_return(m);
    }
    return dbus_message_new_error(m, DBUS_ERROR_UNKNOWN_METHOD, "not here");
  }

  const int refuse_;
  mutable std::mutex mutex_;
  int calls_ = 0;
  std::vector<Shown> shown_;
  std::vector<std::uint32_t> closed_;
};

// What one StartTransientUnit call described. For a timer it merges the timer's own properties
// with those of its service; a property that was not sent leaves its default.
struct Unit {
  std::string name;
  std::string onCalendar;  // timers
  bool persistent = false;
  std::uint64_t accuracyUSec = 0;
  std::vector<std::string> argv;  // its service's ExecStart
  std::vector<std::string> environment;
};

// org.freedesktop.systemd1.Manager: keeps the transient units it is given, lists them by a glob and stops them.
class UserManager : public Server {
 public:
  explicit UserManager(const std::string& address) : Server(address, "org.freedesktop.systemd1") {
    Serve([this](DBusMessage* m) { return Answer(m); });
  }
  ~UserManager() override { Stop(); }

  // The units loaded now, by name.
  std::map<std::string, Unit> units() const {
    std::lock_guard lock(mutex_);
    return units_;
  }
  // Each start in order, kept after the unit is stopped, so two quits with two timers each make
  // four.
  std::vector<std::string> started() const {
    std::lock_guard lock(mutex_);
    return started_;
  }
  // Each name asked to stop, even when no such unit was loaded.
  std::vector<std::string> stopped() const {
    std::lock_guard lock(mutex_);
    return stopped_;
  }

 private:
  // Reads an array of (name, variant) structs. It sets only the fields whose property it finds, so
  // it can be called for a timer and then for its service on the same `unit`.
  static void ReadProperties(DBusMessageIter& array, Unit& unit) {
    DBusMessageIter props;
    dbus_message_iter_recurse(&array, &props);
    while (dbus_message_iter_get_arg_type(&props) == DBUS_TYPE_STRUCT) {
      DBusMessageIter prop, value;
      dbus_message_iter_recurse(&props, &prop);
      const std::string name = String(prop);
      dbus_message_iter_next(&prop);
      dbus_message_iter_recurse(&prop, &value);
      if (name == "TimersCalendar") {
        // The value is an array of (base, specification) pairs. Only the first pair is read, and
        // its base is stepped over.
        DBusMessageIter list, spec;
        dbus_message_iter_recurse(&value, &list);
        dbus_message_iter_recurse(&list, &spec);
        dbus_message_iter_next(&spec);
        unit.onCalendar = String(spec);
      } else if (name == "Persistent") {
        // D-Bus booleans are 32 bits wide, so the value goes through dbus_bool_t; writing it
        // straight into a bool would overrun it.
        dbus_bool_t b = false;
        dbus_message_iter_get_basic(&value, &b);
        unit.persistent = b;
      } else if (name == "AccuracyUSec") {
        dbus_uint64_t t = 0;
        dbus_message_iter_get_basic(&value, &t);
        unit.accuracyUSec = t;
      } else if (name == "ExecStart") {
        // Each command is a struct of the binary's path, the argument array and a flag. The path
        // is stepped over, as the array already starts with the program.
        DBusMessageIter list, exec;
        dbus_message_iter_recurse(&value, &list);
        dbus_message_iter_recurse(&list, &exec);
        dbus_message_iter_next(&exec);
        unit.argv = Strings(exec);
      } else if (name == "Environment") {
        unit.environment = Strings(value);
      }
      dbus_message_iter_next(&props);
    }
  }

  DBusMessage* Answer(DBusMessage* m) {
    const char* iface = "org.freedesktop.systemd1.Manager";
    // Held for the whole call, so a test sees a unit in both `started_` and `units_` or in
    // neither.
    std::lock_guard lock(mutex_);
    if (dbus_message_is_method_call(m, iface, "StartTransientUnit")) {
      DBusMessageIter it;
      dbus_message_iter_init(m, &it);
      Unit unit;
      unit.name = String(it);
      dbus_message_iter_next(&it);  // mode
      dbus_message_iter_next(&it);
      ReadProperties(it, unit);
      dbus_message_iter_next(&it);
      // A timer's service comes as an auxiliary unit: its command is the timer's to run.
      DBusMessageIter aux;
      dbus_message_iter_recurse(&it, &aux);
      while (dbus_message_iter_get_arg_type(&aux) == DBUS_TYPE_STRUCT) {
        DBusMessageIter entry;
        dbus_message_iter_recurse(&aux, &entry);
        // Each auxiliary entry is (unit name, properties). The name is skipped, since the
        // properties go into the timer's record.
        dbus_message_iter_next(&entry);
        ReadProperties(entry, unit);
        dbus_message_iter_next(&aux);
      }
      started_.push_back(unit.name);
      // A repeated name replaces the loaded unit, while `started_` keeps both starts.
      units_[unit.name] = unit;
      DBusMessage* reply = dbus_message_new_method_return(m);
      const char* job = "/org/freedesktop/systemd1/job/1";
      dbus_message_append_args(reply, DBUS_TYPE_OBJECT_PATH, &job, DBUS_TYPE_INVALID);
      return reply;
    }
    if (dbus_message_is_method_call(m, iface, "ListUnitsByPatterns")) {
      DBusMessageIter it;
      dbus_message_iter_init(m, &it);
      // The first argument, the list of states, is skipped: units are filtered by the patterns
      // alone, and an empty pattern list matches none.
      dbus_message_iter_next(&it);
      const std::vector<std::string> patterns = Strings(it);
      DBusMessage* reply = dbus_message_new_method_return(m);
      DBusMessageIter out, list;
      dbus_message_iter_init_append(reply, &out);
      dbus_message_iter_open_container(&out, DBUS_TYPE_ARRAY, "(ssssssouso)", &list);
      for (const auto& [name, unit] : units_) {
        bool match = false;
        // A trailing * is a prefix match: "game-*" is cut to "game-" and matches "game-1.timer".
        // Other patterns must equal the name, since no other wildcard is understood.
        for (const std::string& p : patterns)
          match = match || (p.ends_with("*") && name.starts_with(p.substr(0, p.size() - 1))) || name == p;
        if (!match) continue;
        DBusMessageIter e;
        dbus_message_iter_open_container(&list, DBUS_TYPE_STRUCT, nullptr, &e);
        // In the order the signature asks for: name, description, load state, active state, sub
        // state and the unit followed.
        const char* strings[] = {name.c_str(), "", "loaded", "active", "waiting", ""};
        for (const char* s : strings) dbus_message_iter_append_basic(&e, DBUS_TYPE_STRING, &s);
        const char* path = "/org/freedesktop/systemd1/unit/x";
        dbus_message_iter_append_basic(&e, DBUS_TYPE_OBJECT_PATH, &path);
        dbus_uint32_t job = 0;
        dbus_message_iter_append_basic(&e, DBUS_TYPE_UINT32, &job);
        const char* none = "";
        dbus_message_iter_append_basic(&e, DBUS_TYPE_STRING, &none);
        // An object path may not be empty, so "/" stands for having no job.
        const char* root = "/";
        dbus_message_iter_append_basic(&e, DBUS_TYPE_OBJECT_PATH, &root);
        dbus_message_iter_close_container(&list, &e);
      }
      dbus_message_iter_close_container(&out, &list);
      return reply;
    }
    if (dbus_message_is_method_call(m, iface, "StopUnit")) {
      // After the call these point into `m`, which the serving loop releases only once the reply
      // is sent, so they need no copy here.
      const char* name = "";
      const char* mode = "";
      dbus_message_get_args(m, nullptr, DBUS_TYPE_STRING, &name, DBUS_TYPE_STRING, &mode, DBUS_TYPE_INVALID);
      stopped_.push_back(name);
      // erase returns 0 for a name that is not loaded, so stopping a unit twice gives an error the
      // second time.
      if (!units_.erase(name))
        return dbus_message_new_error(m, "org.freedesktop.systemd1.NoSuchUnit", "Unit not loaded.");
      DBusMessage* reply = dbus_message_new_method_return(m);
      const char* job = "/org/freedesktop/systemd1/job/2";
      dbus_message_append_args(reply, DBUS_TYPE_OBJECT_PATH, &job, DBUS_TYPE_INVALID);
      return reply;
    }
    return dbus_message_new_error(m, DBUS_ERROR_UNKNOWN_METHOD, "not here");
  }

  mutable std::mutex mutex_;
  std::map<std::string, Unit> units_;
  std::vector<std::string> started_, stopped_;
};

// A game that runs already: answers org.freedesktop.Application.Activate under the game's bus name.
class RunningGame : public Server {
 public:
  explicit RunningGame(const std::string& address) : Server(address, "com.zindles.sudoku") {
    // Any method call gets an empty success reply, but only Activate is counted.
    Serve([this](DBusMessage* m) {
      if (dbus_message_is_method_call(m, "org.freedesktop.Application", "Activate")) ++activations;
      return dbus_message_new_method_return(m);
    });
  }
  ~RunningGame() override { Stop(); }
  // Raised on the serving thread and read from the test's, hence atomic.
  std::atomic<int> activations{0};
};

}  // namespace fake_desktop

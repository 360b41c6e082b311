// Transient timers and services of the systemd user manager over libdbus.
#include "engine/dbus/UserTimers.h"

#include <dbus/dbus.h>

#include <cstdio>
#include <ctime>

namespace engine::dbus {
namespace {

// Asks the systemd user manager over D-Bus to run commands at a given moment or at once, and to
// stop them again by name. StartTimer packs a timer and the service it sets off into one
// StartTransientUnit call, while StartNow sends just the service; both describe the service
// through ServiceProperties. StopAll lists the units with a prefix and then stops them one by one.
// The messages are built from nested iterators: a container is closed before its parent is
// appended to again, and the order and types of the arguments must match the manager's method
// signatures.
constexpr const char* kManagerName = "org.freedesktop.systemd1";
constexpr const char* kManagerPath = "/org/freedesktop/systemd1";
constexpr const char* kManager = "org.freedesktop.systemd1.Manager";

// Null when libdbus runs out of memory, which callers check before appending. Once passed to
// Connection::Call, the message isn't touched again here.
DBusMessage* ManagerCall(const char* method) {
  return dbus_message_new_method_call(kManagerName, kManagerPath, kManager, method);
}

// libdbus takes the address of the char pointer and copies the text into the message, so a
// temporary string will do. The text must be valid UTF-8.
void AppendString(DBusMessageIter& it, const std::string& s) {
  const char* p = s.c_str();
  dbus_message_iter_append_basic(&it, DBUS_TYPE_STRING, &p);
}

// One (sv) property; `fill` writes the variant's value of D-Bus type `signature`.
template <class Fill>
void Property(DBusMessageIter& props, const char* name, const char* signature, Fill fill) {
  DBusMessageIter entry, variant;
  // A struct's signature follows from what is put in it, hence the null; a variant or an array has
  // to state its content type when opened.
  dbus_message_iter_open_container(&props, DBUS_TYPE_STRUCT, nullptr, &entry);
  dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &name);
  dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, signature, &variant);
  fill(variant);
  dbus_message_iter_close_container(&entry, &variant);
  dbus_message_iter_close_container(&props, &entry);
}

void StringProperty(DBusMessageIter& props, const char* name, const std::string& value) {
  Property(props, name, "s", [&](DBusMessageIter& v) { AppendString(v, value); });
}

void BoolProperty(DBusMessageIter& props, const char* name, bool value) {
  // dbus_bool_t is 32 bits wide; handing libdbus the address of a plain bool would have it read
  // beyond that variable.
  dbus_bool_t b = value;
  Property(props, name, "b", [&](DBusMessageIter& v) { dbus_message_iter_append_basic(&v, DBUS_TYPE_BOOLEAN, &b); });
}

// The element type is given on opening, so an empty vector still makes a valid empty array, which
// StopAll needs for its first argument.
void StringsInto(DBusMessageIter& it, const std::vector<std::string>& strings) {
  DBusMessageIter array;
  dbus_message_iter_open_container(&it, DBUS_TYPE_ARRAY, "s", &array);
  for (const std::string& s : strings) AppendString(array, s);
  dbus_message_iter_close_container(&it, &array);
}

// The service's own properties: what it runs and with which environment. It is collected once it has run,
// failed or not, so nothing of it stays behind.
void ServiceProperties(DBusMessageIter& props, const TransientCommand& command) {
  StringProperty(props, "Description", command.description);
  StringProperty(props, "CollectMode", "inactive-or-failed");
  // Each command is a path, the full argument list including argv[0], and a flag to ignore
  // failure. For {"/opt/game", "--notify", "daily"} the path is "/opt/game" and the list holds all
  // three strings.
  Property(props, "ExecStart", "a(sasb)", [&](DBusMessageIter& v) {
    DBusMessageIter list, exec;
    dbus_message_iter_open_container(&v, DBUS_TYPE_ARRAY, "(sasb)", &list);
    dbus_message_iter_open_container(&list, DBUS_TYPE_STRUCT, nullptr, &exec);
    // front() on an empty vector is undefined, so an empty argv sends an empty path instead.
    AppendString(exec, command.argv.empty() ? std::string() : command.argv.front());
    StringsInto(exec, command.argv);
    dbus_bool_t ignoreFailure = false;
    dbus_message_iter_append_basic(&exec, DBUS_TYPE_BOOLEAN, &ignoreFailure);
    dbus_message_iter_close_container(&list, &exec);
    dbus_message_iter_close_container(&v, &list);
  });
  if (!command.environment.empty())
    Property(props, "Environment", "as", [&](DBusMessageIter& v) {
      DBusMessageIter array;
      dbus_message_iter_open_container(&v, DBUS_TYPE_ARRAY, "s", &array);
      for (const std::string& s : command.environment) AppendString(array, s);
      dbus_message_iter_close_container(&v, &array);
    });
}

// Sends a StartTransientUnit call and reads whether the manager took it.
bool Start(Connection& bus, DBusMessage* m, std::string& why) {
  // Only the arrival of a reply counts; its content is dropped, but the reference must be
  // released. True means that the manager accepted the job, not that the command has run.
  DBusMessage* reply = bus.Call(m, why);
  if (!reply) return false;
  dbus_message_unref(reply);
  return true;
}

}  // namespace

// Rounds up so that the timer doesn't fire before `at`: 10:00:00.3 becomes 10:00:01, where
// FormatUtc would give 10:00:00. The UTC suffix keeps the manager from reading the time in the
// local zone.
std::string CalendarMoment(WallTime at) {
  const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::ceil<std::chrono::seconds>(at));
  std::tm tm{};
  gmtime_r(&t, &tm);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d UTC", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec);
  return text;
}

bool UserTimers::StartTimer(const TransientCommand& command, WallTime at, std::string& why) {
  DBusMessage* m = ManagerCall("StartTransientUnit");
  if (!m) {
    why = "out of memory";
    return false;
  }
  DBusMessageIter args, props, aux, unit, unitProps;
  dbus_message_iter_init_append(m, &args);
  // The timer and the service below share one name apart from the suffix; that is how systemd
  // finds what a timer sets off when no unit is named in it.
  AppendString(args, command.unit + ".timer");
  AppendString(args, "replace");
  dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "(sv)", &props);
  StringProperty(props, "Description", command.description);
  Property(props, "TimersCalendar", "a(ss)", [&](DBusMessageIter& v) {
    DBusMessageIter list, spec;
    dbus_message_iter_open_container(&v, DBUS_TYPE_ARRAY, "(ss)", &list);
    dbus_message_iter_open_container(&list, DBUS_TYPE_STRUCT, nullptr, &spec);
    AppendString(spec, "OnCalendar");
    AppendString(spec, CalendarMoment(at));
    dbus_message_iter_close_container(&list, &spec);
    dbus_message_iter_close_container(&v, &list);
  });
  // The manager's default accuracy is a minute; a reminder comes on its second.
  Property(props, "AccuracyUSec", "t", [](DBusMessageIter& v) {
    dbus_uint64_t usec = 1000000;
    dbus_message_iter_append_basic(&v, DBUS_TYPE_UINT64, &usec);
  });
  BoolProperty(props, "Persistent", true);
  // A calendar date with a year comes once, so the elapsed timer is unloaded rather than kept.
  BoolProperty(props, "RemainAfterElapse", false);
  dbus_message_iter_close_container(&args, &props);
  // The service travels as an auxiliary unit of the same call, so no separate request is needed to
  // define it before the timer.
  dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "(sa(sv))", &aux);
  dbus_message_iter_open_container(&aux, DBUS_TYPE_STRUCT, nullptr, &unit);
  AppendString(unit, command.unit + ".service");
  dbus_message_iter_open_container(&unit, DBUS_TYPE_ARRAY, "(sv)", &unitProps);
  ServiceProperties(unitProps, command);
  dbus_message_iter_close_container(&unit, &unitProps);
  dbus_message_iter_close_container(&aux, &unit);
  dbus_message_iter_close_container(&args, &aux);
  return Start(bus_, m, why);
}

bool UserTimers::StartNow(const TransientCommand& command, std::string& why) {
  DBusMessage* m = ManagerCall("StartTransientUnit");
  if (!m) {
    why = "out of memory";
    return false;
  }
  DBusMessageIter args, props, aux;
  dbus_message_iter_init_append(m, &args);
  AppendString(args, command.unit + ".service");
  AppendString(args, "replace");
  dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "(sv)", &props);
  ServiceProperties(props, command);
  dbus_message_iter_close_container(&args, &props);
  // StartTransientUnit takes four arguments, so the list of auxiliary units must be there even
  // though it is empty.
  dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "(sa(sv))", &aux);
  dbus_message_iter_close_container(&args, &aux);
  return Start(bus_, m, why);
}

// Finding no unit counts as success. The names are collected first, so the list reply is released
// before the stop calls begin.
bool UserTimers::StopAll(const std::string& prefix, std::string& why) {
  DBusMessage* m = ManagerCall("ListUnitsByPatterns");
  if (!m) {
    why = "out of memory";
    return false;
  }
  DBusMessageIter args;
  dbus_message_iter_init_append(m, &args);
  // The first list filters by unit state, and empty means any state. The pattern in the second has
  // no suffix, so it finds both the .timer and the .service units.
  StringsInto(args, {});
  StringsInto(args, {prefix + "*"});
  DBusMessage* reply = bus_.Call(m, why);
  if (!reply) return false;
  // a(ssssssouso): the unit's name comes first in each entry.
  std::vector<std::string> names;
  DBusMessageIter it, list;
  if (dbus_message_iter_init(reply, &it) && dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_ARRAY) {
    dbus_message_iter_recurse(&it, &list);
    while (dbus_message_iter_get_arg_type(&list) == DBUS_TYPE_STRUCT) {
      DBusMessageIter entry;
      dbus_message_iter_recurse(&list, &entry);
      if (dbus_message_iter_get_arg_type(&entry) == DBUS_TYPE_STRING) {
        const char* name = nullptr;
        // The text belongs to the reply; push_back copies it into names before the reply is
        // released.
        dbus_message_iter_get_basic(&entry, &name);
        // The pattern is a glob; only names that truly start with the prefix are ours.
        if (name && std::string(name).starts_with(prefix)) names.push_back(name);
      }
      dbus_message_iter_next(&list);
    }
  }
  dbus_message_unref(reply);
  bool all = true;
  // A refused stop doesn't end the loop: the remaining units still get their call, and the result
  // is false at the end.
  for (const std::string& name : names) {
    DBusMessage* stop = ManagerCall("StopUnit");
    if (!stop) return false;
    DBusMessageIter a;
    dbus_message_iter_init_append(stop, &a);
    AppendString(a, name);
    AppendString(a, "replace");
    std::string failed;
    if (DBusMessage* r = bus_.Call(stop, failed)) {
      dbus_message_unref(r);
    } else {
      // A unit that went away meanwhile is stopped as well as can be.
      all = all && failed.find("not loaded") != std::string::npos;
      if (!all) why = name + ": " + failed;
    }
  }
  return all;
}

}  // namespace engine::dbus

// The desktop notifications over a real, private session bus (dbus-daemon) with a minimal notification server
// on the standard interface: what is shown when, what a cancel closes, and a game without any bus.
#include <dbus/dbus.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Harness.h"
#include "engine/Log.h"
#include "engine/dbus/DesktopNotifications.h"

namespace {

using namespace std::chrono_literals;
using engine::dbus::DesktopNotifications;

// A session bus of the test's own, gone with the object. Its configuration starts no services, so a
// notification daemon installed on the machine never answers in place of the test's server.
class PrivateBus {
 public:
  // The daemon runs as a child process, and the constructor returns once its socket file exists,
  // the child has died, or 100 polls of 50 ms, about five seconds, have passed. Failure does not
  // throw: it shows in up(), which the tests check so that they can skip on a machine without
  // dbus-daemon.
  PrivateBus() {
    const std::string socket = dir_.path() + "/bus";
    address_ = "unix:path=" + socket;
    const std::string config = dir_.path() + "/bus.conf";
    std::ofstream(config) << "<busconfig><type>session</type><listen>" << address_
                          << "</listen><policy context=\"default\"><allow send_destination=\"*\"/>"
                             "<allow own=\"*\"/><allow receive_sender=\"*\"/></policy></busconfig>\n";
    pid_ = fork();
    if (pid_ == 0) {
      const std::string configArg = "--config-file=" + config;
      execlp("dbus-daemon", "dbus-daemon", configArg.c_str(), "--nofork", "--nopidfile", static_cast<char*>(nullptr));
      // execlp returns only when it failed. The child then leaves through _exit, because exit
      // would run the exit handlers and flush the buffers copied from the test process. The
      // parent's poll below sees the child end.
      _exit(127);
    }
    for (int i = 0; i < 100 && pid_ > 0 && !std::filesystem::exists(socket); ++i) {
      // With WNOHANG this asks without blocking whether the child has already ended, for example
      // because the program was not found. It is reaped by this call, so pid_ goes back to -1 and
      // the destructor neither signals nor waits for a number that may since belong to another
      // process.
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        break;
      }
      std::this_thread::sleep_for(50ms);
    }
    up_ = pid_ > 0 && std::filesystem::exists(socket);
  }
  // The body runs before the members are destroyed, so the daemon has ended and been reaped by the
  // time dir_, which holds its socket and configuration, goes away.
  ~PrivateBus() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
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

// One Notify call as it arrived, with the id the server answered it with.
struct Shown {
  std::uint32_t id;
  std::string app, summary, body;
};

// Answers Notify and CloseNotification on org.freedesktop.Notifications, remembering what it was asked.
class NotificationServer {
 public:
  // Each step runs only if the one before succeeded, and the thread starts last, so serving()
  // stands for the whole setup. A connection opened by address must register with the bus before
  // it can ask for a name. DO_NOT_QUEUE makes the request fail at once if the name is taken,
  // instead of waiting in line for it.
  explicit NotificationServer(const std::string& address) {
    DBusError e;
    dbus_error_init(&e);
    c_ = dbus_connection_open_private(address.c_str(), &e);
    if (c_ && dbus_bus_register(c_, &e) &&
        dbus_bus_request_name(c_, "org.freedesktop.Notifications", DBUS_NAME_FLAG_DO_NOT_QUEUE, &e) ==
            DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER)
      thread_ = std::thread([this] { Serve(); });
    dbus_error_free(&e);
  }
  // The thread uses c_, so it is joined before the connection is closed. It notices stop_ after at
  // most one 20 ms wait plus the messages in hand. A private connection has to be closed
  // explicitly before its last reference is dropped.
  ~NotificationServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (c_) {
      dbus_connection_close(c_);
      dbus_connection_unref(c_);
    }
  }
  bool serving() const { return thread_.joinable(); }
  // Returns a copy made under the lock, since the server thread may append while a test is
  // looking.
  std::vector<Shown> shown() const {
    std::lock_guard lock(mutex_);
    return shown_;
  }
  std::vector<std::uint32_t> closed() const {
    std::lock_guard lock(mutex_);
    return closed_;
  }

 private:
  void Serve() {
    while (!stop_) {
      // Waits up to 20 ms for traffic, which bounds how long a stop can go unnoticed. One read can
      // bring in several messages, so the inner loop empties the queue before the next wait.
      dbus_connection_read_write(c_, 20);
      while (DBusMessage* m = dbus_connection_pop_message(c_)) {
        Answer(m);
        dbus_message_unref(m);
      }
    }
  }
  void Answer(DBusMessage* m) {
    const char* iface = "org.freedesktop.Notifications";
    DBusMessage* reply = nullptr;
    if (dbus_message_is_method_call(m, iface, "Notify")) {
      DBusMessageIter it;
      dbus_message_iter_init(m, &it);
      std::vector<std::string> strings;
      // app_name, replaces_id, app_icon, summary, body
      for (int i = 0; i < 5; ++i, dbus_message_iter_next(&it)) {
        // replaces_id is a number and is skipped, so a complete call leaves four strings: app name
        // at 0, icon at 1, summary at 2 and body at 3.
        if (dbus_message_iter_get_arg_type(&it) != DBUS_TYPE_STRING) continue;
        const char* s = nullptr;
        dbus_message_iter_get_basic(&it, &s);
        strings.push_back(s);
      }
      dbus_uint32_t id = 0;
      {
        std::lock_guard lock(mutex_);
        // Ids count up from 100 in order of arrival: the first notification gets 100, the second
        // 101. The size is read before the push and under the same lock.
        id = static_cast<dbus_uint32_t>(shown_.size() + 100);
        if (strings.size() == 4) shown_.push_back({id, strings[0], strings[2], strings[3]});
      }
      reply = dbus_message_new_method_return(m);
      dbus_message_append_args(reply, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
    } else if (dbus_message_is_method_call(m, iface, "CloseNotification")) {
      dbus_uint32_t id = 0;
      dbus_message_get_args(m, nullptr, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
      {
        std::lock_guard lock(mutex_);
        closed_.push_back(id);
      }
      reply = dbus_message_new_method_return(m);
    } else if (dbus_message_get_type(m) == DBUS_MESSAGE_TYPE_METHOD_CALL) {
      // Other method calls get an error, so their caller need not wait for a timeout. Signals,
      // such as those the bus itself sends, fall through without a reply.
      reply = dbus_message_new_error(m, DBUS_ERROR_UNKNOWN_METHOD, "not here");
    }
    if (reply) {
      dbus_connection_send(c_, reply, nullptr);
      // Sending only queues the reply; the flush writes it out now rather than in the next round
      // of Serve.
      dbus_connection_flush(c_);
      dbus_message_unref(reply);
    }
  }

  DBusConnection* c_ = nullptr;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::vector<Shown> shown_;
  std::vector<std::uint32_t> closed_;
};

// Notifications reach the server on another thread, so the tests poll for a result instead of
// expecting it at once. The condition is tried before the clock is checked, so one that already
// holds returns without sleeping.
template <class F>
bool Eventually(F condition, std::chrono::milliseconds within = 5000ms) {
  const auto end = std::chrono::steady_clock::now() + within;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

// The identifier is the same for each call, so "soon" and "later" below also show that two
// requests with one identifier are both kept.
engine::NotificationParams Params(double delay, std::string message) {
  engine::NotificationParams p;
  p.identifier = 42;
  p.delaySeconds = delay;
  p.title = "Sudoku Zindles";
  p.message = std::move(message);
  return p;
}

TEST(DesktopNotificationsTest, ShownWhenDueAndCancelWithdrawsPendingAndClosesShown) {
  PrivateBus bus;
  if (!bus.up()) GTEST_SKIP() << "no private session bus could be started (is dbus-daemon installed?)";
  NotificationServer server(bus.address());
  ASSERT_TRUE(server.serving());

  DesktopNotifications notifications(bus.address());
  notifications.Schedule(-6 * 3600, "Sudoku Zindles", "past", {}, engine::SmallIcon::AppIcon);
  notifications.Schedule(Params(0.3, "soon"));
  notifications.Schedule(Params(3600, "later"));
  ASSERT_TRUE(Eventually([&] { return server.shown().size() >= 1; })) << "a past delay shows at once";
  EXPECT_EQ(server.shown()[0].summary, "Sudoku Zindles");
  EXPECT_EQ(server.shown()[0].body, "past");
  EXPECT_EQ(server.shown()[0].app, "Sudoku Zindles");
  ASSERT_TRUE(Eventually([&] { return server.shown().size() >= 2; }));
  EXPECT_EQ(server.shown()[1].body, "soon");
  // "soon" has left the pending list by being shown, while "later", due in an hour, is still in
  // it.
  ASSERT_EQ(notifications.Pending().size(), 1u);
  EXPECT_EQ(notifications.Pending()[0].message, "later");

  notifications.CancelAll();
  EXPECT_TRUE(notifications.Pending().empty());
  ASSERT_TRUE(Eventually([&] { return server.closed().size() >= 2; }));
  // The ids sent back must be the ones the server handed out, in the order shown: 100, then 101.
  EXPECT_EQ(server.closed(), (std::vector<std::uint32_t>{server.shown()[0].id, server.shown()[1].id}));
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(server.shown().size(), 2u) << "the cancelled one never shows";
}

// The address names a socket in an empty temporary folder, so connecting fails. The first
// notification must log that, and the later calls must add no second line.
TEST(DesktopNotificationsTest, WithoutABusOneLineAndTheRestGoesOn) {
  testing_support::TempDir dir;
  engine::Log::Clear();
  DesktopNotifications notifications("unix:path=" + dir.path() + "/nobody-listens");
  notifications.Schedule(Params(0, "first"));
  ASSERT_TRUE(Eventually([] { return engine::Log::Contains(engine::LogLevel::Warning, "Desktop notifications"); }));
  notifications.Schedule(Params(0, "second"));
  notifications.CancelAll();
  std::this_thread::sleep_for(100ms);
  int lines = 0;
  // The comparison adds 1 for each log entry with the text and 0 for the others.
  for (const auto& e : engine::Log::Recent()) lines += e.text.find("Desktop notifications") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

// Here the connection succeeds but nobody owns the notification name, so the failure comes from
// the call itself. Two are scheduled back to back, and still one line is allowed.
TEST(DesktopNotificationsTest, ABusWithoutANotificationServiceLogsOnce) {
  PrivateBus bus;
  if (!bus.up()) GTEST_SKIP() << "no private session bus could be started (is dbus-daemon installed?)";
  engine::Log::Clear();
  DesktopNotifications notifications(bus.address());
  notifications.Schedule(Params(0, "first"));
  notifications.Schedule(Params(0, "second"));
  ASSERT_TRUE(Eventually([] { return engine::Log::Contains(engine::LogLevel::Warning, "Desktop notifications"); }));
  std::this_thread::sleep_for(100ms);
  int lines = 0;
  for (const auto& e : engine::Log::Recent()) lines += e.text.find("Desktop notifications") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

}  // namespace

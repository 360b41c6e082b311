// The desktop notification service of the running game, from one worker thread that owns the bus.
#include "engine/dbus/DesktopNotifications.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace engine::dbus {
namespace {

// The worker looks at the wall clock at least this often: a suspend stops the clocks a wait is measured on,
// never the wall clock.
constexpr auto kLookEvery = std::chrono::seconds(1);

// With no current Runtime the answer is false, so Schedule then leaves nothing to the desktop's
// scheduler.
bool InBackground() { return Runtime::HasCurrent() && Runtime::Current().InBackground(); }

}  // namespace

DesktopNotifications::DesktopNotifications(DesktopOptions options)
    : options_(std::move(options)), wakeFd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  // Now() calls wallClock unchecked, and calling an empty std::function throws, so the system
  // clock stands in here.
  if (!options_.wallClock) options_.wallClock = [] { return std::chrono::system_clock::now(); };
  if (options_.later) later_ = std::make_unique<LaterReminders>(*options_.later);
  // Comes last because the worker reads options_ and later_ without a lock; both must be complete
  // before the thread exists.
  worker_ = std::thread([this] { Work(); });
}

// The worker reads stop_ under the same lock as its batch of work and leaves only at the end of
// that turn, so what was asked before is still carried out. The eventfd is closed after the join
// because the worker polls it until then.
DesktopNotifications::~DesktopNotifications() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  Wake();
  worker_.join();
  if (wakeFd_ >= 0) close(wakeFd_);
}

WallTime DesktopNotifications::Now() const { return options_.wallClock(); }

// The write adds one to the eventfd's counter, which stays readable until the worker reads it, so
// a wake-up sent before the worker reaches poll isn't lost. Several merge: three writes leave a
// count of 3, cleared by one read.
void DesktopNotifications::Wake() {
  const std::uint64_t one = 1;
  if (wakeFd_ >= 0) [[maybe_unused]]
    auto written = write(wakeFd_, &one, sizeof one);
}

void DesktopNotifications::CancelAll() {
  {
    std::lock_guard lock(mutex_);
    pending_.clear();
    toClose_.insert(toClose_.end(), shown_.begin(), shown_.end());
    shown_.clear();
    // The worker compares this count with the copy it took along with its batch, and so learns of
    // a cancel that came while it was sending.
    ++cancels_;
    withdraw_ = true;
    // With pending_ empty there is no list left to write; the withdrawal removes it. A Schedule
    // after this sets the flag again.
    laterChanged_ = false;
  }
  Wake();
}

void DesktopNotifications::Schedule(double delaySeconds, const std::string& title, const std::string& message,
                                    Color smallIconColor, SmallIcon smallIcon) {
  // The lock is released before the other overload is called, since that one takes mutex_ itself
  // and the mutex isn't recursive.
  int identifier = 0;
  {
    std::lock_guard lock(mutex_);
    identifier = nextIdentifier_++;
  }
  Schedule(NotificationParams::Short(identifier, delaySeconds, title, message, smallIconColor, smallIcon));
}

void DesktopNotifications::Schedule(const NotificationParams& params) {
  // A negative delay counts as zero: -5 is due at once.
  const auto delay = std::chrono::duration<double>(std::max(params.delaySeconds, 0.0));
  // The tag names the reminder in the due list and in its timer's unit, so an entry without one
  // stays with the game.
  const bool later = later_ && !params.tag.empty() && InBackground();
  {
    std::lock_guard lock(mutex_);
    pending_.push_back({params, Now() + std::chrono::duration_cast<WallTime::duration>(delay), ++serial_, later});
    laterChanged_ = laterChanged_ || later;
  }
  Wake();
}

// Entries the scheduler has taken are listed too, as the worker leaves them in pending_.
std::vector<NotificationParams> DesktopNotifications::Pending() const {
  std::lock_guard lock(mutex_);
  std::vector<NotificationParams> list;
  for (const Entry& e : pending_) list.push_back(e.params);
  return list;
}

Connection* DesktopNotifications::Bus(std::string& why) {
  if (bus_ && !bus_->Connected()) bus_.reset();
  if (!bus_) {
    bus_ = Connection::Open(options_.busAddress, why);
    if (bus_) {
      // Set up again on each new connection, because signal matches and owned names end with the
      // connection they were made on.
      bus_->WatchNotifications();
      if (!options_.who.appId.empty()) bus_->OwnName(options_.who.appId);
    }
  }
  return bus_.get();
}

// Each turn waits, reads the bus, takes a batch of work under the lock and acts on it with the
// lock released, so that callers of Schedule and CancelAll aren't held up by bus calls.
void DesktopNotifications::Work() {
  std::string why;
  Bus(why);  // at once: the bus name brings this game to the front from the start

  while (true) {
    std::chrono::milliseconds wait = kLookEvery;
    {
      std::lock_guard lock(mutex_);
      const WallTime now = Now();
      // Rounded up so that poll doesn't return just before the moment and spin: 0.4 ms left waits
      // 1 ms, while 5 s left stays at the one second of kLookEvery.
      for (const Entry& e : pending_)
        if (!e.handed) wait = std::min(wait, std::chrono::ceil<std::chrono::milliseconds>(std::max(e.due - now, {})));
      if (stop_ || withdraw_ || laterChanged_ || !toClose_.empty()) wait = {};
    }
    if (!bus_ || !bus_->Queued()) {
      // poll skips a negative descriptor, so a missing bus or eventfd merely leaves its slot
      // unused.
      pollfd fds[2] = {{wakeFd_, POLLIN, 0}, {bus_ ? bus_->Fd() : -1, POLLIN, 0}};
      poll(fds, 2, static_cast<int>(wait.count()));
      std::uint64_t count = 0;
      [[maybe_unused]] auto read = ::read(wakeFd_, &count, sizeof count);
    }
    if (bus_) {
      const Connection::Incoming in = bus_->Read({});
      bool activate = in.activated;
      {
        std::lock_guard lock(mutex_);
        for (const NotificationSignal& s : in.signals) {
          // Signals are matched against shown_ so that other notifications' ids do nothing. They
          // are taken in order: a click on id 7 followed by its closing still activates, as the id
          // is dropped only by the second.
          const bool ours = std::find(shown_.begin(), shown_.end(), s.id) != shown_.end();
          if (ours && s.kind == NotificationSignal::Kind::Invoked && s.action == "default") activate = true;
          if (ours && s.kind == NotificationSignal::Kind::Closed) std::erase(shown_, s.id);
        }
      }
      // Called with mutex_ released, so the handler may itself schedule or cancel.
      if (activate && options_.onActivate) options_.onActivate();
    }

    bool withdraw = false, stopping = false;
    std::optional<std::vector<Entry>> later;
    std::vector<Entry> due;
    std::vector<std::uint32_t> close;
    std::uint64_t cancels = 0;
    {
      std::lock_guard lock(mutex_);
      withdraw = std::exchange(withdraw_, false);
      if (std::exchange(laterChanged_, false)) {
        later.emplace();
        for (const Entry& e : pending_)
          if (e.later) later->push_back(e);
      }
      const WallTime now = Now();
      // Handed entries stay even when past due, or they would show twice. At 11:00, unhanded
      // entries due 10:00, 12:00 and 9:00 leave the 12:00 one pending and show the others in the
      // order scheduled.
      auto firstDue = std::stable_partition(pending_.begin(), pending_.end(),
                                            [&](const Entry& e) { return e.handed || e.due > now; });
      due.assign(firstDue, pending_.end());
      pending_.erase(firstDue, pending_.end());
      close.swap(toClose_);
      cancels = cancels_;
      stopping = stop_;
    }

    if (later_ && (withdraw || later)) {
      Connection* bus = Bus(why);
      // Withdrawing goes first: it stops units by their common prefix and would take the new
      // timers along.
      if (withdraw) later_->Withdraw(bus);
      if (later && !later->empty()) {
        std::vector<DueReminder> all, fresh;
        for (const Entry& e : *later) {
          all.push_back({e.params.tag, e.due});
          if (!e.handed) fresh.push_back(all.back());
        }
        const bool taken = later_->Hand(all, fresh, bus, why);
        if (!taken)
          Log::Warning("Reminders can't be left with the desktop's scheduler (" + why +
                       "); they show while the game runs and at the next login");
        // The scheduler holds all of this game's reminders or none; one scheduled meanwhile waits for the next turn.
        std::lock_guard lock(mutex_);
        // The last serial of the batch marks what Hand saw: with 4 and 5 in the batch, a 6 added
        // meanwhile stays unhanded. On failure earlier entries lose their mark too, since Hand has
        // stopped their timers.
        for (Entry& e : pending_)
          if (e.later && e.serial <= later->back().serial) e.handed = taken;
      }
    }

    if (bus_)
      for (std::uint32_t id : close) bus_->CloseNotification(id);
    std::vector<std::uint32_t> sent;
    for (const Entry& e : due) {
      Connection* bus = Bus(why);
      std::optional<std::uint32_t> id;
      if (bus) id = bus->Notify(options_.who, e.params.title, e.params.message, why);
      if (!id) {
        Log::Warning("Desktop notification failed (" + why + "); the next one is tried again");
        continue;
      }
      sent.push_back(*id);
      // Shown here, so the next login has nothing more to show of it.
      if (later_ && !e.params.tag.empty()) later_->Forget(e.params.tag);
    }
    {
      std::lock_guard lock(mutex_);
      // A cancel that came while they were on their way withdraws them too.
      auto& into = cancels == cancels_ ? shown_ : toClose_;
      into.insert(into.end(), sent.begin(), sent.end());
    }
    if (stopping) break;
  }
}

}  // namespace engine::dbus

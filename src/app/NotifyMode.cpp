// Shows reminders with the game gone, and answers their click.
#include "app/NotifyMode.h"

#include <algorithm>
#include <memory>
#include <ostream>
#include <vector>

#include "EmbeddedAssets.h"
#include "engine/KeyValueStore.h"
#include "engine/Localization.h"
#include "engine/Runtime.h"
#include "engine/dbus/Bus.h"
#include "engine/dbus/LaterReminders.h"
#include "profile/PlayerData.h"
#include "scenes/Pictures.h"
#include "shell/SettingManager.h"

namespace app {
namespace {

using engine::dbus::Connection;
using engine::dbus::DueReminder;
using engine::dbus::LaterReminders;
using engine::dbus::NotificationSignal;

constexpr auto kReadStep = std::chrono::milliseconds(200);

engine::dbus::DesktopIdentity Who() { return {pictures::kAppId, pictures::kWindowTitle}; }

}  // namespace

int RunNotify(const std::optional<std::string>& tag, const std::string& dataDir,
              std::optional<std::chrono::system_clock::time_point> now, std::ostream& err,
              const std::atomic<bool>& stop) {
  LaterReminders later(engine::dbus::LaterPlaces::ForThisProcess(dataDir, Who()));
  // In the language the player last chose, read from the store as it stands (English when it can't be read).
  const std::string language =
      engine::KeyValueStore::PeekString(dataDir + "/" + engine::RuntimeOptions{}.prefsFile, PlayerData::KeyDefaultLanguage)
          .value_or("en");
  auto Say = [&language](const std::string& key) { return engine::StandaloneText(EmbeddedAssets(), language, key); };
  std::string why;
  std::unique_ptr<Connection> bus = Connection::Open("", why);
  if (!bus) {
    // The due list stays as it is, for the next login.
    err << "sudoku-zindles: can't show reminders: " << why << '\n';
    return 1;
  }
  bus->WatchNotifications();

  std::vector<std::string> toShow;
  std::vector<DueReminder> notYet;
  if (tag) {
    toShow.push_back(*tag);
  } else {
    const auto at = now.value_or(std::chrono::system_clock::now());
    for (const DueReminder& d : later.Due()) {
      if (d.at <= at)
        toShow.push_back(d.tag);
      else
        notYet.push_back(d);
    }
  }

  std::vector<std::uint32_t> shown;
  bool failed = false;
  for (const std::string& t : toShow) {
    const auto keys = SettingManager::KeysOfReminder(t);
    if (!keys) continue;
    if (auto id = bus->Notify(Who(), Say(keys->title), Say(keys->message), why)) {
      shown.push_back(*id);
      if (tag) later.Forget(t);
    } else {
      err << "sudoku-zindles: the reminder could not be shown (" << why << ")\n";
      failed = true;
    }
  }
  if (!tag) {
    // What is not due yet goes back to the desktop's timers (a power-off took the ones there were); what the
    // service refused waits for the next login.
    if (failed) {
      for (const DueReminder& d : later.Due())
        if (std::find(toShow.begin(), toShow.end(), d.tag) != toShow.end()) notYet.push_back(d);
    }
    if (notYet.empty())
      later.Withdraw(nullptr);
    else
      later.Hand(notYet, notYet, bus.get(), why);
  }
  if (shown.empty()) return failed ? 1 : 0;

  const auto until = std::chrono::steady_clock::now() + kReminderClickWait;
  while (!shown.empty() && std::chrono::steady_clock::now() < until) {
    if (stop) {
      // The game started and withdrew its reminders: these go too.
      for (std::uint32_t id : shown) bus->CloseNotification(id);
      return 0;
    }
    if (!bus->Connected()) return 0;
    for (const NotificationSignal& s : bus->Read(kReadStep).signals) {
      if (std::find(shown.begin(), shown.end(), s.id) == shown.end()) continue;
      if (s.kind == NotificationSignal::Kind::Invoked && s.action == "default") {
        if (!bus->ActivateRunningGame(Who()) && !later.LaunchGame(bus.get(), why)) {
          err << "sudoku-zindles: can't open the game: " << why << '\n';
          return 1;
        }
        for (std::uint32_t id : shown) bus->CloseNotification(id);
        return 0;
      }
      if (s.kind == NotificationSignal::Kind::Closed) std::erase(shown, s.id);
    }
  }
  return 0;
}

}  // namespace app

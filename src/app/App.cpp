// Boots the runtime with the game's scenes and runs it headless (with or without a script) or in a window.
#include "app/App.h"

#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string_view>
#include <thread>

#include "EmbeddedAssets.h"
#include "Installed.h"
#include "app/NotifyMode.h"
#include "engine/Adverts.h"
#include "engine/KeyValueStore.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Notifications.h"
#include "engine/Runtime.h"
#include "engine/Script.h"
#include "engine/Storage.h"
#include "engine/dbus/Bus.h"
#include "engine/dbus/DesktopNotifications.h"
#include "engine/sdl/Frontend.h"
#include "levels/FileController.h"
#include "scenes/HouseAdverts.h"
#include "scenes/Pictures.h"
#include "scenes/Scenes.h"
#include "shell/SettingManager.h"

namespace app {

std::string Usage() {
  return "usage: sudoku-zindles [--headless] [--data-dir DIR] [--seed N] [--now TIME] [--script FILE] [--ads MODE]\n"
         "                      [--notify daily|reminder] [--notify-due] [--help] [--version]\n"
         "  --headless       run without a window (the same scenes, stepped at 1/60 s)\n"
         "  --data-dir DIR   keep levels and preferences in DIR (default: $XDG_DATA_HOME/sudoku-zindles)\n"
         "  --seed N         fix the random generator (N: a whole number from 0)\n"
         "  --now TIME       start at this UTC moment, e.g. 2026-12-23T10:00:00Z (the clock runs on from it)\n"
         "  --script FILE    with --headless: run FILE one command a line (see docs/automation.md)\n"
         "  --ads MODE       house adverts: fill (default: every advert loads), none (no advert to show),\n"
         "                   fail (every load fails) or off (no adverts at all)\n"
         "  --notify KIND    show the reminder KIND (daily or reminder) without a window, and exit; a click on it\n"
         "                   brings the game to the front or opens it (the desktop's timers run this)\n"
         "  --notify-due     show the reminders whose moment has come while the game was away (run at login)\n"
         "  --help           print this and exit\n"
         "  --version        print the version and exit\n";
}

std::optional<std::chrono::system_clock::time_point> ParseUtcMoment(const std::string& text, bool* outOfRange) {
  if (outOfRange) *outOfRange = false;
  using namespace std::chrono;
  // YYYY-MM-DDTHH:MM:SSZ, every field its full width.
  static constexpr std::string_view kShape = "dddd-dd-ddTdd:dd:ddZ";
  if (text.size() != kShape.size()) return std::nullopt;
  for (std::size_t i = 0; i < kShape.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return std::nullopt;
  }
  auto field = [&text](std::size_t at, std::size_t width) { return std::stoi(text.substr(at, width)); };
  const year_month_day date{year{field(0, 4)}, month{static_cast<unsigned>(field(5, 2))},
                            day{static_cast<unsigned>(field(8, 2))}};
  const int h = field(11, 2), m = field(14, 2), sec = field(17, 2);
  if (!date.ok() || h > 23 || m > 59 || sec > 59) return std::nullopt;
  // Checked before the conversion to the clock's nanoseconds, which would wrap round.
  if (date.year() < year{kFirstNowYear} || date.year() > year{kLastNowYear}) {
    if (outOfRange) *outOfRange = true;
    return std::nullopt;
  }
  return sys_days{date} + hours{h} + minutes{m} + seconds{sec};
}

std::optional<Arguments> ParseArguments(const std::vector<std::string>& args, std::string& error) {
  Arguments parsed;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](const char* what) -> std::optional<std::string> {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = a + " needs " + what;
        return std::nullopt;
      }
      return args[++i];
    };
    if (a == "--help" || a == "-h") {
      parsed.help = true;
    } else if (a == "--version") {
      parsed.version = true;
    } else if (a == "--headless") {
      parsed.headless = true;
    } else if (a == "--data-dir") {
      if (!(parsed.dataDir = value("a folder"))) return std::nullopt;
    } else if (a == "--script") {
      if (!(parsed.script = value("a file"))) return std::nullopt;
    } else if (a == "--ads") {
      auto v = value("fill, none, fail or off");
      if (!v) return std::nullopt;
      if (*v != "off" && !engine::ParseAdFill(*v)) {
        error = "--ads takes fill, none, fail or off, not '" + *v + "'";
        return std::nullopt;
      }
      parsed.ads = *v;
    } else if (a == "--notify") {
      auto v = value("daily or reminder");
      if (!v) return std::nullopt;
      if (!SettingManager::TextOfReminder(*v)) {
        error = "--notify takes daily or reminder, not '" + *v + "'";
        return std::nullopt;
      }
      parsed.notify = v;
    } else if (a == "--notify-due") {
      parsed.notifyDue = true;
    } else if (a == "--seed") {
      auto v = value("a number");
      if (!v) return std::nullopt;
      std::uint64_t seed = 0;
      auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), seed);
      if (ec != std::errc{} || end != v->data() + v->size()) {
        error = "--seed takes a whole number from 0, not '" + *v + "'";
        return std::nullopt;
      }
      parsed.seed = seed;
    } else if (a == "--now") {
      auto v = value("a UTC time");
      if (!v) return std::nullopt;
      bool outOfRange = false;
      if (!(parsed.now = ParseUtcMoment(*v, &outOfRange))) {
        error = outOfRange ? "--now takes a moment from " + std::to_string(kFirstNowYear) + "-01-01T00:00:00Z to " +
                                 std::to_string(kLastNowYear) + "-12-31T23:59:59Z, which the clock can hold, not '" +
                                 *v + "'"
                           : "--now takes a UTC time like 2026-12-23T10:00:00Z, not '" + *v + "'";
        return std::nullopt;
      }
    } else {
      error = "unknown argument '" + a + "'";
      return std::nullopt;
    }
  }
  if (parsed.script && !parsed.headless) {
    error = "--script needs --headless";
    return std::nullopt;
  }
  return parsed;
}

namespace {

// The first line of the start-up message box, from the English table: the player's language is kept in the
// store, which is just what can't be read then.
std::string StartErrorText() {
  constexpr std::string_view kTable = "Strings/en.json";
  constexpr const char* kKey = "Text_start_cantstart";
  for (const engine::EmbeddedFile& file : EmbeddedAssets()) {
    if (file.name != kTable) continue;
    std::string error;
    auto table = engine::ParseStringTable({reinterpret_cast<const char*>(file.data), file.size}, error);
    if (auto text = table ? table->find(kKey) : engine::StringTable::const_iterator{}; table && text != table->end())
      return text->second;
  }
  return "Sudoku Zindles can't start.";
}

}  // namespace

std::string DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/sudoku-zindles";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.local/share/sudoku-zindles";
}

std::string DocumentsDir() {
  std::error_code ec;
  const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return installed::kDataDir;
  const std::filesystem::path folder = binary.parent_path();
  if (std::filesystem::equivalent(folder, installed::kBuildFolder, ec)) return installed::kBuildData;
  return (folder / installed::kDataFromBinary).lexically_normal().string();
}

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const std::atomic<bool>& stop,
        engine::StartDialog* dialog) {
  std::string error;
  auto parsed = ParseArguments(args, error);
  if (!parsed) {
    err << "sudoku-zindles: " << error << '\n' << Usage();
    return 2;
  }
  if (parsed->help) {
    out << Usage();
    return 0;
  }
  if (parsed->version) {
    out << "sudoku-zindles " << installed::kVersion << '\n';
    return 0;
  }

  // A folder opens as a stream that reads nothing: only a file that reads whole is a script.
  std::istringstream scriptFile;
  if (parsed->script) {
    auto text = engine::Files::ReadAllText(*parsed->script);
    if (!text) {
      err << "sudoku-zindles: can't read script " << *parsed->script << '\n' << Usage();
      return 2;
    }
    scriptFile.str(std::move(*text));
  }

  const std::string dataDir = parsed->dataDir.value_or(DefaultDataDir());
  // A reminder's run only reads and trims the due list: a data folder gone since shows nothing and makes nothing.
  if (parsed->notify || parsed->notifyDue) return RunNotify(parsed->notify, dataDir, parsed->now, err, stop);
  // Before anything of SDL starts (a message box too).
  if (!parsed->headless) engine::dbus::NeverLaunchASessionBus();
  // A window run's player may have no terminal to read the line in: the desktop shows it too.
  auto cantStart = [&](const std::string& line) {
    err << "sudoku-zindles: " << line << '\n';
    if (!parsed->headless) {
      std::unique_ptr<engine::StartDialog> messageBox = dialog ? nullptr : engine::sdl::MakeMessageBoxDialog();
      (dialog ? *dialog : *messageBox).ShowError(pictures::kWindowTitle, StartErrorText() + "\n\n" + line);
    }
    return 2;
  };
  if (auto problem = engine::Files::CheckWritableDir(dataDir))
    return cantStart("data folder " + dataDir + ": " + *problem);
  // The folder may take files and still hold no store (a path too long for it, a folder where its journal goes):
  // a game that would never save is not started. A full disk is another matter: it may not last, and the game
  // says on screen that it can't save for as long as it does.
  {
    engine::KeyValueStore store(dataDir + "/" + engine::RuntimeOptions{}.prefsFile);
    if (!store.Open() && store.Problem() != engine::SaveProblem::FullDisk)
      return cantStart("data folder " + dataDir + ": its preference store can't be opened (" + store.OpenError() + ")");
  }
  // Without its library the game could show only locked levels: better said at once than played that way.
  if (auto problem = FileController::LibraryProblem(dataDir))
    return cantStart(*problem + "; move it away, and the game makes a new library from its own levels");

  // A window run speaks to the desktop (browser, clipboard, screen saver); a headless run only records.
  std::unique_ptr<engine::AudioBackend> mixer;
  std::unique_ptr<engine::Host> desktop;
  if (!parsed->headless) {
    mixer = engine::sdl::MakeMixerAudio();
    desktop = engine::sdl::MakeDesktopHost();
  }

  engine::RuntimeOptions options;
  options.dataDir = dataDir;
  options.seed = parsed->seed.value_or(std::random_device{}());
  options.resources = EmbeddedAssets();
  options.now = parsed->now;
  options.audio = mixer.get();
  options.host = desktop.get();
  options.appId = pictures::kAppId;
  options.documentsDir = DocumentsDir();
  options.backgroundOnQuit = !parsed->headless;
  options.showsFrames = !parsed->headless;
  engine::Runtime runtime(options);
  scenes::RegisterScenes(runtime);
  // No advert network on a desktop: the house adverts stand in for it, unless the player wants none.
  if (auto fill = engine::ParseAdFill(parsed->ads)) HouseAdverts::Install(runtime, *fill);
  // A window run shows its reminders on the desktop and leaves them there when it goes; a headless one only
  // records them. A click on one of them, or a reminder's click while the game runs, raises the window.
  std::atomic<bool> raise{false};
  std::unique_ptr<engine::dbus::DesktopNotifications> notifications;
  if (!parsed->headless) {
    engine::dbus::DesktopOptions desktop;
    desktop.who = {pictures::kAppId, pictures::kWindowTitle};
    desktop.later = engine::dbus::LaterPlaces::ForThisProcess(dataDir, desktop.who);
    desktop.onActivate = [&raise] { raise = true; };
    notifications = std::make_unique<engine::dbus::DesktopNotifications>(std::move(desktop));
    engine::Notifications::Use(notifications.get());
  }
  runtime.LoadSceneNow(scenes::kMainMenu);

  int status = 0;
  if (parsed->headless && parsed->script) {
    engine::ScriptRunner runner(runtime, out);
    // A signal ends a scripted run as it ends any other: the game leaves as when its window is closed.
    runner.SetStop(&stop);
    scenes::AddGameCommands(runner);
    runner.AddCommand("shot", {1, 1, "shot FILE.png", [&runtime](auto& a, std::ostream& why) {
                                 std::string problem;
                                 if (engine::sdl::RenderToPng(runtime, a[0], problem)) return true;
                                 why << "shot failed: " << problem << '\n';
                                 return false;
                               }});
    status = runner.Run(scriptFile, *parsed->script);
  } else if (parsed->headless) {
    // No window and no script: step in real time until quit or a signal.
    const auto frame = std::chrono::duration<double>(runtime.FrameTime());
    while (!runtime.Finished() && !stop) {
      runtime.Step();
      std::this_thread::sleep_for(frame);
    }
  } else {
    engine::sdl::WindowOptions window;
    window.title = pictures::kWindowTitle;
    window.takeRaise = [&raise] { return raise.exchange(false); };
    status = engine::sdl::RunWindow(runtime, window, stop);
  }
  runtime.Shutdown();
  engine::Notifications::Use(nullptr);
  // What the quit handed over reaches the desktop before the process ends.
  notifications.reset();
  return status;
}

}  // namespace app

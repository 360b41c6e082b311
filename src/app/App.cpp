// Boots the runtime with the game's scenes and runs it headless (with or without a script) or in a window.
#include "app/App.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>
#include <string_view>
#include <thread>

#include "EmbeddedAssets.h"
#include "Installed.h"
#include "app/NotifyMode.h"
#include "engine/Adverts.h"
#include "engine/Clipboard.h"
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
#include "profile/PlayerData.h"
#include "scenes/HouseAdverts.h"
#include "scenes/Pictures.h"
#include "scenes/Scenes.h"
#include "scenes/Theme.h"
#include "shell/SettingManager.h"

namespace app {

std::string StartErrorText(const std::string& dataDir) {
  const std::string language =
      engine::KeyValueStore::PeekString(dataDir + "/" + engine::RuntimeOptions{}.prefsFile, PlayerData::KeyDefaultLanguage)
          .value_or("en");
  const std::string text = engine::StandaloneText(EmbeddedAssets(), language, "Text_start_cantstart");
  return text.empty() ? "Sudoku Zindles can't start." : text;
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
      (dialog ? *dialog : *messageBox).ShowError(pictures::kWindowTitle, StartErrorText(dataDir) + "\n\n" + line);
    }
    return 2;
  };
  if (auto problem = engine::Files::CheckWritableDir(dataDir))
    return cantStart("data folder " + dataDir + ": " + *problem);
  // The folder may take files and still hold no store (a path too long for it, a folder where its journal goes):
  // a game that would never save is not started. A full disk is another matter: it may not last, and the game
  // says on screen that it can't save for as long as it does.
  // The runtime goes on with the store opened here: the integrity check runs once.
  auto store = std::make_shared<engine::KeyValueStore>(dataDir + "/" + engine::RuntimeOptions{}.prefsFile);
  if (!store->Open() && store->Problem() != engine::SaveProblem::FullDisk)
    return cantStart("data folder " + dataDir + ": its preference store can't be opened (" + store->OpenError() + ")");
  // Without its library the game could show only locked levels: better said at once than played that way.
  if (auto problem = FileController::LibraryProblem(dataDir))
    return cantStart(*problem + "; move it away, and the game makes a new library from its own levels");

  // A window run speaks to the desktop (browser, clipboard, screen saver); a headless run only records.
  std::unique_ptr<engine::AudioBackend> mixer;
  std::unique_ptr<engine::Host> desktop;
  std::unique_ptr<engine::ClipboardService> clipboard;
  if (!parsed->headless) {
    mixer = engine::sdl::MakeMixerAudio();
    desktop = engine::sdl::MakeDesktopHost();
    clipboard = engine::sdl::MakeDesktopClipboard();
  }

  engine::RuntimeOptions options;
  options.dataDir = dataDir;
  options.prefs = std::move(store);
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
  // Headless, the canvas takes the shape of the window asked for; a window run's follows its window.
  if (parsed->headless && parsed->window) runtime.FitWindow(parsed->window->first, parsed->window->second);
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
  // Only read and written inside frames, which a window run steps with its window (and SDL's video) up.
  engine::Clipboard::Use(clipboard.get());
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
    window.smallestTextSize = theme::kSmallestTextSize;
    if (parsed->window) {
      window.width = parsed->window->first;
      window.height = parsed->window->second;
      window.sizeAsked = true;
    }
    status = engine::sdl::RunWindow(runtime, window, stop);
  }
  runtime.Shutdown();
  engine::Clipboard::Use(nullptr);
  engine::Notifications::Use(nullptr);
  // What the quit handed over reaches the desktop before the process ends.
  notifications.reset();
  return status;
}

}  // namespace app

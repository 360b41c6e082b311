// Creation of the level library and the start-up copy of the shipped levels.
#include "levels/FileController.h"

#include <charconv>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Storage.h"
#include "levels/Config.h"
#include "levels/LevelText.h"

namespace {
constexpr EGameMode kModes[] = {EGameMode::EASY, EGameMode::MEDIUM, EGameMode::HARD, EGameMode::EXPERT};

// A free name beside `path` that says the file is damaged.
std::string AsideName(const std::string& path) {
  std::string aside = path + ".damaged";
  for (int n = 2; engine::Files::Exists(aside) || engine::Files::DirExists(aside); ++n)
    aside = path + ".damaged-" + std::to_string(n);
  return aside;
}

bool MoveAside(const std::string& path, std::string& aside) {
  aside = AsideName(path);
  std::error_code ec;
  std::filesystem::rename(path, aside, ec);
  if (ec) engine::Log::Error("Can't move " + path + " aside to " + aside + ": " + ec.message());
  return !ec;
}

int IntOf(std::string_view text, std::string_view key) {
  return levels::ParseInt(levels::LastValue(text, key).value_or("")).value_or(0);
}

using engine::Files;

// The record the library check keeps in the library folder, so that a start reads only the level files that
// changed since the last check. Each line names a level file the check left sound, with its stamp then and the
// two flags the rules between levels ask about; a file whose stamp is the same now is that same file, still
// sound. The shipped levels' hash ties the record to the levels it was checked against.
constexpr const char* kChecksFile = "levels.checked";
constexpr std::string_view kChecksFirstLine = "level checks 1";

struct Checked {
  Files::Stamp stamp;
  bool complete = false;
  bool unlocked = false;
};

struct Checks {
  std::uint64_t shipped = 0;
  std::map<std::string, Checked, std::less<>> files;  // by "EASY/3.txt"
};

std::uint64_t Fnv(std::uint64_t hash, std::string_view bytes) {
  for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
  return (hash ^ 0xff) * 1099511628211ull;  // ends the piece, so that "ab","c" and "a","bc" differ
}

template <class T>
bool Number(std::string_view& rest, T& value) {
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
  if (ec != std::errc() || (end != rest.data() + rest.size() && *end != ' ')) return false;
  rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
  return true;
}

// Nothing unless the whole record reads: a torn or edited record only means that every file is checked again.
std::optional<Checks> ParseChecks(std::string_view text) {
  Checks checks;
  std::size_t entries = 0;
  bool ended = false, first = true;
  for (const std::string& line : Files::SplitLines(text)) {
    std::string_view rest = line;
    if (ended) return std::nullopt;
    if (first) {
      if (rest != kChecksFirstLine) return std::nullopt;
      first = false;
    } else if (rest.starts_with("shipped ")) {
      rest.remove_prefix(8);
      if (!Number(rest, checks.shipped) || !rest.empty()) return std::nullopt;
    } else if (rest.starts_with("end ")) {
      rest.remove_prefix(4);
      std::size_t count = 0;
      if (!Number(rest, count) || !rest.empty() || count != entries) return std::nullopt;
      ended = true;
    } else {
      const std::size_t space = rest.find(' ');
      if (space == std::string_view::npos || space == 0) return std::nullopt;
      const std::string name(rest.substr(0, space));
      rest.remove_prefix(space);
      Checked c;
      int complete = 0, unlocked = 0;
      if (!Number(rest, c.stamp.device) || !Number(rest, c.stamp.inode) || !Number(rest, c.stamp.size) ||
          !Number(rest, c.stamp.modifiedNs) || !Number(rest, c.stamp.changedNs) || !Number(rest, complete) ||
          !Number(rest, unlocked) || !rest.empty())
        return std::nullopt;
      c.complete = complete == 1;
      c.unlocked = unlocked == 1;
      if (!checks.files.emplace(name, c).second) return std::nullopt;
      ++entries;
    }
  }
  if (!ended) return std::nullopt;
  return checks;
}

std::string ChecksText(const Checks& checks) {
  std::string text = std::string(kChecksFirstLine) + "\nshipped " + std::to_string(checks.shipped) + "\n";
  for (const auto& [name, c] : checks.files) {
    const Files::Stamp& s = c.stamp;
    text += name + " " + std::to_string(s.device) + " " + std::to_string(s.inode) + " " + std::to_string(s.size) + " " +
            std::to_string(s.modifiedNs) + " " + std::to_string(s.changedNs) + " " + (c.complete ? "1" : "0") + " " +
            (c.unlocked ? "1" : "0") + "\n";
  }
  return text + "end " + std::to_string(checks.files.size()) + "\n";
}

// One level as shipped and as it is in the library.
struct Level {
  std::string name;  // "EASY/3.txt"
  std::string path;
  std::string_view shipped;
  bool shippedValid = false;
  std::optional<std::string> text;  // the library's file, when it was read and is valid
  // The file is as the last check left it, so it was not read (its text is read when a repair needs it).
  std::optional<Checked> unchanged;
  bool written = false;
  bool mendFailed = false;  // left out of the record, so that the next start tries again
};

// The level's text, reading an unchanged file that was not read yet.
const std::string* TextOf(Level& level) {
  if (!level.text && level.unchanged) {
    Files::ReadResult read = Files::Read(level.path, levels::kMaxLevelBytes);
    if (read.status != Files::ReadStatus::Ok) return nullptr;
    level.text = std::move(read.text);
  }
  return level.text ? &*level.text : nullptr;
}

bool Known(const Level& level) { return level.text || level.unchanged; }
bool Complete(const Level& level) {
  return level.text ? IntOf(*level.text, "#complete") == 1 : level.unchanged && level.unchanged->complete;
}
bool Unlocked(const Level& level) {
  return level.text ? IntOf(*level.text, "#levelLock") == 1 : level.unchanged && level.unchanged->unlocked;
}

bool Write(Level& level, std::string text) {
  if (!Files::WriteAllText(level.path, text)) return false;
  level.text = std::move(text);
  level.written = true;
  return true;
}

// Reads and checks a level file that changed since the last check (or was never checked), mending what it can.
void CheckFile(Level& level, int n) {
  Files::ReadResult read = Files::Read(level.path, levels::kMaxLevelBytes);
  if (read.status == Files::ReadStatus::Unreadable) {
    Files::ErrorOnce(level.path, "Can't read level file " + level.path + ": " + read.reason);
    return;
  }
  if (read.status == Files::ReadStatus::Missing) return;
  std::optional<std::string> problem;
  if (read.status == Files::ReadStatus::TooLarge) {
    problem = read.reason;
  } else if (level.shippedValid) {
    problem = levels::LevelProblem(read.text);
    // The board saves a level under the number it read from it, and unlocks the number after it.
    if (!problem && IntOf(read.text, "#levelNum") != n) problem = "its level number is not " + std::to_string(n);
  }
  if (!problem) {
    level.text = std::move(read.text);
    return;
  }
  const bool unlocked = IntOf(read.text, "#levelLock") == 1;
  std::string aside;
  if (!MoveAside(level.path, aside)) return;
  if (Write(level, levels::WithValue(level.shipped, "#levelLock", unlocked ? "1" : "0")))
    engine::Log::Error("Level file " + level.path + " is damaged (" + *problem + "): moved aside to " + aside +
                       " and restored from the shipped level");
}

using Library = std::map<EGameMode, std::vector<Level>>;

// The continue file says which level file its board is saved over: it must name a level of the library and hold
// that level.
void CheckContinueFile(const std::string& continuePath, Library& library) {
  Files::ReadResult read = Files::Read(continuePath, levels::kMaxLevelBytes);
  if (read.status == Files::ReadStatus::Missing) return;
  if (read.status == Files::ReadStatus::Unreadable) {
    Files::ErrorOnce(continuePath, "Can't read the continue file " + continuePath + ": " + read.reason);
    return;
  }
  std::optional<std::string> problem;
  Level* level = nullptr;
  if (read.status == Files::ReadStatus::TooLarge) {
    problem = read.reason;
  } else {
    const std::string modeText(levels::LastValue(read.text, "#eGameMode").value_or(""));
    const std::optional<EGameMode> mode = ParseGameMode(modeText);
    const int n = IntOf(read.text, "#levelNum");
    if (!mode || *mode == EGameMode::NOT_SET) {
      problem = "its difficulty '" + modeText + "' names no level folder";
    } else if (n < 1 || n > static_cast<int>(library[*mode].size())) {
      problem = "its level number " + std::string(levels::LastValue(read.text, "#levelNum").value_or("")) +
                " is not one of the " + std::to_string(library[*mode].size()) + " levels of " + modeText;
    } else {
      level = &library[*mode][static_cast<std::size_t>(n - 1)];
      // Its board is saved over that level's file: it must be that level's game.
      std::optional<SudokuBoardData> solution;
      if (const std::string* text = TextOf(*level)) {
        solution.emplace();
        solution->solved_data = levels::ParseGrid(*text).solved_data;
      }
      problem = levels::LevelProblem(read.text, solution ? &*solution : nullptr);
    }
  }
  if (problem) {
    std::string aside;
    if (MoveAside(continuePath, aside))
      engine::Log::Error("Continue file " + continuePath + " is damaged (" + *problem + "): moved aside to " + aside);
    return;
  }
  // A won level's game is over: a kill after the win's first save can leave the continue file behind.
  if (level && TextOf(*level) && Complete(*level) && Files::Delete(continuePath))
    engine::Log::Error("Continue file " + continuePath + " held a game of a complete level: removed");
}

}  // namespace

void FileController::OnInstanceCreated() {
  dataPath = engine::Files::DataPath();
  const std::string root = dataPath + "/" + Config::kLibraryFolder;
  easyTextPath = root + "/EASY";
  mediumTextPath = root + "/MEDIUM";
  hardTextPath = root + "/HARD";
  expertTextPath = root + "/EXPERT";
  CreateFolder();
  // Saves killed half-way leave their temporary files beside their targets.
  int leftovers = engine::Files::RemoveTemporaries(root);
  for (const std::string* folder : {&easyTextPath, &mediumTextPath, &hardTextPath, &expertTextPath})
    leftovers += engine::Files::RemoveTemporaries(*folder);
  if (leftovers > 0)
    engine::Log::Info("Removed " + std::to_string(leftovers) + " temporary files of unfinished saves in " + root);
  TransferTextFileOnStart();
  CheckLibrary();
}

void FileController::CheckLibrary() {
  // Once a run: what it mends is left by the run before, and the menu opens many times in one run.
  static std::uint64_t checkedRuntime = 0;
  const std::uint64_t runtime = engine::Runtime::Current().Id();
  if (checkedRuntime == runtime) return;
  checkedRuntime = runtime;
  const std::string root = dataPath + "/" + Config::kLibraryFolder + "/";

  const std::string checksPath = root + kChecksFile;
  std::optional<Checks> last;
  std::optional<Files::Stamp> lastStamp = Files::StampOf(checksPath);
  std::string lastText;
  if (lastStamp) {
    Files::ReadResult read = Files::Read(checksPath, 256 * 1024);
    if (read.status == Files::ReadStatus::Ok) {
      lastText = std::move(read.text);
      last = ParseChecks(lastText);
    }
  }
  // A file changed in the same tick of the file system's clock as the record was written may carry the same
  // times as the file it replaced: only files changed before the record are taken as they are.
  auto before = [&](const Files::Stamp& s) {
    return s.modifiedNs < lastStamp->modifiedNs && s.changedNs < lastStamp->modifiedNs;
  };
  bool recheckedUnchanged = false;

  Library library;
  std::uint64_t shippedHash = 14695981039346656037ull;
  for (EGameMode mode : kModes) {
    const std::string name = GetGameMode(mode);
    std::vector<Level>& levels = library[mode];
    // By number, so that level n + 1 follows level n whatever order the resources list in.
    std::map<int, const engine::Resource*> byNumber;
    const std::vector<engine::Resource> shipped = engine::Resources::List(Config::kShippedFolder + name);
    for (const engine::Resource& r : shipped)
      if (auto n = levels::ParseInt(r.name); n && *n >= 1) byNumber[*n] = &r;
    // Levels count from 1 without gaps: the unlock of a next level walks them one by one.
    for (int n = 1; byNumber.count(n); ++n) {
      Level& level = levels.emplace_back();
      level.name = name + "/" + std::to_string(n) + ".txt";
      level.path = root + level.name;
      level.shipped = byNumber[n]->Text();
      shippedHash = Fnv(Fnv(shippedHash, level.name), level.shipped);
    }
  }
  if (last && last->shipped != shippedHash) last.reset();

  for (auto& [mode, levels] : library) {
    for (std::size_t i = 0; i < levels.size(); ++i) {
      Level& level = levels[i];
      if (last) {
        // Only sound files with a sound shipped level are in the record.
        if (auto it = last->files.find(level.name); it != last->files.end()) {
          std::optional<Files::Stamp> now = Files::StampOf(level.path);
          if (now && *now == it->second.stamp) {
            if (before(*now)) {
              level.shippedValid = true;
              level.unchanged = it->second;
              continue;
            }
            recheckedUnchanged = true;
          }
        }
      }
      level.shippedValid = !levels::LevelProblem(level.shipped);
      CheckFile(level, static_cast<int>(i) + 1);
    }
  }

  // A kill between the saves of a win can leave a solved board not marked complete, or the next level locked.
  // A file unchanged since the last check was left with neither.
  for (auto& [mode, levels] : library) {
    for (std::size_t i = 0; i < levels.size(); ++i) {
      Level& level = levels[i];
      if (!Known(level) || !level.shippedValid) continue;
      if (level.text && !level.unchanged) {
        const SudokuBoardData board = levels::ParseGrid(*level.text);
        if (IntOf(*level.text, "#complete") != 1 && board.unsolved_data == board.solved_data) {
          if (Write(level, levels::WithValue(levels::WithValue(*level.text, "#complete", "1"), "#levelPause", "0")))
            engine::Log::Error("Level file " + level.path + " holds a solved board: marked complete");
          else
            level.mendFailed = true;
        }
      }
      if (!Complete(level) || i + 1 >= levels.size()) continue;
      Level& next = levels[i + 1];
      if (!Known(next) || Unlocked(next)) continue;
      const std::string* nextText = TextOf(next);
      if (nextText && Write(next, levels::WithValue(*nextText, "#levelLock", "1")))
        engine::Log::Error("Level file " + next.path + " unlocked: the level before it is complete");
    }
  }

  CheckContinueFile(root + Config::file, library);

  // The record of this check, written when it says something the last one did not.
  Checks checks;
  checks.shipped = shippedHash;
  for (auto& [mode, levels] : library) {
    for (Level& level : levels) {
      if (!level.shippedValid || !Known(level) || level.mendFailed) continue;
      Checked c;
      if (level.unchanged && !level.written) {
        c = *level.unchanged;
      } else {
        std::optional<Files::Stamp> now = Files::StampOf(level.path);
        if (!now) continue;
        c = {*now, Complete(level), Unlocked(level)};
      }
      checks.files.emplace(level.name, c);
    }
  }
  const std::string text = ChecksText(checks);
  // Only saves work, so it is not worth waiting for the disk before the first frame.
  if (recheckedUnchanged || text != lastText) Files::WriteUnsynced(checksPath, text);
}
void FileController::CreateFolder() {
  const std::string root = dataPath + "/" + Config::kLibraryFolder;
  if (!engine::Files::DirExists(root)) engine::Files::CreateDir(root);
  for (const std::string* folder : {&easyTextPath, &mediumTextPath, &hardTextPath, &expertTextPath})
    if (!engine::Files::DirExists(*folder)) engine::Files::CreateDir(*folder);
}

void FileController::TransferTextFileOnStart() {
  for (EGameMode mode : {EGameMode::EASY, EGameMode::MEDIUM, EGameMode::HARD, EGameMode::EXPERT})
    TransferTextFiles(GetGameMode(mode));
}

void FileController::TransferTextFiles(const std::string& eGameMode) {
  const std::string folder = dataPath + "/" + Config::kLibraryFolder + "/" + eGameMode + "/";
  // A first start copies a whole difficulty: written together, they share one sync instead of one each.
  std::vector<engine::Files::PendingWrite> missing;
  for (const engine::Resource& level : engine::Resources::List(Config::kShippedFolder + eGameMode)) {
    std::string target = folder + level.name + ".txt";
    if (!engine::Files::Exists(target)) missing.push_back({std::move(target), level.bytes});
  }
  if (!missing.empty()) engine::Files::WriteAllBytes(missing);
}

std::string FileController::GetGameMode(EGameMode eGameMode) { return GameModeText(eGameMode); }

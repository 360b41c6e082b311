// Creation of the level library and the start-up copy of the shipped levels.
#include "levels/FileController.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <vector>

#include "common/SpentUnits.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Storage.h"
#include "levels/Config.h"
#include "levels/LevelText.h"
#include "levels/LibraryRecord.h"
#include "levels/MyPuzzles.h"

namespace {
namespace fs = std::filesystem;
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

// The levels whose copy failed in this run: the menu is made many times a run, and one try, with its one line, is
// enough until the next start.
std::set<std::string>& FailedCopies() {
  static std::uint64_t runtime = 0;
  static std::set<std::string> failed;
  const std::uint64_t id = engine::Runtime::HasCurrent() ? engine::Runtime::Current().Id() : 0;
  if (id != runtime) {
    runtime = id;
    failed.clear();
  }
  return failed;
}

// What stands where a folder of the library belongs.
enum class Place { Folder, Missing, File, Unusable };

struct Examined {
  Place place;
  std::string why;  // with Unusable
};

// A link is the player's own doing: it is followed, never moved. With `probe` a folder must also take a write.
Examined Examine(const std::string& path, bool probe) {
  std::error_code ec;
  const fs::file_status own = fs::symlink_status(path, ec);
  if (own.type() == fs::file_type::not_found) return {Place::Missing, {}};
  if (ec) return {Place::Unusable, "it can't be examined (" + ec.message() + ")"};
  if (fs::is_symlink(own)) {
    const fs::file_status target = fs::status(path, ec);
    if (target.type() == fs::file_type::not_found) return {Place::Unusable, "it is a link to a place that isn't there"};
    if (ec) return {Place::Unusable, "it is a link that can't be followed (" + ec.message() + ")"};
    if (!fs::is_directory(target)) return {Place::Unusable, "it is a link to something that is not a folder"};
  } else if (!fs::is_directory(own)) {
    return {Place::File, {}};
  }
  if (probe) {
    if (auto problem = Files::CheckWritableDir(path)) return {Place::Unusable, *problem};
  }
  return {Place::Folder, {}};
}

// Makes the folder where it is missing, and anew where a file stands in its place (the file is moved aside);
// false, logged once, when there is no folder to use. `madeAnew`: it replaced a file.
bool MakeFolder(const std::string& path, std::string_view what, bool& madeAnew) {
  madeAnew = false;
  const Examined e = Examine(path, false);
  if (e.place == Place::Folder) return true;
  if (e.place == Place::Unusable) {
    Files::ErrorOnce(path,
                     std::string(what) + path + " can't be used: " + e.why + "; none of its levels can be played");
    return false;
  }
  if (e.place == Place::File) {
    const std::string aside = AsideName(path);
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
      Files::ErrorOnce(path, std::string(what) + path + " is a file and can't be moved aside to " + aside + ": " +
                                 ec.message() + "; none of its levels can be played");
      return false;
    }
    engine::Log::Error(std::string(what) + path + " was a file: moved aside to " + aside +
                       " and made anew from the shipped levels");
    madeAnew = true;
  }
  return Files::CreateDir(path);
}

using levels::Checked;
using levels::Checks;
using levels::ChecksText;
using levels::kChecksFile;
using levels::ParseChecks;

std::uint64_t Fnv(std::uint64_t hash, std::string_view bytes) {
  for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
  return (hash ^ 0xff) * 1099511628211ull;  // ends the piece, so that "ab","c" and "a","bc" differ
}

// One level as shipped and as it is in the library.
struct Level {
  EGameMode mode = EGameMode::NOT_SET;
  int number = 0;
  std::string name;  // "EASY/3.txt"
  std::string path;
  std::string_view shipped;
  bool shippedValid = false;
  std::optional<std::string> text;  // the library's file, when it was read and is valid
  // The file is as the last check left it, so it was not read (its text is read when a repair needs it).
  std::optional<Checked> unchanged;
  bool written = false;
  bool mendFailed = false;  // left out of the record, so that the next start tries again
  bool gap = false;         // a number among the player's puzzles that has no puzzle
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
// As the readers take it: -1 without a "#time" line, 0 when it is no number.
float TimeIn(std::string_view text) {
  const auto value = levels::LastValue(text, "#time");
  return value ? levels::ParseTime(*value).value_or(0.0f) : -1.0f;
}

bool Write(Level& level, std::string text) {
  if (!Files::WriteAllText(level.path, text)) return false;
  level.text = std::move(text);
  level.written = true;
  return true;
}

// Whether `game` (the continue file) is a game in progress of this level, on its own board.
bool HoldsGameOf(std::string_view game, const Level& level) {
  if (ParseGameMode(levels::LastValue(game, "#eGameMode").value_or("")) != level.mode) return false;
  if (IntOf(game, "#levelNum") != level.number || IntOf(game, "#levelPause") != 1 || IntOf(game, "#complete") == 1)
    return false;
  const SudokuBoardData board = levels::ParseGrid(level.shipped);
  return !levels::LevelProblem(game, &board);
}

// What a damaged level file is restored to: the shipped level with all that can still be told of the player's
// progress. A win its text still shows comes first (a continue file beside it is a leftover that the check
// removes); then a game of the level in the continue file; then a win of the check's record, unless the text says
// the level was reset since. `from` says where it came from.
std::string Restoration(const Level& level, std::string_view damaged, const Checked* recorded,
                        const std::string* continueText, std::string& from) {
  const std::optional<int> complete = levels::ParseInt(levels::LastValue(damaged, "#complete").value_or(""));
  const std::optional<std::string_view> time = levels::LastValue(damaged, "#time");
  std::optional<std::pair<std::string, int>> win;  // its time text and mistakes
  if (complete == 1 && time && levels::ParseTime(*time)) {
    win.emplace(std::string(*time), IntOf(damaged, "#errors"));
  } else if (continueText && HoldsGameOf(*continueText, level)) {
    from = "the game in the continue file";
    return *continueText;
  } else if (complete != 0 && recorded && recorded->complete) {
    win.emplace(levels::FormatTime(recorded->time, '.'), recorded->errors);
  }
  const std::optional<int> lock = levels::ParseInt(levels::LastValue(damaged, "#levelLock").value_or(""));
  // The player's own puzzles are never locked.
  const bool unlocked = level.mode == EGameMode::MINE || win || (lock ? *lock == 1 : recorded && recorded->unlocked);
  std::string text = levels::WithValue(level.shipped, "#levelLock", unlocked ? "1" : "0");
  from = level.mode == EGameMode::MINE ? "its puzzle" : "the shipped level";
  if (!win) return text;
  from += ", keeping its win";
  text = levels::WithValue(levels::WithValue(text, "#complete", "1"), "#time", win->first);
  return levels::WithValue(text, "#errors", std::to_string(win->second));
}

// Reads and checks a level file that changed since the last check (or was never checked), mending what it can.
void CheckFile(Level& level, const Checked* recorded, const std::string* continueText) {
  const int n = level.number;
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
  std::string from;
  std::string restored = Restoration(level, read.text, recorded, continueText, from);
  std::string aside;
  if (!MoveAside(level.path, aside)) return;
  if (Write(level, std::move(restored)))
    engine::Log::Error("Level file " + level.path + " is damaged (" + *problem + "): moved aside to " + aside +
                       " and restored from " + from);
}

// A folder made anew in the place of a file: its levels, fresh from the shipped ones, take back the locks and
// wins of the check's record.
std::string WithRecord(std::string_view text, const Checked& recorded) {
  std::string out = levels::WithValue(text, "#levelLock", recorded.unlocked || recorded.complete ? "1" : "0");
  if (!recorded.complete) return out;
  out = levels::WithValue(levels::WithValue(out, "#complete", "1"), "#time", levels::FormatTime(recorded.time, '.'));
  return levels::WithValue(out, "#errors", std::to_string(recorded.errors));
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
      if (level->gap) problem = "its puzzle " + std::to_string(n) + " is not among the player's puzzles";
      // Its board is saved over that level's file: it must be that level's game.
      std::optional<SudokuBoardData> solution;
      if (const std::string* text = TextOf(*level)) {
        solution.emplace();
        solution->solved_data = levels::ParseGrid(*text).solved_data;
      }
      if (!problem) problem = levels::LevelProblem(read.text, solution ? &*solution : nullptr);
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

// A power-up saves the game with the cells it filled and its spend's number first, and the count after that: a
// game that died in between left a spend in the game that the profile does not hold. Only the last spend can be
// open (each count is saved before the next spend starts), carried by the continue file, its level file or both.
void SettleSpentUnits(Library& library, const std::string& continuePath) {
  std::optional<levels::UnitSpent> last;
  std::vector<Level*> carriers;
  auto consider = [&](std::string_view text, Level* level) {
    const std::optional<levels::UnitSpent> spent = levels::ParseUnitSpent(text);
    if (!spent) return;
    if (!last || spent->serial > last->serial) {
      last = spent;
      carriers.clear();
    }
    if (spent->serial == last->serial && level) carriers.push_back(level);
  };
  for (auto& [mode, levels] : library)
    for (Level& level : levels)
      if (level.text) consider(*level.text, &level);
  Files::ReadResult read = Files::Read(continuePath, levels::kMaxLevelBytes);
  if (read.status == Files::ReadStatus::Ok) consider(read.text, nullptr);
  if (!last || UnitLedger().Settle(last->serial, last->power)) return;
  // Left out of the record, so that the next start reads them and tries again.
  for (Level* level : carriers) level->mendFailed = true;
}

// The player's puzzles join the check as levels whose puzzle file stands for the shipped level: a damaged puzzle
// file is moved aside (the puzzle is gone from the list; its level file stays where it is), a missing level file
// is made from its puzzle, and the level files are checked and mended as the others are. They are few and never
// in the check's record, so they are read at every start. `texts` keeps the puzzle files' texts.
void AddMyPuzzles(Library& library, std::vector<std::unique_ptr<std::string>>& texts) {
  std::vector<Level>& levels = library[EGameMode::MINE];
  for (int n : levels::MyPuzzles::Numbers()) {
    const std::string path = levels::MyPuzzles::PuzzlePath(n);
    Files::ReadResult read = Files::Read(path, levels::kMaxLevelBytes);
    if (read.status == Files::ReadStatus::Unreadable) {
      Files::ErrorOnce(path, "Can't read the puzzle file " + path + ": " + read.reason);
      continue;
    }
    std::optional<std::string> problem =
        read.status == Files::ReadStatus::TooLarge ? read.reason : levels::MyPuzzles::PuzzleFileProblem(read.text, n);
    if (problem) {
      std::string aside;
      if (MoveAside(path, aside))
        engine::Log::Error("Puzzle file " + path + " is damaged (" + *problem + "): moved aside to " + aside);
      continue;
    }
    while (static_cast<int>(levels.size()) < n - 1) {
      Level& gap = levels.emplace_back();
      gap.mode = EGameMode::MINE;
      gap.number = static_cast<int>(levels.size());
      gap.gap = true;
    }
    Level& level = levels.emplace_back();
    level.mode = EGameMode::MINE;
    level.number = n;
    level.name = std::string(levels::MyPuzzles::kFolder) + "/" + std::to_string(n) + ".txt";
    level.path = Config::LevelPath(EGameMode::MINE, n);
    level.shipped = *texts.emplace_back(std::make_unique<std::string>(std::move(read.text)));
    level.shippedValid = true;
    // A save stopped between the puzzle and its level file.
    if (!Files::Exists(level.path) && Files::WriteAllText(level.path, level.shipped))
      engine::Log::Error("Level file " + level.path + " was missing: made from its puzzle");
  }
}

// The copy and check of a start that found levels missing, until they run.
struct Waiting {
  std::uint64_t runtime = 0;
  engine::Ref<FileController> controller;
  std::vector<std::function<void()>> then;
};

Waiting& Deferred() {
  static Waiting waiting;
  const std::uint64_t id = engine::Runtime::HasCurrent() ? engine::Runtime::Current().Id() : 0;
  if (waiting.runtime != id) waiting = Waiting{id, nullptr, {}};
  return waiting;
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
  for (EGameMode mode : kModes)
    if (!unusable_.count(mode)) leftovers += engine::Files::RemoveTemporaries(root + "/" + GetGameMode(mode));
  if (!unusable_.count(EGameMode::MINE))
    leftovers += engine::Files::RemoveTemporaries(root + "/" + levels::MyPuzzles::kFolder);
  if (leftovers > 0)
    engine::Log::Info("Removed " + std::to_string(leftovers) + " temporary files of unfinished saves in " + root);
  const std::string modes[] = {"EASY", "MEDIUM", "HARD", "EXPERT"};
  if (Missing(modes).empty()) {
    CheckLibrary();
    return;
  }
  // A first start: writing and syncing every level took longer than the rest of the start, and the home screen
  // reads none of them.
  Deferred().controller = this;
  engine::Runtime::Current().AfterFirstFrame(&FileController::Ready);
}

void FileController::Ready() {
  Waiting& waiting = Deferred();
  FileController* controller = waiting.controller;
  if (!controller) return;
  waiting.controller = nullptr;
  controller->TransferTextFileOnStart();
  controller->CheckLibrary();
  std::vector<std::function<void()>> then = std::move(waiting.then);
  waiting.then.clear();
  for (auto& f : then) f();
}

void FileController::WhenReady(std::function<void()> then) {
  Waiting& waiting = Deferred();
  if (!waiting.controller) {
    then();
    return;
  }
  waiting.then.push_back(std::move(then));
}

void FileController::CheckLibrary() {
  // Once a run: what it mends is left by the run before, and the menu opens many times in one run.
  static std::uint64_t checkedRuntime = 0;
  const std::uint64_t runtime = engine::Runtime::Current().Id();
  if (checkedRuntime == runtime) return;
  checkedRuntime = runtime;
  const std::string root = dataPath + "/" + Config::kLibraryFolder + "/";

  if (unusable_.size() > std::size(kModes)) return;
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
      level.mode = mode;
      level.number = n;
      level.name = name + "/" + std::to_string(n) + ".txt";
      level.path = root + level.name;
      level.shipped = byNumber[n]->Text();
      shippedHash = Fnv(Fnv(shippedHash, level.name), level.shipped);
    }
  }
  if (last && last->shipped != shippedHash) last.reset();
  std::vector<std::unique_ptr<std::string>> puzzleTexts;
  if (!unusable_.count(EGameMode::MINE)) AddMyPuzzles(library, puzzleTexts);

  // A damaged level file whose game is in the continue file is restored from it.
  std::optional<std::string> continueText;
  if (Files::ReadResult read = Files::Read(root + Config::file, levels::kMaxLevelBytes);
      read.status == Files::ReadStatus::Ok)
    continueText = std::move(read.text);

  for (auto& [mode, levels] : library) {
    // A folder that can't be used is left as it is: its levels stay out of the check and its record.
    if (unusable_.count(mode)) continue;
    for (Level& level : levels) {
      if (level.gap) continue;
      const Checked* recorded = nullptr;
      if (last) {
        // Only sound files with a sound shipped level are in the record.
        if (auto it = last->files.find(level.name); it != last->files.end()) {
          recorded = &it->second;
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
      if (mode != EGameMode::MINE) level.shippedValid = !levels::LevelProblem(level.shipped);
      CheckFile(level, recorded, continueText ? &*continueText : nullptr);
      if (rebuilt_.count(mode) && recorded && level.text) {
        std::string text = WithRecord(*level.text, *recorded);
        if (text != *level.text && !Write(level, std::move(text))) level.mendFailed = true;
      }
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
      // The player's puzzles are all open from the start.
      if (mode == EGameMode::MINE || !Complete(level) || i + 1 >= levels.size()) continue;
      Level& next = levels[i + 1];
      if (!Known(next) || Unlocked(next)) continue;
      const std::string* nextText = TextOf(next);
      if (nextText && Write(next, levels::WithValue(*nextText, "#levelLock", "1")))
        engine::Log::Error("Level file " + next.path + " unlocked: the level before it is complete");
    }
  }

  SettleSpentUnits(library, root + Config::file);
  CheckContinueFile(root + Config::file, library);

  // The record of this check, written when it says something the last one did not.
  Checks checks;
  checks.shipped = shippedHash;
  for (auto& [mode, levels] : library) {
    for (Level& level : levels) {
      if (mode == EGameMode::MINE || !level.shippedValid || !Known(level) || level.mendFailed) continue;
      Checked c;
      if (level.unchanged && !level.written) {
        c = *level.unchanged;
      } else {
        std::optional<Files::Stamp> now = Files::StampOf(level.path);
        if (!now || !level.text) continue;
        c = {*now, Complete(level), Unlocked(level), TimeIn(*level.text), IntOf(*level.text, "#errors")};
      }
      checks.files.emplace(level.name, c);
    }
  }
  const std::string text = ChecksText(checks);
  // Only saves work, so it is not worth waiting for the disk before the first frame.
  if (recheckedUnchanged || text != lastText) Files::WriteUnsynced(checksPath, text);
}
void FileController::CreateFolder() {
  rebuilt_.clear();
  unusable_.clear();
  const std::string root = dataPath + "/" + Config::kLibraryFolder;
  bool madeAnew = false;
  if (!MakeFolder(root, "Level library ", madeAnew)) {
    unusable_.insert(std::begin(kModes), std::end(kModes));
    unusable_.insert(EGameMode::MINE);
    return;
  }
  const std::string* folders[] = {&easyTextPath, &mediumTextPath, &hardTextPath, &expertTextPath};
  for (std::size_t i = 0; i < std::size(kModes); ++i) {
    if (!MakeFolder(*folders[i], "Level folder ", madeAnew)) {
      unusable_.insert(kModes[i]);
    } else if (madeAnew) {
      rebuilt_.insert(kModes[i]);
    }
  }
  if (!MakeFolder(root + "/" + levels::MyPuzzles::kFolder, "Puzzle folder ", madeAnew))
    unusable_.insert(EGameMode::MINE);
}

std::optional<std::string> FileController::LibraryProblem(const std::string& dataFolder) {
  const std::string root = dataFolder + "/" + Config::kLibraryFolder;
  const Examined library = Examine(root, true);
  if (library.place == Place::Unusable) return "level library " + root + " can't be used: " + library.why;
  if (library.place != Place::Folder) return std::nullopt;
  for (EGameMode mode : kModes) {
    const std::string folder = root + "/" + GetGameMode(mode);
    const Examined e = Examine(folder, true);
    if (e.place == Place::Unusable) return "level folder " + folder + " can't be used: " + e.why;
  }
  return std::nullopt;
}

void FileController::TransferTextFileOnStart() {
  // A first start copies every level: written together, they share one sync instead of one each.
  const std::string modes[] = {"EASY", "MEDIUM", "HARD", "EXPERT"};
  CopyShipped(Missing(modes));
}

void FileController::TransferTextFiles(const std::string& eGameMode) { CopyShipped(Missing({&eGameMode, 1})); }

std::vector<engine::Files::PendingWrite> FileController::Missing(std::span<const std::string> modes) const {
  std::vector<engine::Files::PendingWrite> missing;
  std::set<std::string>& failed = FailedCopies();
  for (const std::string& eGameMode : modes) {
    if (auto mode = ParseGameMode(eGameMode); mode && unusable_.count(*mode)) continue;
    const std::string folder = dataPath + "/" + Config::kLibraryFolder + "/" + eGameMode + "/";
    for (const engine::Resource& level : engine::Resources::List(Config::kShippedFolder + eGameMode)) {
      std::string target = folder + level.name + ".txt";
      if (engine::Files::Exists(target) || failed.count(target)) continue;
      std::error_code ec;
      if (const fs::file_status there = fs::symlink_status(target, ec); fs::exists(there)) {
        engine::Files::ErrorOnce(target, "Can't copy the shipped level to " + target + ": " +
                                             (fs::is_directory(there) ? "a folder" : "something that is not a file") +
                                             " is in its place");
        continue;
      }
      missing.push_back({std::move(target), level.bytes});
    }
  }
  return missing;
}

void FileController::CopyShipped(std::span<const engine::Files::PendingWrite> missing) {
  // A write that fails (logged) leaves out its own level only.
  std::set<std::string>& failed = FailedCopies();
  std::span<const engine::Files::PendingWrite> rest(missing);
  while (!rest.empty()) {
    const std::size_t landed = engine::Files::WriteAllBytes(rest);
    if (landed < rest.size()) failed.insert(rest[landed].path);
    rest = rest.subspan(std::min(rest.size(), landed + 1));
  }
}

std::string FileController::GetGameMode(EGameMode eGameMode) { return GameModeText(eGameMode); }

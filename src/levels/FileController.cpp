// Creation of the level library and the start-up copy of the shipped levels.
#include "levels/FileController.h"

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

// One level as shipped and as it is in the library.
struct Level {
  std::string path;
  std::string shipped;
  std::optional<SudokuBoardData> shippedBoard;  // when the shipped level is a valid one
  std::optional<std::string> text;              // the library's file, when it could be read and is valid
};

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
  std::map<EGameMode, std::vector<Level>> library;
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
      Level level;
      level.path = root + name + "/" + std::to_string(n) + ".txt";
      level.shipped = std::string(byNumber[n]->Text());
      if (!levels::LevelProblem(level.shipped)) level.shippedBoard = levels::ParseGrid(level.shipped);
      engine::Files::ReadResult read = engine::Files::Read(level.path, levels::kMaxLevelBytes);
      if (read.status == engine::Files::ReadStatus::Unreadable) {
        engine::Files::ErrorOnce(level.path, "Can't read level file " + level.path + ": " + read.reason);
        levels.push_back(std::move(level));
        continue;
      }
      if (read.status == engine::Files::ReadStatus::Missing) {
        levels.push_back(std::move(level));
        continue;
      }
      std::optional<std::string> problem;
      if (read.status == engine::Files::ReadStatus::TooLarge) {
        problem = read.reason;
      } else if (level.shippedBoard) {
        problem = levels::LevelProblem(read.text);
        // The board saves a level under the number it read from it, and unlocks the number after it.
        if (!problem && IntOf(read.text, "#levelNum") != n) problem = "its level number is not " + std::to_string(n);
      }
      if (!problem) {
        level.text = std::move(read.text);
        levels.push_back(std::move(level));
        continue;
      }
      const bool unlocked = IntOf(read.text, "#levelLock") == 1;
      std::string aside;
      if (!MoveAside(level.path, aside)) {
        levels.push_back(std::move(level));
        continue;
      }
      std::string restored = levels::WithValue(level.shipped, "#levelLock", unlocked ? "1" : "0");
      if (engine::Files::WriteAllText(level.path, restored)) {
        engine::Log::Error("Level file " + level.path + " is damaged (" + *problem + "): moved aside to " + aside +
                           " and restored from the shipped level");
        level.text = std::move(restored);
      }
      levels.push_back(std::move(level));
    }
  }

  // A kill between the saves of a win can leave a solved board not marked complete, or the next level locked.
  for (auto& [mode, levels] : library) {
    for (std::size_t i = 0; i < levels.size(); ++i) {
      Level& level = levels[i];
      if (!level.text || !level.shippedBoard) continue;
      const SudokuBoardData board = levels::ParseGrid(*level.text);
      if (IntOf(*level.text, "#complete") != 1 && board.unsolved_data == board.solved_data) {
        std::string complete = levels::WithValue(levels::WithValue(*level.text, "#complete", "1"), "#levelPause", "0");
        if (engine::Files::WriteAllText(level.path, complete)) {
          engine::Log::Error("Level file " + level.path + " holds a solved board: marked complete");
          level.text = std::move(complete);
        }
      }
      if (IntOf(*level.text, "#complete") != 1 || i + 1 >= levels.size()) continue;
      Level& next = levels[i + 1];
      if (!next.text || IntOf(*next.text, "#levelLock") == 1) continue;
      std::string unlocked = levels::WithValue(*next.text, "#levelLock", "1");
      if (engine::Files::WriteAllText(next.path, unlocked)) {
        engine::Log::Error("Level file " + next.path + " unlocked: the level before it is complete");
        next.text = std::move(unlocked);
      }
    }
  }

  // The continue file says which level file its board is saved over: it must name a level of the library
  // and hold that level.
  const std::string continuePath = root + Config::file;
  engine::Files::ReadResult read = engine::Files::Read(continuePath, levels::kMaxLevelBytes);
  if (read.status == engine::Files::ReadStatus::Missing) return;
  if (read.status == engine::Files::ReadStatus::Unreadable) {
    engine::Files::ErrorOnce(continuePath, "Can't read the continue file " + continuePath + ": " + read.reason);
    return;
  }
  std::optional<std::string> problem;
  const Level* level = nullptr;
  if (read.status == engine::Files::ReadStatus::TooLarge) {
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
      if (level->text) {
        solution.emplace();
        solution->solved_data = levels::ParseGrid(*level->text).solved_data;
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
  if (level && level->text && IntOf(*level->text, "#complete") == 1 && engine::Files::Delete(continuePath))
    engine::Log::Error("Continue file " + continuePath + " held a game of a complete level: removed");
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

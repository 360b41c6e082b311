// The player's own puzzles: their files in the level library and the save of a new one.
#include "levels/MyPuzzles.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "engine/Log.h"
#include "engine/Storage.h"
#include "levels/Config.h"
#include "levels/FileController.h"
#include "levels/LevelText.h"

namespace levels {
namespace {

// Keeps the player's puzzles as numbered files in one folder. Save writes the same text twice, as
// the puzzle file and as the level file that is played, and the numbers of the puzzle files in the
// folder are the only index. Numbers scans for them, and List and Find read each one through
// PuzzleFile. Folder and PuzzlePath only build paths, while the methods that touch the disk call
// FileController::Ready first.
constexpr const char* kGradeKey = "#grade";
constexpr const char* kTechniqueKey = "#technique";

// "12.puzzle" -> 12; anything else (a damaged one set aside, a temporary file) is no puzzle.
std::optional<int> NumberOf(std::string_view name) {
  const std::string_view ending = MyPuzzles::kPuzzleEnding;
  // A leading zero is refused so that each number has one name: "012.puzzle" would read as 12, but
  // PuzzlePath builds "12.puzzle".
  if (name.size() <= ending.size() || !name.ends_with(ending) || name.front() == '0') return std::nullopt;
  const std::string_view digits = name.substr(0, name.size() - ending.size());
  int n = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (ec != std::errc{} || end != digits.data() + digits.size() || n < 1) return std::nullopt;
  return n;
}

// The highest number any file of the folder uses, so a new puzzle never takes the place of one set aside or of a
// level file left without its puzzle.
int HighestUsed() {
  int highest = 0;
  std::error_code ec;
  // With the error code, a folder that can't be opened gives no entries instead of an exception;
  // the result is then 0 and the first puzzle gets number 1.
  for (const auto& entry : std::filesystem::directory_iterator(MyPuzzles::Folder(), ec)) {
    const std::string name = entry.path().filename().string();
    const std::size_t dot = name.find('.');
    int n = 0;
    // Only the leading digits count, whatever follows them, so "7.puzzle" and "7.txt" both hold
    // number 7.
    auto [end, error] = std::from_chars(name.data(), name.data() + (dot == std::string::npos ? name.size() : dot), n);
    if (error == std::errc{} && end != name.data()) highest = std::max(highest, n);
  }
  return highest;
}

}  // namespace

std::string MyPuzzles::Folder() { return Config::datapath + kFolder + "/"; }
std::string MyPuzzles::PuzzlePath(int n) { return Folder() + std::to_string(n) + kPuzzleEnding; }

std::vector<int> MyPuzzles::Numbers() {
  FileController::Ready();
  std::vector<int> numbers;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(Folder(), ec))
    if (auto n = NumberOf(entry.path().filename().string()); n && entry.is_regular_file(ec)) numbers.push_back(*n);
  // A directory is listed in no particular order. Sorting as ints puts 9 before 10.
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

std::optional<std::string> MyPuzzles::PuzzleFile(int n) {
  FileController::Ready();
  engine::Files::ReadResult read = engine::Files::Read(PuzzlePath(n), kMaxLevelBytes);
  if (read.status != engine::Files::ReadStatus::Ok) return std::nullopt;
  return std::move(read.text);
}

MyPuzzles::Entry MyPuzzles::EntryOf(std::string_view text, int n) {
  Entry entry;
  entry.number = n;
  // A missing or unknown grade leaves NOT_SET, so the puzzle is still listed.
  entry.difficulty = ParseGameMode(LastValue(text, kGradeKey).value_or("")).value_or(EGameMode::NOT_SET);
  entry.technique = std::string(LastValue(text, kTechniqueKey).value_or(""));
  return entry;
}

std::vector<MyPuzzles::Entry> MyPuzzles::List() {
  std::vector<Entry> list;
  for (int n : Numbers())
    if (auto text = PuzzleFile(n)) list.push_back(EntryOf(*text, n));
  return list;
}

std::optional<int> MyPuzzles::Find(const std::array<int, kCellCount>& givens) {
  // The numbers are ascending, so the lowest match is returned. Only the givens are compared, and
  // files are read until one matches.
  for (int n : Numbers())
    if (auto text = PuzzleFile(n); text && ParseGrid(*text).unsolved_data == givens) return n;
  return std::nullopt;
}

std::string MyPuzzles::PuzzleFileText(int n, const PuzzleCheck& puzzle) {
  // The folder name goes in as the difficulty text, and PuzzleFileProblem looks for it under
  // "#eGameMode". The puzzle's real difficulty is kept under "#grade" instead.
  LevelState state{n, 1, 0, 0, "0", kFolder, 0};
  SudokuBoardData board{puzzle.givens, puzzle.solution};
  std::string text = BuildLevelText(state, board, nullptr);
  text.append(kGradeKey).append(":").append(GameModeText(puzzle.difficulty)) += '\n';
  text.append(kTechniqueKey).append(":").append(puzzle.technique) += '\n';
  return text;
}

std::optional<std::string> MyPuzzles::PuzzleFileProblem(std::string_view text, int n) {
  // Checked without a level to compare with, so this covers only the grid itself; the checks below
  // tie the text to its number and kind.
  if (auto problem = LevelProblem(text)) return problem;
  const auto number = ParseInt(LastValue(text, "#levelNum").value_or(""));
  if (number != n) return "its level number is not " + std::to_string(n);
  if (LastValue(text, "#eGameMode") != std::string_view(kFolder))
    return std::string("it is not one of the player's puzzles");
  // A missing or unreadable value is refused as well, since an empty optional is not equal to 0.
  if (ParseInt(LastValue(text, "#levelPause").value_or("")) != 0 ||
      ParseInt(LastValue(text, "#complete").value_or("")) != 0)
    return std::string("it holds a game, not the puzzle as it was saved");
  return std::nullopt;
}

std::optional<int> MyPuzzles::Save(const PuzzleCheck& puzzle) {
  if (puzzle.fault != PuzzleFault::None) return std::nullopt;
  FileController::Ready();
  if (!engine::Files::CreateDir(Folder())) return std::nullopt;
  // Gaps are not filled: with 1 and 3 in use the next number is 4.
  const int n = HighestUsed() + 1;
  const std::string text = PuzzleFileText(n, puzzle);
  const std::string puzzlePath = PuzzlePath(n);
  if (!engine::Files::WriteAllText(puzzlePath, text)) return std::nullopt;
  if (!engine::Files::WriteAllText(Config::LevelPath(EGameMode::MINE, n), text)) {
    // Takes the first file back, so that a failed save leaves no puzzle in the list without its
    // level file.
    engine::Files::Delete(puzzlePath);
    return std::nullopt;
  }
  engine::Log::Info("Saved the player's puzzle " + std::to_string(n) + " (" + GameModeText(puzzle.difficulty) + ", " +
                    puzzle.technique + ")");
  return n;
}

}  // namespace levels

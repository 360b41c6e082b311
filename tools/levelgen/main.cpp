// levelgen: generates, grades and writes the shipped level set.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "levelgen/Generator.h"
#include "levels/authoring/LevelGenerator.h"

namespace fs = std::filesystem;
using namespace levelgen;

namespace {

// Turns a seed into four folders of level files, one per difficulty. The command line may set the
// seed and the output folder; the whole set is then generated in memory, written level by level
// into a staging folder, and moved to the output folder only after the last file has been written.
// A failed write therefore leaves the existing levels as they were. Exit code 2 means bad
// arguments, 1 a failure while generating or writing.
constexpr std::string_view kUsage = "usage: levelgen [--seed N] [--out DIR]";

struct Mode {
  EGameMode mode;
  const char* upper;  // the folder the game reads
};
// The position in this table is also the index into the generated LevelSet, so the two must keep
// the same order.
constexpr Mode kModes[4] = {
    {EGameMode::EASY, "EASY"}, {EGameMode::MEDIUM, "MEDIUM"}, {EGameMode::HARD, "HARD"}, {EGameMode::EXPERT, "EXPERT"}};

int Usage() {
  std::fprintf(stderr, "%.*s\n", static_cast<int>(kUsage.size()), kUsage.data());
  return 2;
}

// Accepts decimal digits only, no sign or spaces, and leaves `seed` untouched on failure. Twenty
// characters are enough for the largest 64-bit value, 18446744073709551615.
bool ParseSeed(std::string_view text, std::uint64_t& seed) {
  if (text.empty() || text.size() > 20) return false;
  std::uint64_t value = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return false;
    const std::uint64_t digit = static_cast<std::uint64_t>(ch - '0');
    // Tests before multiplying, since unsigned overflow would wrap silently. With value
    // 1844674407370955161 a next digit of 5 just fits, while 6 lowers the bound to
    // 1844674407370955160 and is refused.
    if (value > (UINT64_MAX - digit) / 10) return false;
    value = value * 10 + digit;
  }
  seed = value;
  return true;
}

// A fresh folder below the system's temporary folder.
fs::path MakeStagingFolder() {
  std::random_device entropy;
  for (;;) {
    const fs::path candidate = fs::temp_directory_path() / ("levelgen-" + std::to_string(entropy()));
    // False means the name already exists, so another number is drawn; other errors throw and end
    // the loop.
    if (fs::create_directory(candidate)) return candidate;
  }
}

// Rename when both sides share a file system, copy otherwise.
void MoveFolder(const fs::path& from, const fs::path& to) {
  // The old folder goes first: a rename onto a non-empty directory fails, and a copy would leave
  // stale levels among the new ones.
  fs::remove_all(to);
  std::error_code ec;
  fs::rename(from, to, ec);
  if (!ec) return;
  fs::copy(from, to, fs::copy_options::recursive);
  fs::remove_all(from);
}

void PrintSummary(const char* name, const std::vector<Level>& levels) {
  int lo = kCells, hi = 0, unfinished = 0;
  std::array<int, kTechniqueCount> puzzlesUsing{};
  for (const Level& l : levels) {
    lo = std::min(lo, l.givens), hi = std::max(hi, l.givens);
    unfinished += !l.grade.solved;
    // Adds one per puzzle however often it used the technique, so the totals count puzzles, not
    // uses.
    for (int t = 0; t < kTechniqueCount; ++t) puzzlesUsing[t] += l.grade.uses[t] > 0;
  }
  std::printf("%-6s %zu levels, givens %d-%d, score %d-%d", name, levels.size(), lo, hi,
              levels.empty() ? 0 : levels.front().grade.score, levels.empty() ? 0 : levels.back().grade.score);
  if (unfinished) std::printf(", %d beyond the grader", unfinished);
  std::printf("\n      ");
  for (int t = 0; t < kTechniqueCount; ++t) {
    const TechniqueInfo& info = Describe(static_cast<Technique>(t));
    if (puzzlesUsing[t] && info.difficulty != Difficulty::Easy)
      std::printf(" %.*s %d;", static_cast<int>(info.name.size()), info.name.data(), puzzlesUsing[t]);
  }
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t seed = kDefaultSeed;
  fs::path out = "assets/LevelFiles";
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Each option needs a value, so an argument in last place is an error whatever it says.
    if (i + 1 >= argc) return Usage();
    if (arg == "--seed") {
      if (!ParseSeed(argv[++i], seed)) return Usage();
    } else if (arg == "--out") {
      out = argv[++i];
      if (out.empty()) return Usage();
    } else {
      return Usage();
    }
  }

  const auto start = std::chrono::steady_clock::now();
  LevelSet set;
  try {
    // hardware_concurrency() may return 0 when the count is unknown, hence the minimum of one
    // thread.
    set = GenerateLevelSet(seed, kLevelsPerDifficulty, std::max(1u, std::thread::hardware_concurrency()));
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "levelgen: %s\n", e.what());
    return 1;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("generated %d levels from seed %llu in %.2f s\n", 4 * kLevelsPerDifficulty,
              static_cast<unsigned long long>(seed), seconds);

  try {
    const fs::path staging = MakeStagingFolder();
    const fs::path levelFiles = staging / "Assets" / "Resources" / "LevelFiles";
    LevelGenerator writer;
    writer.root = staging.string();
    writer.levelPause = 0;
    writer.levelComplete = 0;
    writer.time = "0";
    writer.eGameType = EGameType::NUMBER;
    writer.mistakes = 0;
    for (int d = 0; d < 4; ++d) {
      writer.eGameMode = kModes[d].mode;
      // The folder name comes from the writer and follows eGameMode, so the mode has to be set
      // first.
      fs::create_directories(levelFiles / writer.GetGameMode());
      const std::vector<Level>& levels = set[d];
      for (std::size_t i = 0; i < levels.size(); ++i) {
        writer.levelNo = static_cast<int>(i) + 1;
        writer.locklevel = i == 0 ? 1 : 0;  // only the first level of a difficulty starts unlocked
        writer.unsolved_data = ToText(levels[i].puzzle);
        writer.solved_data = ToText(levels[i].solution);
        if (!writer.WriteTextFile()) {
          fs::remove_all(staging);
          return 1;
        }
      }
      PrintSummary(kModes[d].upper, levels);
    }
    fs::create_directories(out);
    for (int d = 0; d < 4; ++d) {
      // Set again because GetGameMode() must name this difficulty's staging folder; the writer
      // still holds the last mode from the loop above.
      writer.eGameMode = kModes[d].mode;
      MoveFolder(levelFiles / writer.GetGameMode(), out / kModes[d].upper);
    }
    fs::remove_all(staging);
  } catch (const fs::filesystem_error& e) {
    std::fprintf(stderr, "levelgen: %s\n", e.what());
    return 1;
  }
  std::printf("wrote %s/{EASY,MEDIUM,HARD,EXPERT}\n", out.string().c_str());
  return 0;
}

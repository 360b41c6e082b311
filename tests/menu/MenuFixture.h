// Shared fixture of the menu tests: the game booted on its main menu, level files written into its library.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "Harness.h"
#include "engine/KeyValueStore.h"
#include "engine/Runtime.h"
#include "engine/Storage.h"
#include "flow/GameSettings.h"
#include "levels/Config.h"
#include "levels/LevelText.h"
#include "profile/Preference.h"
#include "scenes/Scenes.h"

namespace menu_tests {

// What a level file says about its level; `time` empty leaves the "#time" line out.
struct LevelFile {
  int level = 1;
  int lock = 1;
  int pause = 0;
  int complete = 0;
  std::string time = "0";
  int errors = 0;
};

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h = std::make_unique<testing_support::GameHarness>();
    h->Step();
  }

  // Rewrites a level file of the library, keeping its board.
  static void WriteLevel(EGameMode mode, const LevelFile& f) {
    const std::string path = Config::LevelPath(mode, f.level);
    const SudokuBoardData board = Config::ReadGridData(path);
    levels::LevelState state{
        f.level, f.lock, f.pause, f.complete, f.time.empty() ? "0" : f.time, std::string(ToString(mode)), f.errors};
    std::string text = levels::BuildLevelText(state, board, nullptr);
    if (f.time.empty()) text = WithoutLine(text, "#time:");
    ASSERT_TRUE(engine::Files::WriteAllText(path, text));
  }

  static std::string WithoutLine(const std::string& text, const std::string& start) {
    std::string kept;
    for (const std::string& line : engine::Files::SplitLines(text))
      if (line.rfind(start, 0) != 0) kept += line + "\n";
    return kept;
  }

  static void WriteContinueFile(EGameMode mode, int level, const std::string& time) {
    levels::LevelState state{level, 1, 1, 0, time, std::string(ToString(mode)), 0};
    // The level's own board: a continue file holding another board is damaged.
    const SudokuBoardData board = Config::ReadGridData(Config::LevelPath(mode, level));
    ASSERT_TRUE(engine::Files::WriteAllText(Config::continuepath, levels::BuildLevelText(state, board, nullptr)));
  }

  // The menu scene built again, as on coming back from a game: every figure is read anew.
  void ReloadMenu() {
    engine::Scenes::Load(scenes::kMainMenu);
    h->Step(2);
  }

  void SkipTutorial() {
    if (h->Visible("Tutorial")) h->Tap("Tutorial/Skip");
  }

  // The level list, opened from the home screen, with its tabs started.
  void OpenLevels() {
    SkipTutorial();
    h->Tap("Home/PlayButton");
    h->Step();
  }

  static std::optional<DataGame> StoredProfile() {
    return Preference::FromXml(engine::Prefs::GetString(Preference::Instance().DATA));
  }

  std::unique_ptr<testing_support::GameHarness> h;
};

}  // namespace menu_tests

// The can't-save notice: shown in both scenes with its reason while saving fails, gone once a save lands.
#include <sys/stat.h>

#include <string>

#include "FileAccessAsUser.h"
#include "FileSizeLimit.h"
#include "MenuFixture.h"
#include "engine/Log.h"

namespace menu_tests {
namespace {

constexpr const char* kNotice = "SaveNotice/Notice";

TEST_F(MenuTest, AFullDiskIsShownInBothScenesForAsLongAsItLasts) {
  SkipTutorial();
  h->Tap("Home/Top/Settings");
  EXPECT_FALSE(h->Visible(kNotice));
  {
    testing_support::FileSizeLimit full(512);
    h->Tap("Settings/Gameplay/Timer");  // saves the switch
    h->Step();
    EXPECT_TRUE(h->Visible(kNotice));
    EXPECT_EQ(h->Text(std::string(kNotice) + "/Text"), "Progress can't be saved: the disk is full");
    ASSERT_EQ(h->Script("play EASY 1\n"), engine::ScriptRunner::kHeld);
    h->Step();
    EXPECT_TRUE(h->Visible(kNotice)) << "the game scene says it too";
  }
  // Room again: leaving the game saves it, the menu's start saves the profile, and the notice goes.
  ASSERT_EQ(h->Script("tap Top/Back\nwait 0.5\n"), engine::ScriptRunner::kHeld);
  EXPECT_EQ(engine::Scenes::ActiveName(), scenes::kMainMenu);
  EXPECT_FALSE(h->Visible(kNotice));
}

TEST_F(MenuTest, AStoreThatTakesNoWritesIsShownAsReadOnlyAndLoggedOnce) {
  h->Shutdown();
  const std::string store = h->dataDir() + "/preferences.sqlite";
  ASSERT_EQ(::chmod(store.c_str(), 0444), 0);
  testing_support::FileAccessAsUser asUser;
  engine::Log::Clear();
  h->Restart();
  h->Step();
  SkipTutorial();
  h->Tap("Home/Top/Settings");
  h->Tap("Settings/Gameplay/Timer");
  h->Step();
  EXPECT_TRUE(h->Visible(kNotice));
  EXPECT_EQ(h->Text(std::string(kNotice) + "/Text"), "Progress can't be saved: the game's data is read-only");
  ReloadMenu();
  EXPECT_TRUE(h->Visible(kNotice));
  int refusals = 0;
  for (const auto& e : engine::Log::Recent()) refusals += e.text.find("refused to save") != std::string::npos;
  EXPECT_EQ(refusals, 1) << "one line a run, not one a save";
}

}  // namespace
}  // namespace menu_tests

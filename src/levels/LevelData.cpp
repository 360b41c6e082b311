// Setting up one level button from its level file's flags.
#include "levels/LevelData.h"

#include <string>

#include "common/ButtonTextColour.h"
#include "common/Palette.h"
#include "levels/Config.h"

void LevelData::SetLevelData(int levelNum, bool levelUnlock, bool levelComplete, bool levelPause, EGameMode gamemode,
                             float time) {
  this->levelNum = levelNum;
  if (check) check->SetActive(levelComplete);
  if (pause) pause->SetActive(levelPause);
  if (levelNumText) levelNumText->text = std::to_string(levelNum);

  gameMode = gamemode;
  if (levelBtn) {
    levelBtn->onClick.RemoveAllListeners();
    // Mode and number are captured by value, so the click loads the level of this fill and does
    // not depend on the fields of this object.
    levelBtn->onClick.AddListener([mode = gamemode, n = levelNum] { Config::LoadGame(mode, n); });
    levelBtn->SetInteractable(levelUnlock);
  }
  if (levelImg) palette::Paint(*levelImg, levelUnlock ? levelSelected : levelDeselected);
  if (lock) lock->SetActive(!levelUnlock);
  // The empty text matters on a refill: it clears a time left by an earlier level shown on this
  // button. The time argument counts only for a complete level.
  if (timeText) timeText->text = levelComplete ? Config::ShowClockText(time) : "";
  if (levelBtn)
    if (auto* colours = levelBtn->node().Get<ButtonTextColour>()) colours->DisableTextColor();
}

// The game scene's controller.
#include "flow/GameController.h"

#include "common/MenuActions.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "levels/Config.h"
#include "profile/StoreManager.h"

namespace {

// A null screen reads as not shown, so a scene that lacks one of these panels needs no check of
// its own.
bool Shown(const engine::Node* screen) { return screen && screen->ActiveInTree(); }

// Screens whose back key the settings manager handles.
bool FloatingScreenShown() {
  if (Settings().FloatingScreenShown()) return true;
  const StoreManager* store = StoreManager::Instance;
  return store && (Shown(store->storePanel) || Shown(store->freeCoinScreen));
}

}  // namespace

void GameController::OnStarted() { engine::App::SetScreenSleep(engine::ScreenSleep::Never); }

void GameController::OnClick_Reset() {
  if (resetPopUp) resetPopUp->SetActive(true);
  // LevelComplete reads the level file at each press, so the message follows the last save, not
  // the live board; an unreadable file gives resetMsg.
  if (resetText) resetText->text = Config::LevelComplete(Config::path) ? resetComMsg : resetMsg;
  Menus().SetPause(true);
}

void GameController::OnClick_CloseReset() {
  if (resetPopUp) resetPopUp->SetActive(false);
  Menus().SetPause(false);
}

// Without a settings screen in the scene there is nothing to open.
void GameController::OnClick_Settings() { Settings().OnClick_Settings(); }

void GameController::OpenStorePanel() { CoinStore().OpenStore(); }

void GameController::OnFrame(float) {
  if (!engine::Input::BackKeyDown()) return;
  // The popup is tested first and uses up the key press; closing it through OnClick_CloseReset
  // also lifts the pause that OnClick_Reset set.
  if (Shown(resetPopUp)) {
    OnClick_CloseReset();
    return;
  }
  // Without this return, one press could both close a floating screen and leave the game.
  if (FloatingScreenShown()) return;
  Menus().BackFromGame();
}

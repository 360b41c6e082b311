// The screens of the menu and the game as a player reaches them one after the other, shared by the tests that
// draw every screen.
#pragma once

#include <functional>
#include <vector>

#include "Harness.h"

namespace fit_screens {

// A screen as the player reaches it from the one before, and the node whose subtree it draws ("" for the
// whole scene).
struct Screen {
  const char* name;
  std::function<void(testing_support::GameHarness&)> reach;
  const char* root;
};

// The first level of every difficulty won, the second unlocked, so the statistics and the level list show times.
void WinFirstLevels();
void Tap(testing_support::GameHarness& h, const std::string& path, double wait = 0.6);
// From the home screen with the tutorial skipped.
const std::vector<Screen>& MenuScreens();
// From wherever the menu walk ended: a game, its popups and the win.
const std::vector<Screen>& GameScreens();

}  // namespace fit_screens

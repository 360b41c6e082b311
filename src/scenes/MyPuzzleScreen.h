// The screen of the player's own puzzles in the main menu.
#pragma once

#include <functional>

#include "engine/Node.h"

class MenuController;

namespace scenes {

// Builds "MyPuzzle" (hidden) under `root`: "MyPuzzle/Top/Back", the input board "MyPuzzle/Input" with its cells
// "MyPuzzle/Input/Cell0" ... "Cell80", the keys "MyPuzzle/Keys/Key1" ... "Key9" and "MyPuzzle/Keys/Erase",
// "MyPuzzle/Paste", "MyPuzzle/Clear", "MyPuzzle/Check", "MyPuzzle/Message", and the saved puzzles
// "MyPuzzle/List/Puzzle1" ... made with `levelButton` (the level list's buttons), a page at a time
// ("MyPuzzle/List/Previous", "MyPuzzle/List/Next").
void BuildMyPuzzleScreen(engine::Node& root, MenuController& menu,
                         const std::function<engine::Node&(engine::Node&, int)>& levelButton);

}  // namespace scenes

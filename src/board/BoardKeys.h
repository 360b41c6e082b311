// Desktop keys for the board: digits, the eraser, notes, the pause and the power-ups, undo and redo, and arrow
// moves, each through the control a tap uses.
#pragma once

#include <array>

#include "engine/Component.h"
#include "engine/Node.h"

// Keys "1"-"9" tap the number buttons, "shift+1"-"shift+9" tap them with the right button (a note), "backspace" and
// "delete" the eraser, "n" the notes button, "p" the pause button (or, with the pause screen up, its resume button),
// "h", "w", "f", "e" and "c" the hint, wand, feather, eye and check-mistakes buttons, "y" the free explanation (why?)
// and "a" the notes' fill (all notes); "ctrl+z" the undo button, and
// "ctrl+y" or "ctrl+shift+z" redo while the undo button could be tapped (redo has no button of its own); the arrows tap
// the neighbouring cell of the selected one, wrapping round at the edges (cell 0 when nothing is selected). A key whose
// control is hidden, covered or disabled does what a tap would: nothing.
class BoardKeys : public engine::Copyable<BoardKeys> {
 public:
  std::array<engine::Ref<engine::Node>, 9> numberButtons{};
  engine::Ref<engine::Node> eraserButton;
  engine::Ref<engine::Node> noteButton;
  engine::Ref<engine::Node> pauseButton;
  engine::Ref<engine::Node> resumeButton;
  engine::Ref<engine::Node> hintButton;
  engine::Ref<engine::Node> wandButton;
  engine::Ref<engine::Node> featherButton;
  engine::Ref<engine::Node> eyeButton;
  engine::Ref<engine::Node> checkButton;
  engine::Ref<engine::Node> undoButton;
  engine::Ref<engine::Node> whyButton;
  engine::Ref<engine::Node> fillNotesButton;

 protected:
  void OnFrame(float dt) override;

 private:
  void MoveSelection(int rowStep, int columnStep);
};

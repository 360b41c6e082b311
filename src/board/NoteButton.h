// The notes button: switches pencil-note entry on and off for every cell.
#pragma once

#include <string>

#include "engine/Ui.h"

class NoteButton : public engine::Copyable<NoteButton, engine::Selectable> {
 public:
  std::string on_image;
  std::string off_image;
  bool active_ = false;
  // The image that shows on_image or off_image.
  engine::Ref<engine::Image> icon;
  // Number mode, as every cell of a new board starts in.
  void SetOff();

 protected:
  void OnStarted() override { SetOff(); }
  void OnEnabled() override;
  void OnDisabled() override;
  void OnTap() override;
};

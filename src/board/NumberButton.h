// One of the nine digit buttons under the board, with the remaining count of its digit. A tap enters the digit as
// the notes mode says; the right button always enters it as a note.
#pragma once

#include "engine/Math.h"
#include "engine/Ui.h"

class NumberButton : public engine::Copyable<NumberButton, engine::Selectable> {
 public:
  int value = 0;
  engine::Ref<engine::Label> remain_num;
  engine::Ref<engine::Label> btn_num;
  engine::Color number_enable_color = engine::Color::Rgba8(65, 47, 57);
  engine::Color number_disable_color = engine::Color::Rgba8(0, 0, 0, 100);

  // Shows or hides the count after the player's setting; 1 shows, 0 hides, anything else leaves it.
  void CountHideNum();
  void RemainNumText(int num);
  void NumEnableColor();
  void NumDisableColor();
  bool TakesRightTap() const override { return true; }

 protected:
  void OnEnabled() override;
  void OnStarted() override { CountHideNum(); }
  void OnDisabled() override;
  void OnTap() override;
  void OnRightTap() override;
};

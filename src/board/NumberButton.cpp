// One of the nine digit buttons.
#include "board/NumberButton.h"

#include <string>

#include "board/GameEvents.h"
#include "common/Palette.h"
#include "profile/Preference.h"

// Shows one digit's button with its remaining count, and passes taps on to the hub: a plain tap
// raises the number event, a right tap the note event. The cells decide what becomes of the digit.
// The count's visibility is read again from the preferences at each OnCountHideNum.
void NumberButton::CountHideNum() {
  const int show = Preference::Instance().DataGame.IsCountHideNum;
  if (show == 1) remain_num->SetEnabled(true);
  if (show == 0) remain_num->SetEnabled(false);
}

void NumberButton::RemainNumText(int num) { remain_num->text = std::to_string(num); }

void NumberButton::NumEnableColor() { palette::Paint(*btn_num, number_enable_color); }

void NumberButton::NumDisableColor() { palette::Paint(*btn_num, number_disable_color); }

void NumberButton::OnTap() { GameEvents::UpdateSquareNumberMethod(value); }

void NumberButton::OnRightTap() { GameEvents::UpdateSquareNoteMethod(value); }

void NumberButton::OnEnabled() { GameEvents::OnCountHideNum.Add(this, &NumberButton::CountHideNum); }

void NumberButton::OnDisabled() {
  GameEvents::OnCountHideNum.Remove(this, &NumberButton::CountHideNum);
  Selectable::OnDisabled();
}

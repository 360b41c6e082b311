// The badge of a counted power-up button.
#include "board/PowerController.h"

#include <string>

#include "board/GameEvents.h"
#include "profile/Preference.h"

// Shows either the owned count or the price of one unit, read afresh from the profile at the
// start, after each save and whenever the hub asks.
void PowerController::OnEnabled() { GameEvents::OnUpdatePowerText.Add(this, &PowerController::SetPowerData); }

void PowerController::OnDisabled() { GameEvents::OnUpdatePowerText.Remove(this, &PowerController::SetPowerData); }

void PowerController::SetPowerData() {
  powerCount = Preference::Instance().DataGame.Power(epower).powerCount;
  const bool usedUp = powerCount <= 0;
  if (countObj) countObj->SetActive(!usedUp);
  if (priceObj) priceObj->SetActive(usedUp);
  if (usedUp) {
    if (priceText) priceText->text = std::to_string(powerPrice);
  } else if (countText) {
    countText->text = std::to_string(powerCount);
  }
}

// The profile is changed before the badge is refreshed, because SetPowerData reads the count back
// from there; the other order would show the old count.
void PowerController::SavePowerCount(int count) {
  Preference& profile = Preference::Instance();
  profile.DataGame.Power(epower).powerCount = count;
  profile.SaveData();
  SetPowerData();
}

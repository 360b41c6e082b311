// The badge of a counted power-up button: the units the player owns, or the price of one once none are left.
#pragma once

#include "common/Types.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ui.h"

// The units live only in the profile (DataGame.powerData[epower]); powerCount is the copy shown.
class PowerController : public engine::Copyable<PowerController> {
 public:
  Epower epower = Epower::HintCount;
  engine::Ref<engine::Node> countObj;
  int powerCount = 0;
  engine::Ref<engine::Node> priceObj;
  int powerPrice = 0;
  engine::Ref<engine::Label> countText;
  engine::Ref<engine::Label> priceText;

  // Reads the count from the profile and shows the count badge, or the price badge when none are left.
  void SetPowerData();
  // Stores the new count in the profile, saves it and refreshes the badge.
  void SavePowerCount(int count);

 protected:
  void OnEnabled() override;
  void OnStarted() override { SetPowerData(); }
  void OnDisabled() override;
};

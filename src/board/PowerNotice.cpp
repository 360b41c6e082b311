// The notice shown after buying a power-up unit.
#include "board/PowerNotice.h"

#include "engine/Localization.h"
#include "engine/Node.h"

// Puts a power-up's message on screen, preferring the string table's wording over the built-in
// text, and has one timed routine take it off.
void PowerNotice::Show(Epower power) {
  const auto index = static_cast<std::size_t>(power);
  if (index >= messages.size()) return;
  const Message& message = messages[index];
  if (label) {
    const engine::LocalizationManager* strings = engine::LocalizationManager::Find();
    label->text = strings && strings->HasText(message.key) ? strings->GetText(message.key) : message.text;
  }
  node().SetActive(true);
  // Ends the countdown of an earlier call: with 1.3 seconds, a second message shown at 1.0 would
  // otherwise vanish at 1.3 instead of 2.3.
  StopRoutines();
  StartRoutine(HideLater());
}

void PowerNotice::Hide() {
  StopRoutines();
  node().SetActive(false);
}

engine::Routine PowerNotice::HideLater() {
  co_await engine::Wait(seconds);
  node().SetActive(false);
}

// A difficulty tab binding itself to its group when it starts.
#include "levels/TabButton.h"

#include "common/PlayState.h"
#include "engine/Node.h"
#include "levels/TabGroup.h"

void TabButton::OnStarted() {
  background = node().Get<engine::Image>();
  button = node().Get<engine::Button>();
  if (button) {
    button->onClick.RemoveAllListeners();
    button->onClick.Add(this, [](TabButton& tab) {
      if (tab.tabGroup) tab.tabGroup->OnTabSelected(tab);
    });
  }
  if (!tabGroup) return;
  tabGroup->Subscribe(*this);
  if (node().Name() == "EASY" && !CrossSceneSettings::isMenu) tabGroup->OnTabSelected(*this);
}

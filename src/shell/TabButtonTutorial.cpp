// A tutorial tab binding itself to its group when it starts.
#include "shell/TabButtonTutorial.h"

#include "engine/Node.h"
#include "shell/TabGropTutorial.h"

void TabButtonTutorial::OnStarted() {
  button = node().Get<engine::Button>();
  if (button) {
    button->onClick.RemoveAllListeners();
    button->onClick.Add(this, [](TabButtonTutorial& tab) {
      if (tab.tabGroup) tab.tabGroup->OnTabSelected(tab);
    });
  }
  if (!tabGroup) return;
  tabGroup->Subscribe(*this);
  if (node().Name() == "GamePlay") tabGroup->OnTabSelected(*this);
}

// Selecting a difficulty tab: its look, the sliding highlight, and filling the panel it shows.
#include "levels/TabGroup.h"

#include <cstddef>
#include <string>

#include "common/Palette.h"
#include "common/SoundEffects.h"
#include "engine/Localization.h"
#include "levels/Config.h"
#include "levels/TabLevelScroll.h"

namespace {

constexpr float kToggleSlideSeconds = 0.2f;
constexpr const char* kBestTime = "Text_levels_besttime";

void ShowLook(TabButton& tab, engine::Color fill, engine::Color text) {
  if (tab.background) palette::Paint(*tab.background, fill);
  if (tab.tabText) palette::Paint(*tab.tabText, text);
}

}  // namespace

// Tabs join in the order they start, which only decides the repaint order in ResetTabs; the panel
// a tab shows comes from its place among its siblings instead.
void TabGroup::Subscribe(TabButton& button) { tabButtons.push_back(&button); }

// Reached from a tab's click and from the "EASY" tab's own start, when later tabs may not have
// subscribed yet; those keep the look they have until a later selection repaints them.
void TabGroup::OnTabSelected(TabButton& button) {
  Sounds().ClickSound();
  if (selectedTab) selectedTab->DeSelect();
  // Set before ResetTabs, which skips the selected tab; set later, the old tab would keep its
  // active look.
  selectedTab = &button;
  if (tabToggleImg) engine::MoveTween::Move(*tabToggleImg, button.node().layout.position, kToggleSlideSeconds);
  ResetTabs();
  ShowLook(button, tabActive, tabActiveClr);

  // The tab at child position 2 shows objectToSwap[1] and hides the rest. A tab at position 0
  // looks for index -1, so every panel is hidden.
  const int k = button.node().SiblingIndex();
  for (std::size_t i = 0; i < objectToSwap.size(); ++i) {
    engine::Node* panel = objectToSwap[i];
    if (!panel) continue;
    if (static_cast<int>(i) != k - 1) {
      panel->SetActive(false);
      continue;
    }
    panel->SetActive(true);
    if (auto* scroll = panel->Get<TabLevelScroll>()) {
      const float best = scroll->InitLevelList(button.gameMode);
      // No best time yet: the caption alone.
      if (scroll->bestTimerText)
        engine::LocalizedText::Show(*scroll->bestTimerText, kBestTime, {best == 0 ? "" : Config::ShowClockText(best)});
    }
  }
  // Raised last, so listeners find the panel already shown and its list filled.
  button.Select();
}

void TabGroup::ResetTabs() {
  for (TabButton* tab : tabButtons)
    if (tab && tab != selectedTab) ShowLook(*tab, tabIdle, tabIdleClr);
}

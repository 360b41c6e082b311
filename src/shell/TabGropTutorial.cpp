// Selecting a tutorial tab, and the tutorial's next step.
#include "shell/TabGropTutorial.h"

#include "engine/Focus.h"
#include "engine/Runtime.h"
#include "shell/MenuController.h"
#include "shell/SettingManager.h"

namespace {

// A missing node is skipped, so optional pages and buttons can be passed unchecked.
void Show(engine::Node* node, bool shown) {
  if (node) node->SetActive(shown);
}

bool Shown(const engine::Node* node) { return node && node->ActiveInTree(); }

// The play button takes the place of next on the last tab, and the keyboard's focus with it.
void HandOverFocus(const engine::Node* next, engine::Node* play) {
  const auto* from = next ? next->Get<engine::Selectable>() : nullptr;
  auto* to = play ? play->Get<engine::Selectable>() : nullptr;
  if (from && to) engine::Runtime::Current().Focus().HandOver(*from, *to);
}

// The first tab walks its view this far before the next step moves on to the second tab.
constexpr int kFirstTabLastPage = 3;

}  // namespace

void TabGropTutorial::Subscribe(TabButtonTutorial& button) { tabButtons.push_back(&button); }

// The tab's place among its siblings picks the page. With three pages, the tab at position 2 shows
// objectToSwap[1] and hides the other two, and the tab at position 3 counts as last. Position 0,
// or one past the pages, hides every page and leaves next and play as they were.
void TabGropTutorial::OnTabSelected(TabButtonTutorial& button) {
  // Selecting the tab that is already selected raises both of its events, deselected first.
  if (selectedTab) selectedTab->onTabDeSelected.Raise();
  selectedTab = &button;
  if (tabToggleImg) engine::MoveTween::Move(*tabToggleImg, button.node().layout.position, kSlideSeconds);
  const int s = button.node().SiblingIndex();
  const int pages = static_cast<int>(objectToSwap.size());
  for (int k = 1; k <= pages; ++k) {
    if (k != s) {
      Show(objectToSwap[k - 1], false);
      continue;
    }
    Show(objectToSwap[s - 1], true);
    const bool last = s == pages;
    SettingManager* settings = SettingManager::Instance;
    // A tutorial visible in the settings takes precedence; the menu's buttons are touched only
    // without one.
    if (settings && Shown(settings->tutorialScreen)) {
      Show(settings->nextBtn, !last);
      if (last) HandOverFocus(settings->nextBtn, settings->playBtn);
    } else if (MenuController* menu = MenuController::Instance) {
      Show(menu->nextBtn, !last);
      Show(menu->playBtn, last);
      if (last) HandOverFocus(menu->nextBtn, menu->playBtn);
    }
  }
  // Raised last, so listeners find the page and buttons already switched.
  button.onTabSelected.Raise();
}

void TutorialNextStep(std::span<const engine::Ref<TabButtonTutorial>> tabButtonTuts, engine::PageView* ssr) {
  if (tabButtonTuts.size() < 2 || !tabButtonTuts[0] || !tabButtonTuts[0]->tabGroup) return;
  const TabGropTutorial& group = *tabButtonTuts[0]->tabGroup;
  // Ends one short of the last tab, so i + 1 stays in range and the last tab matches nothing.
  for (std::size_t i = 0; i + 1 < tabButtonTuts.size(); ++i) {
    // Pages 0, 1 and 2 turn to the next page; at 3, or without a page view, the second tab is
    // selected.
    if (group.selectedTab == tabButtonTuts[0] && ssr && ssr->CurrentPage() < kFirstTabLastPage) {
      ssr->NextPage();
      return;
    }
    TabButtonTutorial* next = tabButtonTuts[i + 1];
    if (group.selectedTab == tabButtonTuts[i] && next && next->tabGroup) {
      next->tabGroup->OnTabSelected(*next);
      // One press makes one step: going on would match the newly selected tab in the next round
      // and run through to the last.
      return;
    }
  }
}

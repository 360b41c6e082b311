// Filling a level panel from the level library.
#include "levels/TabLevelScroll.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Focus.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Storage.h"
#include "levels/Config.h"
#include "levels/FileController.h"
#include "levels/LevelText.h"

LevelListEntry ReadLevelListEntry(const std::string& path) {
  LevelListEntry entry;
  FileController::Ready();
  // The list is filled at every tab selection: a file that can't be read is named once a run.
  engine::Files::ReadResult read = engine::Files::Read(path, levels::kMaxLevelBytes);
  if (read.status != engine::Files::ReadStatus::Ok) {
    engine::Files::ErrorOnce(path, "Can't read level file " + path + ": " + read.reason);
    return entry;
  }
  const std::optional<std::string> text = std::move(read.text);
  auto flag = [&](std::string_view key) {
    const auto value = levels::LastValue(*text, key);
    return value && levels::ParseInt(*value).value_or(0) == 1;
  };
  entry.unlocked = flag("#levelLock");
  entry.complete = flag("#complete");
  entry.paused = flag("#levelPause");
  if (const auto time = levels::LastValue(*text, "#time")) entry.time = levels::ParseTime(*time).value_or(0.0f);
  return entry;
}

float TabLevelScroll::InitLevelList(EGameMode gameMode) {
  if (levelsBtn.size() < static_cast<std::size_t>(Config::totalLevels)) {
    engine::Log::Error("Level panel " + node().Name() + " has " + std::to_string(levelsBtn.size()) +
                       " level buttons, fewer than the levels to show");
  }
  bool anyComplete = false;
  float best = std::numeric_limits<float>::infinity();
  for (int n = 1; n <= Config::totalLevels; ++n) {
    const LevelListEntry entry = ReadLevelListEntry(Config::LevelPath(gameMode, n));
    if (entry.complete) {
      anyComplete = true;
      if (entry.time <= best) best = entry.time;
    }
    // A level without a button is still read, so its time counts towards the best.
    LevelData* button = static_cast<std::size_t>(n) <= levelsBtn.size() ? levelsBtn[n - 1] : nullptr;
    if (button) button->SetLevelData(n, entry.unlocked, entry.complete, entry.paused, gameMode, entry.time);
  }
  return anyComplete ? best : 0;
}

void TabLevelScroll::ClearLevelList() {
  if (!levelContainer) return;
  // Destruction waits for the end of the frame, so the list stays intact during the loop.
  for (const auto& child : levelContainer->Children()) child->Destroy();
}

namespace {

// The scroll bar: a thumb at least this tall, inset from the ends of its track.
constexpr float kBarShortest = 40;
constexpr float kBarInset = 16;
// The bar runs this far right of the list, whatever the screen's width.
constexpr float kBarGap = 20;
// The keyboard's focus keeps this much of the panel in view beyond itself, so the next arrow's row shows.
constexpr float kFocusRoom = 60;

bool Inside(const engine::Node& n, const engine::Node& top) {
  for (const engine::Node* up = &n; up; up = up->Parent())
    if (up == &top) return true;
  return false;
}

}  // namespace

void TabLevelScroll::ScrollTo(float offset) {
  offset_ = offset;
  Place();
}

void TabLevelScroll::OnDrag(engine::Vec2, engine::Vec2 delta) {
  if (range_ > 0) ScrollTo(offset_ + delta.y);
}

bool TabLevelScroll::OnWheel(engine::Vec2, float steps) {
  if (range_ <= 0) return false;
  ScrollTo(offset_ - steps * wheelStep);
  return true;
}

void TabLevelScroll::OnEnabled() { ScrollTo(0); }

void TabLevelScroll::OnLayout() {
  Place();
  // The ring moved onto a button out of view (the arrows, Tab): the panel brings it in, with room around it.
  const engine::KeyFocus& focus = engine::Runtime::Current().Focus();
  const engine::Selectable* focused = focus.RingShown() ? focus.Focused() : nullptr;
  if (range_ <= 0 || !focused || !Inside(focused->node(), node()) || !screen || !node().Parent()) return;
  const engine::Rect at = focused->node().WorldRect();
  const float top = node().Parent()->WorldRect().max.y - kFocusRoom;
  const float bottom = screen->WorldRect().min.y + bottomMargin + kFocusRoom;
  if (at.min.y < bottom) ScrollTo(offset_ + (bottom - at.min.y));
  if (at.max.y > top) ScrollTo(offset_ - (at.max.y - top));
}

void TabLevelScroll::Place() {
  const engine::Node* home = node().Parent();
  if (!screen || !home) return;
  const engine::Rect room = home->WorldRect();
  const engine::Rect whole = screen->WorldRect();
  const float viewTop = room.max.y;
  const float viewBottom = whole.min.y + bottomMargin;
  range_ = std::max(0.0f, viewBottom - room.min.y);
  offset_ = std::clamp(offset_, 0.0f, range_);
  node().layout.position.y = offset_;
  const bool scrolls = range_ > 0;
  // Bar and cover are children of the screen, placed from its centre.
  const float centre = whole.Center().y;
  if (cover) {
    if (cover->ActiveSelf() != scrolls) cover->SetActive(scrolls);
    cover->layout.position.y = (whole.max.y + viewTop) / 2 - centre;
    cover->layout.size.y = whole.max.y - viewTop;
  }
  if (!scrollBar) return;
  if (scrollBar->ActiveSelf() != scrolls) scrollBar->SetActive(scrolls);
  if (!scrolls) return;
  const float seen = viewTop - viewBottom;
  const float track = seen - 2 * kBarInset;
  const float thumb = std::max(kBarShortest, track * seen / (seen + range_));
  const float thumbTop = viewTop - kBarInset - (track - thumb) * (offset_ / range_);
  scrollBar->layout.position = {room.max.x + kBarGap - whole.Center().x, thumbTop - thumb / 2 - centre};
  scrollBar->layout.size.y = thumb;
}

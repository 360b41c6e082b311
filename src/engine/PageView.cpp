// The page-snapping view: placing the pages, the drag, the snap and the indicators.
#include "engine/PageView.h"

#include <algorithm>
#include <cmath>

#include "engine/Runtime.h"

namespace engine {

// One number, the offset, places everything: 0 shows page 0, each further page lies one view width
// lower, and SetOffset lays all the pages out again from it. A drag adds to the offset directly;
// its release, like a whole wheel notch, picks a page, and GoToPage starts a snap that OnFrame
// plays out. The width is held at 1 or more because a release divides by it.
float PageView::PageWidth() const { return std::max<float>(1.0f, node().layout.size.x); }

void PageView::PlacePages() {
  const Vec2 size = node().layout.size;
  for (std::size_t i = 0; i < node().ChildCount(); ++i) {
    Node& page = *node().Child(i);
    page.layout.anchorMin = page.layout.anchorMax = {0.5f, 0.5f};
    page.layout.pivot = {0.5f, 0.5f};
    page.layout.position = {static_cast<float>(i) * size.x + offset_, 0};
    page.layout.size = size;
  }
}

void PageView::SetOffset(float x) {
  offset_ = x;
  PlacePages();
  if (Runtime::HasCurrent()) Runtime::Current().RequestFrameWithin(0);
}

void PageView::ShowIndicators() {
  for (std::size_t i = 0; i < indicators.size(); ++i)
    if (indicators[i]) indicators[i]->color = static_cast<int>(i) == current_ ? selectedColor : unselectedColor;
}

void PageView::Init() {
  moving_ = dragging_ = false;
  wheel_ = 0;
  current_ = std::clamp(startingPage, 0, std::max(0, PageCount() - 1));
  SetOffset(-static_cast<float>(current_) * PageWidth());
  for (Image* dot : indicators)
    if (dot) dot->color = unselectedColor;
  ShowIndicators();
}

void PageView::GoToPage(int n) {
  if (PageCount() == 0) return;
  current_ = std::clamp(n, 0, PageCount() - 1);
  dragging_ = false;
  moving_ = true;
  // The snap starts from wherever the pages are now, so one asked for in the middle of another
  // carries on without a jump.
  from_ = Offset();
  to_ = -static_cast<float>(current_) * PageWidth();
  elapsed_ = 0;
  ShowIndicators();
  SetOffset(from_);
}

void PageView::OnFrame(float dt) {
  if (!moving_) return;
  elapsed_ += dt;
  const float t = snapSeconds > 0 ? std::min(1.0f, elapsed_ / snapSeconds) : 1.0f;
  // A cubic ease-out, fast at first: at half the time, 1 - 0.5 * 0.5 * 0.5 = 0.875 of the way is
  // done.
  const float eased = 1 - (1 - t) * (1 - t) * (1 - t);
  SetOffset(from_ + (to_ - from_) * eased);
  if (t >= 1) moving_ = false;
}

void PageView::OnBeginDrag(Vec2) {
  moving_ = false;
  dragging_ = true;
}

void PageView::OnDrag(Vec2, Vec2 delta) {
  if (!dragging_ || PageCount() == 0) return;
  // Past the first and the last page the pages follow at a third of the pointer's pace.
  const float last = -static_cast<float>(PageCount() - 1) * PageWidth();
  const float x = Offset();
  const float step = x > 0 || x < last ? delta.x / 3 : delta.x;
  SetOffset(x + step);
}

void PageView::OnEndDrag(Vec2, Vec2 velocity) {
  if (!dragging_) return;
  dragging_ = false;
  const float nearest = std::round(-Offset() / PageWidth());
  int target = static_cast<int>(nearest);
  if (std::abs(velocity.x) >= swipeSpeed) {
    // A swipe leaves the page it started on for the neighbour in its direction, however far it got.
    const float shown = -Offset() / PageWidth();
    target = velocity.x < 0 ? std::max(current_, static_cast<int>(std::floor(shown))) + 1
                            : std::min(current_, static_cast<int>(std::ceil(shown))) - 1;
    // Dragged from page 1 as far as 2.3 and swiped on, floor gives 2 and the sum 3, which this
    // brings back to 2. GoToPage then holds the result to the pages there are.
    target = std::clamp(target, current_ - 1, current_ + 1);
  }
  GoToPage(target);
}

bool PageView::OnWheel(Vec2, float steps) {
  if (PageCount() < 2 || dragging_) return false;
  wheel_ += steps;
  // The cast drops the fraction towards zero: two steps of 0.6 make 1.2, which goes one page back
  // and keeps 0.2.
  const int pages = static_cast<int>(wheel_);
  if (pages == 0) return true;
  wheel_ -= static_cast<float>(pages);
  GoToPage(current_ - pages);
  return true;
}

}  // namespace engine

// A horizontal page-snapping view: pages side by side, dragged with the pointer, snapping to whole pages,
// with a row of indicator dots.
#pragma once

#include <vector>

#include "engine/Ui.h"

namespace engine {

// The pages are the children of the view's node, each placed one view width to the right of the one before and
// all moved together. The view's own node should catch taps (an Image) so a drag anywhere over it reaches it.
class PageView : public Copyable<PageView, Draggable> {
 public:
  // One per page, in page order: the current page's dot in the selected colour, the rest unselected.
  std::vector<Ref<Image>> indicators;
  Color selectedColor = Color::Rgba8(60, 90, 200);
  Color unselectedColor = Color::Rgba8(200, 205, 220);
  int startingPage = 0;
  float snapSeconds = 0.3f;
  // A release at least this fast (canvas units a second) goes to the neighbouring page in its direction.
  float swipeSpeed = 900;

  int CurrentPage() const { return current_; }
  int PageCount() const { return static_cast<int>(node().ChildCount()); }
  // Moves smoothly to page n, clamped to the first and last page; the current page is n at once.
  void GoToPage(int n);
  void NextPage() { GoToPage(current_ + 1); }
  void PreviousPage() { GoToPage(current_ - 1); }
  // Measures the pages again, jumps to the starting page without animation and resets the indicators.
  void Init();
  bool Moving() const { return moving_ || dragging_; }
  // Where the pages sit: their offset from page 0 in the view, in canvas units (0, -width, -2 width, ...).
  float Offset() const { return offset_; }

  void OnBeginDrag(Vec2 point) override;
  void OnDrag(Vec2 point, Vec2 delta) override;
  void OnEndDrag(Vec2 point, Vec2 velocity) override;
  // A page for each whole notch: away from the player goes back, towards the player on.
  bool OnWheel(Vec2 point, float steps) override;

 protected:
  void OnStarted() override { Init(); }
  void OnFrame(float dt) override;

 private:
  float PageWidth() const;
  void PlacePages();
  void ShowIndicators();
  void SetOffset(float x);

  int current_ = 0;
  float offset_ = 0;
  bool moving_ = false;
  bool dragging_ = false;
  float from_ = 0, to_ = 0, elapsed_ = 0;
  float wheel_ = 0;  // notches not yet a page (a touchpad's fractions)
};

}  // namespace engine

#pragma once
// A paged scroll view that snaps to pages: the pages are the children of `container`, laid
// out side by side one `pageWidth` apart. A drag over the view moves them with the finger;
// on release the view settles on the nearest page, or turns one page for a quick swipe.
// Page-selection icons show (and, wired to SetPage, pick) the current page; the previous and
// next buttons turn one page and click (sound cue 0).
#include <vector>

#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/references.h"

class ScrollSnapRect : public eng::Component {
 public:
  static constexpr eng::RequiredCollider kRequires = eng::RequiredCollider::Box2D;

  eng::GameObject* container = nullptr;
  float pageWidth = 6.6667f;
  eng::Vec2 viewSize{6.6667f, 4.0f};  // the area that takes drags, centred on this object
  int startingPage = 0;
  std::vector<eng::GameObject*> pageSelectionIcons;
  eng::Color selectedColor = eng::Color::white();
  eng::Color unselectedColor = eng::Color::hex(0xFFFFFF, 0.4f);
  eng::GameObject* prevButton = nullptr;
  eng::GameObject* nextButton = nullptr;
  // A drag at least this long turns the page even when it falls short of half a page.
  float fastSwipeDistance = 0.8f;
  double snapTime = 0.35;

  void declareReferences(eng::References& r) const override { r.require("container", container); }
  void Start() override;
  void OnPointerDown(const eng::PointerEvent& e) override;
  void OnDrag(const eng::PointerEvent& e) override;
  void OnPointerUp(const eng::PointerEvent& e) override;

  void NextScreen();
  void PreviousScreen();
  // Settles on `page` (clamped to the pages there are), animated.
  void SetPage(int page);
  int currentPage() const { return page_; }
  int pageCount() const;
  bool dragging() const { return dragging_; }

 private:
  float pageX(int page) const;  // the container's world x that shows `page`
  void showPage(bool animate);
  void markControls();

  int page_ = 0;
  bool dragging_ = false;
  float pressX_ = 0, containerPressX_ = 0;
};

#include "game/media/ScrollSnapRect.h"

#include <algorithm>
#include <cmath>

#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "game/media/AudioScript.h"

void ScrollSnapRect::Start() {
  if (auto* col = gameObject().GetComponent<eng::Collider2D>()) col->size = viewSize;
  const auto& pages = container->children();
  for (size_t i = 0; i < pages.size(); ++i)
    pages[i]->setLocalPosition({static_cast<float>(i) * pageWidth, 0, 0});
  page_ = std::clamp(startingPage, 0, std::max(0, pageCount() - 1));
  showPage(false);
}

int ScrollSnapRect::pageCount() const { return static_cast<int>(container->childCount()); }

float ScrollSnapRect::pageX(int page) const {
  return gameObject().position().x - static_cast<float>(page) * pageWidth;
}

void ScrollSnapRect::OnPointerDown(const eng::PointerEvent& e) {
  if (pageCount() == 0) return;
  eng::tween::cancel(container);  // a finger stops a snap in progress
  dragging_ = true;
  pressX_ = e.world.x;
  containerPressX_ = container->position().x;
}

void ScrollSnapRect::OnDrag(const eng::PointerEvent& e) {
  if (!dragging_) return;
  float x = containerPressX_ + (e.world.x - pressX_);
  // Past the first or last page the view follows at a third of the finger's pace.
  const float first = pageX(0), last = pageX(pageCount() - 1);
  if (x > first) x = first + (x - first) / 3;
  if (x < last) x = last + (x - last) / 3;
  auto p = container->position();
  p.x = x;
  container->setPosition(p);
}

void ScrollSnapRect::OnPointerUp(const eng::PointerEvent& e) {
  if (!dragging_) return;
  dragging_ = false;
  const float moved = e.world.x - pressX_;
  int target = static_cast<int>(
      std::lround((gameObject().position().x - container->position().x) / pageWidth));
  if (target == page_ && std::fabs(moved) >= fastSwipeDistance) target += moved < 0 ? 1 : -1;
  page_ = std::clamp(target, 0, std::max(0, pageCount() - 1));
  showPage(true);
}

void ScrollSnapRect::NextScreen() {
  playCue(cue::click);
  SetPage(page_ + 1);
}

void ScrollSnapRect::PreviousScreen() {
  playCue(cue::click);
  SetPage(page_ - 1);
}

void ScrollSnapRect::SetPage(int page) {
  page_ = std::clamp(page, 0, std::max(0, pageCount() - 1));
  showPage(true);
}

void ScrollSnapRect::showPage(bool animate) {
  if (pageCount() > 0) {
    eng::tween::cancel(container);
    if (animate) {
      eng::tween::moveX(container, pageX(page_), snapTime).ease(eng::Ease::OutQuad);
    } else {
      auto p = container->position();
      p.x = pageX(page_);
      container->setPosition(p);
    }
  }
  markControls();
}

void ScrollSnapRect::markControls() {
  for (size_t i = 0; i < pageSelectionIcons.size(); ++i)
    if (auto* s = pageSelectionIcons[i] ? pageSelectionIcons[i]->GetComponent<eng::SpriteRenderer>()
                                        : nullptr)
      s->color = static_cast<int>(i) == page_ ? selectedColor : unselectedColor;
  auto enable = [](eng::GameObject* o, bool on) {
    if (auto* b = o ? o->GetComponent<eng::Button>() : nullptr) b->interactable = on;
  };
  enable(prevButton, page_ > 0);
  enable(nextButton, page_ < pageCount() - 1);
}

#include "frontends/sdl/painter_pair.h"

namespace mmsdl {

PainterPair::PainterPair(Painter& main, Painter* small) : main_(main), small_(small), last_(&main) {
  if (small_) small_->drawPartsOnly(true);
}

Painter& PainterPair::draw(const render::DrawList& list, bool whole) {
  Painter* by = !whole && small_ && last_->pendingShare(list) <= kSmallShare ? small_ : &main_;
  if (by != last_) by->takeOver(*last_);
  // The window is shown whole from this frame; with two painters, either kept frame may hold
  // old pixels where the other one drew.
  if (whole && small_) main_.forgetLastFrame();
  by->draw(list);
  last_ = by;
  return *by;
}

void PainterPair::forgetLastFrame() {
  main_.forgetLastFrame();
  if (small_) small_->forgetLastFrame();
}

}  // namespace mmsdl

#include "frontends/sdl/painter_pair.h"

namespace mmsdl {

PainterPair::PainterPair(Painter& main, Painter* small)
    : main_(main), small_(small), last_(small ? small : &main), mainReady_(!small) {
  if (small_) small_->drawPartsOnly(true);
}

Painter& PainterPair::draw(const render::DrawList& list, bool whole) {
  Painter* by = &main_;
  if (small_ && (!mainReady_ || (!whole && last_->pendingShare(list) <= kSmallShare))) by = small_;
  if (by != last_) by->takeOver(*last_);
  // The window is shown whole from this frame; with two painters, either kept frame may hold
  // old pixels where the other one drew.
  if (whole && small_) by->forgetLastFrame();
  by->draw(list);
  last_ = by;
  // A new scene, or much in motion: what the small painter holds is of the picture before.
  if (small_ && by == &main_ && main_.lastRedrawnShare() >= 1) small_->releaseCaches();
  return *by;
}

void PainterPair::makeReady(const render::DrawList& shown) {
  if (!readyDue()) return;
  // Drawn whole, its kept frame is the picture on screen: it can take the next frame as is.
  main_.forgetLastFrame();
  main_.draw(shown);
  last_ = &main_;
  mainReady_ = true;
  small_->releaseCaches();
}

void PainterPair::forgetLastFrame() {
  main_.forgetLastFrame();
  if (small_) small_->forgetLastFrame();
}

}  // namespace mmsdl

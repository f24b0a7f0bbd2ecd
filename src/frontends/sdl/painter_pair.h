#pragma once
// The window's painters: one that draws every frame (on the graphics), and where the graphics
// are a software rasteriser, a second one on the CPU for the frames that change only a small
// part of the picture (a hint pulsing on a still screen). Each frame goes to one of them; the
// other takes over what it knew when its turn comes again.
//
// There, the small painter also draws every frame until the main one is made ready by drawing
// the picture on screen once, unseen: a software rasteriser compiles its shaders when they are
// first drawn with (a tenth of a second on a first start ever), which the child's first taps
// need not wait for.
#include "frontends/sdl/painter.h"

namespace mmsdl {

class PainterPair {
 public:
  // `small` may be null: then `main` draws every frame.
  PainterPair(Painter& main, Painter* small);
  // Draws the list with the painter it suits and returns that one, whose frame and last area
  // are what the window shows next. `whole`: the window lost its picture, all of it is shown.
  Painter& draw(const render::DrawList& list, bool whole);
  // Whether the main painter is still to be made ready (see above).
  bool readyDue() const { return small_ && !mainReady_; }
  // Makes it ready with the list last drawn (the picture on screen).
  void makeReady(const render::DrawList& shown);
  // The renderers' targets were reset.
  void forgetLastFrame();
  // Frames up to this share of the view changed go to the small painter.
  static constexpr float kSmallShare = 0.2f;

 private:
  Painter& main_;
  Painter* small_;
  Painter* last_;  // the painter of the frame on screen
  bool mainReady_;
};

}  // namespace mmsdl

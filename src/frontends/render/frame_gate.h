#pragma once
// "Did the picture change?", answered once for every front end: the engine says whether
// anything moves or is due; what is drawn is compared as a hash of the draw list, so whatever
// the draw list shows (a place, a colour, a fitted line of text, a greyed button) counts
// without a list of fields kept anywhere else.
#include <cstdint>

#include "frontends/render/draw_list.h"

namespace render {

// A hash of everything the list shows: its window and view, and each item's kind, place,
// colour, crop, picture, text and look. Two lists that draw alike hash alike.
uint64_t pictureHash(const DrawList& list);

class FrameGate {
 public:
  // Whether a front end has a frame to step and draw rather than sleep: something moves or is
  // due, or the picture differs from the one on screen (changed outside a step: a test, the
  // front end itself), or the one on screen is a change not yet drawn once at rest (a picture
  // that stops moving is drawn again from a raster of its own size). Builds `scratch` only
  // when it has to look.
  bool frameNeeded(const eng::Engine& engine, DrawList& scratch);
  // After a step, with the list of the frame: whether it is worth drawing.
  bool toDraw(const DrawList& list);
  // The list last given to toDraw was drawn and is on screen.
  void shown();
  // The screen lost its picture (a window shown again, a lost context): draw the next whole.
  void forget() { known_ = false; }

 private:
  uint64_t built_ = 0;  // the list last given to toDraw
  uint64_t onScreen_ = 0;
  bool known_ = false;   // whether onScreen_ is what the screen shows
  bool settled_ = true;  // the frame on screen was drawn at rest
};

}  // namespace render

#pragma once
// What one frame shows, as a flat list in drawing order, built from the engine's objects.
// Knows nothing of SDL, so the window, the screenshots and the tests share it.
//
// Order: layer (World below UI), then sorting order, then depth-first scene order (the scene's
// objects before those kept across loads, a parent before its children, siblings in creation
// order); within one object its sprite, then its slider or fill, then its text.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/sprite.h"

namespace render {

// A rectangle in window pixels, origin top-left, y down (as the window draws).
struct PixelRect {
  float x = 0, y = 0, w = 0, h = 0;
};

struct DrawItem {
  enum class Kind {
    Picture,  // an SVG picture filling the unit square
    Solid,    // a plain coloured unit square
    Star,     // a five-pointed star filling the unit square
    Text,     // a text label anchored at the object's origin
  };
  Kind kind = Kind::Picture;
  eng::Layer layer = eng::Layer::World;
  int order = 0;
  size_t seq = 0;  // tie rule: position in the depth-first walk, then part of the object
  // Picture/Solid/Star: the square [-0.5, 0.5]^2 to window pixels (y down); its +y edge is the
  // top of the picture. Text: the object's local units to window pixels.
  eng::Affine xform;
  eng::Color color = eng::Color::white();
  const std::string* picture = nullptr;  // Picture: file name in assets/sprites
  bool flipX = false;
  float crop = 1;         // fraction of the picture shown, from its left edge
  bool disabled = false;  // a button that cannot be used (and greys when off): drawn greyed
  // Text.
  const std::string* text = nullptr;
  float fontSize = 0;       // line height in the object's local units
  float maxWidth = 0;       // wrap width in the object's local units; 0 keeps one line
  bool prewrapped = false;  // the text's lines are already broken to fit: draw them as they are
  eng::TextLabel::Align align = eng::TextLabel::Align::Center;
  bool bold = false;
  const eng::GameObject* object = nullptr;
};

struct DrawList {
  float screenW = 0, screenH = 0;  // window pixels
  PixelRect viewport;              // where the 2:3 view lies; the rest is letter-box
  std::vector<PixelRect> bars;     // the letter-box bars (none when the window is 2:3)
  float pixelsPerUnit = 0;         // window pixels per world unit
  std::vector<DrawItem> items;     // in drawing order
};

// How a button looks while held: slightly smaller about its centre.
constexpr float kPressedScale = 0.94f;

// World coordinates to window pixels for the engine's camera (y flipped, origin top-left).
eng::Affine worldToPixels(const eng::Camera& cam);

// Rebuilds `out` for the engine's current state (reusing its storage).
void buildDrawList(const eng::Engine& engine, DrawList& out);
DrawList buildDrawList(const eng::Engine& engine);

// Corners of an item's unit square in window pixels: top-left, top-right, bottom-right,
// bottom-left of the picture.
void corners(const DrawItem& item, eng::Vec2 out[4]);

// The pixel size a picture is rasterised at: rounded up to a step that grows with the size,
// so an animation that scales a picture by a few per cent reuses one raster.
int rasterStep(float pixels);
int rasterSize(float pixels);

}  // namespace render

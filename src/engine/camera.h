#pragma once
#include "engine/math.h"

namespace eng {

// Orthographic camera showing x from -halfWidth to halfWidth and y from -halfHeight to
// halfHeight, drawn into a viewport (pixels, origin bottom-left) inside the window; what
// lies outside the viewport is letter-box.
class Camera {
 public:
  float halfHeight = 5.0f;
  float aspect() const { return aspect_; }
  // Width / height of the view; the viewport inside the window follows.
  void setAspect(float a);
  float halfWidth() const { return halfHeight * aspect_; }

  void setScreen(float width, float height);
  float screenWidth() const { return screenW_; }
  float screenHeight() const { return screenH_; }
  // The viewport: x, y of its bottom-left corner, width, height.
  float vx = 0, vy = 0, vw = 720, vh = 1080;

  Vec3 ScreenToWorld(Vec2 screen) const;
  Vec2 WorldToScreen(Vec3 world) const;
  bool inViewport(Vec2 screen) const;
  float pixelsPerUnit() const { return vh / (2 * halfHeight); }

 private:
  void fit();
  float aspect_ = 2.0f / 3.0f;
  float screenW_ = 720, screenH_ = 1080;
};

}  // namespace eng

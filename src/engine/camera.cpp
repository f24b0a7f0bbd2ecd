/*
 * Fits a viewport of fixed aspect into the window and maps points between window pixels and world
 * units through it. Changing the screen or the aspect refits at once.
 */
#include "engine/camera.h"

namespace eng {

void Camera::setScreen(float width, float height) {
  // At least one pixel each way keeps the divisions in fit and ScreenToWorld away from zero.
  screenW_ = width > 1 ? width : 1;
  screenH_ = height > 1 ? height : 1;
  fit();
}

void Camera::setAspect(float a) {
  if (a > 0) aspect_ = a;
  fit();
}

// Letter-box: the largest rectangle of the view's aspect that fits the screen, centred.
void Camera::fit() {
  // A 1920x1080 window is wider than a 2:3 view: vh is 1080, vw 720 and vx 600.
  if (screenW_ / screenH_ > aspect_) {
    vh = screenH_;
    vw = screenH_ * aspect_;
  } else {
    vw = screenW_;
    vh = screenW_ / aspect_;
  }
  vx = (screenW_ - vw) / 2;
  vy = (screenH_ - vh) / 2;
}

Vec3 Camera::ScreenToWorld(Vec2 s) const {
  float u = (s.x - vx) / vw, v = (s.y - vy) / vh;
  return {(u * 2 - 1) * halfWidth(), (v * 2 - 1) * halfHeight, 0};
}

Vec2 Camera::WorldToScreen(Vec3 w) const {
  float u = (w.x / halfWidth() + 1) / 2, v = (w.y / halfHeight + 1) / 2;
  return {vx + u * vw, vy + v * vh};
}

bool Camera::inViewport(Vec2 s) const {
  return s.x >= vx && s.x <= vx + vw && s.y >= vy && s.y <= vy + vh;
}

}  // namespace eng

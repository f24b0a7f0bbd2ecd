/*
 * Computes the upright world-space box around a collider's transformed corners and tests points
 * against it. Points on the edge count as inside.
 */
#include "engine/collider.h"

#include <algorithm>

#include "engine/game_object.h"

namespace eng {

void Collider::bounds(Vec2& lo, Vec2& hi) const {
  Affine m = gameObject().worldMatrix();
  float hx = size.x / 2, hy = size.y / 2;
  Vec2 corners[4] = {{offset.x - hx, offset.y - hy},
                     {offset.x + hx, offset.y - hy},
                     {offset.x + hx, offset.y + hy},
                     {offset.x - hx, offset.y + hy}};
  // Starting from a real corner, not from zero, keeps the origin out of boxes that lie away from
  // it.
  lo = hi = m.apply(corners[0]);
  for (auto& c : corners) {
    Vec2 p = m.apply(c);
    lo.x = std::min(lo.x, p.x), lo.y = std::min(lo.y, p.y);
    hi.x = std::max(hi.x, p.x), hi.y = std::max(hi.y, p.y);
  }
}

bool Collider::contains(Vec2 w) const {
  Vec2 lo, hi;
  bounds(lo, hi);
  return w.x >= lo.x && w.x <= hi.x && w.y >= lo.y && w.y <= hi.y;
}

}  // namespace eng

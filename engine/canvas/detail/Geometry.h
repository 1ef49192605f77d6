#pragma once
// The box a rectangle covers once mapped by an affine map (rotations widen it).

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace eng::detail {

inline Rect BoundsOf(const Affine2D& m, const Rect& r) {
  const Vec3 corners[4] = {m.Apply(Vec3{r.x, r.y, 0}), m.Apply(Vec3{r.XMax(), r.y, 0}),
                           m.Apply(Vec3{r.x, r.YMax(), 0}), m.Apply(Vec3{r.XMax(), r.YMax(), 0})};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Vec3& c : corners) {
    x0 = c.x < x0 ? c.x : x0, x1 = c.x > x1 ? c.x : x1;
    y0 = c.y < y0 ? c.y : y0, y1 = c.y > y1 ? c.y : y1;
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace eng::detail

/*
 * Works out which part of a rectangle a partly filled image shows. Straight fills shrink the
 * rectangle from one side. Radial fills become a fan: RadialOf picks the centre and the angles,
 * FillPolygon collects the sector's two ends and the corners between them, and Exit projects each
 * angle onto the outline. Angles are in degrees, counter-clockwise, with y up.
 */
#include "engine/canvas/detail/FillGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/canvas/Image.h"

namespace eng::detail {
namespace {

struct Radial {
  Vec2 centre;
  float start;  // degrees, where a clockwise fill starts
  float span;
};

Radial RadialOf(const Rect& r, FillMethod method, int origin) {
  const float x0 = r.x, y0 = r.y, x1 = r.XMax(), y1 = r.YMax();
  const Vec2 mid = r.Center();
  // Wraps an origin outside 0..3, negative ones too: -1 becomes 3 and 5 becomes 1.
  origin = ((origin % 4) + 4) % 4;
  if (method == FillMethod::Radial90) {
    static const float starts[4] = {90, 0, -90, 180};
    const Vec2 corners[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
    return {corners[origin], starts[origin], 90};
  }
  if (method == FillMethod::Radial180) {
    static const float starts[4] = {180, 90, 0, -90};
    const Vec2 edges[4] = {{mid.x, y0}, {x0, mid.y}, {mid.x, y1}, {x1, mid.y}};
    return {edges[origin], starts[origin], 180};
  }
  static const float starts[4] = {-90, 0, 90, 180};
  return {mid, starts[origin], 360};
}

// Where the ray from `c` at `degrees` leaves the rectangle.
Vec2 Exit(const Rect& r, Vec2 c, float degrees) {
  const float rad = degrees * math::kDeg2Rad;
  const Vec2 d{std::cos(rad), std::sin(rad)};
  float t = std::numeric_limits<float>::max();
  // The smallest distance over the sides the ray heads for wins. The thresholds matter when the
  // centre lies on a side: the cosine of 90 degrees comes out as a tiny non-zero float, and
  // dividing by it would give distance 0 and collapse the point onto the centre.
  if (d.x > 1e-6f) t = std::min(t, (r.XMax() - c.x) / d.x);
  if (d.x < -1e-6f) t = std::min(t, (r.x - c.x) / d.x);
  if (d.y > 1e-6f) t = std::min(t, (r.YMax() - c.y) / d.y);
  if (d.y < -1e-6f) t = std::min(t, (r.y - c.y) / d.y);
  if (t == std::numeric_limits<float>::max()) t = 0;
  return {c.x + d.x * t, c.y + d.y * t};
}

}  // namespace

Rect LinearFillRect(const Rect& r, FillMethod method, int origin, float amount) {
  amount = math::Clamp01(amount);
  Rect out = r;
  if (method == FillMethod::Horizontal) {
    out.width = r.width * amount;
    if (origin == 1) out.x = r.XMax() - out.width;
  } else {
    out.height = r.height * amount;
    if (origin == 1) out.y = r.YMax() - out.height;
  }
  return out;
}

std::vector<Vec2> FillPolygon(const Rect& r, FillMethod method, int origin, float amount,
                              bool clockwise) {
  amount = math::Clamp01(amount);
  if (amount <= 0 || r.width <= 0 || r.height <= 0) return {};
  if (method == FillMethod::Horizontal || method == FillMethod::Vertical) {
    const Rect s = LinearFillRect(r, method, origin, amount);
    return {{s.x, s.y}, {s.XMax(), s.y}, {s.XMax(), s.YMax()}, {s.x, s.YMax()}};
  }
  const Radial radial = RadialOf(r, method, origin);
  const float sweep = radial.span * amount;
  // The sector runs counter-clockwise from `lo` to `hi`.
  const float lo = clockwise ? radial.start - sweep : radial.start - radial.span;
  // Radial90 from origin 0 at amount 0.5 covers 45 to 90 clockwise, and 0 to 45 counter-clockwise.
  const float hi = clockwise ? radial.start : radial.start - radial.span + sweep;
  std::vector<float> angles{lo};
  const Vec2 corners[4] = {{r.x, r.y}, {r.XMax(), r.y}, {r.XMax(), r.YMax()}, {r.x, r.YMax()}};
  for (const Vec2& corner : corners) {
    const Vec2 d = corner - radial.centre;
    // A corner that is the centre itself has no direction.
    if (d.SqrMagnitude() < 1e-12f) continue;
    float a = std::atan2(d.y, d.x) * math::kRad2Deg;
    while (a < lo) a += 360;
    while (a - 360 > lo) a -= 360;
    // Corners inside the sector keep the outline on the rectangle's edge instead of cutting across
    // it. The strict test leaves out corners that fall on either end, which are added on their
    // own.
    if (a > lo && a < hi) angles.push_back(a);
  }
  std::sort(angles.begin() + 1, angles.end());
  angles.push_back(hi);
  std::vector<Vec2> fan{radial.centre};
  for (float a : angles) fan.push_back(Exit(r, radial.centre, a));
  return fan;
}

}  // namespace eng::detail

#pragma once
// Box2D checks what it is given with live assertions (a position that is not a number ends the
// program): every pose, velocity and shape point passed to it goes through these first, so
// content or code that overflows only puts a body at the edge of the world.

#include <algorithm>
#include <cmath>

#include <box2d/b2_math.h>

namespace eng::detail {

inline constexpr float kWorldLimit = 1e5f;  // metres from the origin
inline constexpr float kSpeedLimit = 1e4f;  // metres or radians a second

// Not a number reads as 0; an infinity as the limit on its side.
inline float Bounded(float v, float limit) {
  return std::isnan(v) ? 0.f : std::clamp(v, -limit, limit);
}
inline b2Vec2 SafePoint(float x, float y) {
  return {Bounded(x, kWorldLimit), Bounded(y, kWorldLimit)};
}
inline b2Vec2 SafeVelocity(float x, float y) {
  return {Bounded(x, kSpeedLimit), Bounded(y, kSpeedLimit)};
}
inline float SafeSpin(float w) { return Bounded(w, kSpeedLimit); }
inline float SafeAngle(float radians) {
  return std::isfinite(radians) ? std::remainder(radians, 2 * b2_pi) : 0.f;
}
inline bool InWorld(float x, float y) {
  return std::isfinite(x) && std::isfinite(y) && std::fabs(x) <= kWorldLimit &&
         std::fabs(y) <= kWorldLimit;
}

}  // namespace eng::detail

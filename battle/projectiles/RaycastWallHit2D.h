#pragma once
// Where a straight shot meets a wall: a 2D ray from this component's own position along a
// direction, at most maxDistance long, against the wall layers. Nothing hit gives the point
// maxDistance away along the direction (the own position for a zero direction).

#include <cstdint>

#include <cstdint>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace ropefall {

class RaycastWallHit2D : public eng::Behaviour {
 public:
  float maxDistance = 10;
  uint32_t wallLayer = 0;  // the layers that count as walls, one bit a layer
  eng::Vec2 direction;     // the last direction asked

  eng::Vec2 GetWallHitPoint(eng::Vec2 dir);

  static void Reflect(eng::TypeBuilder<RaycastWallHit2D>& t);
};

}  // namespace ropefall

/*
 * Turns a direction into the end point of a straight flight, giving a usable point whether or not
 * the ray meets a wall.
 */
#include "battle/projectiles/RaycastWallHit2D.h"

#include "engine/content/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"

namespace ropefall {

eng::Vec2 RaycastWallHit2D::GetWallHitPoint(eng::Vec2 dir) {
  direction = dir;
  const eng::Vec2 origin = GetTransform()->Position().XY();
  const float length = dir.Length();
  if (length <= 0.00001f) return origin;
  // Scaling to unit length makes maxDistance the true reach whatever the length of dir: (3, 4)
  // becomes (0.6, 0.8), and a miss at maxDistance 10 ends at origin plus (6, 8).
  const eng::Vec2 unit = dir / length;
  if (const eng::RaycastHit2D hit =
          eng::Physics2D::Raycast(origin, unit, maxDistance, eng::LayerMask{wallLayer}))
    return hit.point;
  return origin + unit * maxDistance;
}

void RaycastWallHit2D::Reflect(eng::TypeBuilder<RaycastWallHit2D>& t) {
  t.Field("maxDistance", &RaycastWallHit2D::maxDistance);
  t.Field("wallLayer", &RaycastWallHit2D::wallLayer);
}

ENG_REGISTER_TYPE(RaycastWallHit2D);

}  // namespace ropefall

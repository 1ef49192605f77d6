/*
 * Aims a transform along a 2D direction of any length, skipping a transform that is null or not
 * alive.
 */
#include "foundation/utils/TransformUtils.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace ropefall {

void TransformUtils::LookAtDirection(eng::Transform* transform, eng::Vec2 direction) {
  if (!transform || !transform->IsAlive()) return;
  transform->SetRotation(std::atan2(direction.y, direction.x) * eng::math::kRad2Deg);
}

}  // namespace ropefall

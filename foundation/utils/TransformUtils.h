#pragma once
// 2D aiming: turn a transform so that its local +x points along a direction.

#include "engine/core/Math.h"

namespace eng {
class Transform;
}

namespace ropefall {

class TransformUtils {
 public:
  TransformUtils() = delete;

  // World rotation atan2(direction.y, direction.x) in degrees about z; (1, 0) and the zero
  // vector give no turn. A null transform is ignored.
  static void LookAtDirection(eng::Transform* transform, eng::Vec2 direction);
};

}  // namespace ropefall

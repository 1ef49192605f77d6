#pragma once
// Friction and bounciness shared by colliders, authored as a data asset:
//   content/physics/Ball.json: { "type": "PhysicsMaterial2D", "friction": 0.1, "bounciness": 0.2 }
// A collider takes the values when it is given the material (SetMaterial, or "material" in a
// prefab).

#include "engine/content/DataAsset.h"

namespace eng {

class PhysicsMaterial2D : public DataAsset {
 public:
  float friction = 0.4f;    // 0 and up
  float bounciness = 0.0f;  // 0 (none) to 1 (keeps all its speed)

  static void Reflect(TypeBuilder<PhysicsMaterial2D>& t);
  void OnLoaded(std::vector<std::string>& problems) override;
};

}  // namespace eng

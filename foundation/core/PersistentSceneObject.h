#pragma once
// Marker component: its object survives single-mode scene loads (moved to the root if needed).

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"

namespace ropefall {

class PersistentSceneObject : public eng::Behaviour {
 public:
  void Awake() override;

  static void Reflect(eng::TypeBuilder<PersistentSceneObject>& t);
};

}  // namespace ropefall
